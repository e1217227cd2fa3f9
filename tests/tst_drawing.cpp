// The drawing of the board: every cell pixel for pixel from the sprite
// strip or black, one Refresh per drawing, the caption with the score after
// it, and what the player sees on the window.
#include <string>
#include <vector>

#include "GameFixture.h"

using platform::App;

namespace {

// Marks, empty cells at every edge and beside marbles, every colour marked
// and unmarked.
const std::vector<std::string> kMixed = {
    "12345abcde..",  //
    ".1.2.3.4.5.e",  //
    "a.b.c.d.e.1.",  //
    "............",  //
    "55555.44444a",  //
    "5....3....4.",  //
    "edcba54321..",  //
    "1a2b3c4d5e1a",  //
    "...........1",  //
    ".3.........c",  //
    "2b2b2b2b2b2b",  //
    "..4..d..5..."};

QImage Cell(const QImage& image, int column, int row) {
  return image.copy(column * kCellPixels, row * kCellPixels, kCellPixels, kCellPixels);
}

// Each cell of the picture against the board: the strip's image for its
// colour and mark, or black.
void CompareWithBoard(const QImage& picture, const Game& game) {
  QCOMPARE(picture.size(), QSize(372, 372));
  const QImage& strip = const_cast<Game&>(game).picSource.Picture();
  QCOMPARE(strip.size(), QSize(310, 31));
  QCOMPARE(strip.format(), QImage::Format_RGB32);
  QImage black(kCellPixels, kCellPixels, QImage::Format_RGB32);
  black.fill(qRgb(0, 0, 0));
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) {
      const int v = game.Board[c][r];
      const QImage wanted =
          v == 0 ? black
                 : strip.copy(62 * (v - 1) + (game.Marked[c][r] != 0 ? 31 : 0), 0, kCellPixels,
                              kCellPixels);
      QVERIFY2(Cell(picture.convertToFormat(QImage::Format_RGB32), c, r) == wanted,
               qPrintable(QString("cell %1,%2 (value %3, mark %4) is not drawn as it should be")
                              .arg(c).arg(r).arg(v).arg(game.Marked[c][r])));
    }
}

// Counts the paint events that reach a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
  ~PaintCounter() override { widget_.removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }

 private:
  QWidget& widget_;
};

