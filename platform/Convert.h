// Conversions between the run time's number types that saturate instead of
// overflowing: a mouse press during a grab can report any position, even a
// non-finite one, and the conversion must still give a defined result.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Types.h"

namespace platform {

// Nearest integer, an exact half to the even neighbour (30.5 gives 30,
// 31.5 gives 32), saturated to -32768..32767; NaN gives 0.
inline Integer CInt(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);  // default mode: ties to even
  if (rounded <= std::numeric_limits<Integer>::min()) return std::numeric_limits<Integer>::min();
  if (rounded >= std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(rounded);
}

// a + b, held at the 32-bit limits instead of wrapping.
inline Long SaturatingAdd(Long a, Long b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  if (sum > std::numeric_limits<Long>::max()) return std::numeric_limits<Long>::max();
  if (sum < std::numeric_limits<Long>::min()) return std::numeric_limits<Long>::min();
  return static_cast<Long>(sum);
}

}  // namespace platform
