#pragma once
// The stacked menu bar control.
//
// A container creates it with create(), which runs Initialize, then calls
// exactly one of UserControl_InitProperties (a new instance) or
// UserControl_ReadProperties (a stored one), sizes it with setClientSize and
// UserControl_Resize and paints it with UserControl_Paint (or expose). Mouse
// input goes to mouse(); what the control shows is read through
// shownPixels() and menuView(). Late-bound callers use the Dispatch
// interface (the _Stacklet members by name or DISPID, Properties.h).
//
// This is the interface only: the state, the constituent controls and their
// event handlers are in the implementation create() makes, which nothing
// outside the library derives from or sees.

#include "stacklet/AsyncProperty.h"
#include "stacklet/ControlSite.h"
#include "stacklet/ControlViews.h"
#include "stacklet/Export.h"
#include "stacklet/MouseEvent.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/PropertyBag.h"
#include "stacklet/platform/Rendering.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace stacklet {

class PictureBox; // stacklet/platform/PictureBox.h
class StackletPrivate;
class Surface; // stacklet/platform/Surface.h
class SystemColors; // stacklet/platform/Color.h
class UserControl; // stacklet/platform/UserControl.h

// What the control shows, as the platform's surfaces, for the code of this
// tree (containers outside it read shownPixels()): the drawing surface's
// pixels and the image cache's, in device pixels.
struct ControlPixels {
    const Surface& menu;
    const Surface& cache;
};

// The stacked side menu control: up to 6 groups of up to 10 items, shown on
// the surface of its drawing box (picMenu) and hosted by a ControlSite. All
// of its members are also reachable by name through Dispatch.
class STACKLET_EXPORT Stacklet : public Dispatch, public std::enable_shared_from_this<Stacklet> {
public:
    // The title of every message box the control shows.
    static constexpr std::string_view MessageTitle = "StackletLib";

    // Creates the control (Initialize). `site` must outlive it.
    [[nodiscard]] static std::shared_ptr<Stacklet> create(ControlSite& site);
    ~Stacklet() override = default; // Terminate is the implementation's
    // Not copied: a control is shared through the pointer create() gives.
    Stacklet(const Stacklet&) = delete;
    Stacklet& operator=(const Stacklet&) = delete;

    // Container events, called by the container that hosts the control.
    // A new instance: sets the stored properties to their defaults.
    virtual void UserControl_InitProperties() = 0;
    // Restores the stored properties from `bag`.
    virtual void UserControl_ReadProperties(const PropertyBag& bag) = 0;
    // Stores the properties in `bag`.
    virtual void UserControl_WriteProperties(PropertyBag& bag) = 0;
    // The control's size changed: lays its drawing box out again.
    virtual void UserControl_Resize() = 0;
    // The container asks for a repaint.
    virtual void UserControl_Paint() = 0;
    // A read started by ControlSite::asyncRead completed (an item's picture).
    virtual void UserControl_AsyncReadComplete(const AsyncProperty& property) = 0;

    // The client area the container gives the control, in pixels (negative
    // sizes are 0); UserControl_Resize lays the control out on it.
    virtual void setClientSize(int32_t width, int32_t height) = 0;
    // The client area last given, in pixels.
    [[nodiscard]] virtual int32_t clientWidth() const = 0;
    [[nodiscard]] virtual int32_t clientHeight() const = 0;
    // The container's system colours (nullptr: the classic ones, which stay
    // valid; others must outlive their use) and the text rendering to draw with.
    virtual void setColors(const SystemColors* colors) = 0;
    virtual void setTextRendering(TextRendering rendering) = 0;
    // Device pixels per logical pixel of the drawing surface, 1 (the default)
    // to 4: everything else stays in logical pixels (mouse() takes them;
    // picMenu()'s events take device pixels). The container draws the control
    // again after a change (SetupCache, then expose).
    virtual void setDeviceScale(int32_t scale) = 0;
    // The drawing surface as the platform's picture box, for the containers
    // of this tree (its header is not installed): expose() and mouse() do
    // what a container does with it.
    [[nodiscard]] virtual PictureBox& picMenu() = 0;
    // The pixels to show as the platform's surfaces, for the code of this
    // tree, as they stand after everything asked of the control so far.
    [[nodiscard]] virtual ControlPixels pixels() = 0;
    // A container that reads the pixels only through pixels() or picMenu(),
    // after each call, says so: a repaint no damage listener watches may then
    // wait until something could tell. Off unless set, so that a container
    // that reads through a surface reference kept from before finds every
    // repaint drawn.
    virtual void setRepaintsMayWait(bool mayWait) = 0;
    // The user control the drawing surface lives on. Containers written for
    // 1.0 sized the control through it; it stays for them.
    [[deprecated("call setClientSize, setColors or setTextRendering")]] [[nodiscard]] virtual UserControl&
    userControl() = 0;

