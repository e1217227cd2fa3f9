// A window's timer: its Timer event comes every Interval milliseconds,
// counted from the loading of its window, until the window is unloaded.
#pragma once

#include <functional>

#include <QTimer>

#include "platform/Types.h"

namespace platform {

class Form;

class Timer {
 public:
  Timer(Form& owner, Long intervalMs, std::function<void()> onTimer);
  void Start();  // the window's loading
  void Stop();   // the window's unloading
  Long Interval() const { return interval_; }

 private:
  QTimer timer_;
  Long interval_;
};

}  // namespace platform
