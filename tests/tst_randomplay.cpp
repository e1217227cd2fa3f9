// Random play against the rules: many seeded games on the real game window,
// with presses anywhere (marked cells, other marbles, empty cells, beside the
// board, at odd and non-finite positions, other buttons and shift keys) and
// the menu commands mixed in. After every step the window's state is checked
// against a model of the rules written here from scratch: its own rounding of
// positions, flood fill, fall and pair scan. The new marbles are random, so
// the model reads them off the board and checks only where they may be.
//
// PLOMIX_RANDOM_PRESSES sets the number of presses (100000 by default);
// PLOMIX_RANDOM_SEED replays the one game of that seed that a failure names.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>

#include "GameFixture.h"

using namespace platform;

namespace {

constexpr int kPressesPerGame = 500;
constexpr long kDefaultPresses = 100000;
constexpr const char* kCaption = "P L O M I X - Score: ";

using Cells = std::array<std::array<bool, kCells>, kCells>;  // [column][row]

// An unset and an empty variable both give the fallback. Text that is no number aborts the
// program, so a mistyped seed or count cannot quietly run something else.
long EnvNumber(const char* name, long fallback) {
  const QByteArray value = qgetenv(name);
  if (value.isEmpty()) return fallback;
  bool ok = false;
  const long n = value.toLong(&ok);
  if (!ok) qFatal("%s is not a number: %s", name, value.constData());
  return n;
}

// --- The model's rules, each written without looking at the game's code. ---

// The nearest whole number, halves to the even one, held to -32768..32767.
int RoundedCoordinate(double v) {
  // NaN is the one value unequal to itself. It has to be caught before the cast below, which is
  // undefined for NaN; the two range tests do the same for infinities and huge values.
  if (v != v) return 0;
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  const double below = std::floor(v);
  long n = static_cast<long>(below);
  const double fraction = v - below;
  // 2.5 has floor 2, which is even, and stays 2; 3.5 has floor 3 and goes to 4. For -0.5 the floor
  // is -1 and the remainder -1, so the test must be for non-zero rather than for 1; the result is
  // 0.
  if (fraction > 0.5 || (fraction == 0.5 && n % 2 != 0)) ++n;
  return static_cast<int>(std::clamp(n, -32768L, 32767L));
}

int CellOf(float position) {
  const int pixel = RoundedCoordinate(position);
  // A position beside the board counts as the nearest edge cell, so any press lands on some cell;
  // NaN rounds to pixel 0 and so means cell 0.
  return std::clamp(pixel / kCellPixels, 0, int{kLastCell});  // '/' truncates toward zero
}

// The cells of c,r's colour reachable through left, right, up and down.
Cells Group(const Grid& board, int c, int r) {
  Cells seen{};
  const int colour = board[c][r];
  // Empty cells form no group. Without this exit the fill would join neighbouring empty cells as
  // if 0 were a colour.
  if (colour == 0) return seen;
  std::vector<std::pair<int, int>> stack{{c, r}};
  // Cells are flagged when pushed, not when popped, so none is put on the stack twice. A lone
  // marble yields a group of one, which callers rule out by asking for a count of two.
  seen[c][r] = true;
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      const int nx = x + s[0], ny = y + s[1];
      if (nx < 0 || ny < 0 || nx >= kCells || ny >= kCells) continue;
      if (seen[nx][ny] || board[nx][ny] != colour) continue;
      seen[nx][ny] = true;
      stack.push_back({nx, ny});
    }
  }
  return seen;
}

int Count(const Cells& cells) {
  int n = 0;
  for (const auto& column : cells) n += int(std::count(column.begin(), column.end(), true));
  return n;
}

