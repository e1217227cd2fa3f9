// After a removal: RemoveMarked empties the marked cells, ApplyGravity lets
// the marbles fall one row per drawn pass, and IsGameOver looks for a pair.
#include <algorithm>

#include "GameFixture.h"

using namespace platform;

namespace {

// Strings are rows from the top and characters are columns from the left, so cell (c, r) is
// character c of string r. A dot is an empty cell.
const QStringList kEmptyBoard(kCells, QString(kCells, '.'));

// Colours 1 and 2 alternating: no two neighbours alike.
QStringList Chessboard() {
  // The colour follows the parity of c + r: cell (5, 6) has 11 % 2 = 1 and becomes '2', while its
  // four neighbours have even sums and become '1'. Colours 3 to 5 do not occur, so a test can
  // plant a pair that is the only one on the board.
  QStringList rows;
  for (int r = 0; r < kCells; ++r) {
    QString row;
    for (int c = 0; c < kCells; ++c) row += QChar('1' + (c + r) % 2);
    rows << row;
  }
  return rows;
}

// The rows come in by value, so the caller's board stays as it was and calls can be nested to
// change several cells. The arguments are column then row, but the list is indexed by row first.
QStringList With(QStringList rows, int column, int row, char value) {
  rows[row][column] = QChar(value);
  return rows;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the table for the
// slot it is named after, which then runs once per table row. Each test builds its own Recorder
// and game, with the seams installed before loading so that the start-up drawing is recorded too.
class TestFalling : public QObject {
  Q_OBJECT

 private slots:
  void removeMarked() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    // The 3 in column 3 hangs over marked cells on purpose. It must still be in row 9 afterwards,
    // because removal only empties cells and the fall is left to ApplyGravity.
    game->SetBoard({"aa..12......", "a...........", "............", "............",
                    "............", "............", "............", "............",
                    "............", "...3........", "...c.......e", "..ccc......e"});
    game->Score = 9;
    // Loading has already drawn once, so the check is that this count does not grow, not that it
    // is zero.
    const std::size_t drawings = rec.drawings.size();
    game->RemoveMarked();
    COMPARE_BOARD(game->Rows(), (std::vector<std::string>{
                                    "....12......", "............", "............", "............",
                                    "............", "............", "............", "............",
                                    "............", "...3........", "............", "............"}));
    QCOMPARE(game->Score, Long{9});
    QCOMPARE(rec.drawings.size(), drawings);
  }

  // The expected passes are the largest number of empty cells below any one marble, plus one for
  // the last pass that moves nothing. A board that is already settled therefore still takes one
  // pass.
  void gravity_data() {
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QStringList>("settled");
    QTest::addColumn<int>("passes");

    QTest::newRow("empty board") << kEmptyBoard << kEmptyBoard << 1;
    QTest::newRow("full board") << Chessboard() << Chessboard() << 1;
    // Only row 3 is empty, and the marbles in rows 0 to 2 all move down in the same pass. One
    // moving pass and the final one make 2; moving a single marble per pass would take more.
    QTest::newRow("stack over a one-cell gap falls as a whole")
        << QStringList{"..1.........", "..2.........", "..3.........", "............",
                       "..4.........", "..5.........", "..1.........", "..2.........",
                       "..3.........", "..4.........", "..5.........", "..1........."}
        << QStringList{"............", "..1.........", "..2.........", "..3.........",
                       "..4.........", "..5.........", "..1.........", "..2.........",
                       "..3.........", "..4.........", "..5.........", "..1........."}
        << 2;
    // The two top marbles have seven empty cells below them: seven moving passes.
    QTest::newRow("several gaps keep the order")
        << QStringList{"5...........", "4...........", "............", "3...........",
                       "............", "............", "2...........", "............",
                       "............", "............", "1...........", "............"}
        << QStringList{"............", "............", "............", "............",
                       "............", "............", "............", "5...........",
                       "4...........", "3...........", "2...........", "1..........."}
        << 8;
    // Nine marbles stand over three empty cells in each filled column, so row 0 ends in row 3
    // after 3 + 1 = 4 passes. Column 2 has no marbles, and none may slide in from the sides.
    QTest::newRow("an emptied column stays empty")
        << QStringList{"12.12.......", "21.21.......", "12.12.......", "21.21.......",
                       "12.12.......", "21.21.......", "12.12.......", "21.21.......",
                       "12.12.......", "............", "............", "............"}
        << QStringList{"............", "............", "............", "12.12.......",
                       "21.21.......", "12.12.......", "21.21.......", "12.12.......",
                       "21.21.......", "12.12.......", "21.21.......", "12.12......."}
        << 4;
    // The 1 falls over ten gaps and stops on the 4, the 2 falls over three, and the 3 falls over
    // eleven, which gives 11 + 1 = 12 passes. Columns that settle early must stay still while the
    // others go on.
    QTest::newRow("the largest gap of all columns counts")
        << QStringList{"1..........3", "............", "............", "............",
                       "............", "............", "............", "............",
                       ".........2..", "............", "............", "4.....5....."}
        << QStringList{"............", "............", "............", "............",
                       "............", "............", "............", "............",
                       "............", "............", "1...........", "4.....5..2.3"}
        << 12;
  }

  // One drawing per pass, the last one with nothing left to move.
  void gravity() {
    QFETCH(QStringList, board);
    QFETCH(QStringList, settled);
    QFETCH(int, passes);
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    UsePlainSprites(*game);
    game->SetBoard(BoardRows(board));
    // Drops the start-up drawing, so that entry 0 is the first pass of the fall.
    rec.drawings.clear();

    game->ApplyGravity();

    COMPARE_BOARD(game->Rows(), BoardRows(settled));
    // The count is checked before the drawings are indexed: a failed QCOMPARE leaves the test, so
    // back() is not called on an empty list.
    QCOMPARE(int(rec.drawings.size()), passes);
    COMPARE_BOARD(DrawnRows(rec.drawings.back(), game->picSource.Picture()), BoardRows(settled));
    // With a single pass, passes - 2 would be no valid index. For the one-cell gap passes is 2, so
    // entry 0 must already show the settled board.
    if (passes > 1)  // the next-to-last pass made the last move
      COMPARE_BOARD(DrawnRows(rec.drawings[passes - 2], game->picSource.Picture()),
                    BoardRows(settled));
  }

  // The player sees a marble fall one row per drawing.
  void fallFromTheTopRow() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    UsePlainSprites(*game);
    game->SetBoard(BoardRows(With(kEmptyBoard, 7, 0, '4')));
    rec.drawings.clear();

    game->ApplyGravity();

    QCOMPARE(rec.drawings.size(), std::size_t(12));
    // The move comes before the drawing, so drawing 1 shows row 1 and not row 0. Drawing 11 shows
    // row 11, and drawing 12 shows it again because min(12, 11) is 11.
    for (int k = 1; k <= 12; ++k) {
      const int row = std::min(k, int(kLastCell));
      const auto shown = DrawnRows(rec.drawings[k - 1], game->picSource.Picture());
      if (shown != BoardRows(With(kEmptyBoard, 7, row, '4')))
        QFAIL(qPrintable(QString("drawing %1 should show the marble in row %2:\n").arg(k).arg(row) +
                         Printable(shown)));
    }
    COMPARE_BOARD(game->Rows(), BoardRows(With(kEmptyBoard, 7, 11, '4')));
  }

