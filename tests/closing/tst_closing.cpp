// Closing the real program at any moment: closing_driver runs the program's
// start-up, brings it to the moment and closes the window on top; the
// program must end at once with status 0 and, in the sanitizer build, no
// report. The ways of closing: the window system's close and a posted close
// event under the offscreen platform, and Alt+F4 through a window manager
// (openbox on an Xvfb server of this test's own).
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString kDriver = QStringLiteral(CLOSING_DRIVER);
constexpr int kLimitMs = 60000;

// What a sanitizer prints when it finds something, leaks included.
const QRegularExpression kReport(
    QStringLiteral("ERROR: (Address|Leak)Sanitizer|WARNING: (Address|Leak)Sanitizer|"
                   "runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer"));

bool RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
             QString* output = nullptr) {
  QProcess tool;
  tool.setProcessEnvironment(env);
  tool.start(program, arguments);
  if (!tool.waitForFinished(20000)) {
    tool.kill();
    tool.waitForFinished();
    return false;
  }
  if (output) *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

}  // namespace

class TestClosing : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo(kDriver).isExecutable(), qPrintable(kDriver + " is missing"));
  }

  void cleanupTestCase() {
    // The window manager before its server, each of them ours.
    for (QProcess* p : {&windowManager_, &server_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(5000)) p->kill(), p->waitForFinished();
    }
  }

  void closes_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("way");
    for (const char* way : {"window", "event", "outside"}) {
      // Openbox offers no close for a splash-type window (its allowed actions
      // are move and change desktop), so the title is closed from inside only,
      // by the path the X11 platform takes on the window manager's request.
      if (QString(way) != "outside")
        QTest::newRow(qPrintable(QString("title, then the game, %1").arg(way))) << "title" << way;
      QTest::newRow(qPrintable(QString("in play, %1").arg(way))) << "playing" << way;
      QTest::newRow(qPrintable(QString("a group marked, %1").arg(way))) << "marked" << way;
      QTest::newRow(qPrintable(QString("after Game Over, %1").arg(way))) << "over" << way;
    }
  }

  void closes() {
    QFETCH(QString, moment);
    QFETCH(QString, way);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (way == "outside") {
      QString why;
      QVERIFY2(StartDisplay(why), qPrintable(why));
      env.insert("QT_QPA_PLATFORM", "xcb");
      env.insert("DISPLAY", display_);
    }

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(kDriver, {moment, way});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    // From outside: the window the driver names is activated and closed by
    // the window manager.
    QElapsedTimer clock;
    clock.start();
    int closedFromOutside = 0;
    QByteArray pending;
    while (program.state() != QProcess::NotRunning && clock.elapsed() < kLimitMs) {
      program.waitForReadyRead(100);
      pending += program.readAllStandardOutput();
      int end;
      while ((end = pending.indexOf('\n')) >= 0) {
        const QByteArray line = pending.left(end).trimmed();
        pending.remove(0, end + 1);
        if (!line.startsWith("READY ")) continue;
        const QString window = QString::fromLatin1(line.mid(6));
        QVERIFY2(RunTool("xdotool", {"windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+F4"}, env),
                 qPrintable("xdotool could not close window " + window));
        ++closedFromOutside;
      }
    }
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
      QFAIL(qPrintable(QString("the program still runs after %1 s; it printed:\n").arg(kLimitMs / 1000) +
                       QString::fromLocal8Bit(program.readAllStandardError())));
    }
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable("the program crashed:\n" + errors));
    QVERIFY2(program.exitCode() == 0,
             qPrintable(QString("exit status %1; the program printed:\n").arg(program.exitCode()) + errors));
    QVERIFY2(!kReport.match(errors).hasMatch(), qPrintable("a sanitizer report:\n" + errors));
    if (way == "outside") QCOMPARE(closedFromOutside, 1);
  }

 private:
  // An X server and a window manager for the rows that close from outside,
  // started with the first of them.
  bool StartDisplay(QString& why) {
    if (!display_.isEmpty()) return true;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("WAYLAND_DISPLAY");
    // -displayfd 1: the server picks a free display and writes its number out.
    server_.setProcessEnvironment(env);
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!server_.waitForStarted()) return why = "Xvfb does not start: " + server_.errorString(), false;
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < 20000) {
      server_.waitForReadyRead(100);
      number += server_.readAllStandardOutput();
      if (server_.state() == QProcess::NotRunning) return why = "Xvfb ended", false;
    }
    if (!number.contains('\n')) return why = "Xvfb told no display number", false;
    const QString display = ":" + QString::fromLatin1(number.trimmed());
    env.insert("DISPLAY", display);
    windowManager_.setProcessEnvironment(env);
    windowManager_.start("openbox", {});
    if (!windowManager_.waitForStarted()) return why = "openbox does not start", false;
    while (clock.elapsed() < 40000) {
      QString out;
      if (RunTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, env, &out) && out.contains("window id")) {
        display_ = display;
        return true;
      }
      QTest::qWait(50);
    }
    return why = "openbox did not take the screen", false;
  }

  QProcess server_;
  QProcess windowManager_;
  QString display_;
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