// The size of every marble's group (0 for an empty cell), one fill per group.
std::array<std::array<int, kCells>, kCells> GroupSizes(const Grid& board) {
  std::array<std::array<int, kCells>, kCells> label{}, size{};
  // Label 0 means "no marble", and its size is fixed at 0 here, so real groups are numbered from 1
  // and the last loop needs no special case for empty cells.
  std::vector<int> sizes{0};
  std::vector<std::pair<int, int>> stack;
  for (int c = 0; c < kCells; ++c)
    for (int r = 0; r < kCells; ++r) {
      if (label[c][r] || board[c][r] == 0) continue;
      const int id = int(sizes.size());
      sizes.push_back(0);
      label[c][r] = id;
      stack.assign(1, {c, r});
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        ++sizes[id];
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
          const int nx = x + s[0], ny = y + s[1];
          if (nx < 0 || ny < 0 || nx >= kCells || ny >= kCells) continue;
          if (label[nx][ny] || board[nx][ny] != board[x][y]) continue;
          label[nx][ny] = id;
          stack.push_back({nx, ny});
        }
      }
    }
  for (int c = 0; c < kCells; ++c)
    for (int r = 0; r < kCells; ++r) size[c][r] = sizes[label[c][r]];
  return size;
}

// Looking right and down is enough: a touching pair is found from its left or its upper cell.
// Empty cells are skipped, since two of them side by side are no pair.
bool HasPair(const Grid& board) {
  for (int c = 0; c < kCells; ++c)
    for (int r = 0; r < kCells; ++r) {
      if (board[c][r] == 0) continue;
      if (c + 1 < kCells && board[c + 1][r] == board[c][r]) return true;
      if (r + 1 < kCells && board[c][r + 1] == board[c][r]) return true;
    }
  return false;
}

// The most empty cells below any one marble of its column: the passes a fall
// needs before the pass that finds nothing to move.
int LargestGap(const Grid& board) {
  int largest = 0;
  for (int c = 0; c < kCells; ++c) {
    int gaps = 0;
    for (int r = kLastCell; r >= 0; --r) {
      // Read from the bottom, a column of empty, marble, empty, marble counts one gap, records 1,
      // counts a second and records 2. Empty cells above the topmost marble never get recorded,
      // because no marble follows them.
      if (board[c][r] == 0) ++gaps;
      else largest = std::max(largest, gaps);
    }
  }
  return largest;
}

// Every column's marbles, in their order, at its bottom.
Grid Settled(const Grid& board) {
  Grid out{};
  for (int c = 0; c < kCells; ++c) {
    // The next free row, counted up from the bottom. Reading the marbles from the bottom too is
    // what keeps their order.
    int to = kLastCell;
    for (int r = kLastCell; r >= 0; --r)
      if (board[c][r] != 0) out[c][to--] = board[c][r];
  }
  return out;
}

// The height of a settled column; -1 when a marble hangs over an empty cell.
int Height(const Grid& board, int c) {
  // The scan stops at the lowest empty cell, or at -1 in a full column, which gives a height of
  // kCells. The second loop then demands that everything above that cell is empty too.
  int r = kLastCell;
  while (r >= 0 && board[c][r] != 0) --r;
  const int height = kLastCell - r;
  for (; r >= 0; --r)
    if (board[c][r] != 0) return -1;
  return height;
}

std::string Text(const Grid& board, const Grid& marked) {
  std::string s;
  for (int r = 0; r < kCells; ++r) {
    for (int c = 0; c < kCells; ++c) {
      const int v = board[c][r];
      // Unmarked marbles print as digits and marked ones as letters, so colour 3 is '3' or 'c'.
      s += v == 0 ? '.' : char((marked[c][r] ? 'a' - 1 : '0') + v);
      // Values above 5 are an error that Agrees reports, and this text is part of that report, so
      // they must still print as one visible character.
      if (v > 5) s.back() = '#';
    }
    s += '\n';
  }
  return s;
}