    // Menu and item properties. MenuCur names the current group (from 1) and
    // MenuItemCur an item of it; the group and item properties refer to
    // those. A setter given a value out of range beeps, shows a message box
    // and changes nothing.
    // The number of groups, 0 to 6; setting it adds or deletes groups.
    [[nodiscard]] virtual int32_t MenusMax() const = 0;
    virtual void setMenusMax(int32_t value) = 0;
    // The current group; a number that names no group means none.
    [[nodiscard]] virtual int32_t MenuCur() const = 0;
    virtual void setMenuCur(int32_t value) = 0;
    // The group made current when the stored properties are read.
    [[nodiscard]] virtual int32_t MenuStartup() const = 0;
    virtual void setMenuStartup(int32_t value) = 0;
    // The current group's header caption.
    [[nodiscard]] virtual const std::string& MenuCaption() const = 0;
    virtual void setMenuCaption(const std::string& value) = 0;
    // Refreshes the cached caption from the current item first.
    [[nodiscard]] virtual const std::string& MenuItemCaption() = 0;
    virtual void setMenuItemCaption(const std::string& value) = 0;
    // The current item's key: free text for the application ("" with no item).
    [[nodiscard]] virtual std::string MenuItemKey() const = 0;
    virtual void setMenuItemKey(const std::string& value) = 0;
    // The current item's tag: free text for the application ("" with no item).
    [[nodiscard]] virtual std::string MenuItemTag() const = 0;
    virtual void setMenuItemTag(const std::string& value) = 0;
    // The number of items of the current group, 0 to 10; setting it adds or deletes items.
    [[nodiscard]] virtual int32_t MenuItemsMax() const = 0;
    virtual void setMenuItemsMax(int32_t value) = 0;
    // The current item of the current group, 0 to MenuItemsMax.
    [[nodiscard]] virtual int32_t MenuItemCur() const = 0;
    virtual void setMenuItemCur(int32_t value) = 0;
    // The current item's 32 x 32 icon.
    [[nodiscard]] virtual Picture MenuItemIcon() const = 0;
    virtual void setMenuItemIcon(const Picture& value) = 0;
    // Where the current item's icon is fetched from; setting it starts the download.
    [[nodiscard]] virtual std::string MenuItemPictureURL() const = 0;
    virtual void setMenuItemPictureURL(const std::string& value) = 0;

    // Standard properties: stored and persisted, never applied.
    // The help context id of the control's What's This help.
    [[nodiscard]] virtual int32_t WhatsThisHelpID() const = 0;
    virtual void setWhatsThisHelpID(int32_t value) = 0;
    // The tool tip text.
    [[nodiscard]] virtual const std::string& ToolTipText() const = 0;
    virtual void setToolTipText(const std::string& value) = 0;
    // The mouse pointer's shape number (0: the default).
    [[nodiscard]] virtual int16_t MousePointer() const = 0;
    virtual void setMousePointer(int16_t value) = 0;
    // The Enabled property, for the container; the control does not check it.
    [[nodiscard]] virtual bool Enabled() const = 0;
    virtual void setEnabled(bool value) = 0;
    // The ClipControls property; the control paints the same either way.
    [[nodiscard]] virtual bool ClipControls() const = 0;
    virtual void setClipControls(bool value) = 0;

    // Methods.
    // Repaints the control now.
    virtual void Refresh() = 0;
    // Rebuilds the image cache from the pictures of all items.
    virtual void SetupCache() = 0;
    // Shows the about box through ControlSite::showModal.
    virtual void ShowAboutBox() = 0;

    // The members below came later, each after the last, so that callers
    // built before keep their slots.

    // How a device scale above 1 enlarges a picture that holds no image of
    // the device size: Nearest (the default, pixels repeated) or Smooth. The
    // container draws the control again after a change, as for setDeviceScale.
    virtual void setDeviceEnlargement(Enlargement enlargement) = 0;

    // A mouse event on the drawing surface, in logical pixels. A press on a
    // header makes its group current; a left press and release on one item
    // raises MenuItemClick.
    virtual void mouse(const MouseEvent& event) = 0;
    // What a window system's expose does: the drawing surface erased to its
    // back colour and painted again. A container calls it after a resize
    // or a change of colours, text rendering or device scale (after
    // SetupCache for those).
    virtual void expose() = 0;
    // The pixels to show, read-only, as they stand after everything asked
    // of the control so far; valid until the next call into the control.
    [[nodiscard]] virtual ShownPixels shownPixels() = 0;
    // The menu as those pixels show it: groups, headers, the current group's
    // items and arrows and where each lies, for keyboard navigation,
    // accessibility and pacing.
    [[nodiscard]] virtual MenuView menuView() = 0;

    // Late binding of _Stacklet (idOfName and invoke are the Dispatch ones):
    // every member of the interface, with its DISPID and kind.
    [[nodiscard]] static std::span<const MemberInfo> members();

private:
    // The implementation is the only kind of Stacklet there is.
    friend class StackletPrivate;
    Stacklet() = default;
};

} // namespace stacklet
