// The start-up of the game: the sizing of the window around the board, the
// first board and its draws, the state the player finds, and the title
// window that comes before it all.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTimer>

#include "GameFixture.h"

using platform::App;
using platform::Single;

namespace {

// A random source that notes, at its seeding and at every draw, what the
// game window looks like, so that the order of the start-up steps shows.
class WatchingSource : public platform::RandomSource {
 public:
  struct Moment {
    bool visible;
    Single innerWidth;
    Single innerHeight;
    platform::Integer colors;
    std::string caption;
  };

  explicit WatchingSource(const Game*& game) : game_(game) {}
  void SeedFromClock() override { seeds.push_back(Now()); }
  Single Next() override {
    draws.push_back(Now());
    return 0.5f;
  }

  std::vector<Moment> seeds;
  std::vector<Moment> draws;

 private:
  Moment Now() const {
    return {game_->isVisible(), game_->ScaleWidth(), game_->ScaleHeight(), game_->Colors,
            game_->Caption()};
  }
  const Game*& game_;
};

// Counts the timeouts of the timers that run at a given interval, wherever they are.
class TimeoutCounter : public QObject {
 public:
  explicit TimeoutCounter(int interval) : interval_(interval) { qApp->installEventFilter(this); }
  ~TimeoutCounter() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer)
      if (auto* timer = qobject_cast<QTimer*>(watched); timer && timer->interval() == interval_)
        ++count;
    return false;
  }

 private:
  int interval_;
};

}  // namespace

class TestStartup : public QObject {
  Q_OBJECT
 private slots:
  // The frame, caption bar and menu bar are given; the loops must end with
  // the inner area at the board's size, one pixel's twips per pass.
  void sizingEndsAtBoard_data() {
    QTest::addColumn<float>("twips");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("menuBar");
    QTest::newRow("15, no frame, no menu: the first size fits") << 15.0f << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("12, no frame, no menu: the first size fits") << 12.0f << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("15, thin frame, caption, menu") << 15.0f << 3 << 22 << 3 << 3 << 20;
    QTest::newRow("12, thin frame, caption, menu") << 12.0f << 3 << 22 << 3 << 3 << 20;
    QTest::newRow("15, thick frame, tall menu") << 15.0f << 8 << 31 << 8 << 8 << 38;
    QTest::newRow("12, thick frame, tall menu") << 12.0f << 8 << 31 << 8 << 8 << 38;
    QTest::newRow("15, lopsided odd frame") << 15.0f << 1 << 0 << 2 << 5 << 0;
    QTest::newRow("12, menu bar alone") << 12.0f << 0 << 0 << 0 << 0 << 19;
    QTest::newRow("15, one-pixel frame") << 15.0f << 1 << 1 << 1 << 1 << 1;
  }
  void sizingEndsAtBoard() {
    QFETCH(float, twips);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(int, menuBar);
    Recorder rec;
    InstallSeams(rec);
    App::Current().Seams().twipsPerPixelX = twips;
    App::Current().Seams().twipsPerPixelY = twips;
    App::Current().Seams().nonClient = platform::NonClient{left, top, right, bottom, menuBar};

    auto game = LoadedGame();
    QCOMPARE(game->ScaleWidth(), 372.0f);
    QCOMPARE(game->ScaleHeight(), 372.0f);
    // The first outer size is 372 pixels' twips and each pass adds one
    // pixel's, so the outer size is the board plus exactly what surrounds it:
    // with nothing around it, no pass was made.
    QCOMPARE(game->Width(), Single(372 + left + right) * twips);
    QCOMPARE(game->Height(), Single(372 + menuBar + top + bottom) * twips);
    QCOMPARE(game->PersistentImage().size(), QSize(372, 372));
  }

  // A menu bar taller than the board leaves the inner area no room, so no
  // pass can widen it: each loop stops after its first pass, and the rest of
  // the start-up goes on.
  void sizingStopsWhenAPassDoesNotHelp() {
    Recorder rec;
    InstallSeams(rec);
    App::Current().Seams().twipsPerPixelX = 15.0f;
    App::Current().Seams().twipsPerPixelY = 15.0f;
    App::Current().Seams().nonClient = platform::NonClient{0, 0, 0, 0, 400};

    auto game = LoadedGame();
    QCOMPARE(game->Width(), 373.0f * 15.0f);
    QCOMPARE(game->Height(), 373.0f * 15.0f);
    QVERIFY(game->ScaleHeight() < 372.0f);
    QCOMPARE(rec.drawings.size(), std::size_t(1));
    QVERIFY(game->isVisible());
  }

