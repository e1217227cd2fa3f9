// The random generator and the scripted stand-in for tests.
#include "platform/Random.h"

#include <chrono>

#include <QtGlobal>

namespace platform {

namespace {

// Advances the caller's state through the reference, so Seed's two calls in a row yield different
// words.
std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must lie in 1 to 31, as the 7 and 11 below do: 0 would shift by 32, which is undefined.
std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Generator::Seed(std::uint64_t seed) {
  // SplitMix64 spreads any seed, 0 included, over a state that is never all zero.
  const std::uint64_t a = SplitMix64(seed);
  const std::uint64_t b = SplitMix64(seed);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
}

void Generator::SeedFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  Seed(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

std::uint32_t Generator::NextBits() {
  const std::uint32_t result = RotateLeft(s_[1] * 5, 7) * 9;
  // Taken before s_[1] is changed below, because s_[2] is mixed with the old value.
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = RotateLeft(s_[3], 11);
  return result;
}

Single Generator::Next() { return ToSingle(NextBits()); }

Single ScriptedSource::Next() {
  // Checked before the read: qFatal ends the program, so next_ never passes the size and Left()
  // cannot wrap below zero.
  if (next_ >= values_.size()) qFatal("the scripted random source ran out after %zu values", next_);
  return values_[next_++];
}

}  // namespace platform
