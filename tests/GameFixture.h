// What the tests share: the game window with its procedures and fields
// opened up, loaded through the real start-up with the splash cut short, a
// board written as 12 strings, and the run time's seams for draws, drawings
// and message boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QtTest>

#include "game/frmPlomix.h"
#include "platform/App.h"
#include "splash/frmSplash.h"

// The About box's text as the game hands it to the message box.
inline constexpr const char* kAbout =
    "The object of the game is to find the object of the game.\r\n\r\n"
    "Written in 1999 by the Plomix team.\r\nE-mail: plomix@example.org";

// frmPlomix with everything a test needs to reach.
class Game : public frmPlomix {
 public:
  using frmPlomix::Board;
  using frmPlomix::Colors;
  using frmPlomix::Marked;
  using frmPlomix::Playing;
  using frmPlomix::Score;

  using frmPlomix::ApplyGravity;
  using frmPlomix::ApplyRow;
  using frmPlomix::ApplyTwo;
  using frmPlomix::CountMarked;
  using frmPlomix::DrawBoard;
  using frmPlomix::IsGameOver;
  using frmPlomix::MarkGroup;
  using frmPlomix::NewBoard;
  using frmPlomix::PickFreeCell;
  using frmPlomix::PixelToCell;
  using frmPlomix::RandomColor;
  using frmPlomix::RemoveMarked;

  using frmPlomix::itmAbout_Click;
  using frmPlomix::itmApplyRow_Click;
  using frmPlomix::itmApplyTwo_Click;
  using frmPlomix::itmCols_Click;
  using frmPlomix::itmNewGame_Click;

  using frmPlomix::itmApplyRow;
  using frmPlomix::itmApplyTwo;
  using frmPlomix::itmCols;
  using frmPlomix::picSource;

  void Press(platform::Integer button, platform::Single x, platform::Single y,
             platform::Integer shift = 0) {
    Form_MouseDown(button, shift, x, y);
  }
  // A left press in the middle of a cell.
  void PressCell(int column, int row) {
    Press(platform::vbLeftButton, column * kCellPixels + 15.0f, row * kCellPixels + 15.0f);
  }

  // rows[r][c]: '.' empty, '1'..'5' a marble, 'a'..'e' a marked marble of colour 1..5.
  void SetBoard(const std::vector<std::string>& rows) {
    QCOMPARE(rows.size(), std::size_t(kCells));
    for (int r = 0; r < kCells; ++r) {
      QCOMPARE(rows[r].size(), std::size_t(kCells));
      for (int c = 0; c < kCells; ++c) {
        const char ch = rows[r][c];
        const bool marked = ch >= 'a' && ch <= 'e';
        Board[c][r] = ch == '.' ? 0 : platform::Byte(marked ? ch - 'a' + 1 : ch - '0');
        Marked[c][r] = marked ? kMarked : kUnmarked;
      }
    }
  }
  // The board in the same notation.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows(kCells, std::string(kCells, '.'));
    for (int r = 0; r < kCells; ++r)
      for (int c = 0; c < kCells; ++c)
        if (Board[c][r] != 0)
          rows[r][c] = char((Marked[c][r] != 0 ? 'a' - 1 : '0') + Board[c][r]);
    return rows;
  }
};

// Records what the run time's seams see during one test.
struct Recorder {
  std::vector<QImage> drawings;  // one per Refresh
  std::vector<std::pair<std::string, platform::Integer>> messages;
};

// Puts the seams in place: the splash's timer fires at once, Refresh and
// message boxes are recorded (boxes are answered at once), and, when given,
// the draws come from a script. Call Reset() on the App to undo.
inline void InstallSeams(Recorder& recorder, std::vector<platform::Single> script = {}) {
  platform::App& app = platform::App::Current();
  app.Reset();
  app.Seams().timerInterval = 0;
  app.Seams().onRefresh = [&recorder](const QImage& image) { recorder.drawings.push_back(image.copy()); };
  app.Seams().answerMessageBox = [&recorder](const platform::String& text, platform::Integer flags) {
    recorder.messages.emplace_back(text, flags);
    return platform::vbOK;
  };
  if (!script.empty())
    app.SetRandomSource(std::make_unique<platform::ScriptedSource>(std::move(script)));
}

// A game window through the real start-up: splash, sizing, seeding, first board.
inline std::unique_ptr<Game> LoadedGame() {
  auto game = std::make_unique<Game>();
  game->Load();
  return game;
}

