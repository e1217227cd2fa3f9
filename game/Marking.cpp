// Marking the group of a cell: the marbles of its colour connected to it
// through left, right, upper and lower neighbours.
#include <memory>

#include "game/Point.h"
#include "game/frmPlomix.h"
#include "platform/Collection.h"

using namespace platform;

namespace {
constexpr Integer kSmallestGroup = 2;

std::shared_ptr<Point> MakePoint(Integer X, Integer Y) {
  auto point = std::make_shared<Point>();
  point->X = X;
  point->Y = Y;
  return point;
}
}  // namespace

void frmPlomix::MarkGroup(Integer Column, Integer Row) {
  ClearMarks();
  const Integer t = Board[Column][Row];
  if (t == kEmpty) return;

  // Breadth-first fill. A cell is marked when it joins the queue, so no cell
  // joins twice and the fill ends after at most 144 passes.
  Collection<Point> queue;
  queue.Add(MakePoint(Column, Row));
  Marked[Column][Row] = kMarked;
  const auto reach = [&](Integer x, Integer y) {
    if (Board[x][y] != t) return;
    if (Marked[x][y] != kMarked) queue.Add(MakePoint(x, y));
    Marked[x][y] = kMarked;
  };
  while (queue.Count() > 0) {
    const Integer x = queue.Item(1)->X;
    const Integer y = queue.Item(1)->Y;
    queue.Remove(1);
    if (x > 0) reach(x - 1, y);
    if (x < kLastCell) reach(x + 1, y);
    if (y > 0) reach(x, y - 1);
    if (y < kLastCell) reach(x, y + 1);
  }

  Integer n;
  CountMarked(n);
  if (n < kSmallestGroup) ClearMarks();  // a lone marble is no group
}

void frmPlomix::CountMarked(Integer& Count) {
  Integer counter = 0;
  for (Integer Row = 0; Row <= kLastCell; ++Row)
    for (Integer Column = 0; Column <= kLastCell; ++Column)
      if (Marked[Column][Row] != kUnmarked) ++counter;
  Count = counter;
}

void frmPlomix::ClearMarks() {
  for (Integer Row = 0; Row <= kLastCell; ++Row)
    for (Integer Column = 0; Column <= kLastCell; ++Column) Marked[Column][Row] = kUnmarked;
}
