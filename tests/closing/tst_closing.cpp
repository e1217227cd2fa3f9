// Closing the real program at any moment: closing_driver runs the program's
// start-up, brings it to the moment and closes the window on top; the
// program must end at once with status 0 and, in the sanitizer build, no
// report. The ways of closing: the window system's close and a posted close
// event under the offscreen platform, and Alt+F4 through a window manager
// (openbox on an Xvfb server of this test's own, started afresh for each
// case).
#include <memory>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDriver = QStringLiteral(CLOSING_DRIVER);
constexpr int kLimitMs = 60000;
// From Alt+F4 to the program's end; the sanitizer build's leak check at the
// exit takes a while on a busy machine.
constexpr int kExitMs = 20000;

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

// The window id in a line such as "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x40000d"; 0 if none.
quint64 WindowIdIn(const QString& text) {
  static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
  const QRegularExpressionMatch match = id.match(text);
  return match.hasMatch() ? match.captured(1).toULongLong(nullptr, 16) : 0;
}

void Stop(std::unique_ptr<QProcess>& process) {
  if (!process) return;
  if (process->state() != QProcess::NotRunning) {
    process->terminate();
    if (!process->waitForFinished(5000)) process->kill(), process->waitForFinished();
  }
  process.reset();
}

}  // namespace

