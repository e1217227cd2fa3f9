// The game window: the board and its rules, the drawing, the mouse and the
// menus. It is also the start-up window, whose Load runs the whole start-up.
#pragma once

#include <array>

#include <QMenu>

#include "platform/App.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/PictureBox.h"
#include "platform/Types.h"

// Board geometry: 12 by 12 cells of 31 by 31 pixels.
inline constexpr platform::Integer kCells = 12;
inline constexpr platform::Integer kLastCell = kCells - 1;
inline constexpr platform::Integer kCellPixels = 31;
inline constexpr platform::Single kBoardPixels = kCells * kCellPixels;  // 372

inline constexpr platform::Byte kEmpty = 0;
inline constexpr platform::Byte kUnmarked = 0;
inline constexpr platform::Byte kMarked = 255;

// A 12 by 12 grid of bytes, indexed [column][row]; (0, 0) is the top-left cell.
using Grid = std::array<std::array<platform::Byte, kCells>, kCells>;

class frmPlomix : public platform::Form {
 public:
  frmPlomix();

 protected:
  using Boolean = platform::Boolean;
  using Integer = platform::Integer;
  using Single = platform::Single;

  // Window and start-up (Window.cpp).
  void Form_Load() override;
  void Form_Unload(Integer& Cancel) override;
  void NewBoard();
  platform::Byte RandomColor();

  // Drawing (Drawing.cpp).
  void DrawBoard();

  // Group marking (Marking.cpp).
  void MarkGroup(Integer Column, Integer Row);
  void CountMarked(Integer& Count);
  void ClearMarks();

  // Removal, the fall and the game-over test (Falling.cpp).
  void RemoveMarked();
  void ApplyGravity();
  void IsGameOver(Integer& Result);

  // New marbles (NewMarbles.cpp).
  void ApplyTwo();
  void ApplyRow();
  void PickFreeCell(Integer& Column, Integer& Row);
  Integer EmptyCellsInRow(Integer Row);

  // The turn (Turn.cpp).
  void Form_MouseDown(Integer& Button, Integer& Shift, Single& X, Single& Y) override;
  void PixelToCell(Integer X, Integer Y, Integer& Column, Integer& Row);

  // Menu commands (MenuCommands.cpp).
  void itmAbout_Click();
  void itmApplyRow_Click();
  void itmApplyTwo_Click();
  void itmCols_Click(Integer& Index);
  void itmNewGame_Click();

  // The game state.
  Grid Board{};   // 0 empty, else the marble's colour 1..5
  Grid Marked{};  // kUnmarked or kMarked
  platform::Long Score = 0;
  Integer Colors = 0;
  Boolean Playing = platform::False;

  // The window's children, in the order of their creation.
  platform::PictureBox picSource{":/marbles.bmp"};
  QMenu& mnuArkiv = AddMenu("&File");
  platform::MenuItem itmNewGame{mnuArkiv, "&New game"};
  QMenu& mnuColors = AddMenu("&Colors");
  platform::MenuItemArray itmCols{mnuColors, {"2", "3", "4", "5"}};
  QMenu& mnuSettings = AddMenu("&Settings");
  platform::MenuItem itmApplyTwo{mnuSettings, "Apply &two after any removal"};
  platform::MenuItem itmApplyRow{mnuSettings, "Apply &row if possible"};
  QMenu& mnuHelp = AddMenu("&Help");
  platform::MenuItem itmAbout{mnuHelp, "&About Plomix..."};
};