  // What a fresh window holds before its Load.
  void freshWindowIsAllZero() {
    Recorder rec;
    InstallSeams(rec);
    Game game;
    QCOMPARE(QString::fromStdString(game.Caption()), QString("P L O M I X"));
    QVERIFY(!game.isVisible());
    QCOMPARE(game.Score, 0);
    QCOMPARE(game.Colors, platform::Integer(0));
    QCOMPARE(game.Playing, platform::False);
    for (int c = 0; c < kCells; ++c)
      for (int r = 0; r < kCells; ++r) {
        QCOMPARE(game.Board[c][r], platform::Byte(0));
        QCOMPARE(game.Marked[c][r], platform::Byte(0));
      }
    QVERIFY(rec.drawings.empty());
  }

  // What the player finds when the window appears.
  void startUpState() {
    Recorder rec;
    InstallSeams(rec);
    auto game = LoadedGame();
    QCOMPARE(game->Colors, platform::Integer(5));
    QCOMPARE(game->Playing, platform::True);
    QCOMPARE(game->Score, 0);
    for (int c = 0; c < kCells; ++c)
      for (int r = 0; r < kCells; ++r) {
        QCOMPARE(game->Marked[c][r], kUnmarked);
        QVERIFY2(game->Board[c][r] >= 1 && game->Board[c][r] <= 5,
                 qPrintable(QString("cell %1,%2 holds %3").arg(c).arg(r).arg(game->Board[c][r])));
      }
    QCOMPARE(QString::fromStdString(game->Caption()), QString("P L O M I X - Score: 0"));
    for (int i = 0; i <= 3; ++i)
      QCOMPARE(game->itmCols(platform::Integer(i)).Checked(), i == 3 ? platform::True : platform::False);
    QCOMPARE(game->itmApplyTwo.Checked(), platform::True);
    QCOMPARE(game->itmApplyRow.Checked(), platform::True);
    QCOMPARE(rec.drawings.size(), std::size_t(1));
    QCOMPARE(rec.drawings[0], game->PersistentImage());
    QVERIFY(rec.messages.empty());

    QVERIFY(game->isVisible());
    QCOMPARE(game->minimumSize(), game->maximumSize());  // the player cannot resize it
    QCOMPARE(game->ScaleWidth(), 372.0f);
    QCOMPARE(game->ScaleHeight(), 372.0f);
    QVERIFY(!game->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(game->windowType(), Qt::Window);  // in the task bar
    QVERIFY(!VisibleSplash());
    QVERIFY(!App::Current().Ended());
  }

  // Sizing, then seeding, then Colors, then the window shows, then the board
  // is drawn from the random source, then it goes on the screen.
  void startUpOrder() {
    Recorder rec;
    InstallSeams(rec);
    const Game* watched = nullptr;
    auto source = std::make_unique<WatchingSource>(watched);
    WatchingSource& seen = *source;
    App::Current().SetRandomSource(std::move(source));
    std::optional<std::size_t> drawsAtRefresh;
    std::string captionAtRefresh;
    App::Current().Seams().onRefresh = [&](const QImage&) {
      drawsAtRefresh = seen.draws.size();
      captionAtRefresh = watched->Caption();
    };

    auto game = std::make_unique<Game>();
    watched = game.get();
    game->Load();

    QCOMPARE(seen.seeds.size(), std::size_t(1));
    const WatchingSource::Moment& seed = seen.seeds[0];
    QCOMPARE(seed.innerWidth, 372.0f);
    QCOMPARE(seed.innerHeight, 372.0f);
    QVERIFY(!seed.visible);
    QCOMPARE(seed.colors, platform::Integer(0));

    QCOMPARE(seen.draws.size(), std::size_t(144));
    for (const auto& draw : seen.draws) {
      QVERIFY(draw.visible);
      QCOMPARE(draw.colors, platform::Integer(5));
      QCOMPARE(QString::fromStdString(draw.caption), QString("P L O M I X"));
    }
    QVERIFY(drawsAtRefresh.has_value());
    QCOMPARE(*drawsAtRefresh, std::size_t(144));
    QCOMPARE(QString::fromStdString(captionAtRefresh), QString("P L O M I X"));
    QCOMPARE(QString::fromStdString(game->Caption()), QString("P L O M I X - Score: 0"));
  }

  // Each start-up seeds the real generator once from the clock and draws
  // its first board from it: two start-ups, each from a generator with the
  // same fixed seed, give different boards only if the clock reseeded them.
  void firstBoardFollowsTheClock() {
    std::vector<std::vector<std::string>> boards;
    for (int k = 0; k < 2; ++k) {
      Recorder rec;
      InstallSeams(rec);
      CountingSource& source = UseCountingSource();
      auto game = LoadedGame();
      QCOMPARE(source.seeds, 1);
      QCOMPARE(source.draws, 144);
      boards.push_back(game->Rows());
    }
    QVERIFY2(boards[0] != boards[1], qPrintable("both start-ups drew\n" + Printable(boards[0])));
  }

  // One draw per cell, row by row from the top-left cell: the value at
  // index row*12 + column colours cell (column, row).
  void newBoardDrawOrder() {
    std::vector<Single> script;
    std::vector<int> colour;
    for (int i = 0; i < 144; ++i) {
      // A colour pattern that tells rows from columns, and a distinct value
      // inside that colour's fifth of [0, 1).
      const int wanted = (i * 7 + i / 12) % 5 + 1;
      colour.push_back(wanted);
      script.push_back((Single(wanted - 1) + (Single(i) + 0.5f) / 144.0f) / 5.0f);
    }
    Recorder rec;
    InstallSeams(rec, script);
    auto& source = static_cast<platform::ScriptedSource&>(App::Current().Random());

    Game game;
    game.Colors = 5;
    game.Score = 1234;
    game.Playing = platform::False;
    game.SetBoard({"abcdeabcdeab", "............", "............", "............",
                   "............", "............", "............", "............",
                   "............", "............", "............", "edcbaedcba.."});
    game.NewBoard();

    QCOMPARE(source.Drawn(), std::size_t(144));
    for (int r = 0; r < kCells; ++r)
      for (int c = 0; c < kCells; ++c) {
        QVERIFY2(game.Board[c][r] == colour[r * 12 + c],
                 qPrintable(QString("cell %1,%2: %3, wanted %4")
                                .arg(c).arg(r).arg(game.Board[c][r]).arg(colour[r * 12 + c])));
        QCOMPARE(game.Marked[c][r], kUnmarked);
      }
    QCOMPARE(game.Score, 0);
    QCOMPARE(game.Playing, platform::True);
    QVERIFY(rec.drawings.empty());  // NewBoard itself draws nothing
  }

  // The start-up draws the board and nothing more.
  void startUpMakesOnlyTheBoardsDraws() {
    std::vector<Single> script(144, 0.0f);
    script[0] = 0.99999994f;
    script[143] = 0.5f;
    Recorder rec;
    InstallSeams(rec, script);
    auto& source = static_cast<platform::ScriptedSource&>(App::Current().Random());
    auto game = LoadedGame();
    QCOMPARE(source.Drawn(), std::size_t(144));
    QCOMPARE(game->Board[0][0], platform::Byte(5));
    QCOMPARE(game->Board[1][0], platform::Byte(1));
    QCOMPARE(game->Board[11][11], platform::Byte(3));
  }

  void randomColor_data() {
    QTest::addColumn<int>("colors");
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("expected");
    for (int colors = 2; colors <= 5; ++colors) {
      QTest::addRow("%d colours, r = 0", colors) << colors << 0.0f << 1;
      QTest::addRow("%d colours, r just below 1", colors) << colors << 0.99999994f << colors;
    }
    QTest::newRow("2 colours, r = 1/2") << 2 << 0.5f << 2;
    QTest::newRow("4 colours, r = 3/4") << 4 << 0.75f << 4;
    QTest::newRow("4 colours, r just below 3/4") << 4 << 0.74999994f << 3;
    QTest::newRow("5 colours, r = 0.4f (a hair above 2/5)") << 5 << 0.4f << 3;
    QTest::newRow("3 colours, r = 2^-24") << 3 << 5.9604645e-8f << 1;
  }
  void randomColor() {
    QFETCH(int, colors);
    QFETCH(float, r);
    QFETCH(int, expected);
    Recorder rec;
    InstallSeams(rec, {r});
    Game game;
    game.Colors = platform::Integer(colors);
    QCOMPARE(int(game.RandomColor()), expected);
    QCOMPARE(static_cast<platform::ScriptedSource&>(App::Current().Random()).Drawn(), std::size_t(1));
  }

  // The title window with its real three seconds: it stays that long, and
  // the game window appears only once it has gone.
  void splashShowsThreeSecondsBeforeTheGame() {
    Recorder rec;
    InstallSeams(rec);
    App::Current().Seams().timerInterval.reset();  // the real 3000 ms

    Game* game = nullptr;
    struct Look {
      QSize size;
      Qt::WindowFlags flags;
      bool gameVisible;
      Single gameInnerWidth;
      QRect geometry;
      QImage shown;
    };
    std::vector<Look> looks;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      frmSplash* splash = VisibleSplash();
      if (!splash) return;
      looks.push_back({splash->size(), splash->windowFlags(), game->isVisible(),
                       game->ScaleWidth(), splash->frameGeometry(),
                       looks.empty() ? splash->centralWidget()->grab().toImage() : QImage()});
    });

