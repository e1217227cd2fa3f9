// Benchmarks of the game window, side by side in one run: a drawing of the
// board against the cheapest way Qt could show a ready board through the
// same Refresh, the longest turn there is, and the marking of a group with
// the game-over test. The ratios come last.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include "game/frmPlomix.h"
#include "platform/App.h"
#include "platform/Random.h"

using namespace platform;

namespace {

// frmPlomix with the procedures and fields the benchmarks drive.
class BenchGame : public frmPlomix {
 public:
  using frmPlomix::Board;
  using frmPlomix::CountMarked;
  using frmPlomix::DrawBoard;
  using frmPlomix::IsGameOver;
  using frmPlomix::MarkGroup;
  using frmPlomix::Marked;
  using frmPlomix::Playing;
  using frmPlomix::Score;
  using frmPlomix::itmApplyRow;
  using frmPlomix::itmApplyTwo;

  // A left press in the middle of a cell.
  void PressCell(int column, int row) {
    Integer button = vbLeftButton;
    Integer shift = 0;
    Single x = column * kCellPixels + 15.0f;
    Single y = row * kCellPixels + 15.0f;
    Form_MouseDown(button, shift, x, y);
  }

  // rows[r][c]: '.' empty, '1'..'5' a marble; no marks.
  void SetBoard(const std::array<const char*, kCells>& rows) {
    for (int r = 0; r < kCells; ++r)
      for (int c = 0; c < kCells; ++c) {
        const char ch = rows[r][c];
        Board[c][r] = ch == '.' ? kEmpty : Byte(ch - '0');
        Marked[c][r] = kUnmarked;
      }
  }

  Integer Count() {
    Integer n;
    CountMarked(n);
    return n;
  }
};

// Counts the paints of the game's inner area: every Refresh must paint once,
// or the drawings measured would not reach the screen.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

constexpr std::uint64_t kSeed = 1999;

BenchGame* game = nullptr;
PaintCounter* paintCounter = nullptr;
Grid randomBoard{};  // the board the seeded start-up dealt
int largestColumn = 0, largestRow = 0, largestSize = 0;

void UseRandomBoardWithLargestGroup() {
  game->Board = randomBoard;
  game->MarkGroup(Integer(largestColumn), Integer(largestRow));
}

// Paints per call of f, counted outside any timing.
template <class F>
double PaintsPerCall(F f) {
  const int before = paintCounter->paints;
  f();
  return paintCounter->paints - before;
}

// The full board with the largest group of the dealt board marked.
void BM_DrawBoard(benchmark::State& state) {
  UseRandomBoardWithLargestGroup();
  state.counters["paints"] = PaintsPerCall([] { game->DrawBoard(); });
  for (auto _ : state) game->DrawBoard();
}

// The floor: the same board, ready as one picture, put into the persistent
// image with one drawImage (RGB32 onto RGB32, Qt's plain row-copy path) and
// shown by the same Refresh. The persistent image is the one the form's
// device context (hDC) draws into, so both benchmarks write the same memory
// and the Refresh shows exactly what DrawBoard would have drawn.
void BM_BoardImageFloor(benchmark::State& state) {
  UseRandomBoardWithLargestGroup();
  game->DrawBoard();
  const QImage ready = game->PersistentImage().copy();
  QImage& persistent = *game->hDC()->image;
  state.counters["paints"] = PaintsPerCall([&] { game->Refresh(); });
  for (auto _ : state) {
    QPainter painter(&persistent);
    painter.drawImage(0, 0, ready);
    painter.end();
    game->Refresh();
  }
  if (persistent != ready) state.SkipWithError("the floor changed the board's picture");
}

// For the discussion only: the floor painting into an image of its own of the
// same size (one more 540 KB buffer in the cache), and the Refresh alone.
void BM_BoardImageFloorOwnImage(benchmark::State& state) {
  UseRandomBoardWithLargestGroup();
  game->DrawBoard();
  const QImage ready = game->PersistentImage().copy();
  QImage own(game->PersistentImage().size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&own);
    painter.drawImage(0, 0, ready);
    painter.end();
    game->Refresh();
  }
}

void BM_RefreshOnly(benchmark::State& state) {
  UseRandomBoardWithLargestGroup();
  game->DrawBoard();
  for (auto _ : state) game->Refresh();
}

// The longest turn: the marked group (colour 2) is column 0 below its top
// marble, all of columns 1 and 2, and the rest of row 0. The top marble of
// column 0 falls eleven rows (12 drawings); the two new marbles go to the
// tops of columns 1 and 0, and the first falls eleven rows (12); the new row
// 0 puts a marble over the still empty column 2, which falls eleven rows
// (12); then the turn's last drawing: 37. The rest of the board has pairs,
// so the game goes on, and no colour 2 touches the group.
const std::array<const char*, kCells> kWorstCaseBoard = {
    "122222222222",  //
    "222113344551",  //
    "222133445513",  //
    "222334455113",  //
    "222344551134",  //
    "222445511334",  //
    "222455113345",  //
    "222551133445",  //
    "222511334455",  //
    "222113344551",  //
    "222133445513",  //
    "222334455113",  //
};
constexpr int kWorstCaseGroup = 11 + 12 + 12 + 9;
constexpr int kWorstCaseDrawings = 37;

