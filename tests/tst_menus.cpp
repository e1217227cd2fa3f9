// The menu commands, during a game and after "Game Over": the colour count,
// the two refill options, New game and About. None of them looks at Playing.
#include "GameFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace platform;

namespace {

// A game in play with a marked group, or one just ended by a real removal.
std::unique_ptr<Game> GameIn(Recorder& rec, bool over) {
  InstallSeams(rec);
  auto game = LoadedGame();
  std::vector<std::string> rows(kCells, std::string(kCells, '.'));
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) rows[r][c] = char('1' + (c + r) % 2);
  rows[10][4] = rows[11][4] = 'c';   // removing it leaves no pair
  if (!over) rows[5][7] = rows[5][8] = '4';
  game->SetBoard(rows);
  game->Score = 30;
  if (over) {
    game->PressCell(4, 11);
    if (game->Playing != False) qFatal("the game should have ended");
  } else {
    game->DrawBoard();
  }
  rec.drawings.clear();
  rec.messages.clear();
  return game;
}

int CheckedColourItem(Game& game) {
  int checked = -1;
  for (Integer i = 0; i <= game.itmCols.UBound(); ++i) {
    const bool on = game.itmCols(i).Checked() != False;
    if (on != game.itmCols(i).Action()->isChecked()) return -2;  // what the menu shows disagrees
    if (on) checked = checked == -1 ? i : -3;                    // more than one
  }
  return checked;
}

// What no command but New game may change.
struct State {
  std::vector<std::string> rows;
  Long score;
  Boolean playing;
  String caption;
  static State Of(const Game& game) { return {game.Rows(), game.Score, game.Playing, game.Caption()}; }
  bool operator==(const State&) const = default;
};

}  // namespace

class TestMenus : public QObject {
  Q_OBJECT

