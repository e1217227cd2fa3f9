// Marking a group: which marbles MarkGroup marks for a pressed cell, and what
// CountMarked reports. Boards are drawn in SetBoard's notation; a letter in
// the starting board is a mark left from an earlier press.
#include "GameFixture.h"

using namespace platform;

namespace {

// Turns a letter back into its digit, for example 'c' - 'a' + '1' = '3', and leaves digits and
// dots alone. Two boards that differ only in marks become equal this way; the argument is a copy,
// so the caller's rows keep their marks.
std::vector<std::string> WithoutMarks(std::vector<std::string> rows) {
  for (auto& row : rows)
    for (char& ch : row)
      if (ch >= 'a' && ch <= 'e') ch = char(ch - 'a' + '1');
  return rows;
}

// The comparison yields 0 or 1, which is added for each character. This gives a count taken from
// the notation alone, independent of the CountMarked it is compared with.
int MarkedCells(const std::vector<std::string>& rows) {
  int n = 0;
  for (const auto& row : rows)
    for (char ch : row) n += ch >= 'a' && ch <= 'e';
  return n;
}

}  // namespace

// The tests prepare marks through SetBoard, so CountMarked can be tried without MarkGroup, while
// markGroup runs both in a row on the same board. No test relies on marks left by another, since
// each loads a game of its own.
class TestMarking : public QObject {
  Q_OBJECT

