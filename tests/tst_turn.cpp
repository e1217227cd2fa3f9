// The turn: a press marks a group or removes the marked one, then the fall,
// the game-over test and the refills follow in their order. Seen from outside:
// the board, the score, the drawings with the caption of each, message boxes
// and the draws taken from a script.
#include <cmath>
#include <limits>

#include "GameFixture.h"

using namespace platform;

namespace {

const String kCaption = "P L O M I X - Score: ";

Single ColumnDraw(int c) { return Single((c + 0.5) / 12.0); }
Single ColourDraw(int v) { return Single((v - 0.5) / 5.0); }

// Colours 1 and 2 alternating: no two neighbours alike.
std::vector<std::string> Chessboard() {
  std::vector<std::string> rows(kCells, std::string(kCells, '.'));
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) rows[r][c] = char('1' + (c + r) % 2);
  return rows;
}

// A chessboard whose column 4 ends in a marked pair of colour 3. Removing it
// lets the column fall two rows, so that the column keeps its pattern and
// rows 0 and 1 of it are left empty; the first fall has three passes.
std::vector<std::string> ChessWithMarkedPair(bool anotherPair) {
  auto rows = Chessboard();
  rows[10][4] = 'c';
  rows[11][4] = 'c';
  if (anotherPair) rows[5][7] = rows[5][8] = '4';  // keeps the game going
  return rows;
}

// Besides the drawings, what the player saw with each: the Score at each
// Refresh, and the caption. DrawBoard writes the caption after its Refresh,
// so the caption that goes with drawing k is the one current at the next
// Refresh, or at the end for the last drawing.
struct Watch {
  std::vector<Long> scores;
  std::vector<String> captionAtRefresh;
  std::vector<String> Shown(const Game& game) const {
    std::vector<String> shown(captionAtRefresh.begin() + 1, captionAtRefresh.end());
    shown.push_back(game.Caption());
    return shown;
  }
};

void WatchRefreshes(Recorder& rec, Watch& watch, Game& game) {
  App::Current().Seams().onRefresh = [&rec, &watch, &game](const QImage& image) {
    rec.drawings.push_back(image.copy());
    watch.scores.push_back(game.Score);
    watch.captionAtRefresh.push_back(game.Caption());
  };
}

void SetOptions(Game& game, bool two, bool row) {
  game.itmApplyTwo.SetChecked(two ? True : False);
  game.itmApplyRow.SetChecked(row ? True : False);
}

// A game on the given board, drawn once, with nothing recorded yet.
std::unique_ptr<Game> GameOn(Recorder& rec, const std::vector<std::string>& rows, Long score = 0) {
  InstallSeams(rec);
  auto game = LoadedGame();
  game->SetBoard(rows);
  game->Score = score;
  game->DrawBoard();
  rec.drawings.clear();
  return game;
}

}  // namespace

class TestTurn : public QObject {
  Q_OBJECT

 private slots:
  void refills_data() {
    QTest::addColumn<bool>("two");
    QTest::addColumn<bool>("row");
    QTest::addColumn<int>("drawings");
    QTest::addColumn<bool>("twoAdded");

    // Fall of the removal (3), ApplyTwo's fall (1), ApplyRow's fall (1, though
    // the row is not empty and nothing is added), the final drawing (1).
    QTest::newRow("both options") << true << true << 6 << true;
    QTest::newRow("two only") << true << false << 5 << true;
    QTest::newRow("row only") << false << true << 5 << false;
    QTest::newRow("neither") << false << false << 4 << false;
  }

