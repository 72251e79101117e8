#pragma once
// The control's event interface: thirteen events are declared, and only
// MenuItemClick is ever raised. Values are the events' DISPIDs.

#include "stacklet/platform/Dispatch.h"

namespace stacklet::Event {

inline constexpr DispId Show = 1;     // declared, never raised
inline constexpr DispId Resize = 2;   // declared, never raised
inline constexpr DispId Hide = 3;     // declared, never raised
inline constexpr DispId Click = 4;    // declared, never raised
inline constexpr DispId DblClick = 5; // declared, never raised
inline constexpr DispId KeyDown = 6;       // KeyCode As Integer, Shift As Integer
inline constexpr DispId KeyPress = 7;      // KeyAscii As Integer
inline constexpr DispId KeyUp = 8;         // KeyCode As Integer, Shift As Integer
inline constexpr DispId MouseDown = 9;     // Button, Shift As Integer, x, y As Single
inline constexpr DispId MouseMove = 10;    // Button, Shift As Integer, x, y As Single
inline constexpr DispId MouseUp = 11;      // Button, Shift As Integer, x, y As Single
inline constexpr DispId Paint = 12; // declared, never raised
inline constexpr DispId MenuItemClick = 13; // MenuNumber As Long, MenuItem As Long

} // namespace stacklet::Event
