// What the run time promises the game: a generator seeded from the clock
// whose values stay below 1, the real message box, the end of the program
// after which nothing reaches the game, and presses as the window system
// delivers them.
#include <chrono>
#include <cmath>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include "GameFixture.h"
#include "platform/MsgBox.h"
#include "platform/Timer.h"

using namespace platform;

namespace {

const QStringList kAboutLines = QString(kAbout).split("\r\n");

// Colours 1 and 2 alternating, and a marked pair of 3 at the foot of column
// 4: removing it leaves no pair, so the press that removes it ends the game.
std::vector<std::string> LastPairMarked() {
  std::vector<std::string> rows(kCells, std::string(kCells, '.'));
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) rows[r][c] = char('1' + (c + r) % 2);
  rows[10][4] = rows[11][4] = 'c';
  return rows;
}

// What the modal box showed, noted from inside its own event loop.
struct BoxSeen {
  bool found = false;
  QString title;
  QString text;
  bool plainText = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool iconShown = false;
  QList<QMessageBox::StandardButton> buttons;
  Qt::WindowModality modality = Qt::NonModal;
};

// Waits for the application-modal box, notes what it shows and presses its
// OK button, or, if it has none, closes it all the same. Gives up after
// about ten seconds, so that a box that never comes fails the test.
class BoxCloser : public QObject {
 public:
  BoxCloser() {
    poll_.setInterval(10);
    connect(&poll_, &QTimer::timeout, this, [this] { Look(); });
    poll_.start();
  }
  BoxSeen seen;

 private:
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      if (++tries_ > 1000) poll_.stop();
      return;
    }
    poll_.stop();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      modal->close();
      return;
    }
    seen.found = box->isVisible();
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.plainText = box->textFormat() == Qt::PlainText ||
                     (box->textFormat() == Qt::AutoText && !Qt::mightBeRichText(box->text()));
    seen.icon = box->icon();
    seen.iconShown = !box->iconPixmap().isNull();
    for (QAbstractButton* button : box->buttons()) seen.buttons.push_back(box->standardButton(button));
    seen.modality = box->windowModality();
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
      QTest::mouseClick(ok, Qt::LeftButton);
    else
      box->reject();
  }

  QTimer poll_;
  int tries_ = 0;
};

// A window of the run time with a timer, that counts what it is handed.
class Probe : public Form {
 public:
  Probe() : timer_(*this, 10, [this] { ++ticks; }) {}
  int loads = 0;
  int ticks = 0;
  int unloads = 0;

 protected:
  void Form_Load() override { ++loads; }
  void Form_Unload(Integer& Cancel) override {
    (void)Cancel;
    ++unloads;
  }

 private:
  Timer timer_;
};

// The game window with a count of the presses it is handed.
class PressCountingGame : public Game {
 public:
  int presses = 0;
  std::vector<QPointF> at;

 protected:
  void Form_MouseDown(Integer& Button, Integer& Shift, Single& X, Single& Y) override {
    ++presses;
    at.emplace_back(X, Y);
    Game::Form_MouseDown(Button, Shift, X, Y);
  }
};

}  // namespace

class TestPlatform : public QObject {
  Q_OBJECT

 private slots:
  // Seeding from the clock: a generator seeded later gives other values.
  void clockSeedsDiffer() {
    Generator first;
    first.SeedFromClock();
    // The clock must have moved on, however coarse it is.
    const auto seeded = std::chrono::system_clock::now();
    for (int k = 0; k < 1000000 && std::chrono::system_clock::now() <= seeded; ++k) {}
    QVERIFY(std::chrono::system_clock::now() > seeded);
    Generator second;
    second.SeedFromClock();
    std::vector<Single> a, b;
    for (int k = 0; k < 8; ++k) {
      a.push_back(first.Next());
      b.push_back(second.Next());
    }
    QVERIFY(a != b);
  }

  // The largest value the generator can return is below 1, so a colour
  // stays within Colors and a column within the board. A value that high
  // comes about once in 2^24 draws: only the conversion itself can show it.
  void valuesStayBelowOne_data() {
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<float>("value");
    QTest::newRow("all bits clear") << quint32(0) << 0.0f;
    QTest::newRow("the lowest bit that counts") << quint32(0x100) << 5.9604645e-8f;
    QTest::newRow("the bits below the top 24 alone") << quint32(0xFF) << 0.0f;
    QTest::newRow("the top bit alone") << quint32(0x80000000) << 0.5f;
    QTest::newRow("the top 24 bits set") << quint32(0xFFFFFF00) << 0.99999994f;
    QTest::newRow("all bits set") << quint32(0xFFFFFFFF) << 0.99999994f;
  }
  void valuesStayBelowOne() {
    QFETCH(quint32, bits);
    QFETCH(float, value);
    const Single v = Generator::ToSingle(bits);
    QCOMPARE(double(v), double(value));  // exactly
    QVERIFY(v >= 0.0f && v < 1.0f);
    QVERIFY(std::floor(double(v) * 5) + 1 <= 5);
    QVERIFY(std::floor(double(v) * 12) <= 11);
  }