 private slots:
  // Column and row are the pressed cell, counted from 0 at the top left. The last value goes into
  // the game's Colors before the press.
  void markGroup_data() {
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("colors");

    // Cell (c, r) holds (c + r) % 5 + 1, so marbles side by side or one above the other always
    // differ. The pressed cell (4, 6) holds 10 % 5 + 1 = 1 with 5s and 2s around it, and a marble
    // alone is not marked.
    const QStringList mixed = {
        "123451234512", "234512345123", "345123451234", "451234512345",
        "512345123451", "123451234512", "234512345123", "345123451234",
        "451234512345", "512345123451", "123451234512", "234512345123"};
    QTest::newRow("lone marble") << mixed << 4 << 6 << mixed << 5;
    QStringList markedBefore = mixed;
    markedBefore[0] = "1234512345ab";  // a stale mark, not even a group
    markedBefore[11] = "bcdea2345123";
    // The old marks lie in the top and bottom rows, far from the pressed cell. They must go
    // although the press itself marks nothing, so clearing cannot depend on finding a group.
    QTest::newRow("lone marble drops earlier marks") << markedBefore << 4 << 6 << mixed << 5;

    // The press is on the right marble, so its partner has to be found to the left. The 2s above
    // and below the left one and the 3 beside it must stay unmarked.
    QTest::newRow("horizontal pair")
        << QStringList{"............", "............", "............", "....2.......",
                       "...311......", "....2.......", "............", "............",
                       "............", "............", "............", "............"}
        << 5 << 4
        << QStringList{"............", "............", "............", "....2.......",
                       "...3aa......", "....2.......", "............", "............",
                       "............", "............", "............", "............"}
        << 5;
    // The pressed cell is in the last column and the last row, so it has no neighbour to the right
    // or below. The 3 at (10, 10) touches the 3 at (11, 9) only by a corner, and neither belongs
    // to the pair of 4s.
    QTest::newRow("vertical pair in the bottom-right corner")
        << QStringList{"............", "............", "............", "............",
                       "............", "............", "............", "............",
                       "............", "...........3", "..........34", "..........24"}
        << 11 << 11
        << QStringList{"............", "............", "............", "............",
                       "............", "............", "............", "............",
                       "............", "...........3", "..........3d", "..........2d"}
        << 5;
    // The pressed 1 at (1, 1) meets the other two only diagonally. It counts as a lone marble, so
    // the board comes back without marks.
    QTest::newRow("corner-only contact is no group")
        << QStringList{"1...........", ".1..........", "..1.........", "............",
                       "............", "............", "............", "............",
                       "............", "............", "............", "............"}
        << 1 << 1
        << QStringList{"1...........", ".1..........", "..1.........", "............",
                       "............", "............", "............", "............",
                       "............", "............", "............", "............"}
        << 5;
    // The eight 5s are connected all the way round and are all marked, while the 2 at (2, 2) stays
    // plain although marked cells surround it. A fill that took the whole enclosed area would fail
    // here.
    QTest::newRow("ring around another colour")
        << QStringList{"............", ".555........", ".525........", ".555........",
                       "............", "............", "............", "............",
                       "............", "............", "............", "............"}
        << 1 << 1
        << QStringList{"............", ".eee........", ".e2e........", ".eee........",
                       "............", "............", "............", "............",
                       "............", "............", "............", "............"}
        << 5;
    // Ten 3s enclose two empty cells. Pressing (8, 11) starts in the bottom row, and the fill has
    // to go round the gap to reach the upper side without marking the empty cells.
    QTest::newRow("ring around an empty cell, pressed at the bottom")
        << QStringList{"............", "............", "............", "............",
                       "............", "............", "............", "............",
                       "............", "......3333..", "......3..3..", "......3333.."}
        << 8 << 11
        << QStringList{"............", "............", "............", "............",
                       "............", "............", "............", "............",
                       "............", "......cccc..", "......c..c..", "......cccc.."}
        << 5;
    // Board[c][12] is Board[c + 1][0] in memory, and Board[c][-1] is
    // Board[c - 1][11]: a fill that steps past the bottom or the top row
    // would take in the other group. (Past column 11 it would read Marked,
    // which holds no colour during the fill: there only the sanitizer
    // build's index checks can tell.)
    const QStringList foot = {"....2.......", "....2.......", "............", "............",
                              "............", "............", "............", "............",
                              "............", "............", "...2........", "...2........"};
    // The press is on Board[3][11]. One step too far down would read Board[4][0], which also holds
    // 2, and the marks would then spread to the pair in column 4.
    QTest::newRow("group at the bottom, its colour at the next column's top")
        << foot << 3 << 11
        << QStringList{"....2.......", "....2.......", "............", "............",
                       "............", "............", "............", "............",
                       "............", "............", "...b........", "...b........"}
        << 5;
    // The same board pressed at Board[4][0]: one step too far up would read Board[3][11], again a
    // 2, and mark the pair in column 3.
    QTest::newRow("group at the top, its colour at the column before's bottom")
        << foot << 4 << 0
        << QStringList{"....b.......", "....b.......", "............", "............",
                       "............", "............", "............", "............",
                       "............", "............", "...2........", "...2........"}
        << 5;
    // Reached from its tip, the comb needs every direction: up, down, left and right.
    QTest::newRow("comb reached from a tip")
        << QStringList{"4.4.4.......", "4.4.4.......", "44444.......", "1.....4.....",
                       "............", "............", "............", "............",
                       "............", "............", "............", "............"}
        << 4 << 0
        << QStringList{"d.d.d.......", "d.d.d.......", "ddddd.......", "1.....4.....",
                       "............", "............", "............", "............",
                       "............", "............", "............", "............"}
        << 5;
    // The empty cell in column 2 separates the two pairs of 2s, so only columns 3 and 4 are
    // marked. Marking by colour alone would also take columns 0 and 1.
    QTest::newRow("same colour elsewhere is another group")
        << QStringList{"22.22.......", "............", "............", "............",
                       "............", "............", "............", "............",
                       "............", "............", "............", "............"}
        << 4 << 0
        << QStringList{"22.bb.......", "............", "............", "............",
                       "............", "............", "............", "............",
                       "............", "............", "............", "............"}
        << 5;

    const QStringList full(kCells, QString(kCells, '3'));
    const QStringList fullMarked(kCells, QString(kCells, 'c'));
    // All 144 cells form one group, the largest a fill can meet. It must finish and reach each
    // cell both from the inside and, in the next row, from the top-right corner.
    QTest::newRow("whole board, pressed in the middle") << full << 6 << 5 << fullMarked << 5;
    QTest::newRow("whole board, pressed in a corner") << full << 11 << 0 << fullMarked << 5;

    // The start board is drawn with the same letters as the expected one, then each a is replaced
    // by 1 so that it begins without marks. The group is row 5 with 12 cells and column 5 with 11
    // more, 23 in all, and it reaches the first and last row and column.
    QTest::newRow("cross touching all four edges")
        << QStringList{"23232a232323", "32323a323232", "23232a232323", "32323a323232",
                       "23232a232323", "111111111111", "23232a232323", "32323a323232",
                       "23232a232323", "32323a323232", "23232a232323", "32323a323232"}
                   .replaceInStrings("a", "1")
        << 0 << 5
        << QStringList{"23232a232323", "32323a323232", "23232a232323", "32323a323232",
                       "23232a232323", "aaaaaaaaaaaa", "23232a232323", "32323a323232",
                       "23232a232323", "32323a323232", "23232a232323", "32323a323232"}
        << 5;

    // Columns 6 and 7 of row 3 hold a marked pair of 3s right beside the pressed empty cell (5,
    // 3). The pair must lose its marks and keep its colour, and the empty cell must not be marked.
    QStringList emptyCell = mixed;
    emptyCell[3] = "45123.cc2345";
    QStringList emptyCellAfter = mixed;
    emptyCellAfter[3] = "45123.332345";
    QTest::newRow("empty cell drops the marks") << emptyCell << 5 << 3 << emptyCellAfter << 5;

    // Colors is 2 here while the board holds 5s. The three 5s are still marked as one group,
    // because grouping goes by equal stored values and not by the colour count; the 4 beside them
    // stays plain.
    QTest::newRow("colours above Colors group like the others")
        << QStringList{"............", "............", "............", "............",
                       "............", "............", "............", "............",
                       "............", "..5.........", "..5.........", "..54........"}
        << 2 << 9
        << QStringList{"............", "............", "............", "............",
                       "............", "............", "............", "............",
                       "............", "..e.........", "..e.........", "..e4........"}
        << 2;
  }

