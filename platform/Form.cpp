// Top-level windows over QMainWindow: sizes in twips, the persistent image,
// the canvas that shows it and reports mouse presses, modal shows.
#include "platform/Form.h"

#include <algorithm>
#include <cmath>

#include <QCloseEvent>
#include <QEventLoop>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "platform/App.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"

namespace platform {

namespace {

constexpr int kLargestWindow = 16384;  // pixels; no screen is larger

// Twips to whole pixels, held to sizes a window can have whatever the input.
int TwipsToPixels(Single twips, Single twipsPerPixel) {
  const double pixels = static_cast<double>(twips) / static_cast<double>(twipsPerPixel);
  if (!(pixels >= 1.0)) return 1;  // also NaN
  return static_cast<int>(std::lround(std::min(pixels, double{kLargestWindow})));
}

Integer ButtonValue(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;  // a button the run time has no value for
  }
}

Integer ShiftValue(Qt::KeyboardModifiers modifiers) {
  Integer shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= vbShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= vbCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= vbAltMask;
  return shift;
}

}  // namespace

// The inner area. It paints the persistent image (or the background picture)
// at its own size from the top-left corner, pixel for pixel.
class Form::Canvas : public QWidget {
 public:
  explicit Canvas(Form& form) : QWidget(&form), form_(form) {
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (form_.autoRedraw_)
      painter.drawImage(0, 0, form_.image_);
    else if (!form_.picture_.isNull())
      painter.drawImage(0, 0, form_.picture_);
  }
  void resizeEvent(QResizeEvent*) override { form_.KeepImageSize(size()); }
  void mousePressEvent(QMouseEvent* event) override { Press(event); }
  // A double click's second press is a press like any other.
  void mouseDoubleClickEvent(QMouseEvent* event) override { Press(event); }

 private:
  void Press(QMouseEvent* event) {
    if (App::Current().Ended()) return;
    Integer button = ButtonValue(event->button());
    if (button == 0) return;
    Integer shift = ShiftValue(event->modifiers());
    Single x = static_cast<Single>(event->position().x());
    Single y = static_cast<Single>(event->position().y());
    form_.Form_MouseDown(button, shift, x, y);
  }

  Form& form_;
};

Form::Form() : canvas_(new Canvas(*this)) {
  setCentralWidget(canvas_);
  ApplyWindowFlags();
  App::Current().Register(this);
}

Form::~Form() { App::Current().Unregister(this); }

void Form::Load() {
  if (loaded_ || App::Current().Ended()) return;
  loaded_ = true;
  for (Timer* timer : timers_) timer->Start();
  Form_Load();
}

void Form::Show(Integer modal) {
  if (!loaded_) Load();
  if (!loaded_ || App::Current().Ended()) return;  // unloaded or ended while loading
  if (!placed_) {
    CentreOnScreen();
    placed_ = true;
    // A window manager tells the frame's size only after the window is
    // shown; the first move that brings it centres the window once more.
    const NonClient frame = Frame();
    recentre_ = frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0;
  }
  if (modal == vbModeless) {
    show();
    return;
  }
  // Showing a window can already run its timers, so the loop must be known
  // before the show, and not entered when the window is already gone.
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  modalLoop_ = &loop;
  App::Current().PushModalLoop(&loop);
  show();
  if (loaded_ && !App::Current().Ended()) loop.exec();
  App::Current().PopModalLoop();
  modalLoop_ = nullptr;
}

void Form::Unload() {
  if (!loaded_) return;
  Integer cancel = False;
  if (!App::Current().Ended()) Form_Unload(cancel);
  if (cancel != False || !loaded_) return;
  loaded_ = false;
  for (Timer* timer : timers_) timer->Stop();
  hide();
  if (modalLoop_) modalLoop_->exit(0);
}

void Form::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (!recentre_ || frameGeometry() == geometry()) return;
  recentre_ = false;
  CentreOnScreen();
}

void Form::closeEvent(QCloseEvent* event) {
  // Unload hides the window itself, or leaves it when cancelled.
  event->ignore();
  Unload();
}

NonClient Form::Frame() const {
  if (const auto& forced = App::Current().Seams().nonClient) return *forced;
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  return NonClient{inner.left() - outer.left(), inner.top() - outer.top(),
                   outer.right() - inner.right(), outer.bottom() - inner.bottom()};
}

Single Form::Width() const {
  const NonClient frame = Frame();
  return static_cast<Single>(width() + frame.left + frame.right) * Screen::TwipsPerPixelX();
}

Single Form::Height() const {
  const NonClient frame = Frame();
  return static_cast<Single>(height() + frame.top + frame.bottom) * Screen::TwipsPerPixelY();
}

void Form::SetWidth(Single twips) {
  if (App::Current().Ended()) return;
  const NonClient frame = Frame();
  SetClientWidth(TwipsToPixels(twips, Screen::TwipsPerPixelX()) - frame.left - frame.right);
}

