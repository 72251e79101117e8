#pragma once
// The control behind the public Stacklet: its state, its constituent controls
// and their event handlers. create() makes one; the control's own files, the
// containers of this tree, the tools and the tests reach it with privateOf().

#include "control/PaintScheduler.h"
#include "render/ImageCache.h"
#include "stacklet/Properties.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Image.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/UserControl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace stacklet {

class ControlMembers;
class Menus;
class Shelf;
class MenuItem;

class StackletPrivate final : public Stacklet {
public:
    ~StackletPrivate() override; // Terminate

    // Container events.
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const PropertyBag& bag) override;
    void UserControl_WriteProperties(PropertyBag& bag) override;
    void UserControl_Resize() override;
    void UserControl_Paint() override;
    void UserControl_AsyncReadComplete(const AsyncProperty& property) override;

    void setClientSize(int32_t width, int32_t height) override;
    [[nodiscard]] int32_t clientWidth() const override { return m_UserControl.clientWidth(); }
    [[nodiscard]] int32_t clientHeight() const override { return m_UserControl.clientHeight(); }
    void setColors(const SystemColors* colors) override;
    void setTextRendering(TextRendering rendering) override;
    // Matches both boxes to the scale at once, so that a box read before its
    // next drawing already has the new size in device pixels.
    void setDeviceScale(int32_t scale) override;
    void setDeviceEnlargement(Enlargement enlargement) override;
    [[nodiscard]] PictureBox& picMenu() override;
    [[nodiscard]] ControlPixels pixels() override;
    void setRepaintsMayWait(bool mayWait) override;
    void mouse(const MouseEvent& event) override;
    void expose() override;
    [[nodiscard]] ShownPixels shownPixels() override;
    [[nodiscard]] MenuView menuView() override;

    // Menu and item properties.
    [[nodiscard]] int32_t MenusMax() const override { return m_MenusMax; }
    void setMenusMax(int32_t value) override;
    [[nodiscard]] int32_t MenuCur() const override { return m_MenuCur; }
    void setMenuCur(int32_t value) override;
    [[nodiscard]] int32_t MenuStartup() const override { return m_MenuStartup; }
    void setMenuStartup(int32_t value) override;
    [[nodiscard]] const std::string& MenuCaption() const override { return m_MenuCaption; }
    void setMenuCaption(const std::string& value) override;
    [[nodiscard]] const std::string& MenuItemCaption() override;
    void setMenuItemCaption(const std::string& value) override;
    [[nodiscard]] std::string MenuItemKey() const override;
    void setMenuItemKey(const std::string& value) override;
    [[nodiscard]] std::string MenuItemTag() const override;
    void setMenuItemTag(const std::string& value) override;
    [[nodiscard]] int32_t MenuItemsMax() const override { return m_MenuItemsMax; }
    void setMenuItemsMax(int32_t value) override;
    [[nodiscard]] int32_t MenuItemCur() const override { return m_MenuItemCur; }
    void setMenuItemCur(int32_t value) override;
    [[nodiscard]] Picture MenuItemIcon() const override;
    void setMenuItemIcon(const Picture& value) override;
    // setMenuItemIcon, refusing a picture that would take the items' pictures
    // over their budget (PictureBudget.h): the item then keeps its icon.
    [[nodiscard]] Status replaceMenuItemIcon(const Picture& value);
    [[nodiscard]] std::string MenuItemPictureURL() const override;
    void setMenuItemPictureURL(const std::string& value) override;

    // Standard properties.
    [[nodiscard]] int32_t WhatsThisHelpID() const override { return m_WhatsThisHelpID; }
    void setWhatsThisHelpID(int32_t value) override;
    [[nodiscard]] const std::string& ToolTipText() const override { return m_ToolTipText; }
    void setToolTipText(const std::string& value) override;
    [[nodiscard]] int16_t MousePointer() const override { return m_MousePointer; }
    void setMousePointer(int16_t value) override;
    [[nodiscard]] bool Enabled() const override { return m_Enabled; }
    void setEnabled(bool value) override;
    [[nodiscard]] bool ClipControls() const override { return m_ClipControls; }
    void setClipControls(bool value) override;

    // Methods.
    void Refresh() override;
    void SetupCache() override;
    void ShowAboutBox() override;

    [[nodiscard]] std::optional<DispId> idOfName(std::string_view name) const override;
    DispStatus invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result) override;

    // The inside, for tools and tests; each of these is an entry of the
    // control (PaintScheduler.h) and gives what the last repaint asked for left.
    // Hidden like the rest of the class: programs on libstacklet.so read the
    // state through stateDump() (<stacklet/StateDump.h>) and the views.
    [[nodiscard]] UserControl& userControl() override;
    [[nodiscard]] PictureBox& picCache();
    // The model as the pixels show it.
    [[nodiscard]] const Menus& shownMenus();
    [[nodiscard]] bool IsLoading() const { return m_IsLoading; }
    [[nodiscard]] bool ApplyingDownload() const { return m_ApplyingDownload; }
    [[nodiscard]] bool PersistPictures() const { return m_PersistPictures; }
    [[nodiscard]] bool AutoRedraw() const { return m_AutoRedraw; }
    [[nodiscard]] const Picture& DefaultItemIcon() const { return m_DefaultItemIcon; }

