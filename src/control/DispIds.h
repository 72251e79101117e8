/*
 * Gives each row of the table in ControlDispatch.cpp the number by which callers invoke it, so no
 * two members may share a value.
 */
#pragma once
// The DISPIDs of the control's dispatch interface.

#include "stacklet/platform/Dispatch.h"

namespace stacklet::DispIds {

// The sixteen properties fill 0x68030000 to 0x6803000F without a gap, from ClipControls up to this
// one, so another property cannot be numbered inside that run.
inline constexpr DispId MenusMax = 0x6803000F;
inline constexpr DispId MenuCur = 0x6803000E;
inline constexpr DispId MenuStartup = 0x6803000D;
inline constexpr DispId MenuCaption = 0x6803000C;
inline constexpr DispId MenuItemCaption = 0x6803000B;
inline constexpr DispId MenuItemIcon = 0x6803000A;
inline constexpr DispId MenuItemPictureURL = 0x68030009;
inline constexpr DispId MenuItemKey = 0x68030008;
inline constexpr DispId MenuItemTag = 0x68030007;
inline constexpr DispId MenuItemsMax = 0x68030006;
inline constexpr DispId MenuItemCur = 0x68030005;
inline constexpr DispId WhatsThisHelpID = 0x68030004;
inline constexpr DispId ToolTipText = 0x68030003;
inline constexpr DispId MousePointer = 0x68030002;
inline constexpr DispId Enabled = 0x68030001;
inline constexpr DispId ClipControls = 0x68030000;
// Refresh, ShowAboutBox and SetupCache are methods and lie outside the properties' run.
inline constexpr DispId Refresh = 0x60030021;
inline constexpr DispId ShowAboutBox = -552; // the standard about-box DISPID
inline constexpr DispId SetupCache = 0x6003001E;

} // namespace stacklet::DispIds
