// The real program, closed at a chosen moment: main's start-up through
// platform::Run, with the title's timer lengthened or shortened and message
// boxes answered at once; a timer of the game window brings the game to the
// moment (a game in play, a group marked, "Game Over" on a fixture board, or
// the title still up) and then closes the window on top.
//
// Usage: closing_driver MOMENT WAY
//   MOMENT: title | playing | marked | over
//   WAY:    window  the window system's close of the window (QWindow::close)
//           event   a close event posted to the window
//           outside prints "READY <window id>" and waits to be closed from
//                   outside (the window manager's Alt+F4)
// Exits with the program's own status; 1 (and a line on stderr) when the
// game never reached the moment or the program did not end when closed
// from inside.
#include <cstdio>
#include <string>

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "game/frmPlomix.h"
#include "splash/frmSplash.h"

using namespace platform;

namespace {

std::string moment, way;
bool closed = false;  // the close request has gone out
int boxes = 0;
std::string lastBox;

// Ends at once: the start-up's event loops would not all return in order.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "closing_driver %s %s: %s\n", moment.c_str(), way.c_str(), what.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

frmSplash* VisibleTitle() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* title = dynamic_cast<frmSplash*>(widget); title && title->isVisible()) return title;
  return nullptr;
}

class ClosingGame : public frmPlomix {
 public:
  ClosingGame() {
    // Runs in every event loop, the title's modal one included.
    QObject::connect(&stepper_, &QTimer::timeout, &stepper_, [this] { Step(); });
    stepper_.start(10);
    QTimer::singleShot(30000, &stepper_, [this] {
      if (closed) return;
      const auto yes = [](bool b) { return std::string(b ? "yes" : "no"); };
      Fail("the moment was not reached within 30 s (game window shown: " + yes(isVisible()) +
           ", in play: " + yes(Playing == True) + ", title up: " + yes(VisibleTitle() != nullptr) +
           ", exposed: " + yes(windowHandle() && windowHandle()->isExposed()) +
           ", framed: " + yes(frameGeometry() != geometry()) + ")");
    });
  }

 private:
  void Click(int column, int row) {
    QTest::mouseClick(centralWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(column * kCellPixels + 15, row * kCellPixels + 15));
  }

  void Step() {
    if (closed) return;
    if (moment == "title" && !titleClosed_) {
      frmSplash* title = VisibleTitle();
      if (isVisible()) Fail("the game window showed before the title was closed");
      if (!title) return;
      titleClosed_ = true;
      Close(*title);  // the start-up goes on; the game window is closed next
      return;
    }
    if (!isVisible() || Playing != True || VisibleTitle()) return;
    // A key sent before the window manager has taken the window in is lost:
    // from outside, wait until it is exposed and has its frame.
    if (way == "outside" &&
        !(windowHandle() && windowHandle()->isExposed() && frameGeometry() != geometry()))
      return;

    if (moment == "marked") {
      int column = -1, row = -1;
      for (int c = 0; c < kCells; ++c)
        for (int r = 0; r < kCells; ++r)
          if ((c < kLastCell && Board[c][r] == Board[c + 1][r]) ||
              (r < kLastCell && Board[c][r] == Board[c][r + 1]))
            column = c, row = r;
      if (column < 0) Fail("the first board has no pair");
      Click(column, row);
      if (Marked[column][row] != kMarked) Fail("a click on a pair marked nothing");
    } else if (moment == "over") {
      // Colours 1 and 2 alternating, with a pair of 3 at the top of column 0:
      // once the pair has gone nothing pairs, before any new marble.
      for (int c = 0; c < kCells; ++c)
        for (int r = 0; r < kCells; ++r) Board[c][r] = Byte(1 + (c + r) % 2);
      Board[0][0] = Board[0][1] = 3;
      DrawBoard();
      Click(0, 0);
      Click(0, 0);
      if (Playing != False || boxes != 1 || lastBox != "Game Over")
        Fail("removing the fixture's pair did not end the game");
    }
    closed = true;
    Close(*this);
    // From outside the close comes later, once the test has seen the window
    // focused; the test keeps the time from its key.
    if (way != "outside")
      QTimer::singleShot(10000, &stepper_, [] { Fail("the program still runs 10 s after it was closed"); });
  }

  void Close(Form& form) {
    if (way == "window") {
      form.windowHandle()->close();
    } else if (way == "event") {
      QCoreApplication::postEvent(&form, new QCloseEvent);
    } else {
      std::printf("READY %llu\n", static_cast<unsigned long long>(form.winId()));
      std::fflush(stdout);
    }
  }

  QTimer stepper_;
  bool titleClosed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s title|playing|marked|over window|event|outside\n", argv[0]);
    return 2;
  }
  moment = argv[1];
  way = argv[2];

  TestSeams& seams = App::Current().Seams();
  // The title's own timer stays out of the way when the title is to be
  // closed, and is nearly instant otherwise.
  seams.timerInterval = moment == "title" ? 600000 : 20;
  seams.answerMessageBox = [](const String& text, Integer) {
    ++boxes;
    lastBox = text;
    return vbOK;
  };

  int qtArgc = 1;
  const int status = Run<ClosingGame>(qtArgc, argv);
  if (!closed) Fail("the program ended before it was closed");
  return status;
}