// The new marbles of a turn that has not ended the game: the two (if on) go
// to the tops of two columns that have room, or both onto the one column that
// has room; then the row (if on) adds one marble to every column, when row 0
// is empty. Returns what is wrong, or "", and sets the drawings of those falls.
std::string CheckNewMarbles(const Grid& before, const Grid& after, bool two, bool row,
                            int colours, int& drawings) {
  // The board before must already be settled, as the one from Settled is: a height of -1 would
  // spoil the sums below. Heights alone tell how many marbles each column gained.
  std::array<int, kCells> height{}, added{};
  int total = 0;
  for (int c = 0; c < kCells; ++c) {
    height[c] = Height(before, c);
    const int now = Height(after, c);
    if (now < 0) return "column " + std::to_string(c) + " is not settled";
    added[c] = now - height[c];
    if (added[c] < 0) return "column " + std::to_string(c) + " lost marbles";
    // The old marbles fill the lowest height[c] rows and must be unchanged; the loop after this
    // one checks the colours of the cells between the old height and the new.
    for (int r = kLastCell; r > kLastCell - height[c]; --r)
      if (after[c][r] != before[c][r])
        return "an old marble of column " + std::to_string(c) + " changed";
    for (int r = kLastCell - height[c]; r > kLastCell - now; --r)
      if (after[c][r] < 1 || after[c][r] > colours)
        return "a new marble of colour " + std::to_string(after[c][r]) + " with " +
               std::to_string(colours) + " colours";
    total += added[c];
  }

  const int ofTwo = two ? 2 : 0;
  int ofRow;
  // Whether the row fell is inferred from the total. With both options on, 2 new marbles mean no
  // row and 2 + kCells mean a row; any other total is an error.
  if (total == ofTwo) ofRow = 0;
  else if (row && total == ofTwo + kCells) ofRow = 1;
  else return std::to_string(total) + " new marbles";

  std::array<int, kCells> fromTwo{};
  int withRoom = 0;
  for (int c = 0; c < kCells; ++c) {
    // Taking away the row's one marble per column leaves each column's share of the two.
    fromTwo[c] = added[c] - ofRow;
    if (fromTwo[c] < 0) return "the row skipped column " + std::to_string(c);
    if (height[c] < kCells) ++withRoom;
  }
  int gapTwo = 0;
  for (int c = 0; c < kCells; ++c) {
    if (fromTwo[c] == 0) continue;
    // With two or more columns open, each may take at most one of the two; with a single one open,
    // it must take both.
    if (withRoom >= 2 && fromTwo[c] != 1)
      return "two of the two marbles in column " + std::to_string(c) + " although others had room";
    if (withRoom == 1 && fromTwo[c] != 2)
      return "the one column with room did not get both marbles";
    // The empty cells left under the new marbles while they are still at the top. With 12 rows, a
    // height of 9 and one new marble, that is 12 - 9 - 1 = 2 passes of falling.
    gapTwo = std::max(gapTwo, kCells - height[c] - fromTwo[c]);
  }

  bool topRowEmpty = true;
  int gapRow = 0;
  for (int c = 0; c < kCells; ++c) {
    // The row comes after the two have landed, so its condition and its fall are worked out from
    // the heights including them. One of the two may fill a column and so block the row.
    const int h = height[c] + fromTwo[c];
    if (h == kCells) topRowEmpty = false;
    gapRow = std::max(gapRow, kLastCell - h);
  }
  if (row && topRowEmpty != (ofRow == 1))
    return topRowEmpty ? "the row was not added to an empty top row"
                       : "the row was added although the top row was not empty";
  // Each option that is on costs one drawing, plus one per pass of its fall. If the two fall
  // through 3 empty cells and the row is blocked, that makes (1 + 3) + 1 = 5.
  drawings = (two ? 1 + gapTwo : 0) + (row ? 1 + (ofRow ? gapRow : 0) : 0);
  return "";
}

// --- The player. ---

struct Tally {
  // Totals over all games of a run. A left press on an unmarked cell counts under marks even when
  // it marks nothing, and afterGameOver is a part of ignored.
  long presses = 0, ignored = 0, marks = 0, removals = 0, gameOvers = 0, afterGameOver = 0;
  long twoInOneColumn = 0, rows = 0, newGames = 0, colourChanges = 0, toggles = 0;
};

// Drives the window and keeps a model of what it should show. Each step notes the drawing and
// message counts, acts on the game, brings the model up to date and ends in Agrees. The references
// are to counters that the test's hooks advance during the calls, so they must outlive the player.
class Player {
 public:
  Player(Game& game, const std::size_t& drawings,
         const std::vector<std::pair<std::string, Integer>>& messages, Tally& tally)
      : game_(game), drawings_(drawings), messages_(messages), tally_(tally) {}