  void refills() {
    QFETCH(bool, two);
    QFETCH(bool, row);
    QFETCH(int, drawings);
    QFETCH(bool, twoAdded);
    Recorder rec;
    auto game = GameOn(rec, ChessWithMarkedPair(true), 10);
    SetOptions(*game, two, row);
    Watch watch;
    WatchRefreshes(rec, watch, *game);
    // Column 0 is full, column 4 is not; the second marble goes to row 1.
    auto& script = UseScript({ColumnDraw(0), ColumnDraw(4), ColourDraw(3), ColumnDraw(4),
                              ColourDraw(4)});

    game->PressCell(4, 11);

    auto expected = ChessWithMarkedPair(true);
    expected[0][4] = twoAdded ? '3' : '.';
    expected[1][4] = twoAdded ? '4' : '.';
    for (int r = 2; r < kCells; ++r) expected[r][4] = char('1' + (4 + r) % 2);
    COMPARE_BOARD(game->Rows(), expected);
    QCOMPARE(int(rec.drawings.size()), drawings);
    QCOMPARE(script.Drawn(), std::size_t(twoAdded ? 5 : 0));
    QVERIFY(rec.messages.empty());
    QCOMPARE(game->Playing, True);
    // The score is raised before the fall: every drawing of the turn, the
    // first included, goes with the new score.
    QCOMPARE(game->Score, Long{14});
    for (std::size_t k = 0; k < watch.scores.size(); ++k) QCOMPARE(watch.scores[k], Long{14});
    QCOMPARE(QString::fromStdString(watch.captionAtRefresh.front()), QString("P L O M I X - Score: 10"));
    for (const String& caption : watch.Shown(*game))
      QCOMPARE(QString::fromStdString(caption), QString("P L O M I X - Score: 14"));
  }

  // The top row emptied by the removal is refilled by the row option and falls.
  void rowOptionFillsAnEmptyTopRow() {
    Recorder rec;
    auto board = ChessWithMarkedPair(true);
    board[0] = "............";
    auto game = GameOn(rec, board);
    SetOptions(*game, false, true);
    auto& script = UseScript(std::vector<Single>(kCells, ColourDraw(5)));

    game->PressCell(4, 10);

    // Removal: column 4 falls 2 (3 drawings); the new marble of column 4 falls 2 (3 more).
    QCOMPARE(rec.drawings.size(), std::size_t(3 + 3 + 1));
    QCOMPARE(script.Left(), std::size_t(0));
    auto expected = ChessWithMarkedPair(true);
    expected[0] = "5555.5555555";
    expected[1][4] = '.';
    expected[2][4] = '5';
    for (int r = 3; r < kCells; ++r) expected[r][4] = char('1' + (4 + r) % 2);
    COMPARE_BOARD(game->Rows(), expected);
  }

  // A removal that leaves no pair ends the game before any marble is added,
  // even with both options on: one drawing after the fall, the box, and then
  // nothing more is drawn and no press acts.
  void removalEndsTheGame() {
    Recorder rec;
    auto game = GameOn(rec, ChessWithMarkedPair(false), 10);
    SetOptions(*game, true, true);
    auto& script = UseScript({});
    std::size_t drawingsAtBox = 0;
    Boolean playingAtBox = False;
    App::Current().Seams().answerMessageBox = [&](const String& text, Integer flags) {
      rec.messages.emplace_back(text, flags);
      drawingsAtBox = rec.drawings.size();
      playingAtBox = game->Playing;
      return vbOK;
    };

    game->PressCell(4, 11);

    auto expected = Chessboard();
    expected[0][4] = expected[1][4] = '.';
    COMPARE_BOARD(game->Rows(), expected);
    QCOMPARE(rec.drawings.size(), std::size_t(3 + 1));
    QCOMPARE(rec.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(rec.messages[0].first), QString("Game Over"));
    QCOMPARE(rec.messages[0].second, Integer(64));
    QCOMPARE(drawingsAtBox, std::size_t(4));
    QCOMPARE(playingAtBox, True);
    QCOMPARE(game->Playing, False);
    QCOMPARE(game->Score, Long{14});
    QCOMPARE(QString::fromStdString(game->Caption()), QString("P L O M I X - Score: 14"));
    QCOMPARE(script.Drawn(), std::size_t(0));

    for (int c = 0; c < kCells; ++c) game->PressCell(c, 11 - c);
    game->PressCell(4, 0);
    COMPARE_BOARD(game->Rows(), expected);
    QCOMPARE(rec.drawings.size(), std::size_t(4));
    QCOMPARE(rec.messages.size(), std::size_t(1));
  }

