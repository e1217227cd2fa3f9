// Timers keep their milliseconds: Qt's coarse timers may fire 5% early or late.
#include "platform/Timer.h"

#include "platform/App.h"
#include "platform/Form.h"

namespace platform {

Timer::Timer(Form& owner, Long intervalMs, std::function<void()> onTimer) : interval_(intervalMs) {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [onTimer = std::move(onTimer)] {
    if (!App::Current().Ended()) onTimer();
  });
  owner.AddTimer(*this);
}

void Timer::Start() {
  const auto forced = App::Current().Seams().timerInterval;
  timer_.start(forced ? *forced : interval_);
}

void Timer::Stop() { timer_.stop(); }

}  // namespace platform