  // One seeded game: the menus in a state of the seed's choosing, a new
  // board, then the presses. Returns what went wrong, or "".
  std::string Play(std::uint64_t seed, int presses) {
    // Two generators start from the seed: this one feeds the game, rng_ the player's choices.
    // Seeding both anew makes a game repeatable without the games before it.
    App::Current().SetRandomSource(std::make_unique<SeededSource>(seed));
    rng_.seed(static_cast<std::mt19937::result_type>(seed));
    seed_ = seed;
    press_ = 0;
    SyncFromGame();
    std::string failure = SetColours(Integer(rng_() % 4));
    // The option should be off in one game of four, and is toggled only if it is not yet as
    // wanted. If it is on and the draw is 0, true != false toggles it. The draw is made in either
    // case, so later choices do not depend on how the previous game ended.
    if (failure.empty() && (rng_() % 4 == 0) != !two_) failure = ToggleTwo();
    if (failure.empty() && (rng_() % 4 == 0) != !row_) failure = ToggleRow();
    // This comes after the menu choices, because the new board must be made with the chosen number
    // of colours.
    if (failure.empty()) failure = NewGame();
    while (failure.empty() && press_ < presses) failure = Step();
    return failure;
  }

 private:
  struct Model {
    Grid board{}, marked{};
    Long score = 0;
    bool playing = false;
    std::string caption;
  };

  // Takes the window's present state as correct, since an earlier game may have left any board and
  // options behind. Checking begins with the first command after this.
  void SyncFromGame() {
    m_.board = game_.Board;
    m_.marked = game_.Marked;
    m_.score = game_.Score;
    m_.playing = game_.Playing != False;
    m_.caption = game_.Caption();
    colours_ = game_.Colors;
    two_ = game_.itmApplyTwo.Checked() != False;
    row_ = game_.itmApplyRow.Checked() != False;
  }

  std::string Where(const std::string& what, const Grid& board, const Grid& marked) const {
    std::ostringstream s;
    s << "seed " << seed_ << ", press " << press_ << " (PLOMIX_RANDOM_SEED=" << seed_
      << " replays this game): " << what << "\nboard before:\n"
      << Text(board, marked) << "board now:\n"
      << Text(game_.Board, game_.Marked) << "score " << game_.Score << ", expected " << m_.score;
    return s.str();
  }

  // The window against the model, and what must hold whatever happened.
  std::string Agrees(const std::string& step, const Grid& board, const Grid& marked) {
    // The board and marks passed in are those from before the step; they serve the report alone
    // and are not compared.
    const auto fail = [&](const std::string& what) { return Where(step + ": " + what, board, marked); };
    for (int c = 0; c < kCells; ++c)
      for (int r = 0; r < kCells; ++r) {
        // The limit is 5 rather than colours_, because lowering the number of colours leaves the
        // marbles already on the board as they are.
        if (game_.Board[c][r] > 5) return fail("a cell holds " + std::to_string(game_.Board[c][r]));
        if (game_.Marked[c][r] != kUnmarked && game_.Marked[c][r] != kMarked)
          return fail("a mark of " + std::to_string(game_.Marked[c][r]));
      }
    if (game_.Board != m_.board) return fail("the board differs from the model");
    if (game_.Marked != m_.marked) return fail("the marks differ from the model");
    if (game_.Score != m_.score) return fail("the score differs");
    if (game_.Playing != (m_.playing ? True : False))
      return fail("Playing is " + std::to_string(game_.Playing));
    if (game_.Caption() != m_.caption)
      return fail("caption \"" + game_.Caption() + "\", expected \"" + m_.caption + "\"");
    if (game_.Colors != colours_) return fail("Colors is " + std::to_string(game_.Colors));
    for (Integer k = 0; k < 4; ++k)
      if (game_.itmCols(k).Checked() != (k + 2 == colours_ ? True : False))
        return fail("check mark of colour item " + std::to_string(k));
    if (game_.itmApplyTwo.Checked() != (two_ ? True : False)) return fail("check mark of the two");
    if (game_.itmApplyRow.Checked() != (row_ ? True : False)) return fail("check mark of the row");

    // The marks are nothing or one whole group of two or more.
    int marks = 0, mc = 0, mr = 0;
    for (int c = 0; c < kCells; ++c)
      for (int r = 0; r < kCells; ++r)
        if (game_.Marked[c][r]) ++marks, mc = c, mr = r;
    // This checks the marks against the game's own board, apart from the model: the group is
    // filled again from one marked cell and must match in size and then cell by cell.
    if (marks > 0) {
      const Cells group = Group(game_.Board, mc, mr);
      if (Count(group) != marks || Count(group) < 2) return fail("the marks are not one group");
      for (int c = 0; c < kCells; ++c)
        for (int r = 0; r < kCells; ++r)
          if (group[c][r] != (game_.Marked[c][r] != 0)) return fail("the marks are not one group");
    }
    return "";
  }