  // The options are read at each removal: one switched off in between no longer acts.
  void optionSwitchedOffBetweenRemovals() {
    Recorder rec;
    auto board = Chessboard();
    board[10][4] = board[11][4] = '3';
    board[10][8] = board[11][8] = '4';
    board[5][0] = board[5][1] = '5';
    auto game = GameOn(rec, board);
    SetOptions(*game, true, true);
    // The two new marbles keep column 4's pattern; the spare draws would be
    // taken by a refill that should not happen.
    auto& script = UseScript({ColumnDraw(4), ColourDraw(1), ColumnDraw(4), ColourDraw(2),
                              ColumnDraw(8), ColourDraw(1), ColumnDraw(8), ColourDraw(2)});
    game->PressCell(4, 11);
    game->PressCell(4, 10);
    QCOMPARE(script.Drawn(), std::size_t(4));
    game->itmApplyTwo_Click();
    game->PressCell(8, 10);
    game->PressCell(8, 11);

    QCOMPARE(script.Drawn(), std::size_t(4));
    auto expected = Chessboard();
    expected[5][0] = expected[5][1] = '5';
    expected[0][8] = expected[1][8] = '.';
    COMPARE_BOARD(game->Rows(), expected);
    QCOMPARE(game->Score, Long{8});
  }

  void removalScore_data() {
    QTest::addColumn<QStringList>("bottom");  // rows 9 to 11; the rows above are empty
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("score");
    const QStringList pair = {"............", "............", "1....cc....."};
    const QStringList three = {"............", "..c.........", "1.cc........"};
    const QStringList five = {"......c.....", ".....ccc....", "1.....c....."};
    QTest::newRow("2, left cell") << pair << 5 << 11 << 7 + 4;
    QTest::newRow("2, right cell") << pair << 6 << 11 << 7 + 4;
    QTest::newRow("3, top") << three << 2 << 10 << 7 + 9;
    QTest::newRow("3, corner") << three << 2 << 11 << 7 + 9;
    QTest::newRow("3, end") << three << 3 << 11 << 7 + 9;
    QTest::newRow("5, top") << five << 6 << 9 << 7 + 25;
    QTest::newRow("5, centre") << five << 6 << 10 << 7 + 25;
    QTest::newRow("5, arm") << five << 7 << 10 << 7 + 25;
    QTest::newRow("5, bottom") << five << 6 << 11 << 7 + 25;
  }

