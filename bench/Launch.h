// The time from the program's launch to now: the launching script puts its
// clock reading (bash's EPOCHREALTIME, seconds.microseconds) into
// PLOMIX_BENCH_LAUNCH just before it starts the program.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

inline double MillisecondsSinceLaunch() {
  const char* launch = std::getenv("PLOMIX_BENCH_LAUNCH");
  if (!launch) return -1;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - std::strtod(launch, nullptr)) * 1e3;
}

// One line the script reads: the milliseconds from launch to the first paint.
inline void ReportFirstPaint() {
  std::printf("first-paint-ms %.3f\n", MillisecondsSinceLaunch());
  std::fflush(stdout);
}