  std::string Step() {
    // Out of 1000 rolls while playing, 4 start a new game, 26 set colours, 15 switch each option,
    // 3 open the about box and 937 press. After a game over, 100 start a new game and the rest
    // press, so about nine presses on average test that a finished game ignores them.
    const unsigned roll = rng_() % 1000;
    if (!m_.playing && roll < 100) return NewGame();
    if (roll < 4) return NewGame();
    if (roll < 30) return SetColours(Integer(rng_() % 4));
    if (roll < 45) return ToggleTwo();
    if (roll < 60) return ToggleRow();
    if (roll < 63) return About();
    return Press();
  }

  std::string NewGame() {
    ++tally_.newGames;
    const Grid board = m_.board, marked = m_.marked;
    const std::size_t drawn = drawings_;
    game_.itmNewGame_Click();
    for (int c = 0; c < kCells; ++c)
      for (int r = 0; r < kCells; ++r)
        if (game_.Board[c][r] < 1 || game_.Board[c][r] > colours_)
          return Where("new game: a marble of colour " + std::to_string(game_.Board[c][r]), board, marked);
    // The marbles are random, so the model adopts them once their colours are found to lie in 1 to
    // colours_, which also proves that no cell is empty.
    m_.board = game_.Board;
    m_.marked = Grid{};
    m_.score = 0;
    m_.playing = true;
    m_.caption = std::string(kCaption) + "0";
    if (drawings_ - drawn != 1)
      return Where("new game drew " + std::to_string(drawings_ - drawn) + " times", board, marked);
    return Agrees("new game", board, marked);
  }

  std::string SetColours(Integer index) {
    ++tally_.colourChanges;
    return Quietly("colours " + std::to_string(index + 2), [&] {
      game_.itmCols_Click(index);
      // The model's value changes inside the command, because Quietly compares the check marks
      // right after it. Index 0 stands for two colours and index 3 for five.
      colours_ = Integer(index + 2);
    });
  }
  std::string ToggleTwo() {
    ++tally_.toggles;
    return Quietly("the two switched", [&] { game_.itmApplyTwo_Click(); two_ = !two_; });
  }
  std::string ToggleRow() {
    ++tally_.toggles;
    return Quietly("the row switched", [&] { game_.itmApplyRow_Click(); row_ = !row_; });
  }
  std::string About() {
    std::string failure = Quietly("about", [&] { game_.itmAbout_Click(); }, 1);
    // Reading the last message is valid only because Quietly has already confirmed that exactly
    // one was added.
    if (failure.empty() && (messages_.back().first != kAbout || messages_.back().second != 64))
      failure = Where("about: the wrong box", m_.board, m_.marked);
    return failure;
  }

  // A command that draws nothing and leaves the board alone.
  template <class Command>
  std::string Quietly(const std::string& name, Command command, std::size_t boxes = 0) {
    const Grid board = m_.board, marked = m_.marked;
    const std::size_t drawn = drawings_, shown = messages_.size();
    command();
    if (drawings_ != drawn) return Where(name + " drew", board, marked);
    if (messages_.size() - shown != boxes) return Where(name + ": message boxes", board, marked);
    return Agrees(name, board, marked);
  }