// What the window's inner area shows, as the player sees it.
QImage OnScreen(Game& game) {
  return game.centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestDrawing : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    App::Current().Reset();
    rec = Recorder{};
    InstallSeams(rec);
    game = LoadedGame();
    rec.drawings.clear();
  }
  void cleanup() {
    game.reset();
    App::Current().Reset();
  }

  // Boxes and copies that reach past the persistent image are clipped to
  // it, also when they lie wholly outside it, as on a window too small for
  // the board.
  void drawingOutsideTheImageIsClipped_data() {
    QTest::addColumn<QRect>("box");
    QTest::newRow("right of the image") << QRect(QPoint(400, 0), QPoint(431, 31));
    QTest::newRow("below the image") << QRect(QPoint(0, 400), QPoint(31, 431));
    QTest::newRow("above and left") << QRect(QPoint(-50, -50), QPoint(-20, -20));
    QTest::newRow("over the far corner") << QRect(QPoint(341, 341), QPoint(500, 500));
  }
  void drawingOutsideTheImageIsClipped() {
    QFETCH(QRect, box);
    const QImage before = game->PersistentImage().copy();
    game->FilledBox(box.left(), box.top(), box.right(), box.bottom(), 0);
    platform::BitBlt(game->hDC(), box.left(), box.top(), box.width(), box.height(),
                     game->picSource.hDC(), 0, 0, platform::SRCCOPY);
    const QRect inside = box.intersected(QRect(0, 0, 372, 372));
    for (int y = 0; y < 372; ++y)
      for (int x = 0; x < 372; ++x)
        if (!inside.contains(x, y) && game->PersistentImage().pixel(x, y) != before.pixel(x, y))
          QFAIL(qPrintable(QString("pixel %1,%2 outside the box changed").arg(x).arg(y)));
  }

  // The board with marks and empty cells, pixel for pixel, on the
  // persistent image, in the Refresh and on the screen.
  void drawsEachCellFromTheStrip() {
    // Ten different sprites and none all black, or a cell drawn from the
    // wrong place could not show.
    const QImage& strip = game->picSource.Picture();
    QImage black(kCellPixels, kCellPixels, QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    for (int k = 0; k < 10; ++k) {
      const QImage sprite = strip.copy(31 * k, 0, 31, 31);
      QVERIFY2(sprite != black, qPrintable(QString("sprite %1 is all black").arg(k)));
      for (int j = 0; j < k; ++j)
        QVERIFY2(sprite != strip.copy(31 * j, 0, 31, 31),
                 qPrintable(QString("sprites %1 and %2 are the same").arg(j).arg(k)));
    }

    game->SetBoard(kMixed);
    game->DrawBoard();
    QCOMPARE(rec.drawings.size(), std::size_t(1));
    CompareWithBoard(game->PersistentImage(), *game);
    CompareWithBoard(rec.drawings[0], *game);
    CompareWithBoard(OnScreen(*game), *game);
  }

  // Every sprite in turn in every cell, so that no sprite and no cell is
  // drawn from the wrong place.
  void everySpriteInEveryCell() {
    for (int k = 0; k < 10; ++k) {
      for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) {
          const int sprite = (k + r + c) % 10;  // 0..9: colour sprite/2 + 1, marked when odd
          game->Board[c][r] = platform::Byte(sprite / 2 + 1);
          game->Marked[c][r] = sprite % 2 ? kMarked : kUnmarked;
        }
      game->DrawBoard();
      CompareWithBoard(game->PersistentImage(), *game);
    }
    QCOMPARE(rec.drawings.size(), std::size_t(10));
  }

  // Cells that empty between two drawings turn black, and cells that fill
  // lose their black: nothing of the earlier picture is left.
  void redrawLeavesNothingBehind() {
    game->SetBoard(kMixed);
    game->DrawBoard();
    std::vector<std::string> swapped = kMixed;
    for (auto& row : swapped)
      for (char& ch : row) ch = ch == '.' ? '3' : '.';
    game->SetBoard(swapped);
    game->DrawBoard();
    CompareWithBoard(game->PersistentImage(), *game);
    CompareWithBoard(OnScreen(*game), *game);

    game->SetBoard(std::vector<std::string>(kCells, "............"));
    game->DrawBoard();
    CompareWithBoard(game->PersistentImage(), *game);
    QCOMPARE(rec.drawings.size(), std::size_t(3));
  }

  // The picture follows the stored value alone: the colour count in force
  // does not matter.
  void drawsStoredColourWhateverColors() {
    game->Colors = 2;
    game->SetBoard({"5e5e5e5e5e5e", "4d4d4d4d4d4d", "............", "............",
                    "............", "............", "............", "............",
                    "............", "............", "............", "3c3c3c3c3c3c"});
    game->DrawBoard();
    CompareWithBoard(game->PersistentImage(), *game);
    QCOMPARE(Cell(game->PersistentImage(), 0, 0), game->picSource.Picture().copy(248, 0, 31, 31));
    QCOMPARE(Cell(game->PersistentImage(), 1, 0), game->picSource.Picture().copy(279, 0, 31, 31));
  }

  // One Refresh per drawing, and the caption is written after it.
  void oneRefreshThenTheCaption_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("caption");
    QTest::newRow("zero") << 0 << "P L O M I X - Score: 0";
    QTest::newRow("five digits, no grouping") << 12345 << "P L O M I X - Score: 12345";
    QTest::newRow("seven digits") << 1048576 << "P L O M I X - Score: 1048576";
    QTest::newRow("the largest score") << 2147483647 << "P L O M I X - Score: 2147483647";
  }
  void oneRefreshThenTheCaption() {
    QFETCH(int, score);
    QFETCH(QString, caption);
    std::vector<QString> captionsAtRefresh;
    App::Current().Seams().onRefresh = [&](const QImage& image) {
      rec.drawings.push_back(image.copy());
      captionsAtRefresh.push_back(QString::fromStdString(game->Caption()));
    };
    game->SetCaption("before");
    game->SetBoard(kMixed);
    game->Score = score;
    game->DrawBoard();
    QCOMPARE(rec.drawings.size(), std::size_t(1));
    QCOMPARE(captionsAtRefresh, std::vector<QString>{"before"});
    QCOMPARE(QString::fromStdString(game->Caption()), caption);
    QCOMPARE(game->windowTitle(), caption);
  }

  // Drawing changes nothing but the picture and the caption, and drawing an
  // unchanged board again gives the same picture.
  void drawingTwiceGivesTheSamePicture() {
    game->SetBoard(kMixed);
    game->Score = 99999;
    game->DrawBoard();
    game->DrawBoard();
    QCOMPARE(rec.drawings.size(), std::size_t(2));
    QCOMPARE(rec.drawings[0], rec.drawings[1]);
    COMPARE_BOARD(game->Rows(), kMixed);
    QCOMPARE(game->Score, 99999);
    QCOMPARE(game->Playing, platform::True);
    QCOMPARE(game->Colors, platform::Integer(5));
    QVERIFY(rec.messages.empty());
  }

  // Refresh paints the inner area before it returns, so the player sees
  // every pass of a fall although no event is handled until the turn ends:
  // a marble above eleven gaps is painted twelve times, once in each Refresh.
  void refreshPaintsBeforeItReturns() {
    QVERIFY(QTest::qWaitForWindowExposed(game.get()));
    std::vector<std::string> rows(kCells, std::string(kCells, '.'));
    rows[0][7] = '4';
    game->SetBoard(rows);
    QCoreApplication::processEvents();  // no paint left pending from the showing
    PaintCounter counter(*game->centralWidget());
    std::vector<int> paintsAtRefresh;
    App::Current().Seams().onRefresh = [&](const QImage&) { paintsAtRefresh.push_back(counter.paints); };

    game->ApplyGravity();

    std::vector<int> wanted(12);
    for (int k = 0; k < 12; ++k) wanted[k] = k + 1;
    QCOMPARE(paintsAtRefresh, wanted);
    QCOMPARE(counter.paints, 12);
  }

  // The first picture after start-up is the first board.
  void startUpDrawingShowsTheBoard() {
    Recorder fresh;
    InstallSeams(fresh);
    auto other = LoadedGame();
    QCOMPARE(fresh.drawings.size(), std::size_t(1));
    CompareWithBoard(fresh.drawings[0], *other);
    CompareWithBoard(OnScreen(*other), *other);
  }

 private:
  Recorder rec;
  std::unique_ptr<Game> game;
};

QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