// The draws of the refills: column 1 (1.5/12) and a colour, column 0 and a
// colour, then the twelve colours of the new row.
std::vector<Single> WorstCaseRefills() {
  std::vector<Single> draws = {1.5f / 12, 0.5f, 0.0f, 0.3f};
  for (int c = 0; c < kCells; ++c) draws.push_back(Single(c % 5) / 5 + 0.01f);
  return draws;
}

ScriptedSource& PrepareWorstCase() {
  game->SetBoard(kWorstCaseBoard);
  game->MarkGroup(1, 5);
  game->Score = 0;
  game->Playing = True;
  auto source = std::make_unique<ScriptedSource>(WorstCaseRefills());
  ScriptedSource& script = *source;
  App::Current().SetRandomSource(std::move(source));
  return script;
}

void BM_WorstCaseTurn(benchmark::State& state) {
  // One turn outside the timing, to check that it is the turn described.
  if (game->itmApplyTwo.Checked() == False || game->itmApplyRow.Checked() == False)
    return state.SkipWithError("both refill options must be on");
  ScriptedSource& script = PrepareWorstCase();
  if (game->Count() != kWorstCaseGroup) return state.SkipWithError("the group is not the one described");
  int drawings = 0;
  App::Current().Seams().onRefresh = [&drawings](const QImage&) { ++drawings; };
  const double paints = PaintsPerCall([] { game->PressCell(1, 5); });
  App::Current().Seams().onRefresh = nullptr;
  if (drawings != kWorstCaseDrawings || paints != kWorstCaseDrawings || script.Left() != 0 ||
      game->Playing == False)
    return state.SkipWithError(("the turn made " + std::to_string(drawings) + " drawings, " +
                                std::to_string(int(paints)) + " paints")
                                   .c_str());
  state.counters["drawings"] = drawings;

  for (auto _ : state) {
    state.PauseTiming();
    PrepareWorstCase();
    state.ResumeTiming();
    game->PressCell(1, 5);
  }
}

// The largest group of the dealt board, then the game-over test.
void BM_MarkAndTest(benchmark::State& state) {
  game->Board = randomBoard;
  state.counters["group"] = largestSize;
  for (auto _ : state) {
    game->MarkGroup(Integer(largestColumn), Integer(largestRow));
    Integer over;
    game->IsGameOver(over);
    benchmark::DoNotOptimize(over);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_DrawBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardImageFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardImageFloorOwnImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstCaseTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkAndTest)->Unit(benchmark::kMicrosecond);

// The report the flags ask for (--benchmark_format and the others), passed
// through unchanged, and each benchmark's time kept for the ratios: the
// median when repetitions are asked for, else the one run.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, double> seconds;

  explicit RatioReporter(benchmark::BenchmarkReporter& shown) : shown_(shown) {}

  bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }
  void Finalize() override { shown_.Finalize(); }
  void ReportRuns(const std::vector<Run>& runs) override {
    shown_.ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate && run.aggregate_name != "median") continue;
      const std::string name = run.run_name.function_name;
      if (aggregate || !medians_.count(name))
        seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (aggregate) medians_[name] = true;
    }
  }

 private:
  benchmark::BenchmarkReporter& shown_;
  std::map<std::string, bool> medians_;
};

void PrintRatio(std::FILE* out, const RatioReporter& r, const char* name, const char* against,
                double target) {
  const auto a = r.seconds.find(name);
  const auto b = r.seconds.find(against);
  if (a == r.seconds.end() || b == r.seconds.end()) {
    std::fprintf(out, "%-18s / %-18s   missing\n", name, against);
    return;
  }
  const double ratio = a->second / b->second;
  std::fprintf(out, "%-18s / %-18s %10.1f us / %10.1f us = %7.3f   target <= %5.2f   %s\n",
               name, against, a->second * 1e6, b->second * 1e6, ratio, target,
               ratio <= target ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  KeepDevicePixels();
  QApplication application(argc, argv);
  ConfigureApplication(application);
  benchmark::Initialize(&argc, argv);

  // The real start-up with a dealt board that is the same in every run; only
  // the title window's three seconds are cut short.
  App& app = App::Current();
  app.Reset();
  app.SetRandomSource(std::make_unique<SeededSource>(kSeed));
  app.Seams().timerInterval = 0;
  BenchGame window;
  window.Load();
  QCoreApplication::processEvents();  // the window's first show settles
  game = &window;
  PaintCounter counter;
  paintCounter = &counter;
  window.centralWidget()->installEventFilter(&counter);

  randomBoard = window.Board;
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) {
      window.MarkGroup(Integer(c), Integer(r));
      if (window.Count() > largestSize) largestSize = window.Count(), largestColumn = c, largestRow = r;
    }

  // The library keeps the reporter it makes; --benchmark_out writes its own
  // file beside it. The ratios follow a console report and go to stderr
  // after any other, so that stdout holds only the JSON or CSV.
  benchmark::BenchmarkReporter& shown = *benchmark::CreateDefaultDisplayReporter();
  RatioReporter reporter(shown);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::cout.flush();
  std::FILE* out = dynamic_cast<benchmark::ConsoleReporter*>(&shown) ? stdout : stderr;
  std::fprintf(out, "\nRatios (real time; medians when repeated):\n");
  PrintRatio(out, reporter, "BM_DrawBoard", "BM_BoardImageFloor", 1.5);
  PrintRatio(out, reporter, "BM_WorstCaseTurn", "BM_DrawBoard", 40);
  PrintRatio(out, reporter, "BM_MarkAndTest", "BM_DrawBoard", 0.05);
  std::fflush(out);
  app.Reset();
  return 0;
}
