// The random generator: Randomize seeds it from the clock, Rnd gives the next
// single-precision value in [0, 1). Tests put a fixed seed or a script of
// values in place of the clock-seeded source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace platform {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void SeedFromClock() = 0;
  virtual Single Next() = 0;
};

// xoshiro128** with 24 of its bits per value, so that every value is a
// multiple of 2^-24 and exact in single precision.
class Generator : public RandomSource {
 public:
  explicit Generator(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);
  void SeedFromClock() override;
  Single Next() override;

  // The top 24 of 32 random bits as a multiple of 2^-24: from 0 to 1 - 2^-24,
  // never 1, so that a colour or a column made from it stays in range.
  static constexpr Single ToSingle(std::uint32_t bits) {
    return static_cast<Single>(bits >> 8) * kStep;
  }

 private:
  static constexpr Single kStep = 1.0f / 16777216.0f;  // 2^-24

  std::uint32_t NextBits();
  std::uint32_t s_[4]{};
};

// A generator with a fixed seed that ignores the clock: a replayable game.
class SeededSource : public Generator {
 public:
  explicit SeededSource(std::uint64_t seed) : Generator(seed) {}
  void SeedFromClock() override {}
};

// Hands out the given values in order; running out is a fault of the test.
class ScriptedSource : public RandomSource {
 public:
  explicit ScriptedSource(std::vector<Single> values) : values_(std::move(values)) {}
  void SeedFromClock() override {}
  Single Next() override;
  std::size_t Drawn() const { return next_; }
  std::size_t Left() const { return values_.size() - next_; }

 private:
  std::vector<Single> values_;
  std::size_t next_ = 0;
};

}  // namespace platform
