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

class Stacklet final : public Dispatch, public std::enable_shared_from_this<Stacklet> {
public:
    // The title of every message box the control shows.
    static constexpr std::string_view MessageTitle = "StackletLib";

    // Creates the control (Initialize). `site` must outlive it.
    [[nodiscard]] static std::shared_ptr<Stacklet> create(ControlSite& site);
    ~Stacklet() override; // Terminate
    Stacklet(const Stacklet&) = delete;
    Stacklet& operator=(const Stacklet&) = delete;

    // Container events.
    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag& bag);
    void UserControl_WriteProperties(PropertyBag& bag);
    void UserControl_Resize();
    void UserControl_Paint();
    void UserControl_AsyncReadComplete(const AsyncProperty& property);

    // Menu and item properties.
    [[nodiscard]] int32_t MenusMax() const { return m_MenusMax; }
    void setMenusMax(int32_t value);
    [[nodiscard]] int32_t MenuCur() const { return m_MenuCur; }
    void setMenuCur(int32_t value);
    [[nodiscard]] int32_t MenuStartup() const { return m_MenuStartup; }
    void setMenuStartup(int32_t value);
    [[nodiscard]] const std::string& MenuCaption() const { return m_MenuCaption; }
    void setMenuCaption(const std::string& value);
    // Refreshes the cached caption from the current item first.
    [[nodiscard]] const std::string& MenuItemCaption();
    void setMenuItemCaption(const std::string& value);
    [[nodiscard]] std::string MenuItemKey() const;
    void setMenuItemKey(const std::string& value);
    [[nodiscard]] std::string MenuItemTag() const;
    void setMenuItemTag(const std::string& value);
    [[nodiscard]] int32_t MenuItemsMax() const { return m_MenuItemsMax; }
    void setMenuItemsMax(int32_t value);
    [[nodiscard]] int32_t MenuItemCur() const { return m_MenuItemCur; }
    void setMenuItemCur(int32_t value);
    [[nodiscard]] Picture MenuItemIcon() const;
    void setMenuItemIcon(const Picture& value);
    [[nodiscard]] std::string MenuItemPictureURL() const;
    void setMenuItemPictureURL(const std::string& value);

    // Standard properties: stored and persisted, never applied.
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
    void Refresh();
    void SetupCache();
    void ShowAboutBox();

    // Late binding of _Stacklet.
    [[nodiscard]] static std::span<const MemberInfo> members();
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view name) const override;
    DispStatus invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result) override;

    // For containers, tools and tests.
    [[nodiscard]] UserControl& userControl() { return m_UserControl; }
    [[nodiscard]] PictureBox& picMenu() { return m_picMenu; }
    [[nodiscard]] PictureBox& picCache() { return m_picCache; }
    [[nodiscard]] const Menus& menus() const { return *m_Menus; }
    [[nodiscard]] bool IsLoading() const { return m_IsLoading; }
    [[nodiscard]] bool ApplyingDownload() const { return m_ApplyingDownload; }
    [[nodiscard]] bool PersistPictures() const { return m_PersistPictures; }
    [[nodiscard]] bool AutoRedraw() const { return m_AutoRedraw; }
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
