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
#include "splash/frmSplash.h"

using namespace platform;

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

  void cleanup() { App::Current().Reset(); }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
