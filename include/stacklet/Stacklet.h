#pragma once
// The stacked menu bar control.
//
// A container creates it with create(), which runs Initialize, then calls
// exactly one of UserControl_InitProperties (a new instance) or
// UserControl_ReadProperties (a stored one), sizes it with
// UserControl_Resize and paints it with UserControl_Paint. Mouse input goes to
// the drawing surface picMenu() through its fire* entry points. Late-bound
// callers use the Dispatch interface (the _Stacklet members by name or DISPID).

#include "stacklet/AsyncProperty.h"
#include "stacklet/ControlSite.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Image.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/PropertyBag.h"
#include "stacklet/platform/UserControl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace stacklet {

class Menus;
class Shelf;
class MenuItem;

// The stacked side menu control: up to 6 groups of up to 10 items, shown on
// the surface of its drawing box (picMenu) and hosted by a ControlSite. All
// of its members are also reachable by name through Dispatch.
class Stacklet final : public Dispatch, public std::enable_shared_from_this<Stacklet> {
public:
    // The title of every message box the control shows.
    static constexpr std::string_view MessageTitle = "StackletLib";

    // Creates the control (Initialize). `site` must outlive it.
    [[nodiscard]] static std::shared_ptr<Stacklet> create(ControlSite& site);
    ~Stacklet() override; // Terminate
    Stacklet(const Stacklet&) = delete;
    Stacklet& operator=(const Stacklet&) = delete;

    // Container events, called by the container that hosts the control.
    // A new instance: sets the stored properties to their defaults.
    void UserControl_InitProperties();
    // Restores the stored properties from `bag`.
    void UserControl_ReadProperties(const PropertyBag& bag);
    // Stores the properties in `bag`.
    void UserControl_WriteProperties(PropertyBag& bag);
    // The control's size changed: lays its drawing box out again.
    void UserControl_Resize();
    // The container asks for a repaint.
    void UserControl_Paint();
    // A read started by ControlSite::asyncRead completed (an item's picture).
    void UserControl_AsyncReadComplete(const AsyncProperty& property);

    // Menu and item properties. MenuCur names the current group (from 1) and
    // MenuItemCur an item of it; the group and item properties refer to
    // those. A setter given a value out of range beeps, shows a message box
    // and changes nothing.
    // The number of groups, 0 to 6; setting it adds or deletes groups.
    [[nodiscard]] int32_t MenusMax() const { return m_MenusMax; }
    void setMenusMax(int32_t value);
    // The current group; a number that names no group means none.
    [[nodiscard]] int32_t MenuCur() const { return m_MenuCur; }
    void setMenuCur(int32_t value);
    // The group made current when the stored properties are read.
    [[nodiscard]] int32_t MenuStartup() const { return m_MenuStartup; }
    void setMenuStartup(int32_t value);
    // The current group's header caption.
    [[nodiscard]] const std::string& MenuCaption() const { return m_MenuCaption; }
    void setMenuCaption(const std::string& value);
    // The current item's caption. Refreshes the cached caption from the current item first.
    [[nodiscard]] const std::string& MenuItemCaption();
    void setMenuItemCaption(const std::string& value);
    // The current item's key: free text for the application ("" with no item).
    [[nodiscard]] std::string MenuItemKey() const;
    void setMenuItemKey(const std::string& value);
    // The current item's tag: free text for the application ("" with no item).
    [[nodiscard]] std::string MenuItemTag() const;
    void setMenuItemTag(const std::string& value);
    // The number of items of the current group, 0 to 10; setting it adds or deletes items.
    [[nodiscard]] int32_t MenuItemsMax() const { return m_MenuItemsMax; }
    void setMenuItemsMax(int32_t value);
    // The current item of the current group, 0 to MenuItemsMax.
    [[nodiscard]] int32_t MenuItemCur() const { return m_MenuItemCur; }
    void setMenuItemCur(int32_t value);
    // The current item's 32 x 32 icon.
    [[nodiscard]] Picture MenuItemIcon() const;
    void setMenuItemIcon(const Picture& value);
    // Where the current item's icon is fetched from; setting it starts the download.
    [[nodiscard]] std::string MenuItemPictureURL() const;
    void setMenuItemPictureURL(const std::string& value);