  // A position that lands in the given cell, or beside it at a half.
  float InCell(int cell) {
    const int pixel = cell * kCellPixels + int(rng_() % kCellPixels);
    // The default offsets round back to the chosen pixel. The halves may not: 5 - 0.5 rounds to 4,
    // so at a cell's border the press can land next door. Press therefore works out the cell from
    // the final position.
    switch (rng_() % 8) {
      case 0: return float(pixel) + 0.5f;
      case 1: return float(pixel) - 0.5f;
      case 2: return float(pixel);
      default: return float(pixel) + std::uniform_real_distribution<float>(-0.49f, 0.49f)(rng_);
    }
  }

  float Odd() {
    // Among these are halves on both sides of a cell border, both ends of the rounding range, and
    // values that have no integer at all. For instance 30.5 rounds to 30 but 31.5 to 32.
    static const float kOdd[] = {
        1e9f, -1e9f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(), 32768.5f, -32768.5f, -0.5f, 0.5f, -0.0f,
        30.5f, 31.5f, 371.5f, 372.5f, 371.0f, 372.0f, -31.0f, -30.5f, 32767.5f, -32767.5f,
        32766.5f, 65535.5f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
        std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min()};
    return kOdd[rng_() % std::size(kOdd)];
  }

  float Outside() {
    // -0.51 already rounds to pixel -1 and 371.5 to pixel 372, so the ranges begin right where the
    // rounded pixel changes.
    return rng_() % 2 ? std::uniform_real_distribution<float>(-5000.0f, -0.51f)(rng_)
                      : std::uniform_real_distribution<float>(371.5f, 5000.0f)(rng_);
  }

  // A random cell among those that pass the test, if any.
  template <class Test>
  bool Pick(Test test, int& column, int& row) {
    std::vector<std::pair<int, int>> cells;
    for (int c = 0; c < kCells; ++c)
      for (int r = 0; r < kCells; ++r)
        if (test(c, r)) cells.push_back({c, r});
    // Returns before drawing a number and leaves column and row alone, so the caller can try its
    // next choice.
    if (cells.empty()) return false;
    std::tie(column, row) = cells[rng_() % cells.size()];
    return true;
  }

  std::pair<float, float> Position() {
    const auto marked = [&](int c, int r) { return m_.marked[c][r] != 0; };
    const auto size = GroupSizes(m_.board);
    const auto inGroup = [&](int c, int r) { return size[c][r] >= 2 && !m_.marked[c][r]; };
    const auto lone = [&](int c, int r) { return size[c][r] == 1; };
    const auto empty = [&](int c, int r) { return m_.board[c][r] == 0; };
    int c = 0, r = 0;
    const unsigned kind = rng_() % 100;
    // A kind that finds no cell falls through to the next: below 40 with nothing marked, it tries
    // a group, then a lone marble, then an empty cell. Marked cells come first because only
    // pressing them removes marbles.
    if ((kind < 40 && Pick(marked, c, r)) || (kind < 70 && Pick(inGroup, c, r)) ||
        (kind < 78 && Pick(lone, c, r)) || (kind < 84 && Pick(empty, c, r)))
      return {InCell(c), InCell(r)};
    if (kind < 90) {
      const float x = Outside(), y = std::uniform_real_distribution<float>(-100.0f, 472.0f)(rng_);
      return rng_() % 2 ? std::pair{x, y} : std::pair{y, x};
    }
    if (kind < 96) {
      // 0 makes x odd, 1 makes y odd and 2 both, so each coordinate is also tried with the other
      // one ordinary.
      const unsigned which = rng_() % 3;
      return {which == 1 ? InCell(int(rng_() % kCells)) : Odd(),
              which == 0 ? InCell(int(rng_() % kCells)) : Odd()};
    }
    return {std::uniform_real_distribution<float>(-40.0f, 412.0f)(rng_),
            std::uniform_real_distribution<float>(-40.0f, 412.0f)(rng_)};
  }

