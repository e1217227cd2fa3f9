// Plomix's own start-up, as platform::Run does it: the real game window and
// its Load, the title window's three seconds cut to none through the timer
// seam and nothing else changed. It quits right after the first board has
// been painted. Refresh paints at once only when the window system has
// already shown the window; the start-up's first Refresh comes right after
// the show, before that, and then the board reaches the screen with the
// next paint of the inner area. A count of those paints tells which.
#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "Launch.h"
#include "game/frmPlomix.h"
#include "platform/App.h"

namespace {

// The paints of the inner area. The game window is hidden until the Load
// shows it right before its first drawing, so every paint counted belongs
// to a Refresh of the board or comes after one.
class FirstBoardPaint : public QObject {
 public:
  int paints = 0;
  bool refreshed = false;
  bool done = false;

  void Quit() {
    if (done) return;
    done = true;
    ReportFirstPaint();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }

 protected:
  // The paint itself follows this filter at once, before the quit is taken.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    ++paints;
    if (refreshed) Quit();
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace platform;
  App::Current().Seams().timerInterval = 0;

  KeepDevicePixels();
  QApplication application(argc, argv);
  ConfigureApplication(application);
  frmPlomix form;
  FirstBoardPaint watch;
  form.centralWidget()->installEventFilter(&watch);
  App::Current().Seams().onRefresh = [&watch](const QImage&) {
    if (watch.refreshed) return;
    watch.refreshed = true;
    std::printf("first-refresh-painted %s\n", watch.paints > 0 ? "yes" : "no");
    if (watch.paints > 0) watch.Quit();
  };
  form.Load();
  if (App::Current().Ended()) return 0;
  form.Show(vbModeless);
  return application.exec();
}
