// One cell's coordinates, as the group fill passes them through its queue.
#pragma once

#include "platform/Types.h"

class Point {
 public:
  platform::Integer X = 0;  // column
  platform::Integer Y = 0;  // row
};