  std::string Press() {
    ++press_;
    ++tally_.presses;
    static const Integer kOtherButtons[] = {vbRightButton, vbMiddleButton, 3, 5, 6, 7};
    const Integer button = rng_() % 5 ? vbLeftButton : kOtherButtons[rng_() % 6];
    const Integer shift = Integer(rng_() % 8);
    const auto [x, y] = Position();
    const int column = CellOf(x), row = CellOf(y);

    // Copies from before the press. The model is changed below, while the rules and the failure
    // report need the old state.
    const Grid board = m_.board, marked = m_.marked;
    const std::size_t drawn = drawings_, shown = messages_.size();
    game_.Press(button, x, y, shift);
    const std::size_t drawings = drawings_ - drawn, boxes = messages_.size() - shown;
    std::ostringstream step;
    step << "button " << button << " shift " << shift << " at (" << x << ", " << y << ") = cell "
         << column << "," << row;
    const auto fail = [&](const std::string& what) { return Where(step.str() + ": " + what, board, marked); };
    const auto expectDrawings = [&](std::size_t n) {
      return drawings == n ? std::string()
                           : fail(std::to_string(drawings) + " drawings, expected " + std::to_string(n));
    };

    // The other buttons listed above are all at or above vbRightButton. The shift state is not
    // looked at, so the model expects it to make no difference.
    if (!m_.playing || button >= vbRightButton) {
      ++tally_.ignored;
      if (!m_.playing) ++tally_.afterGameOver;
      if (boxes) return fail("a message box");
      if (auto f = expectDrawings(0); !f.empty()) return f;
      return Agrees(step.str(), board, marked);
    }

    if (!marked[column][row]) {
      ++tally_.marks;
      // Old marks go in any case; pressing a lone marble or an empty cell therefore just clears
      // them. One drawing is expected even then.
      m_.marked = Grid{};
      const Cells group = Group(board, column, row);
      if (Count(group) >= 2)
        for (int c = 0; c < kCells; ++c)
          for (int r = 0; r < kCells; ++r)
            if (group[c][r]) m_.marked[c][r] = kMarked;
      m_.caption = kCaption + std::to_string(m_.score);
      if (boxes) return fail("a message box");
      if (auto f = expectDrawings(1); !f.empty()) return f;
      return Agrees(step.str(), board, marked);
    }

    // A removal.
    ++tally_.removals;
    Grid removed = board;
    long n = 0;
    for (int c = 0; c < kCells; ++c)
      for (int r = 0; r < kCells; ++r)
        if (marked[c][r]) removed[c][r] = 0, ++n;
    // Removing n marbles scores n squared, so 7 add 49. The sum is formed in a wider type and held
    // at the largest Long instead of overflowing.
    const long long score = std::min<long long>(m_.score + n * n, std::numeric_limits<Long>::max());
    m_.score = Long(score);
    m_.marked = Grid{};
    m_.caption = kCaption + std::to_string(m_.score);
    const Grid settled = Settled(removed);
    // One drawing for each pass that moves marbles and one for the pass that finds none: a largest
    // gap of 3 gives 4.
    const std::size_t fall = 1 + LargestGap(removed);

    // The end is judged on the settled board before any new marbles, so a finished game must get
    // none and its board is fully predicted.
    if (!HasPair(settled)) {
      ++tally_.gameOvers;
      m_.board = settled;
      m_.playing = false;
      if (boxes != 1 || messages_.back().first != "Game Over" || messages_.back().second != 64)
        return fail("no single \"Game Over\" box with flags 64");
      if (auto f = expectDrawings(fall + 1); !f.empty()) return f;
      return Agrees(step.str() + ", game over", board, marked);
    }
    if (boxes) return fail("a message box with pairs left");
    int refills = 0;
    const std::string shape = CheckNewMarbles(settled, game_.Board, two_, row_, colours_, refills);
    if (!shape.empty()) return fail(shape + "\nafter the fall the board should be:\n" + Text(settled, Grid{}));
    int added = 0;
    for (int c = 0; c < kCells; ++c) added += Height(game_.Board, c) - Height(settled, c);
    // With a row as well, the total would be 2 + kCells, so this counts only turns where the two
    // came alone.
    if (added == 2 && two_) {
      for (int c = 0; c < kCells; ++c)
        if (Height(game_.Board, c) - Height(settled, c) == 2) ++tally_.twoInOneColumn;
    }
    if (added >= kCells) ++tally_.rows;
    // Adopted only after CheckNewMarbles has accepted it. From here Agrees adds nothing about the
    // board itself, but still checks marks, score, caption and menus.
    m_.board = game_.Board;
    if (auto f = expectDrawings(fall + refills + 1); !f.empty()) return f;
    return Agrees(step.str(), board, marked);
  }

