// The floor of the start-up: the least a Qt program of the game's shape
// does, a main window with a bar of four menus over a 372 by 372 inner area
// and nothing else. It quits right after its first paint.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "Launch.h"

namespace {

class Board : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::black);
    if (painted_) return;
    painted_ = true;
    ReportFirstPaint();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  for (const char* title : {"&File", "&Colors", "&Settings", "&Help"}) window.menuBar()->addMenu(title);
  auto* board = new Board;
  board->setFixedSize(372, 372);
  window.setCentralWidget(board);
  window.show();
  return application.exec();
}