private:
    using Entry = PaintScheduler::Entry;
    friend class Stacklet; // create() constructs and initializes
    friend class ControlMembers; // the table's rows read and store the fields
    explicit StackletPrivate(ControlSite& site);
    void UserControl_Initialize();
    void picMenu_Paint();
    void picMenu_MouseDown(int16_t button, int16_t shift, float x, float y);
    void picMenu_MouseMove(int16_t button, int16_t shift, float x, float y);
    void picMenu_MouseUp(int16_t button, int16_t shift, float x, float y);
    void picMenu_DblClick();
    void picCache_Resize();
    void DrawCacheHeader();
    // SetupCache and a repaint after a change of items or their icons: when
    // no more than `mostCells` cells of the cache change, only those are drawn
    // and repaints still put off stay so (PaintScheduler::requestCovering).
    void repaintAfterCellChanges(size_t mostCells);
    // SetupCache's steps in full: erase, face, height, every cell.
    void RebuildCache();
    // SetupCache's pixels by drawing again only the cells that changed since
    // the cache was last drawn, when nothing else did and they are no more
    // than `most`; false, having drawn nothing, otherwise.
    bool UpdateCacheCells(size_t most);
    void InitDefaultIcon();
    [[nodiscard]] bool ProbeContainer();
    // Once a control: tells a container that has no extender (and so keeps
    // addresses only) that the item pictures `what` are lost with its forms.
    void warnPicturesLost(const std::string& what);
    // Beep and the message box of a range check.
    void reportRange(std::string_view message);
    // The group MenuCur names and its item MenuItemCur names; either may be missing.
    [[nodiscard]] Shelf* currentGroup() const;
    [[nodiscard]] MenuItem* currentItem() const;
    [[nodiscard]] Status admitItemIcon(const MenuItem* replaced, const Picture& value) const;
    // Tells the container, by the name it knows the property by.
    void propertyChanged(Property property) { m_site.propertyChanged(propertyInfo(property).name); }

    ControlSite& m_site;
    UserControl m_UserControl;
    PictureBox m_picMenu;
    PictureBox m_picCache;
    // What the cache was last drawn from, whole or by cells.
    std::optional<ImageCache::Inputs> m_cacheBuiltFrom;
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
    bool m_warnedPicturesLost{false};
    int32_t m_WhatsThisHelpID{0};
    std::string m_ToolTipText;
    int16_t m_MousePointer{0};
    bool m_Enabled{false};
    bool m_AutoRedraw{false};
    bool m_ClipControls{false};
    // Declared after what it reads.
    PaintScheduler m_paints{m_picMenu, m_Menus, m_IsLoading};
};

// The implementation of a control: every Stacklet is one (create() makes them all).
[[nodiscard]] inline StackletPrivate& privateOf(Stacklet& control)
{
    return static_cast<StackletPrivate&>(control);
}
[[nodiscard]] inline const StackletPrivate& privateOf(const Stacklet& control)
{
    return static_cast<const StackletPrivate&>(control);
}

} // namespace stacklet