  // The real box, with the seam off, for About (through the menu) and for
  // "Game Over" (through the turn that ends the game): the information
  // icon, one OK button, the application's title, CR LF as line breaks,
  // modal to the whole application. It returns once OK is pressed.
  void realMessageBox_data() {
    QTest::addColumn<bool>("about");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("About") << true << kAboutLines;
    QTest::newRow("Game Over") << false << QStringList{"Game Over"};
  }
  void realMessageBox() {
    QFETCH(bool, about);
    QFETCH(QStringList, lines);
    Recorder rec;
    InstallSeams(rec);
    App::Current().Seams().answerMessageBox = nullptr;
    auto game = LoadedGame();
    game->SetBoard(LastPairMarked());

    BoxCloser closer;
    if (about)
      MenuAction(*game, "&Help", "&About Plomix...")->trigger();
    else
      game->PressCell(4, 11);

    const BoxSeen& seen = closer.seen;
    QVERIFY(seen.found);
    QCOMPARE(seen.title, QString("Plomix"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QVERIFY(seen.iconShown);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(!seen.text.contains('\r'));
    QCOMPARE(seen.text.split('\n'), lines);
    QVERIFY(seen.plainText);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QVERIFY(rec.messages.empty());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(game->Playing, about ? True : False);  // the turn went on once the box closed
  }

  // The game window closed while the title is up ends the program: the
  // rest of the start-up reaches nothing, neither the generator nor the
  // window nor the screen.
  void endWhileTheTitleIsUp() {
    Recorder rec;
    InstallSeams(rec);
    App::Current().Seams().timerInterval = 600000;  // the title stays until the game has ended
    CountingSource& source = UseCountingSource();
    Game game;
    bool titleWasUp = false;
    int tries = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      titleWasUp = VisibleSplash() != nullptr;
      if (!titleWasUp && ++tries < 1000) return;
      poll.stop();
      QCloseEvent close;
      QCoreApplication::sendEvent(&game, &close);
    });
    poll.start();

    game.Load();

    QVERIFY(titleWasUp);
    QVERIFY(App::Current().Ended());
    QCOMPARE(source.seeds, 0);
    QCOMPARE(source.draws, 0);
    QCOMPARE(rec.drawings.size(), std::size_t(0));
    QVERIFY(!game.isVisible());
    QVERIFY(!VisibleSplash());
    QCOMPARE(QString::fromStdString(game.Caption()), QString("P L O M I X"));
    QVERIFY(game.ScaleWidth() < 372.0f);  // not sized for the board
  }

  // What was queued for the program when it ended is not handed to it:
  // a press on a pair, menu commands, a window's close and its timer; nor
  // does a window loaded afterwards get its Load.
  void nothingQueuedReachesTheProgramAfterEnd() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    std::vector<std::string> rows(kCells, std::string(kCells, '.'));
    rows[11] = "11...22.....";
    game->SetBoard(rows);
    CountingSource& source = UseCountingSource();
    Probe probe, closed;
    probe.Show(vbModeless);
    closed.Show(vbModeless);
    QVERIFY(QTest::qWaitFor([&] { return probe.ticks > 0; }, 10000));
    rec.drawings.clear();

    const QPointF onPair(15, 11 * kCellPixels + 15);
    QCoreApplication::postEvent(game->centralWidget(),
                                new QMouseEvent(QEvent::MouseButtonPress, onPair,
                                                game->centralWidget()->mapToGlobal(onPair),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    for (QAction* item : {MenuAction(*game, "&File", "&New game"), MenuAction(*game, "&Colors", "2"),
                          MenuAction(*game, "&Settings", "Apply &two after any removal"),
                          MenuAction(*game, "&Help", "&About Plomix...")})
      QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::postEvent(&closed, new QCloseEvent);
    game->windowHandle()->close();
    QVERIFY(App::Current().Ended());
    const int ticks = probe.ticks;

    // The seams run the probe's timer at 0 ms, so it has come due again
    // by the time a timer started after the end fires.
    bool later = false;
    QTimer::singleShot(20, Qt::PreciseTimer, [&] { later = true; });
    QVERIFY(QTest::qWaitFor([&] { return later; }, 10000));
    Probe late;
    late.Load();

    COMPARE_BOARD(game->Rows(), rows);
    QCOMPARE(int(game->Colors), 5);
    QCOMPARE(game->itmApplyTwo.Checked(), True);
    QCOMPARE(game->itmApplyTwo.Action()->isChecked(), true);
    QCOMPARE(rec.drawings.size(), std::size_t(0));
    QVERIFY(rec.messages.empty());
    QCOMPARE(source.draws, 0);
    QCOMPARE(probe.ticks, ticks);
    QCOMPARE(closed.unloads, 0);
    // Nor does a handler still running get a box.
    QCOMPARE(MsgBox("Game Over", vbInformation), vbOK);
    QVERIFY(rec.messages.empty());
    QCOMPARE(late.loads, 0);
  }

  // A double click that comes through the window system, as the player's
  // does, is two presses: the first marks the pair, the second removes it.
  // A third would mark the pair that falls into its place.
  void doubleClickThroughTheWindowSystem() {
    Recorder rec;
    InstallSeams(rec);
    auto game = std::make_unique<PressCountingGame>();
    game->Load();
    QVERIFY(QTest::qWaitForWindowExposed(game.get()));
    std::vector<std::string> rows(kCells, std::string(kCells, '.'));
    rows[8][0] = rows[9][0] = '2';
    rows[10][0] = rows[11][0] = '1';
    game->SetBoard(rows);
    game->itmApplyTwo.SetChecked(False);
    game->itmApplyRow.SetChecked(False);

    const QPoint onPair(15, 11 * kCellPixels + 15);
    QTest::mouseDClick(game->windowHandle(), Qt::LeftButton, {},
                       game->centralWidget()->mapTo(game.get(), onPair));

    QCOMPARE(game->presses, 2);
    QCOMPARE(game->at, (std::vector<QPointF>{onPair, onPair}));
    rows[8][0] = rows[9][0] = '.';
    rows[10][0] = rows[11][0] = '2';
    COMPARE_BOARD(game->Rows(), rows);
    QCOMPARE(game->Score, Long{4});
  }

  void cleanup() { App::Current().Reset(); }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
