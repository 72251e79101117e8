// The control's life: creation with its constituent controls, sizing,
// painting and destruction.

#include "control/StackletPrivate.h"

#include "control/BuiltinPictures.h"
#include "model/Menus.h"

namespace stacklet {

namespace {

// Design-time geometry of the constituent controls, in twips.
constexpr float MenuLeft = 0, MenuTop = 0, MenuWidth = 870, MenuHeight = 780;
// Only the cache's left and top outlive the first UserControl_Resize, which replaces its width and
// height and the menu box's whole geometry.
constexpr float CacheLeft = 990, CacheTop = 315, CacheWidth = 765, CacheHeight = 540;

void placeInTwips(PictureBox& box, float left, float top, float width, float height)
{
    // Left and top are passed on as unrounded quotients, while the size is truncated to whole
    // pixels.
    box.setLeft(left / TwipsPerPixel);
    box.setTop(top / TwipsPerPixel);
    box.setPixelSize(int32_t(width / TwipsPerPixel), int32_t(height / TwipsPerPixel));
}

} // namespace

std::shared_ptr<Stacklet> Stacklet::create(ControlSite& site)
{
    // The constructor is private and open to Stacklet by friendship, which std::make_shared does
    // not share, hence the plain new. The model does not exist until UserControl_Initialize has
    // run, so nothing that reaches m_Menus may be called in between.
    std::shared_ptr<StackletPrivate> control(new StackletPrivate(site));
    control->UserControl_Initialize();
    return control;
}

// The site is kept as a reference and must outlive the control.
StackletPrivate::StackletPrivate(ControlSite& site)
    : m_site(site), m_picMenu("picMenu", &m_UserControl), m_picCache("picCache", &m_UserControl),
      m_imgDown("imgDown", 2160, 540, 240, 240), m_imgUp("imgUp", 2160, 120, 240, 240)
{
    // The boxes are placed before their handlers are attached: m_Menus is still null here, and the
    // Paint handler dereferences it.
    placeInTwips(m_picMenu, MenuLeft, MenuTop, MenuWidth, MenuHeight);
    placeInTwips(m_picCache, CacheLeft, CacheTop, CacheWidth, CacheHeight);
    m_picCache.setVisible(false);
    m_imgDown.setPicture(builtinDownArrow());
    m_imgUp.setPicture(builtinUpArrow());
    m_UserControl.setPicture(builtinItemIcon());

    // The container asks for a paint after erasing the surface.
    m_picMenu.Paint = [this] {
        // This path draws at once instead of going through requestPaint. The model must hear that
        // its picture is gone before it paints, or it could reuse pixels that were just erased.
        m_paints.enter(Entry::Settles);
        m_Menus->pictureLost();
        picMenu_Paint();
    };
    m_picMenu.MouseDown = [this](int16_t b, int16_t s, float x, float y) { picMenu_MouseDown(b, s, x, y); };
    m_picMenu.MouseMove = [this](int16_t b, int16_t s, float x, float y) { picMenu_MouseMove(b, s, x, y); };
    m_picMenu.MouseUp = [this](int16_t b, int16_t s, float x, float y) { picMenu_MouseUp(b, s, x, y); };
    m_picMenu.DblClick = [this] { picMenu_DblClick(); };
    m_picCache.Resize = [this] { picCache_Resize(); };
}

// Defined here because the header only declares Menus, and unique_ptr needs the complete type to
// delete it.
StackletPrivate::~StackletPrivate()
{
    // Terminate: the model goes first; the constituent controls follow with the object.
    m_paints.forget();
    // m_paints refers to this very pointer, so it has to forget its repaints before the model
    // goes.
    m_Menus.reset();
}

void StackletPrivate::UserControl_Initialize()
{
    m_Menus = std::make_unique<Menus>();
    // The model gets the addresses of two members of this object, which are destroyed only after
    // it.
    m_Menus->setMenu(&m_picMenu);
    m_Menus->setCache(&m_picCache);
}

void StackletPrivate::UserControl_Resize()
{
    m_paints.enter(Entry::Settles);
    // The picture drawn at the old size is not one the next paint can move.
    m_Menus->pictureLost();
    // Pixels are chosen before measuring, so that ScaleWidth and ScaleHeight come in the unit the
    // menu box's setters then take.
    m_UserControl.setScaleMode(ScaleModes::Pixels);
    m_picMenu.setScaleMode(ScaleModes::Pixels);
    m_picMenu.setLeft(0);
    m_picMenu.setTop(0);
    m_picMenu.setWidth(m_UserControl.ScaleWidth());
    m_picMenu.setHeight(m_UserControl.ScaleHeight());
    m_picCache.setScaleMode(ScaleModes::Pixels);
    m_picCache.setWidth(m_picMenu.Width());
    m_picCache.setHeight(69);
}

void StackletPrivate::UserControl_Paint()
{
    // A paint asked for during loading is dropped, not remembered: it has to be asked for again
    // once the flag is cleared.
    if (m_IsLoading)
        return;
    m_paints.requestPaint();
}

void StackletPrivate::picMenu_Paint()
{
    if (m_picMenu.Visible())
        m_Menus->Paint();
}

void StackletPrivate::Refresh()
{
    UserControl_Paint();
}

void StackletPrivate::setClientSize(int32_t width, int32_t height)
{
    // Settling comes before the change, so that a repaint still owed is drawn with the old size.
    // The setters below keep the same order for colours, text rendering and scale.
    m_paints.enter(Entry::Settles);
    m_UserControl.setClientSize(width, height);
}

void StackletPrivate::setColors(const SystemColors* colors)
{
    m_paints.enter(Entry::Settles);
    m_UserControl.setColors(colors);
}

void StackletPrivate::setTextRendering(TextRendering rendering)
{
    m_paints.enter(Entry::Settles);
    m_UserControl.setTextRendering(rendering);
}

void StackletPrivate::setDeviceScale(int32_t scale)
{
    m_paints.enter(Entry::Settles);
    m_UserControl.setDeviceScale(scale);
    m_picMenu.matchDeviceScale();
    m_picCache.matchDeviceScale();
}

void StackletPrivate::setDeviceEnlargement(Enlargement enlargement)
{
    m_paints.enter(Entry::Settles);
    m_UserControl.setDeviceEnlargement(enlargement);
}

PictureBox& StackletPrivate::picMenu()
{
    // This settles only at the moment of the call. A caller that keeps the reference and reads it
    // after a later change may find a repaint put off again, so it should ask anew; the other
    // accessors that return references work alike.
    m_paints.enter(Entry::Settles);
    return m_picMenu;
}

PictureBox& StackletPrivate::picCache()
{
    m_paints.enter(Entry::Settles);
    return m_picCache;
}

UserControl& StackletPrivate::userControl()
{
    m_paints.enter(Entry::Settles);
    return m_UserControl;
}

ControlPixels StackletPrivate::pixels()
{
    m_paints.enter(Entry::Settles);
    return ControlPixels{m_picMenu.surface(), m_picCache.surface()};
}

void StackletPrivate::expose()
{
    m_paints.enter(Entry::Settles);
    // The scale is matched first because the fill takes its bounds from the surface.
    m_picMenu.matchDeviceScale();
    // A fill, not Cls: an expose leaves the box's pen where it was.
    Surface& surface = m_picMenu.surface();
    surface.fill(surface.bounds(), m_picMenu.resolve(m_picMenu.BackColor()));
    // This ends in the Paint handler set by the constructor, which draws the model over the fresh
    // background.
    m_picMenu.firePaint();
}

void StackletPrivate::setRepaintsMayWait(bool mayWait)
{
    // Repaints put off under the old setting are finished before the new one applies.
    m_paints.enter(Entry::Settles);
    m_paints.setContainerReadsThroughViews(mayWait);
}

const Menus& StackletPrivate::shownMenus()
{
    m_paints.enter(Entry::Settles);
    return *m_Menus;
}

Shelf* StackletPrivate::currentGroup() const
{
    return m_Menus->Item(m_MenuCur);
}

MenuItem* StackletPrivate::currentItem() const
{
    // Callers must test for null; without a group, m_MenuItemCur is not looked at.
    Shelf* group = currentGroup();
    return group ? group->MenuItemItem(m_MenuItemCur) : nullptr;
}

void StackletPrivate::reportRange(std::string_view message)
{
    m_site.beep();
    m_site.msgBox(message, MessageTitle);
}

} // namespace stacklet