  void gameOver_data() {
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<bool>("over");

    const QStringList chess = Chessboard();
    QTest::newRow("chessboard of two colours") << chess << true;
    // Two 3s replace neighbouring cells of a board that otherwise has no pair, so the result is
    // false only if the scan compares exactly these two cells. The rows that follow do the same
    // along the edges and in the corners.
    QTest::newRow("pair in the middle, across") << With(With(chess, 5, 6, '3'), 6, 6, '3') << false;
    QTest::newRow("pair in the middle, down") << With(With(chess, 5, 6, '3'), 5, 7, '3') << false;
    QTest::newRow("pair in the top row") << With(With(chess, 7, 0, '3'), 8, 0, '3') << false;
    QTest::newRow("pair in the bottom row") << With(With(chess, 2, 11, '3'), 3, 11, '3') << false;
    QTest::newRow("pair down the left edge") << With(With(chess, 0, 4, '4'), 0, 5, '4') << false;
    QTest::newRow("pair down the right edge") << With(With(chess, 11, 8, '4'), 11, 9, '4') << false;
    QTest::newRow("pair in the top-left corner") << With(With(chess, 0, 0, '5'), 1, 0, '5') << false;
    QTest::newRow("pair in the bottom-right corner")
        << With(With(chess, 11, 11, '5'), 11, 10, '5') << false;
    QTest::newRow("one colour everywhere") << QStringList(kCells, QString(kCells, '2')) << false;
    QTest::newRow("corner-only contact") << With(With(chess, 5, 5, '3'), 6, 6, '3') << true;
    QTest::newRow("separated by an empty cell")
        << With(With(With(chess, 4, 5, '3'), 5, 5, '.'), 6, 5, '3') << true;
    // Columns 5 and 7 have the same parity, so they hold equal colours in each row with only the
    // gap between them. The empty cells of column 6 are equal neighbours too, but must not count
    // as a pair.
    QStringList column = chess;
    for (int r = 0; r < kCells; ++r) column[r][6] = '.';
    column[3][5] = '4';
    column[3][7] = '4';
    QTest::newRow("separated by an empty column") << column << true;
    QTest::newRow("single marble") << With(kEmptyBoard, 5, 11, '1') << true;
    QTest::newRow("empty board") << kEmptyBoard << true;
    QTest::newRow("marbles among empty cells, none alike")
        << QStringList{"............", "............", "............", "............",
                       "............", "............", "............", "............",
                       "..........1.", "1.........2.", "21.3.....21.", "12.4.5...12."}
        << true;
    // In memory Board[c][12] is Board[c + 1][0], Board[c][-1] is
    // Board[c - 1][11], and Board[12][r] is Marked[0][r]: a scan that steps
    // off the board would find a pair here.
    QTest::newRow("a column's bottom and the next column's top alike")
        << With(With(kEmptyBoard, 3, 11, '3'), 4, 0, '3') << true;
    // The test turns this mark into Marked[0][5] = 3, the same value as Board[11][5].
    QTest::newRow("a mark in column 0 that holds column 11's colour")
        << With(With(kEmptyBoard, 11, 5, '3'), 0, 5, 'c') << true;
  }

  // The result is always written; 123 stands for whatever the variable held.
  // Any mark other than 0 is a mark, so each mark here holds its marble's
  // colour rather than 255: the scan must read Board alone.
  void gameOver() {
    QFETCH(QStringList, board);
    QFETCH(bool, over);
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    game->SetBoard(BoardRows(board));
    for (int c = 0; c < kCells; ++c)
      for (int r = 0; r < kCells; ++r)
        if (game->Marked[c][r] != kUnmarked) game->Marked[c][r] = game->Board[c][r];
    const std::size_t drawings = rec.drawings.size();
    Integer result = 123;
    game->IsGameOver(result);
    QCOMPARE(result, over ? True : False);
    COMPARE_BOARD(game->Rows(), BoardRows(board));
    QCOMPARE(rec.drawings.size(), drawings);
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it, or its meta-object code would not be built.
QTEST_MAIN(TestFalling)
#include "tst_falling.moc"
