// The value types of the run time: the game's fields and arguments are
// declared with these names so that their widths are visible where they are used.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using Integer = std::int16_t;  // coordinates, counters, flags
using Long = std::int32_t;     // the score, colours, device coordinates
using Byte = std::uint8_t;     // board cells and marks
using Single = float;          // window sizes in twips, mouse positions
using Boolean = Integer;       // True is all bits set, so Not flips it
using String = std::string;    // UTF-8

inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;

// Flags of Show and MsgBox, with the values the game passes.
inline constexpr Integer vbModal = 1;
inline constexpr Integer vbModeless = 0;
inline constexpr Integer vbInformation = 64;  // information icon, one OK button
inline constexpr Integer vbOK = 1;

// Mouse buttons and shift keys as MouseDown reports them.
inline constexpr Integer vbLeftButton = 1;
inline constexpr Integer vbRightButton = 2;
inline constexpr Integer vbMiddleButton = 4;
inline constexpr Integer vbShiftMask = 1;
inline constexpr Integer vbCtrlMask = 2;
inline constexpr Integer vbAltMask = 4;

}  // namespace platform
