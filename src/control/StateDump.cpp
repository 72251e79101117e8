/*
 * Turns a control's state into one line of JSON text. stateDump checks that the control is of this
 * library's own class, then state() settles the repaint still owed and walks the model from groups
 * down to items, with one small converter for each kind of object. Settling comes first so that
 * the recorded rectangles and painted flags agree with the pixels. Reading the state can therefore
 * draw, which is why the control is taken by non-const reference. Keys keep the order in which
 * they are written here, because the JSON type is the ordered one.
 */
#include "stacklet/StateDump.h"

#include "control/StackletPrivate.h"
#include "model/Menus.h"

#include <nlohmann/json.hpp>

namespace stacklet {

namespace {

using Json = nlohmann::ordered_json;

// Gives edges, not a size: [10, 20, 50, 40] is 40 wide and 20 high.
Json rect(const Rect& r)
{
    return Json::array({r.left, r.top, r.right, r.bottom});
}

Json boxSize(const PictureBox& box)
{
    // The library makes an object of a brace list only if every element is a pair led by a string.
    // A row of any other shape would turn the whole list into an array, here and in the converters
    // below.
    return Json{{"width", box.pixelWidth()}, {"height", box.pixelHeight()}};
}

Json arrow(const Arrow& a)
{
    return Json{{"ArrowType", a.ArrowType()},     {"IsDisplayed", a.IsDisplayed()}, {"ArrowRect", rect(a.ArrowRect())},
                {"BorderState", a.BorderState()}, {"IsPressed", a.IsPressed()},     {"ButtonHeight", a.ButtonHeight()}};
}

Json item(const MenuItem& i)
{
    // The key is present either way: null without an image, otherwise width and height, such as
    // [32, 32].
    Json button = nullptr;
    if (i.Button().hasImage())
        button = Json::array({i.Button().width(), i.Button().height()});
    return Json{{"Index", i.Index()},
                {"Caption", i.Caption()},
                {"Key", i.Key()},
                {"Tag", i.Tag()},
                {"PictureURL", i.PictureURL()},
                {"Left", i.Left()},
                {"Top", i.Top()},
                {"Right", i.Right()},
                {"Bottom", i.Bottom()},
                {"CaptionX", i.CaptionX()},
                {"CaptionY", i.CaptionY()},
                {"State", i.State()},
                {"IsPressed", i.IsPressed()},
                {"IsPainted", i.IsPainted()},
                {"HitRect", rect(i.HitRect())},
                {"BorderRect", rect(i.BorderRect())},
                {"ButtonHeight", i.ButtonHeight()},
                {"Button", std::move(button)}};
}

Json group(const Shelf& g)
{
    Json items = Json::array();
    for (const auto& i : g.menuItems().Items())
        items.push_back(item(*i));
    return Json{{"Index", g.Index()},
                {"Caption", g.Caption()},
                {"ButtonHeight", g.ButtonHeight()},
                {"HeaderRect", rect(g.HeaderRect())},
                {"TopMenuItem", g.topMenuItemField()},
                {"ArrowEvents", Json::array({g.ArrowEvents()[0], g.ArrowEvents()[1]})},
                {"PressedItem", g.menuItems().PressedItem()},
                {"UpArrow", arrow(g.UpArrow())},
                {"DownArrow", arrow(g.DownArrow())},
                {"items", std::move(items)}};
}

Json state(StackletPrivate& c)
{
    // Must stay ahead of the other reads, since it is the call that brings the model up to date
    // with the last repaint asked for.
    const Menus& menus = c.shownMenus();
    Json groups = Json::array();
    for (const auto& g : menus.Groups())
        groups.push_back(group(*g));
    // MenuCur appears twice on purpose of comparison: under "control" it is the stored property,
    // under "menus" the model's own value.
    return Json{{"control",
                 Json{{"MenusMax", c.MenusMax()},
                      {"MenuCur", c.MenuCur()},
                      {"MenuStartup", c.MenuStartup()},
                      {"MenuCaption", c.MenuCaption()},
                      {"MenuItemCaption", c.MenuItemCaption()},
                      {"MenuItemsMax", c.MenuItemsMax()},
                      {"MenuItemCur", c.MenuItemCur()},
                      {"IsLoading", c.IsLoading()},
                      {"ApplyingDownload", c.ApplyingDownload()},
                      {"PersistPictures", c.PersistPictures()},
                      {"Enabled", c.Enabled()}}},
                {"menus",
                 Json{{"MenuCur", menus.MenuCur()},
                      {"PaintedMenuCur", menus.PaintedMenuCur()},
                      {"ButtonHeight", menus.ButtonHeight()},
                      {"NumberOfMenusChanged", menus.NumberOfMenusChanged()}}},
                {"surface", boxSize(c.picMenu())},
                {"cache", boxSize(c.picCache())},
                {"groups", std::move(groups)}};
}

} // namespace

Result<std::string> stateDump(Stacklet& control)
{
    // A checked cast, unlike privateOf: another class derived from Stacklet gives an error here
    // instead of undefined behaviour.
    auto* own = dynamic_cast<StackletPrivate*>(&control);
    if (!own)
        return Error{"the control was not created by this library, so its state cannot be read"};
    // The -1 asks for no indentation or line breaks, and the false leaves non-ASCII characters as
    // UTF-8 instead of escaping them. Building the tree is inside the try as well, so an exception
    // thrown there also comes back as an error.
    try {
        // Captions are whatever bytes the script gave: invalid UTF-8 is
        // replaced rather than refused.
        return state(*own).dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& error) {
        return Error{std::string("the state does not convert to JSON: ") + error.what()};
    }
}

} // namespace stacklet
