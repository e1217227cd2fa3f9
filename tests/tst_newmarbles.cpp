// New marbles: where PickFreeCell puts them and which draws it takes, the
// two marbles of ApplyTwo and the top row of ApplyRow, all from scripted draws.
#include <cmath>

#include "GameFixture.h"

using namespace platform;

namespace {

constexpr double kSteps = 16777216.0;  // the generator's values are multiples of 2^-24

// A draw that gives column c: the middle of its twelfth.
Single ColumnDraw(int c) { return Single((c + 0.5) / 12.0); }
// A draw that gives colour v of n.
Single ColourDraw(int v, int n) { return Single((v - 0.5) / n); }

// A settled board: rows above `top` empty, the others full, with no colour above 3.
std::vector<std::string> FullBelow(int top) {
  std::vector<std::string> rows;
  for (int r = 0; r < kCells; ++r) {
    std::string row;
    for (int c = 0; c < kCells; ++c) row += r < top ? '.' : char('1' + (c + r) % 3);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

class TestNewMarbles : public QObject {
  Q_OBJECT

 private slots:
  // Row 0 has one free cell and the cell below it is free too: the first
  // marble takes the free cell of row 0, the second the one under it, and the
  // draws that named full columns are used up on the way.
  void oneFreeCellInTheTopRow() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    auto board = FullBelow(0);
    board[0][7] = '.';
    board[1][7] = '.';
    game->SetBoard(board);
    auto& script = UseScript({ColumnDraw(0), ColumnDraw(11), ColumnDraw(6), ColumnDraw(7),
                              ColourDraw(4, 5), ColumnDraw(8), 0.0f, ColumnDraw(7),
                              ColourDraw(5, 5)});
    const std::size_t drawings = rec.drawings.size();

    game->ApplyTwo();

    board[0][7] = '4';
    board[1][7] = '5';
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(script.Left(), std::size_t(0));
    QCOMPARE(rec.drawings.size(), drawings);
  }

  // PickFreeCell itself: the row, the column, and the draws it used.
  void pickFreeCell() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    auto board = FullBelow(0);
    board[0][7] = '.';
    board[1][7] = '.';
    board[1][2] = '.';  // never looked at while row 0 has a free cell
    game->SetBoard(board);
    auto& script = UseScript({ColumnDraw(2), ColumnDraw(7)});
    Integer column = 99, row = 99;
    game->PickFreeCell(column, row);
    QCOMPARE(column, Integer(7));
    QCOMPARE(row, Integer(0));
    QCOMPARE(script.Drawn(), std::size_t(2));
  }

  // With several free cells the second marble is not put on the first.
  void twoDifferentCells() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    auto board = FullBelow(0);
    for (int c : {2, 5, 9}) board[0][c] = '.';
    game->SetBoard(board);
    auto& script = UseScript({ColumnDraw(5), ColourDraw(1, 5), ColumnDraw(5), ColumnDraw(9),
                              ColourDraw(2, 5)});
    game->ApplyTwo();
    board[0][5] = '1';
    board[0][9] = '2';
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(script.Left(), std::size_t(0));
  }

  // Every column boundary: the largest draw below k/12 still gives column
  // k - 1, the next one gives k. Formed in single precision, 13981013 / 2^24
  // (just below 5/6) would give 10 instead of 9.
  void columnOfADraw_data() {
    QTest::addColumn<float>("draw");
    QTest::addColumn<int>("column");
    QTest::newRow("0") << 0.0f << 0;
    QTest::newRow("largest draw") << 0.99999994f << 11;
    QTest::newRow("13981013/16777216") << float(13981013 / kSteps) << 9;
    for (int k = 1; k < kCells; ++k) {
      const double above = std::ceil(k * kSteps / kCells);  // the smallest multiple >= k/12
      QTest::newRow(qPrintable(QString("just below %1/12").arg(k))) << float((above - 1) / kSteps) << k - 1;
      QTest::newRow(qPrintable(QString("at or just above %1/12").arg(k))) << float(above / kSteps) << k;
    }
  }

