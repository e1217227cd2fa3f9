// The drawing routines of plomix-draw-pictures: each returns one finished
// picture, drawn from code alone (no fonts, no clock, no unseeded randomness),
// so that running the tool twice gives the same bytes.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <cstdint>

namespace pictures {

inline constexpr int kCell = 31;         // one marble image is kCell x kCell
inline constexpr int kStripImages = 10;  // colours 1..5, unmarked then marked
inline constexpr int kTitleWidth = 509;
inline constexpr int kTitleHeight = 339;
inline constexpr int kIconSize = 32;

// The ten marble images side by side, RGB32, 310 x 31.
QImage drawMarbleStrip();

// The title picture, RGB32, 509 x 339.
QImage drawTitle();

// The window icon as an Indexed8 image whose colour table is exactly the
// sixteen standard colours (index = palette entry of the 4-bit BMP).
QImage drawIcon();
QRgb standardColour(int index);

// Capital letters, digits and a little punctuation as centre lines of
// strokes, cap height `capHeight`, baseline at y = capHeight, starting at
// x = 0; `tracking` is the extra room after each character, in pixels.
// `width` receives the advance of the whole text (without trailing room).
QPainterPath strokeText(const QString& text, double capHeight, double tracking,
                        double* width = nullptr);

// A small fixed-seed generator (SplitMix64): the same numbers on every run.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  int below(int n) { return int(next() % std::uint64_t(n)); }

 private:
  std::uint64_t state_;
};

}  // namespace pictures
