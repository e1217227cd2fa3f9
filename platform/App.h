// The run time itself: the application's title, the random generator, the
// screen's metrics, the end of the program and the start-up of the first
// window. The seams at the bottom are for tests; the real program uses none.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QImage>

#include "platform/Random.h"
#include "platform/Types.h"

class QEventLoop;

namespace platform {

class Form;

// The frame, caption bar and menu bar around a window's inner area, in pixels.
struct NonClient {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int menuBar = -1;  // -1: the menu bar keeps its own height
};

struct TestSeams {
  std::optional<Single> twipsPerPixelX;
  std::optional<Single> twipsPerPixelY;
  std::optional<NonClient> nonClient;
  std::optional<Long> timerInterval;                     // replaces every timer's interval
  std::function<void(const QImage&)> onRefresh;          // sees every Refresh
  std::function<Integer(const String&, Integer)> answerMessageBox;  // replaces the box
};

class App {
 public:
  static App& Current();

  String Title() const;
  // After End neither reaches the generator.
  Single Rnd() { return ended_ ? 0.0f : random_->Next(); }
  void Randomize() {
    if (!ended_) random_->SeedFromClock();
  }

  // Ends the program: every window closes and every event loop returns.
  // From then on the program is handed no event (no press, Click, Timer,
  // Load or Unload), and what a handler still running goes on to call does
  // nothing: no draw, no drawing on the screen, no box, no sizing, no
  // showing. So the rest of a handler that waited in a modal show, as the
  // Load handler does for the title, passes without effect.
  void End();
  bool Ended() const { return ended_; }

  // Bookkeeping of the forms and modal shows, for End and for message boxes.
  void Register(Form* form);
  void Unregister(Form* form);
  Form* TopForm() const;
  void PushModalLoop(QEventLoop* loop) { modalLoops_.push_back(loop); }
  void PopModalLoop() { modalLoops_.pop_back(); }

  // Test seams.
  TestSeams& Seams() { return seams_; }
  void SetRandomSource(std::unique_ptr<RandomSource> source) { random_ = std::move(source); }
  RandomSource& Random() { return *random_; }
  void Reset();  // back to the real run time, between tests

 private:
  App();
  std::unique_ptr<RandomSource> random_;
  TestSeams seams_;
  std::vector<Form*> forms_;
  std::vector<QEventLoop*> modalLoops_;
  bool ended_ = false;
};

// The random generator's two operations, as the game calls them.
inline Single Rnd() { return App::Current().Rnd(); }
inline void Randomize() { App::Current().Randomize(); }

class Screen {
 public:
  // 1440 twips to the inch over the screen's logical dots per inch.
  static Single TwipsPerPixelX();
  static Single TwipsPerPixelY();
  static Single Width();   // the available area, in twips
  static Single Height();
};

// The board is drawn in device pixels, one for one: no scaling of the
// windows by the screen's pixel ratio. Call before the QApplication exists.
void KeepDevicePixels();

// Sets the application's name, version and defaults on a new QApplication.
void ConfigureApplication(QApplication& application);

// The program: the platform creates the start-up window, fires its Load and
// runs the event loop until End.
template <class StartupForm>
int Run(int& argc, char** argv) {
  KeepDevicePixels();
  QApplication application(argc, argv);
  ConfigureApplication(application);
  StartupForm form;
  form.Load();
  if (App::Current().Ended()) return 0;
  form.Show(vbModeless);
  return application.exec();
}

}  // namespace platform