inline QString Printable(const std::vector<std::string>& rows) {
  QString s;
  for (const auto& row : rows) s += QString::fromStdString(row) + '\n';
  return s;
}

// Compares two boards and prints both when they differ.
#define COMPARE_BOARD(actual, expected)                                                 \
  do {                                                                                  \
    const auto a_ = (actual);                                                           \
    const std::vector<std::string> e_ = (expected);                                     \
    if (a_ != e_)                                                                       \
      QFAIL(qPrintable("board differs\nactual:\n" + Printable(a_) + "expected:\n" +   \
                       Printable(e_)));                                                 \
  } while (0)

// A board table column as the 12 strings SetBoard takes.
inline std::vector<std::string> BoardRows(const QStringList& rows) {
  std::vector<std::string> out;
  for (const QString& row : rows) out.push_back(row.toStdString());
  return out;
}

// From now on the draws come from this script (e.g. after the start-up's 144
// draws); the App owns the source, the reference is for Drawn() and Left().
inline platform::ScriptedSource& UseScript(std::vector<platform::Single> values) {
  auto source = std::make_unique<platform::ScriptedSource>(std::move(values));
  platform::ScriptedSource& script = *source;
  platform::App::Current().SetRandomSource(std::move(source));
  return script;
}

// Paints ten plain sprites, distinct and none black, into the game's strip,
// so that every cell of a drawing tells which sprite it shows whatever the
// pictures in assets/ look like at the moment.
inline void UsePlainSprites(Game& game) {
  QImage& strip = *game.picSource.hDC()->image;
  for (int k = 0; k < strip.width() / kCellPixels; ++k)
    for (int y = 0; y < kCellPixels; ++y)
      for (int x = 0; x < kCellPixels; ++x)
        strip.setPixel(k * kCellPixels + x, y, qRgb(40 + 20 * k, 230 - 15 * k, k % 2 ? 200 : 90));
}

// The board a drawing shows, in SetBoard's notation, found by comparing each
// 31x31 cell with black and with the strip's sprites; '?' when none matches.
inline std::vector<std::string> DrawnRows(const QImage& drawing, const QImage& strip) {
  const auto same = [&](int cellX, int cellY, int stripX) {
    for (int y = 0; y < kCellPixels; ++y)
      for (int x = 0; x < kCellPixels; ++x) {
        const QRgb want = stripX < 0 ? qRgb(0, 0, 0) : strip.pixel(stripX + x, y);
        if (drawing.pixel(cellX + x, cellY + y) != want) return false;
      }
    return true;
  };
  std::vector<std::string> rows(kCells, std::string(kCells, '?'));
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) {
      if (same(c * kCellPixels, r * kCellPixels, -1)) {
        rows[r][c] = '.';
        continue;
      }
      for (int k = 0; k < strip.width() / kCellPixels; ++k)
        if (same(c * kCellPixels, r * kCellPixels, k * kCellPixels)) {
          rows[r][c] = char((k % 2 ? 'a' : '1') + k / 2);
          break;
        }
    }
  return rows;
}

// The real generator behind a count of its seedings and draws.
class CountingSource : public platform::RandomSource {
 public:
  void SeedFromClock() override {
    ++seeds;
    real_.SeedFromClock();
  }
  platform::Single Next() override {
    ++draws;
    return real_.Next();
  }
  int seeds = 0;
  int draws = 0;

 private:
  platform::Generator real_;
};

// Puts a CountingSource in place; the App owns it, the reference is for its counts.
inline CountingSource& UseCountingSource() {
  auto source = std::make_unique<CountingSource>();
  CountingSource& counting = *source;
  platform::App::Current().SetRandomSource(std::move(source));
  return counting;
}

// A menu item as the player finds it: by the captions of its menu and of itself.
inline QAction* MenuAction(Game& game, const QString& menu, const QString& item) {
  for (QAction* top : game.menuBar()->actions())
    if (top->text() == menu && top->menu())
      for (QAction* action : top->menu()->actions())
        if (action->text() == item) return action;
  qFatal("no item %s in the menu %s", qPrintable(item), qPrintable(menu));
}

// The visible title window, if there is one.
inline frmSplash* VisibleSplash() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* splash = dynamic_cast<frmSplash*>(w); splash && splash->isVisible()) return splash;
  return nullptr;
}