 private slots:
  // The whole menu tree as the player finds it at start. A row for each menu
  // (item -1) and each item, by its place; itemsInMenu holds every menu to
  // exactly its items, so nothing is missing, added or moved.
  void menuTree_data() {
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("itemsInMenu");
    QTest::newRow("File") << 0 << -1 << "&File" << false << 1;
    QTest::newRow("File, New game") << 0 << 0 << "&New game" << false << 1;
    QTest::newRow("Colors") << 1 << -1 << "&Colors" << false << 4;
    QTest::newRow("Colors, 2") << 1 << 0 << "2" << false << 4;
    QTest::newRow("Colors, 3") << 1 << 1 << "3" << false << 4;
    QTest::newRow("Colors, 4") << 1 << 2 << "4" << false << 4;
    QTest::newRow("Colors, 5") << 1 << 3 << "5" << true << 4;
    QTest::newRow("Settings") << 2 << -1 << "&Settings" << false << 2;
    QTest::newRow("Settings, Apply two") << 2 << 0 << "Apply &two after any removal" << true << 2;
    QTest::newRow("Settings, Apply row") << 2 << 1 << "Apply &row if possible" << true << 2;
    QTest::newRow("Help") << 3 << -1 << "&Help" << false << 1;
    QTest::newRow("Help, About") << 3 << 0 << "&About Plomix..." << false << 1;
  }
  void menuTree() {
    QFETCH(int, menu);
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    QFETCH(int, itemsInMenu);
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    QVERIFY(game->menuBar()->isVisible());

    const QList<QAction*> bar = game->menuBar()->actions();
    QCOMPARE(bar.size(), 4);
    QMenu* owner = bar[menu]->menu();
    QVERIFY(owner);
    QCOMPARE(owner->actions().size(), itemsInMenu);
    QAction* action = item < 0 ? bar[menu] : owner->actions()[item];
    if (item < 0) QCOMPARE(owner->title(), caption);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->isChecked(), checked);
    QVERIFY(!action->isSeparator());
    QVERIFY(!action->menu() == (item >= 0));  // no item opens a menu of its own
    QVERIFY(action->shortcuts().isEmpty());
    QVERIFY(action->isEnabled());
    QVERIFY(action->isVisible());
    QVERIFY(owner->isEnabled());
  }

  void colourCount_data() {
    QTest::addColumn<bool>("over");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("throughMenu");
    for (bool over : {false, true}) {
      const char* when = over ? "after Game Over" : "in play";
      for (int i = 0; i < 4; ++i)
        QTest::newRow(qPrintable(QString("%1 from 5, %2").arg(i + 2).arg(when))) << over << 3 << i << false;
      QTest::newRow(qPrintable(QString("3 from 2, %1").arg(when))) << over << 0 << 1 << false;
      QTest::newRow(qPrintable(QString("2 from 2, %1").arg(when))) << over << 0 << 0 << false;
      QTest::newRow(qPrintable(QString("2 from 4 through the menu, %1").arg(when))) << over << 2 << 0 << true;
    }
  }

  // The check mark moves to the chosen item and Colors follows; nothing else changes.
  void colourCount() {
    QFETCH(bool, over);
    QFETCH(int, before);
    QFETCH(int, chosen);
    QFETCH(bool, throughMenu);
    Recorder rec;
    auto game = GameIn(rec, over);
    Integer start = Integer(before);
    game->itmCols_Click(start);
    QCOMPARE(CheckedColourItem(*game), before);
    const State state = State::Of(*game);
    auto& script = UseScript({});

    if (throughMenu) {
      game->itmCols(Integer(chosen)).Action()->trigger();
    } else {
      Integer index = Integer(chosen);
      game->itmCols_Click(index);
    }

    QCOMPARE(CheckedColourItem(*game), chosen);
    QCOMPARE(int(game->Colors), chosen + 2);
    QVERIFY(State::Of(*game) == state);
    QCOMPARE(rec.drawings.size(), std::size_t(0));
    QVERIFY(rec.messages.empty());
    QCOMPARE(script.Drawn(), std::size_t(0));
    QCOMPARE(game->itmApplyTwo.Checked(), True);
    QCOMPARE(game->itmApplyRow.Checked(), True);
  }

  // "2" in the middle of a game: the old colours stay and still form groups,
  // new marbles take colours 1 and 2 only, and so does the next board.
  void twoColoursMidGame() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    std::vector<std::string> rows(kCells, std::string(kCells, '.'));
    rows[10] = "3.4.........";
    rows[11] = "535455..11..";
    game->SetBoard(rows);
    Integer two = 0;
    game->itmCols_Click(two);
    COMPARE_BOARD(game->Rows(), rows);
    // Row 0 is empty: two marbles, then a whole row, all from the draws below.
    std::vector<Single> draws = {Single(2.5 / 12), 0.0f, Single(8.5 / 12), 0.99999994f};
    for (int c = 0; c < kCells; ++c) draws.push_back(c % 3 == 0 ? 0.99999994f : 0.25f);
    auto& script = UseScript(draws);

    game->PressCell(4, 11);  // the pair of 5s
    game->PressCell(5, 11);
    QCOMPARE(game->Score, Long{4});
    QCOMPARE(script.Left(), std::size_t(0));
    // The two fell to (2, 9) and (8, 10), then the row fell onto them.
    COMPARE_BOARD(game->Rows(), (std::vector<std::string>{
                                    "............", "............", "............", "............",
                                    "............", "............", "............", "............",
                                    "..1.........", "2.1.....1...", "3142....22..", "535411211111"}));

    std::vector<Single> board;
    for (int k = 0; k < kCells * kCells; ++k) board.push_back(Single(k) / (kCells * kCells));
    UseScript(board);
    game->itmNewGame_Click();
    for (int r = 0; r < kCells; ++r) {
      const std::string expected(kCells, r < 6 ? '1' : '2');
      QCOMPARE(QString::fromStdString(game->Rows()[r]), QString::fromStdString(expected));
    }
    QCOMPARE(int(game->Colors), 2);
  }

  void refillOption_data() {
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("rowItem");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("throughMenu");
    for (bool over : {false, true})
      for (bool rowItem : {false, true})
        for (int clicks : {1, 2})
          for (bool menu : {false, true})
            QTest::newRow(qPrintable(QString("%1, %2 x%3%4")
                                         .arg(over ? "after Game Over" : "in play")
                                         .arg(rowItem ? "row" : "two")
                                         .arg(clicks)
                                         .arg(menu ? ", through the menu" : "")))
                << over << rowItem << clicks << menu;
  }

  // Each choice flips the check mark once; chosen twice it is back. Through
  // the real menu action the mark must flip once, not twice.
  void refillOption() {
    QFETCH(bool, over);
    QFETCH(bool, rowItem);
    QFETCH(int, clicks);
    QFETCH(bool, throughMenu);
    Recorder rec;
    auto game = GameIn(rec, over);
    const State state = State::Of(*game);
    MenuItem& item = rowItem ? game->itmApplyRow : game->itmApplyTwo;
    MenuItem& other = rowItem ? game->itmApplyTwo : game->itmApplyRow;

    for (int k = 0; k < clicks; ++k) {
      if (throughMenu)
        item.Action()->trigger();
      else if (rowItem)
        game->itmApplyRow_Click();
      else
        game->itmApplyTwo_Click();
    }

    const Boolean expected = clicks == 1 ? False : True;
    QCOMPARE(item.Checked(), expected);
    QCOMPARE(item.Action()->isChecked(), expected != False);
    QCOMPARE(other.Checked(), True);
    QVERIFY(State::Of(*game) == state);
    QCOMPARE(int(game->Colors), 5);
    QCOMPARE(rec.drawings.size(), std::size_t(0));
  }

  void newGame_data() {
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("throughMenu");
    QTest::newRow("in play, a group marked") << false << false;
    QTest::newRow("after Game Over") << true << false;
    QTest::newRow("after Game Over, through the menu") << true << true;
  }

  // A fresh board of 144 draws, row by row, no marks, score 0, in play; the
  // colour count and the options stay as they were.
  void newGame() {
    QFETCH(bool, over);
    QFETCH(bool, throughMenu);
    Recorder rec;
    auto game = GameIn(rec, over);
    Integer three = 1;
    game->itmCols_Click(three);
    game->itmApplyRow_Click();
    std::vector<Single> draws;
    for (int k = 0; k < kCells * kCells; ++k) draws.push_back(Single((k % 7) / 7.0));
    auto& script = UseScript(draws);

    if (throughMenu)
      MenuAction(*game, "&File", "&New game")->trigger();
    else
      game->itmNewGame_Click();

    QCOMPARE(script.Left(), std::size_t(0));
    for (int r = 0; r < kCells; ++r)
      for (int c = 0; c < kCells; ++c) {
        QCOMPARE(int(game->Board[c][r]), ((r * kCells + c) % 7) * 3 / 7 + 1);
        QCOMPARE(int(game->Marked[c][r]), 0);
      }
    QCOMPARE(game->Score, Long{0});
    QCOMPARE(game->Playing, True);
    QCOMPARE(QString::fromStdString(game->Caption()), QString("P L O M I X - Score: 0"));
    QCOMPARE(rec.drawings.size(), std::size_t(1));
    QCOMPARE(CheckedColourItem(*game), 1);
    QCOMPARE(int(game->Colors), 3);
    QCOMPARE(game->itmApplyTwo.Checked(), True);
    QCOMPARE(game->itmApplyRow.Checked(), False);
    QVERIFY(rec.messages.empty());
  }

  void about_data() {
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("throughMenu");
    QTest::newRow("in play") << false << false;
    QTest::newRow("in play, through the menu") << false << true;
    QTest::newRow("after Game Over") << true << false;
  }

  void about() {
    QFETCH(bool, over);
    QFETCH(bool, throughMenu);
    Recorder rec;
    auto game = GameIn(rec, over);
    const State state = State::Of(*game);
    auto& script = UseScript({});

    if (throughMenu)
      MenuAction(*game, "&Help", "&About Plomix...")->trigger();
    else
      game->itmAbout_Click();

    QCOMPARE(rec.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(rec.messages[0].first), QString(kAbout));
    QCOMPARE(rec.messages[0].second, Integer(64));
    QVERIFY(State::Of(*game) == state);
    QCOMPARE(rec.drawings.size(), std::size_t(0));
    QCOMPARE(script.Drawn(), std::size_t(0));
    QCOMPARE(CheckedColourItem(*game), 3);
    QCOMPARE(game->itmApplyTwo.Checked(), True);
    QCOMPARE(game->itmApplyRow.Checked(), True);
  }
};

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