  Game& game_;
  const std::size_t& drawings_;
  const std::vector<std::pair<std::string, Integer>>& messages_;
  Tally& tally_;
  Model m_;
  // These starting values do not matter: Play reads the real ones from the window first.
  Integer colours_ = 5;
  bool two_ = true, row_ = true;
  std::mt19937 rng_;
  std::uint64_t seed_ = 0;
  int press_ = 0;
};

}  // namespace

class TestRandomPlay : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test stops a test function that runs longer than QTEST_FUNCTION_TIMEOUT
  // milliseconds (300 s when unset), a value it reads as each function
  // starts. The play gets 2 ms a press on top: the sanitizer build needs
  // about 0.45 ms, and twice that on a machine busy with other work. A value
  // set from outside stands.
  void initTestCase() {
    if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) return;
    const long long presses = std::max(0L, EnvNumber("PLOMIX_RANDOM_PRESSES", kDefaultPresses));
    const long long limit = std::min<long long>(300000 + 2 * presses, std::numeric_limits<int>::max());
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(limit));
  }

  void rulesHoldUnderRandomPlay() {
    const long presses = EnvNumber("PLOMIX_RANDOM_PRESSES", kDefaultPresses);
    const long onlySeed = EnvNumber("PLOMIX_RANDOM_SEED", -1);

    // Only counted: a copy of every drawing would cost more than the play.
    std::size_t drawings = 0;
    std::vector<std::pair<std::string, Integer>> messages;
    App& app = App::Current();
    app.Reset();
    app.Seams().timerInterval = 0;
    app.Seams().onRefresh = [&drawings](const QImage&) { ++drawings; };
    app.Seams().answerMessageBox = [&messages](const String& text, Integer flags) {
      messages.emplace_back(text, flags);
      return vbOK;
    };
    auto game = LoadedGame();
    QVERIFY(game->isVisible());

    Tally tally;
    Player player(*game, drawings, messages, tally);
    if (onlySeed >= 0) {
      const std::string failure = player.Play(std::uint64_t(onlySeed), kPressesPerGame);
      if (!failure.empty()) QFAIL(failure.c_str());
      return;
    }
    for (std::uint64_t seed = 1; tally.presses < presses; ++seed) {
      const int inGame = int(std::min<long>(kPressesPerGame, presses - tally.presses));
      const std::string failure = player.Play(seed, inGame);
      if (!failure.empty()) QFAIL(failure.c_str());
    }
    qInfo("%ld presses: %ld marked, %ld removals, %ld ignored (%ld after game over), %ld game "
          "overs, %ld top rows, %ld twice into one column; %ld new games, %ld colour changes, "
          "%ld switches",
          tally.presses, tally.marks, tally.removals, tally.ignored, tally.afterGameOver,
          tally.gameOvers, tally.rows, tally.twoInOneColumn, tally.newGames, tally.colourChanges,
          tally.toggles);
    // A run too short to reach these would prove less than it seems to.
    QVERIFY2(tally.gameOvers > 0 && tally.afterGameOver > 0, "no game ended");
    QVERIFY2(tally.rows > 0, "no top row was added");
    QVERIFY2(tally.removals > tally.presses / 10, "few removals");
  }
};

// The test shows a real window, so it needs the GUI application object that the guiless main does
// not create.
QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