  void columnOfADraw() {
    QFETCH(float, draw);
    QFETCH(int, column);
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    game->SetBoard(FullBelow(1));
    auto& script = UseScript({draw});
    Integer c = 99, r = 99;
    game->PickFreeCell(c, r);
    QCOMPARE(int(c), column);
    QCOMPARE(r, Integer(0));
    QCOMPARE(script.Drawn(), std::size_t(1));
  }

  // Draw 0 gives column 0 and colour 1; the largest draw column 11 and colour Colors.
  void extremeDraws_data() {
    QTest::addColumn<int>("colors");
    for (int n = 2; n <= 5; ++n) QTest::newRow(qPrintable(QString("%1 colours").arg(n))) << n;
  }

  void extremeDraws() {
    QFETCH(int, colors);
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    auto board = FullBelow(1);
    game->SetBoard(board);
    game->Colors = Integer(colors);
    auto& script = UseScript({0.0f, 0.0f, 0.99999994f, 0.99999994f});
    game->ApplyTwo();
    board[0][0] = '1';
    board[0][11] = char('0' + colors);
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(script.Left(), std::size_t(0));
  }

  // The empty top row gets twelve marbles, column 0 taking the first draw;
  // nothing falls or is drawn, and the rows below are left alone.
  void applyRowFillsAnEmptyTopRow() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    auto board = FullBelow(3);
    game->SetBoard(board);
    std::vector<Single> draws;
    for (int c = 0; c < kCells; ++c) draws.push_back(ColourDraw(1 + c % 5, 5));
    auto& script = UseScript(draws);
    const std::size_t drawings = rec.drawings.size();

    game->ApplyRow();

    board[0] = "123451234512";
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(script.Left(), std::size_t(0));
    QCOMPARE(rec.drawings.size(), drawings);
  }

  // One marble in row 0 is enough to keep the row from being filled.
  void applyRowLeavesAnOccupiedTopRow_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("left") << 0;
    QTest::newRow("middle") << 6;
    QTest::newRow("right") << 11;
  }

  void applyRowLeavesAnOccupiedTopRow() {
    QFETCH(int, column);
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    auto board = FullBelow(1);
    board[0][column] = '3';
    game->SetBoard(board);
    auto& script = UseScript({});
    game->ApplyRow();
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(script.Drawn(), std::size_t(0));
  }

  // With fewer colours the new marbles take 1..Colors, the old ones stay.
  void fewerColours() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    auto board = FullBelow(1);
    for (auto& row : board)
      for (char& ch : row)
        if (ch != '.') ch = '5';
    board[1][3] = '.';
    game->SetBoard(board);
    game->Colors = 2;
    auto& script = UseScript({0.0f, 0.24f, 0.49999997f, 0.5f, 0.75f, 0.99999994f, 0.1f, 0.3f, 0.6f, 0.8f, 0.9f,
               0.45f,
               ColumnDraw(3), 0.7f});
    game->ApplyRow();
    board[0] = "111222112221";
    COMPARE_BOARD(game->Rows(), board);
    game->ApplyTwo();  // row 0 is full now: both go to row 1, the second finds no cell
    board[1][3] = '2';
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(script.Left(), std::size_t(0));
  }

  // Neither row 0 nor row 1 has a free cell: no draw is made, the column is
  // left as it was, and ApplyTwo places nothing and returns.
  void noFreeCell() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    const auto board = FullBelow(0);
    game->SetBoard(board);
    auto& script = UseScript({});
    Integer column = 77, row = 0;
    game->PickFreeCell(column, row);
    QCOMPARE(column, Integer(77));
    game->ApplyTwo();
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(script.Drawn(), std::size_t(0));
  }

  // The only free cell of rows 0 and 1 takes the first marble; the second has
  // nowhere to go.
  void onlyOneFreeCell() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    auto board = FullBelow(0);
    board[0][10] = '.';
    game->SetBoard(board);
    auto& script = UseScript({ColumnDraw(10), ColourDraw(3, 5)});
    game->ApplyTwo();
    board[0][10] = '3';
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(script.Left(), std::size_t(0));
  }
};

QTEST_MAIN(TestNewMarbles)
#include "tst_newmarbles.moc"
