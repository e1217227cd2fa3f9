// The run time's application object and screen metrics.
#include "platform/App.h"

#include <algorithm>

#include <QEventLoop>
#include <QScreen>
#include <QTimer>

#include "Version.h"
#include "platform/Form.h"

namespace platform {

namespace {
constexpr Single kTwipsPerInch = 1440.0f;

QScreen* PrimaryScreen() { return QGuiApplication::primaryScreen(); }

Single TwipsPerPixel(qreal dotsPerInch) {
  // A density of zero or less, as passed when there is no screen, gives 15, the same as 1440 / 96
  // at 96 dots per inch.
  return dotsPerInch > 0 ? kTwipsPerInch / static_cast<Single>(dotsPerInch) : 15.0f;
}
}  // namespace

App::App() : random_(std::make_unique<Generator>()) {}

App& App::Current() {
  // Built on first use, so seams can be set before the QApplication exists.
  static App app;
  return app;
}

String App::Title() const { return PLOMIX_PRODUCT_NAME; }

void App::End() {
  // The flag outlasts the call: exit does nothing while no event loop runs, so a caller that ends
  // during Load must test Ended() before exec.
  ended_ = true;
  for (Form* form : forms_) form->hide();
  for (QEventLoop* loop : modalLoops_) loop->exit(0);
  QCoreApplication::exit(0);
}

void App::Register(Form* form) { forms_.push_back(form); }

void App::Unregister(Form* form) { std::erase(forms_, form); }

// The visible form registered last, not the one stacked highest; null when all are hidden.
Form* App::TopForm() const {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
    if ((*it)->isVisible()) return *it;
  return nullptr;
}

void App::Reset() {
  random_ = std::make_unique<Generator>();
  seams_ = TestSeams{};
  modalLoops_.clear();
  if (ended_) {
    // After End, Qt returns from every new event loop at once until the
    // application's own loop has run again.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
  }
  ended_ = false;
}

Single Screen::TwipsPerPixelX() {
  if (auto t = App::Current().Seams().twipsPerPixelX) return *t;
  return TwipsPerPixel(PrimaryScreen() ? PrimaryScreen()->logicalDotsPerInchX() : 0);
}

Single Screen::TwipsPerPixelY() {
  if (auto t = App::Current().Seams().twipsPerPixelY) return *t;
  return TwipsPerPixel(PrimaryScreen() ? PrimaryScreen()->logicalDotsPerInchY() : 0);
}

Single Screen::Width() {
  // Without a screen the width is 0, which stops GrowToBoard after one pass.
  const int pixels = PrimaryScreen() ? PrimaryScreen()->availableGeometry().width() : 0;
  return static_cast<Single>(pixels) * TwipsPerPixelX();
}

Single Screen::Height() {
  const int pixels = PrimaryScreen() ? PrimaryScreen()->availableGeometry().height() : 0;
  return static_cast<Single>(pixels) * TwipsPerPixelY();
}

// Must run before the QApplication is constructed, because Qt reads the variable then.
void KeepDevicePixels() { qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); }

void ConfigureApplication(QApplication& application) {
  application.setApplicationName(PLOMIX_PRODUCT_NAME);
  // No display name: Qt would append it to every window caption.
  application.setApplicationVersion(PLOMIX_VERSION);
  application.setDesktopFileName("plomix");
  // Only the game window's Unload ends the program; the splash closing, the
  // last window visible at that moment, must not.
  application.setQuitOnLastWindowClosed(false);
}

}  // namespace platform