    // Standard properties: stored and persisted, never applied. Each has a
    // getter and a setter of the same name.
    [[nodiscard]] int32_t WhatsThisHelpID() const { return m_WhatsThisHelpID; }
    void setWhatsThisHelpID(int32_t value);
    [[nodiscard]] const std::string& ToolTipText() const { return m_ToolTipText; }
    void setToolTipText(const std::string& value);
    [[nodiscard]] int16_t MousePointer() const { return m_MousePointer; }
    void setMousePointer(int16_t value);
    [[nodiscard]] bool Enabled() const { return m_Enabled; }
    void setEnabled(bool value);
    [[nodiscard]] bool ClipControls() const { return m_ClipControls; }
    void setClipControls(bool value);

    // Methods.
    // Repaints the control now.
    void Refresh();
    // Rebuilds the image cache from the pictures of all items.
    void SetupCache();
    // Shows the about box through ControlSite::showModal.
    void ShowAboutBox();

    // Late binding of _Stacklet.
    // Every member of the interface, with its DISPID and kind.
    [[nodiscard]] static std::span<const MemberInfo> members();
    // The DISPID of a member by name.
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view name) const override;
    // Calls a member: gets or puts a property, or calls a method.
    DispStatus invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result) override;

    // For containers, tools and tests.
    // The control's own surface, sized by the container.
    [[nodiscard]] UserControl& userControl() { return m_UserControl; }
    // The drawing box that shows the menu; its surface is what the container presents.
    [[nodiscard]] PictureBox& picMenu() { return m_picMenu; }
    // The hidden box that holds the image cache (prepared header and item faces).
    [[nodiscard]] PictureBox& picCache() { return m_picCache; }
    // The menu model: groups and items.
    [[nodiscard]] const Menus& menus() const { return *m_Menus; }
    // True while stored properties are being read; nothing is painted then.
    [[nodiscard]] bool IsLoading() const { return m_IsLoading; }
    // True while a downloaded item picture is being applied.
    [[nodiscard]] bool ApplyingDownload() const { return m_ApplyingDownload; }
    // Whether the property bag stores item pictures (true) or their addresses.
    [[nodiscard]] bool PersistPictures() const { return m_PersistPictures; }
    // Kept for the property bag only; nothing else reads it.
    [[nodiscard]] bool AutoRedraw() const { return m_AutoRedraw; }
    // The icon every new item receives.
    [[nodiscard]] const Picture& DefaultItemIcon() const { return m_DefaultItemIcon; }

private:
    explicit Stacklet(ControlSite& site);
    void UserControl_Initialize();
    void picMenu_Paint();
    void picMenu_MouseDown(int16_t button, int16_t shift, float x, float y);
    void picMenu_MouseMove(int16_t button, int16_t shift, float x, float y);
    void picMenu_MouseUp(int16_t button, int16_t shift, float x, float y);
    void picMenu_DblClick();
    void picCache_Resize();
    void DrawCacheHeader();
    void InitDefaultIcon();
    [[nodiscard]] bool ProbeContainer();
    // Beep and the message box of a range check.
    void reportRange(std::string_view message);
    // The group MenuCur names and its item MenuItemCur names; either may be missing.
    [[nodiscard]] Shelf* currentGroup() const;
    [[nodiscard]] MenuItem* currentItem() const;
    void propertyChanged(std::string_view name) { m_site.propertyChanged(name); }

    ControlSite& m_site;
    UserControl m_UserControl;
    PictureBox m_picMenu;
    PictureBox m_picCache;
    Image m_imgDown;
    Image m_imgUp;

    std::unique_ptr<Menus> m_Menus;
    int32_t m_MenusMax{0};
    int32_t m_MenuCur{0};
    int32_t m_MenuStartup{0};
    std::string m_MenuCaption;
    std::string m_MenuItemCaption;
    Picture m_DefaultItemIcon;
    int32_t m_MenuItemsMax{0};
    int32_t m_MenuItemCur{0};
    bool m_IsLoading{false};
    bool m_ApplyingDownload{false};
    bool m_PersistPictures{false};
    int32_t m_WhatsThisHelpID{0};
    std::string m_ToolTipText;
    int16_t m_MousePointer{0};
    bool m_Enabled{false};
    bool m_AutoRedraw{false};
    bool m_ClipControls{false};
};

} // namespace stacklet