  // A press on any cell of the marked group removes all of it for n * n.
  void removalScore() {
    QFETCH(QStringList, bottom);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, score);
    std::vector<std::string> board(kCells - 3, std::string(kCells, '.'));
    for (const QString& line : bottom) board.push_back(line.toStdString());
    Recorder rec;
    auto game = GameOn(rec, board, 7);
    SetOptions(*game, false, false);
    game->PressCell(column, row);
    QCOMPARE(game->Score, Long(score));
    auto expected = std::vector<std::string>(kCells, std::string(kCells, '.'));
    expected[11][0] = '1';
    COMPARE_BOARD(game->Rows(), expected);
  }

  void pressOnAnUnmarkedCell_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("bottomRow");
    QTest::newRow("another group takes the marks") << 0 << 11 << "cc.4........";
    QTest::newRow("a lone marble clears them") << 3 << 11 << "33.4........";
    QTest::newRow("an empty cell clears them") << 6 << 11 << "33.4........";
    QTest::newRow("outside the board, beside an empty cell") << 20 << 11 << "33.4........";
  }

  // Marking draws once and changes neither the board nor the score, and draws
  // no random value.
  void pressOnAnUnmarkedCell() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, bottomRow);
    std::vector<std::string> board(kCells, std::string(kCells, '.'));
    board[0] = "aa..........";
    board[11] = "33.4........";
    Recorder rec;
    auto game = GameOn(rec, board, 5);
    UsePlainSprites(*game);
    auto& script = UseScript({});

    game->PressCell(column, row);

    auto expected = std::vector<std::string>(kCells, std::string(kCells, '.'));
    expected[0] = "11..........";
    expected[11] = bottomRow.toStdString();
    COMPARE_BOARD(game->Rows(), expected);
    QCOMPARE(rec.drawings.size(), std::size_t(1));
    COMPARE_BOARD(DrawnRows(rec.drawings[0], game->picSource.Picture()), expected);
    QCOMPARE(game->Score, Long{5});
    QCOMPARE(script.Drawn(), std::size_t(0));
  }

  // Pixels to cells, through the press: each row puts the one marked cell of
  // a chessboard where the press should land, so the press scores 1 only when
  // it lands there. Positions are rounded to whole pixels first, an exact half
  // to the even neighbour, and held to the 16-bit range.
  void pixelToCell_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("0, 0") << 0.0f << 0.0f << 0 << 0;
    QTest::newRow("30, 30") << 30.0f << 30.0f << 0 << 0;
    QTest::newRow("31, 31") << 31.0f << 31.0f << 1 << 1;
    QTest::newRow("341, 341") << 341.0f << 341.0f << 11 << 11;
    QTest::newRow("371, 371") << 371.0f << 371.0f << 11 << 11;
    QTest::newRow("372, 372") << 372.0f << 372.0f << 11 << 11;
    QTest::newRow("-1, -1") << -1.0f << -1.0f << 0 << 0;
    QTest::newRow("-31, -31") << -31.0f << -31.0f << 0 << 0;
    QTest::newRow("-0.5, -0.5") << -0.5f << -0.5f << 0 << 0;
    QTest::newRow("30.5 -> 30, 31.5 -> 32") << 30.5f << 31.5f << 0 << 1;
    QTest::newRow("61.5 -> 62, 92.5 -> 92") << 61.5f << 92.5f << 2 << 2;
    QTest::newRow("123.5 -> 124, 30.49") << 123.5f << 30.49f << 4 << 0;
    QTest::newRow("30.51, 340.5 -> 340") << 30.51f << 340.5f << 1 << 10;
    QTest::newRow("mixed: 200, 100") << 200.0f << 100.0f << 6 << 3;
    QTest::newRow("1e9, -1e9") << 1e9f << -1e9f << 11 << 0;
    QTest::newRow("-1e9, 1e9") << -1e9f << 1e9f << 0 << 11;
    QTest::newRow("+inf, -inf") << inf << -inf << 11 << 0;
    QTest::newRow("-inf, +inf") << -inf << inf << 0 << 11;
    QTest::newRow("NaN, NaN") << nan << nan << 0 << 0;
    QTest::newRow("NaN, 200") << nan << 200.0f << 0 << 6;
    QTest::newRow("32768.5, -32768.5") << 32768.5f << -32768.5f << 11 << 0;
    QTest::newRow("-32768.5, 32768.5") << -32768.5f << 32768.5f << 0 << 11;
  }

  void pixelToCell() {
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, column);
    QFETCH(int, row);
    auto board = Chessboard();
    board[row][column] = char(board[row][column] - '1' + 'a');
    Recorder rec;
    auto game = GameOn(rec, board);
    SetOptions(*game, false, false);
    game->Press(vbLeftButton, x, y);
    QCOMPARE(game->Score, Long{1});
  }

  // Only the left button alone acts, whatever the shift keys; a press of any
  // other button or combination does nothing at all, not even a drawing.
  void buttons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("shift");
    for (int button = 1; button <= 7; ++button)
      for (int shift = 0; shift <= 7; ++shift)
        QTest::newRow(qPrintable(QString("button %1, shift %2").arg(button).arg(shift)))
            << button << shift;
  }

  void buttons() {
    QFETCH(int, button);
    QFETCH(int, shift);
    std::vector<std::string> board(kCells, std::string(kCells, '.'));
    board[0] = "aa..........";
    board[11] = "22.3........";
    Recorder rec;
    auto game = GameOn(rec, board);
    const String caption = game->Caption();
    SetOptions(*game, false, false);

    game->Press(Integer(button), 15, 15, Integer(shift));            // the marked pair
    game->Press(Integer(button), 15, 11 * 31 + 15, Integer(shift));  // the unmarked one

    if (button == vbLeftButton) {
      board[0] = "............";
      board[11] = "bb.3........";
      COMPARE_BOARD(game->Rows(), board);  // removed, then marked
      QCOMPARE(game->Score, Long{4});
    } else {
      COMPARE_BOARD(game->Rows(), board);
      QCOMPARE(game->Score, Long{0});
      QCOMPARE(rec.drawings.size(), std::size_t(0));
      QCOMPARE(game->Caption(), caption);
    }
  }

  // While Playing is False no press acts: nothing drawn, nothing changed.
  void noPressWhileNotPlaying() {
    std::vector<std::string> board(kCells, std::string(kCells, '.'));
    board[0] = "aa..........";
    board[11] = "22.3........";
    Recorder rec;
    auto game = GameOn(rec, board, 3);
    game->Playing = False;
    const String caption = game->Caption();
    auto& script = UseScript({});
    game->PressCell(0, 0);
    game->PressCell(1, 11);
    game->PressCell(3, 11);
    game->PressCell(8, 8);
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(game->Score, Long{3});
    QCOMPARE(game->Caption(), caption);
    QCOMPARE(rec.drawings.size(), std::size_t(0));
    QCOMPARE(script.Drawn(), std::size_t(0));
  }

  void scoreSaturates_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("wholeBoard");
    QTest::addColumn<int>("score");
    const int top = std::numeric_limits<int>::max();
    QTest::newRow("a pair reaches the limit exactly") << top - 4 << false << top;
    QTest::newRow("a pair goes past it") << top - 3 << false << top;
    QTest::newRow("a pair at the limit") << top << false << top;
    QTest::newRow("144 marbles near the limit") << top - 20000 << true << top;
    QTest::newRow("144 marbles from 0") << 0 << true << 144 * 144;
  }

  void scoreSaturates() {
    QFETCH(int, start);
    QFETCH(bool, wholeBoard);
    QFETCH(int, score);
    std::vector<std::string> board(kCells, std::string(kCells, wholeBoard ? 'a' : '.'));
    if (!wholeBoard) board[11] = "aa2.........";
    Recorder rec;
    auto game = GameOn(rec, board, start);
    game->PressCell(0, 11);
    QCOMPARE(game->Score, Long(score));
    QCOMPARE(QString::fromStdString(game->Caption()), QString::fromStdString(kCaption + std::to_string(score)));
  }

  // Through the real canvas: a right press does nothing, a left press with
  // Shift marks, and the second press of a double click removes.
  void pressesThroughTheWindow() {
    std::vector<std::string> board(kCells, std::string(kCells, '.'));
    board[11] = "11...22.....";
    Recorder rec;
    auto game = GameOn(rec, board);
    SetOptions(*game, false, false);
    QWidget* canvas = game->centralWidget();
    const QPoint onPair(15, 11 * 31 + 15);

    QTest::mousePress(canvas, Qt::RightButton, {}, onPair);
    QTest::mouseRelease(canvas, Qt::RightButton, {}, onPair);
    QTest::mousePress(canvas, Qt::MiddleButton, {}, onPair);
    QTest::mouseRelease(canvas, Qt::MiddleButton, {}, onPair);
    QCOMPARE(rec.drawings.size(), std::size_t(0));

    QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, onPair);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ShiftModifier, onPair);
    board[11] = "aa...22.....";
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(rec.drawings.size(), std::size_t(1));

    QTest::mouseDClick(canvas, Qt::LeftButton, {}, onPair);
    board[11] = ".....22.....";
    COMPARE_BOARD(game->Rows(), board);
    QCOMPARE(game->Score, Long{4});
    QCOMPARE(rec.drawings.size(), std::size_t(1 + 1 + 1));  // the mark, the fall, the final drawing
  }
};

QTEST_MAIN(TestTurn)
#include "tst_turn.moc"