  // MarkGroup only marks: board, score and screen stay as they were.
  void markGroup() {
    QFETCH(QStringList, board);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    QFETCH(int, colors);
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    game->SetBoard(BoardRows(board));
    game->Colors = Integer(colors);
    // A score other than 0, so that both a reset and an addition would show in the check below.
    game->Score = 77;
    const std::size_t drawings = rec.drawings.size();

    game->MarkGroup(Integer(column), Integer(row));

    COMPARE_BOARD(game->Rows(), BoardRows(expected));
    // The marks may differ from the start board but the marbles may not: "45123.cc2345" and
    // "45123.332345" both become the latter. It also fails for a table row whose expected board
    // changes a colour by mistake.
    COMPARE_BOARD(WithoutMarks(game->Rows()), WithoutMarks(BoardRows(board)));
    // A letter in Rows() says only that a cell is marked, not with which value, so the stored
    // bytes are checked as well. After a press each one must be exactly 0 or 255, with nothing in
    // between left over from the fill.
    for (int c = 0; c < kCells; ++c)
      for (int r = 0; r < kCells; ++r)
        QVERIFY2(game->Marked[c][r] == 0 || game->Marked[c][r] == 255,
                 qPrintable(QString("mark %1 at (%2, %3)").arg(game->Marked[c][r]).arg(c).arg(r)));
    // The start value is one that none of the boards gives, so a result left unwritten would be
    // noticed. A lone marble must give 0, a pair 2.
    Integer count = 123;
    game->CountMarked(count);
    QCOMPARE(int(count), MarkedCells(BoardRows(expected)));
    QCOMPARE(game->Score, Long{77});
    QCOMPARE(rec.drawings.size(), drawings);
  }

  // Marking the same group twice leaves it marked, not unmarked.
  void markGroupAgain() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    const std::vector<std::string> board = {
        "11..........", "1...........", "............", "............",
        "............", "............", "............", "............",
        "............", "............", "............", "............"};
    game->SetBoard(board);
    // The three 1s form an L, and the second press hits a different marble of it than the first. A
    // fill that toggled marks, or took marked cells for foreign ones, would leave part of the
    // group plain.
    game->MarkGroup(1, 0);
    game->MarkGroup(0, 1);
    COMPARE_BOARD(game->Rows(), (std::vector<std::string>{
                                    "aa..........", "a...........", "............", "............",
                                    "............", "............", "............", "............",
                                    "............", "............", "............", "............"}));
  }

  void countMarked_data() {
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("count");
    const QStringList mixed = {
        "123451234512", "234512345123", "345123451234", "451234512345",
        "512345123451", "123451234512", "234512345123", "345123451234",
        "451234512345", "512345123451", "123451234512", "234512345123"};
    QTest::newRow("nothing marked, full board") << mixed << 0;
    QTest::newRow("nothing marked, empty board") << QStringList(kCells, QString(kCells, '.')) << 0;
    // Two of the marks sit in the opposite corners (0, 0) and (11, 11), so a count that stops one
    // row or column short would give less than 3. None of the three touches another.
    QStringList scattered = mixed;
    scattered[0] = "a23451234512";
    scattered[11] = "23451234512c";
    scattered[6] = "2345d2345123";
    QTest::newRow("marks need not form a group") << scattered << 3;
    QTest::newRow("all 144") << QStringList(kCells, QString(kCells, 'e')) << 144;
  }

  // CountMarked always writes its result, whatever the variable held.
  void countMarked() {
    QFETCH(QStringList, board);
    QFETCH(int, count);
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    game->SetBoard(BoardRows(board));
    // If the count were added to the old value instead of starting from 0, the scattered marks
    // would give 126 and not 3.
    Integer n = 123;
    game->CountMarked(n);
    QCOMPARE(int(n), count);
  }
};

QTEST_MAIN(TestMarking)
#include "tst_marking.moc"