class TestClosing : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo(kDriver).isExecutable(), qPrintable(kDriver + " is missing"));
  }

  // After every case, passed or failed: nothing of it runs on into the next.
  void cleanup() {
    Stop(program_);
    Stop(windowManager_);  // before its server
    Stop(server_);
    work_.reset();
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
      QVERIFY2(StartDisplay(why), qPrintable(why + DisplayReport()));
      env = displayEnv_;
      env.insert("QT_QPA_PLATFORM", "xcb");
    }

    program_ = std::make_unique<QProcess>();
    QProcess& program = *program_;
    program.setProcessEnvironment(env);
    program.start(kDriver, {moment, way});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    // From outside: the window the driver names is closed by the window
    // manager, on Alt+F4 once it has the focus.
    QElapsedTimer clock;
    clock.start();
    int closedFromOutside = 0;
    qint64 closedAt = -1;
    QByteArray pending;
    while (program.state() != QProcess::NotRunning && clock.elapsed() < kLimitMs &&
           (closedAt < 0 || clock.elapsed() - closedAt < kExitMs)) {
      program.waitForReadyRead(100);
      pending += program.readAllStandardOutput();
      int end;
      while ((end = pending.indexOf('\n')) >= 0) {
        const QByteArray line = pending.left(end).trimmed();
        pending.remove(0, end + 1);
        if (!line.startsWith("READY ")) continue;
        const QString window = QString::fromLatin1(line.mid(6));
        QString why;
        QVERIFY2(WaitForFocus(window, why), qPrintable(why + DisplayReport()));
        QVERIFY2(RunTool("xdotool", {"key", "--clearmodifiers", "alt+F4"}, env),
                 qPrintable("xdotool could not press Alt+F4 in window " + window));
        ++closedFromOutside;
        closedAt = clock.elapsed();
      }
    }
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
      const QString what = closedAt >= 0
                               ? QString("the program still runs %1 s after Alt+F4").arg(kExitMs / 1000)
                               : QString("the program still runs after %1 s").arg(kLimitMs / 1000);
      QFAIL(qPrintable(what + "; it printed:\n" + QString::fromLocal8Bit(program.readAllStandardError()) +
                       DisplayReport()));
    }
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit,
             qPrintable("the program crashed:\n" + errors + DisplayReport()));
    QVERIFY2(program.exitCode() == 0,
             qPrintable(QString("exit status %1; the program printed:\n").arg(program.exitCode()) + errors +
                        DisplayReport()));
    QVERIFY2(!kReport.match(errors).hasMatch(), qPrintable("a sanitizer report:\n" + errors));
    if (way == "outside") QCOMPARE(closedFromOutside, 1);
  }

 private:
  // A new X server and window manager, for one case that closes from outside.
  bool StartDisplay(QString& why) {
    work_ = std::make_unique<QTemporaryDir>();
    if (!work_->isValid()) return why = "no temporary directory: " + work_->errorString(), false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("WAYLAND_DISPLAY");
    env.insert("XDG_CONFIG_HOME", work_->path());  // openbox then reads the system's rc.xml

    server_ = std::make_unique<QProcess>();
    server_->setProcessEnvironment(env);
    server_->setStandardErrorFile(work_->filePath("xvfb.log"));
    // -displayfd 1: the server picks a free display and writes its number
    // out. -noreset: otherwise the server resets each time its last client
    // leaves (each xprop and xdotool below is one), and a window manager
    // that connects during a reset dies.
    server_->start("Xvfb",
                   {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    if (!server_->waitForStarted()) return why = "Xvfb does not start: " + server_->errorString(), false;
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < 20000) {
      server_->waitForReadyRead(100);
      number += server_->readAllStandardOutput();
      if (server_->state() == QProcess::NotRunning) return why = "Xvfb ended at its start", false;
    }
    if (!number.contains('\n')) return why = "Xvfb told no display number within 20 s", false;
    env.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
    displayEnv_ = env;

    // The first key sent through the XTEST extension switches the server's
    // keyboard to the XTEST device, and every client is told that the
    // keyboard map changed. Openbox then drops its key bindings and grabs
    // them again, and an Alt+F4 that comes meanwhile is lost. Make that
    // switch now, before openbox is there to be told.
    if (!RunTool("xdotool", {"key", "Shift_L"}, env))
      return why = "xdotool could not press a key on the new X server", false;

    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(env);
    windowManager_->setProcessChannelMode(QProcess::MergedChannels);
    windowManager_->setStandardOutputFile(work_->filePath("openbox.log"));
    // Openbox takes the screen early in its start-up and runs the --startup
    // command at its end. Events that come in between can wait unhandled
    // until a later one arrives: a window mapped then may never be taken in.
    // So the program starts only once that command has run.
    const QString started = work_->filePath("openbox-started");
    windowManager_->start("openbox", {"--startup", "touch '" + started + "'"});
    if (!windowManager_->waitForStarted()) return why = "openbox does not start", false;
    clock.start();
    while (clock.elapsed() < 40000) {
      if (windowManager_->state() == QProcess::NotRunning) return why = "openbox ended at its start", false;
      if (QFileInfo::exists(started)) {
        QString out;
        if (RunTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, env, &out) && out.contains("window id"))
          return true;
        return why = "openbox finished its start-up without taking the screen", false;
      }
      QTest::qWait(50);
    }
    return why = "openbox did not finish its start-up within 40 s", false;
  }

  // Keys go to the window that has the focus, and Alt+F4 closes the window
  // that openbox holds active. So before a key: openbox has taken the window
  // in (its state and frame set) and made it the active window, and the
  // server's input focus is in it.
  bool WaitForFocus(const QString& window, QString& why) {
    const quint64 id = window.toULongLong();
    RunTool("xdotool", {"windowactivate", window}, displayEnv_);
    QElapsedTimer clock;
    clock.start();
    QString state, active, focus;
    while (clock.elapsed() < 20000) {
      RunTool("xprop", {"-id", window, "WM_STATE", "_NET_FRAME_EXTENTS"}, displayEnv_, &state);
      RunTool("xprop", {"-root", "_NET_ACTIVE_WINDOW"}, displayEnv_, &active);
      RunTool("xdotool", {"getwindowfocus"}, displayEnv_, &focus);
      if (state.contains("window state: Normal") && state.contains("_NET_FRAME_EXTENTS(CARDINAL) =") &&
          WindowIdIn(active) == id && focus.trimmed().toULongLong() == id)
        return true;
      QTest::qWait(50);
    }
    why = QString("window %1 has not been taken in and focused within 20 s:\n%2%3focus in %4\n")
              .arg(window, state, active, focus.trimmed());
    return false;
  }

  // For a failure from outside: how the server and the window manager are
  // and what they printed.
  QString DisplayReport() const {
    if (!work_) return {};
    QString report;
    const auto describe = [&](const char* name, const std::unique_ptr<QProcess>& process, const char* log) {
      report += QString("\n%1: ").arg(name);
      if (!process) report += "not started";
      else if (process->state() != QProcess::NotRunning) report += "running";
      else report += QString("ended with status %1").arg(process->exitCode());
      QFile file(work_->filePath(log));
      if (file.open(QIODevice::ReadOnly) && file.size() > 0)
        report += "; it printed:\n" + QString::fromLocal8Bit(file.readAll().right(4000));
    };
    describe("Xvfb", server_, "xvfb.log");
    describe("openbox", windowManager_, "openbox.log");
    return report;
  }

  std::unique_ptr<QTemporaryDir> work_;
  std::unique_ptr<QProcess> server_;
  std::unique_ptr<QProcess> windowManager_;
  std::unique_ptr<QProcess> program_;
  QProcessEnvironment displayEnv_;
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