    auto owned = std::make_unique<Game>();
    game = owned.get();
    poll.start();
    QElapsedTimer clock;
    clock.start();
    game->Load();
    const qint64 elapsed = clock.elapsed();
    poll.stop();

    QVERIFY2(elapsed >= 2900 && elapsed < 4500, qPrintable(QString("Load took %1 ms").arg(elapsed)));
    QVERIFY2(looks.size() >= 20, qPrintable(QString("splash seen %1 times").arg(looks.size())));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Look& look : looks) {
      QCOMPARE(look.size, QSize(509, 339));
      QVERIFY(look.flags.testFlag(Qt::FramelessWindowHint));
      QCOMPARE(look.flags & Qt::WindowType_Mask, Qt::SplashScreen);  // not in the task bar
      QVERIFY(!look.gameVisible);
      QVERIFY(look.gameInnerWidth < 372.0f);  // the sizing comes after the title
      QVERIFY(std::abs(look.geometry.center().x() - area.center().x()) <= 1);
      QVERIFY(std::abs(look.geometry.center().y() - area.center().y()) <= 1);
    }
    // The title picture at its own size from the top-left corner.
    const QImage title = platform::LoadPicture(":/title.bmp");
    QCOMPARE(title.size(), QSize(509, 339));
    QCOMPARE(looks[0].shown.convertToFormat(QImage::Format_RGB32), title);

    QVERIFY(game->isVisible());
    QVERIFY(!VisibleSplash());
    QCOMPARE(rec.drawings.size(), std::size_t(1));
  }

  // Once its timer has unloaded it, the title window gets no further Timer
  // event and stays hidden.
  void splashTimerFiresOnce() {
    Recorder rec;
    InstallSeams(rec);
    constexpr int kInterval = 37;  // no other timer here runs at this interval
    App::Current().Seams().timerInterval = kInterval;
    TimeoutCounter timeouts(kInterval);

    frmSplash splash;
    splash.Show(platform::vbModal);
    QVERIFY(!splash.isVisible());
    QCOMPARE(timeouts.count, 1);

    QTest::qWait(kInterval * 10);
    QCOMPARE(timeouts.count, 1);
    QVERIFY(!splash.isVisible());
    QVERIFY(!App::Current().Ended());
  }

  // Clicks and keys on the title window do nothing: it goes when its timer
  // says so, not before.
  void splashIgnoresClicksAndKeys() {
    Recorder rec;
    InstallSeams(rec);
    constexpr int kInterval = 400;
    App::Current().Seams().timerInterval = kInterval;

    frmSplash splash;
    bool pokedWhileVisible = false;
    bool visibleAfterPokes = false;
    QTimer::singleShot(50, [&] {
      pokedWhileVisible = splash.isVisible();
      QWidget* canvas = splash.centralWidget();
      for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(canvas, button, {}, QPoint(100, 100));
        QTest::mouseDClick(canvas, button, {}, QPoint(200, 150));
      }
      for (QWidget* target : {static_cast<QWidget*>(&splash), canvas})
        for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_A, Qt::Key_F4})
          QTest::keyClick(target, Qt::Key(key));
      QTest::keyClick(&splash, Qt::Key_F4, Qt::AltModifier);
      QCoreApplication::processEvents();
      visibleAfterPokes = splash.isVisible();
    });

    QElapsedTimer clock;
    clock.start();
    splash.Show(platform::vbModal);
    const qint64 elapsed = clock.elapsed();

    QVERIFY(pokedWhileVisible);
    QVERIFY(visibleAfterPokes);
    QVERIFY2(elapsed >= kInterval - 20, qPrintable(QString("the splash went after %1 ms").arg(elapsed)));
    QVERIFY(!splash.isVisible());
    QVERIFY(!App::Current().Ended());
  }

  void cleanup() { App::Current().Reset(); }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
