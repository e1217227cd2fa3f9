// A top-level window of the run time: built from the definition that its
// subclass applies in its constructor, loaded once, shown modally or not,
// unloaded. Its inner area is one canvas below the menu bar, drawn either
// from the window's persistent image or from its background picture.
#pragma once

#include <vector>

#include <QImage>
#include <QMainWindow>

#include "platform/DeviceContext.h"
#include "platform/Types.h"

class QMenu;
class QEventLoop;

namespace platform {

struct NonClient;
class Timer;

class Form : public QMainWindow {
 public:
  Form();
  ~Form() override;

  // Fires Load once: the window's timers start counting here.
  void Load();
  // vbModal returns only when the window has been unloaded.
  void Show(Integer modal = vbModeless);
  // Fires Unload; unless cancelled, stops the timers, hides the window and
  // ends its modal show.
  void Unload();

  // Outer size in twips, frame, caption bar and menu bar included.
  Single Width() const;
  void SetWidth(Single twips);
  Single Height() const;
  void SetHeight(Single twips);
  // Inner area in pixels.
  Single ScaleWidth() const;
  Single ScaleHeight() const;

  void SetCaption(const String& caption);
  String Caption() const;

  // The persistent image: drawing goes here and Refresh shows it.
  HDC hDC() { return &dc_; }
  // A filled box from corner to corner, both included; colour as ColorToRgb.
  void FilledBox(Single x1, Single y1, Single x2, Single y2, Long color);
  // The image is on the screen when Refresh returns. Before the window is
  // first exposed the window system drops the paint; the expose then shows
  // the image, which holds the last drawing.
  void Refresh();
  const QImage& PersistentImage() const { return image_; }

  void AddTimer(Timer& timer) { timers_.push_back(&timer); }

 protected:
  enum class Border { None, FixedSingle };
  void SetBorderStyle(Border border);
  void SetShowInTaskbar(bool shown);
  void SetAutoRedraw(bool on);
  void SetPicture(const char* resource);
  void SetIcon(const char* resource);
  void SetInnerSize(Single twipsWide, Single twipsHigh);
  QMenu& AddMenu(const String& caption);

  virtual void Form_Load() {}
  virtual void Form_Unload(Integer& Cancel) { (void)Cancel; }
  virtual void Form_MouseDown(Integer& Button, Integer& Shift, Single& X, Single& Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }

  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  class Canvas;
  friend class Canvas;

  NonClient Frame() const;
  void ApplyWindowFlags();
  void SetClientWidth(int pixels);
  void SetClientHeight(int pixels);
  void CentreOnScreen();
  void LayOut() const;
  void KeepImageSize(const QSize& size);

  Canvas* canvas_;
  QImage image_;
  DeviceContext dc_{&image_};
  QImage picture_;
  std::vector<Timer*> timers_;
  QEventLoop* modalLoop_ = nullptr;
  Border border_ = Border::FixedSingle;
  bool showInTaskbar_ = true;
  bool autoRedraw_ = false;
  bool loaded_ = false;
  bool placed_ = false;
  bool recentre_ = false;
};

}  // namespace platform