void Form::SetHeight(Single twips) {
  if (App::Current().Ended()) return;
  const NonClient frame = Frame();
  if (frame.menuBar >= 0 && menuWidget()) menuWidget()->setFixedHeight(frame.menuBar);
  SetClientHeight(TwipsToPixels(twips, Screen::TwipsPerPixelY()) - frame.top - frame.bottom);
}

void Form::SetClientWidth(int pixels) {
  pixels = std::clamp(pixels, 1, kLargestWindow);
  if (border_ == Border::FixedSingle) setFixedWidth(pixels);
  else resize(pixels, height());
}

void Form::SetClientHeight(int pixels) {
  pixels = std::clamp(pixels, 1, kLargestWindow);
  if (border_ == Border::FixedSingle) setFixedHeight(pixels);
  else resize(width(), pixels);
}

Single Form::ScaleWidth() const {
  LayOut();
  return static_cast<Single>(canvas_->width());
}

Single Form::ScaleHeight() const {
  LayOut();
  return static_cast<Single>(canvas_->height());
}

void Form::LayOut() const {
  // A hidden window passes a new size on to its menu bar and inner area only
  // when its layout is redone by hand.
  if (!layout()) return;
  layout()->invalidate();
  layout()->activate();
}

void Form::SetInnerSize(Single twipsWide, Single twipsHigh) {
  const int wide = TwipsToPixels(twipsWide, Screen::TwipsPerPixelX());
  const int high = TwipsToPixels(twipsHigh, Screen::TwipsPerPixelY());
  const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
  if (border_ == Border::None) setFixedSize(wide, high + menu);
  else resize(wide, high + menu);
  LayOut();
}

void Form::SetCaption(const String& caption) {
  if (App::Current().Ended()) return;
  setWindowTitle(QString::fromStdString(caption));
}

String Form::Caption() const { return windowTitle().toStdString(); }

void Form::FilledBox(Single x1, Single y1, Single x2, Single y2, Long color) {
  const auto pixel = [](Single v) {
    return std::isnan(v) ? 0 : static_cast<int>(std::lround(std::clamp(v, -1.0f, float{kLargestWindow})));
  };
  const int left = std::max(0, pixel(std::min(x1, x2)));
  const int top = std::max(0, pixel(std::min(y1, y2)));
  const int right = std::min(image_.width() - 1, pixel(std::max(x1, x2)));
  const int bottom = std::min(image_.height() - 1, pixel(std::max(y1, y2)));
  if (left > right || top > bottom) return;  // wholly outside the image
  const QRgb rgb = ColorToRgb(color);
  const qsizetype stride = image_.bytesPerLine();  // a call into Qt: read once
  uchar* line = image_.bits() + top * stride;
  for (int y = top; y <= bottom; ++y, line += stride) {
    auto* pixels = reinterpret_cast<QRgb*>(line);
    std::fill(pixels + left, pixels + right + 1, rgb);
  }
}

void Form::Refresh() {
  if (App::Current().Ended()) return;
  canvas_->repaint();
  if (const auto& hook = App::Current().Seams().onRefresh) hook(image_);
}

void Form::KeepImageSize(const QSize& size) {
  if (!autoRedraw_ || image_.size() == size) return;
  QImage grown(size, QImage::Format_RGB32);
  grown.fill(palette().color(QPalette::Window));
  if (!image_.isNull()) {
    DeviceContext to{&grown};
    BitBlt(&to, 0, 0, image_.width(), image_.height(), &dc_, 0, 0, SRCCOPY);
  }
  image_ = std::move(grown);
}

void Form::SetAutoRedraw(bool on) {
  autoRedraw_ = on;
  KeepImageSize(canvas_->size());
}

void Form::SetBorderStyle(Border border) {
  border_ = border;
  ApplyWindowFlags();
}

void Form::SetShowInTaskbar(bool shown) {
  showInTaskbar_ = shown;
  ApplyWindowFlags();
}

void Form::ApplyWindowFlags() {
  // A splash-type window is the X11 way to stay out of the task bar.
  Qt::WindowFlags flags = showInTaskbar_ ? Qt::Window : Qt::SplashScreen;
  if (border_ == Border::None)
    flags |= Qt::FramelessWindowHint;
  else
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
}

void Form::SetPicture(const char* resource) { picture_ = LoadPicture(resource); }

void Form::SetIcon(const char* resource) {
  setWindowIcon(QIcon(QPixmap::fromImage(LoadPicture(resource))));
}

QMenu& Form::AddMenu(const String& caption) {
  return *menuBar()->addMenu(QString::fromStdString(caption));
}

void Form::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const NonClient frame = Frame();
  const int outerWide = width() + frame.left + frame.right;
  const int outerHigh = height() + frame.top + frame.bottom;
  move(area.left() + (area.width() - outerWide) / 2, area.top() + (area.height() - outerHigh) / 2);
}

}  // namespace platform
