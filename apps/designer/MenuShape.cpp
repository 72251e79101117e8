/*
 * Edits a menu's structure in two stages, so that no property entry is touched until the new
 * arrangement is settled. shapeOf() reads a bag into a shape whose entries each name their own
 * place. The insert, remove and move functions then reorder that shape, checking limits before
 * they change it. reshaped() finally builds a new bag, using each position in the shape as the new
 * number and the source stored there as the old one. The source bag is only read, so two groups
 * can swap numbers without one overwriting the other.
 */
#include "MenuShape.h"

#include "persist/BagKeys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace stacklet {

namespace {

constexpr std::array<std::string_view, 2> GroupEntries{"MenuCaption", "MenuItemsMax"};
constexpr std::array<std::string_view, 5> ItemEntries{"MenuItemIcon", "MenuItemPictureURL", "MenuItemCaption",
                                                      "MenuItemKey", "MenuItemTag"};

// Compares by unsigned char because std::tolower is undefined for a negative char, which a byte
// above 127 can be.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Empty text gives false here, though std::all_of alone would accept it.
bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `key` is an entry of a group (group digit 1-9) or of an item of
// one ("MenuItemIcon0", the default icon, is neither).
bool isMenuEntry(std::string_view key)
{
    for (std::string_view literal : GroupEntries)
        if (startsWithIgnoringCase(key, literal)) {
            const std::string_view number = key.substr(literal.size());
            if (number.size() == 1 && number[0] >= '1' && number[0] <= '9')
                return true;
        }
    // The first digit is the group and the rest the item, neither starting with 0.
    // "MenuItemIcon310" is thus item 10 of group 3, while a suffix of "3", "03" or "30" is no
    // item's entry.
    for (std::string_view literal : ItemEntries)
        if (startsWithIgnoringCase(key, literal)) {
            const std::string_view numbers = key.substr(literal.size());
            if (numbers.size() >= 2 && allDigits(numbers) && numbers[0] != '0' && numbers[1] != '0')
                return true;
        }
    return false;
}

// Gives the fallback both for a missing entry and for one that does not convert to a number.
int32_t longOr(const PropertyBag& bag, std::string_view key, int32_t fallback)
{
    int32_t value = fallback;
    if (const Variant* stored = bag.find(key); stored && toLong(*stored, value) != DispStatus::Ok)
        return fallback;
    return value;
}

bool validGroup(const MenuShape& shape, int32_t group)
{
    return group >= 1 && group <= int32_t(shape.size());
}

bool validItem(const MenuShape& shape, ItemSource at)
{
    return validGroup(shape, at.group) && at.item >= 1 && at.item <= int32_t(shape[size_t(at.group - 1)].items.size());
}

} // namespace

// A bag without counts yields one group with one item, and a stored count of 0 yields none. A
// MenusMax of 9 is read as 6, so groups 7 to 9 do not get into the shape.
MenuShape shapeOf(const PropertyBag& bag)
{
    MenuShape shape;
    const int32_t groups = std::clamp(longOr(bag, "MenusMax", 1), 0, MaxGroups);
    for (int32_t g = 1; g <= groups; ++g) {
        GroupSource group{g, {}};
        const int32_t items = std::clamp(longOr(bag, BagKeys::group("MenuItemsMax", g), 1), 0, MaxItems);
        for (int32_t i = 1; i <= items; ++i)
            group.items.push_back({g, i});
        shape.push_back(std::move(group));
    }
    return shape;
}

// Entries of groups and items that the shape does not name are left out, since the first loop
// skips every numbered menu entry and only named sources are copied back.
PropertyBag reshaped(const PropertyBag& bag, const MenuShape& shape)
{
    PropertyBag result;
    for (const auto& [key, value] : bag.entries())
        if (!isMenuEntry(key))
            result.set(key, value);
    const int32_t groups = int32_t(shape.size());
    result.set("MenusMax", Variant(groups));
    for (int32_t g = 1; g <= groups; ++g) {
        const GroupSource& source = shape[size_t(g - 1)];
        // A source group of 0 marks a new group, which has no old caption to copy. A moved group
        // without a stored caption gets no entry either, so it still counts as missing.
        if (source.group == 0)
            result.set(BagKeys::group("MenuCaption", g), Variant("Menu" + std::to_string(g)));
        else if (const Variant* caption = bag.find(BagKeys::group("MenuCaption", source.group)))
            result.set(BagKeys::group("MenuCaption", g), *caption);
        result.set(BagKeys::group("MenuItemsMax", g), Variant(int32_t(source.items.size())));
        for (int32_t i = 1; i <= int32_t(source.items.size()); ++i) {
            const ItemSource from = source.items[size_t(i - 1)];
            if (from.group == 0) {
                // The first item is plain "Item"; a new item in third place becomes "Item3".
                result.set(BagKeys::item("MenuItemCaption", g, i), Variant(i == 1 ? std::string("Item") : "Item" + std::to_string(i)));
                continue;
            }
            for (std::string_view literal : ItemEntries)
                if (const Variant* entry = bag.find(BagKeys::item(literal, from.group, from.item)))
                    result.set(BagKeys::item(literal, g, i), *entry);
        }
    }
    // The stored current and start-up groups name a group by its number.
    const int32_t before = std::clamp(longOr(bag, "MenusMax", 1), 0, MaxGroups);
    // A missing entry counts as 1 and is written out, so inserting a group before the first stores
    // 2. A value that is no number, or names no old group, stays as copied. With groups 1 to 4 and
    // the value 4, moving group 4 to the front gives 1, and removing it gives min(4, 3) = 3. With
    // no groups left the result is 1.
    for (std::string_view key : {std::string_view("MenuCur"), std::string_view("MenuStartup")}) {
        int32_t named = 1;
        if (const Variant* stored = bag.find(key); stored && toLong(*stored, named) != DispStatus::Ok)
            continue;
        if (named < 1 || named > before)
            continue;
        const auto kept = std::find_if(shape.begin(), shape.end(), [named](const GroupSource& g) { return g.group == named; });
        const int32_t now = kept != shape.end() ? int32_t(kept - shape.begin()) + 1 : std::max(1, std::min(named, groups));
        result.set(key, Variant(now));
    }
    return result;
}

// `at` may be one past the last group, which appends. The new group starts with one new item, its
// source 0, 0.
bool insertGroup(MenuShape& shape, int32_t at)
{
    if (int32_t(shape.size()) >= MaxGroups || at < 1 || at > int32_t(shape.size()) + 1)
        return false;
    shape.insert(shape.begin() + (at - 1), GroupSource{0, {ItemSource{}}});
    return true;
}

bool removeGroup(MenuShape& shape, int32_t group)
{
    if (!validGroup(shape, group))
        return false;
    shape.erase(shape.begin() + (group - 1));
    return true;
}

bool moveGroup(MenuShape& shape, int32_t from, int32_t to)
{
    if (!validGroup(shape, from) || !validGroup(shape, to))
        return false;
    // The group is taken out first, so `to` counts places in the shortened list. Moving A of A, B,
    // C to 3 leaves B, C and inserts at index 2, giving B, C, A.
    GroupSource moved = std::move(shape[size_t(from - 1)]);
    shape.erase(shape.begin() + (from - 1));
    shape.insert(shape.begin() + (to - 1), std::move(moved));
    return true;
}

bool insertItem(MenuShape& shape, int32_t group, int32_t at)
{
    if (!validGroup(shape, group))
        return false;
    std::vector<ItemSource>& items = shape[size_t(group - 1)].items;
    if (int32_t(items.size()) >= MaxItems || at < 1 || at > int32_t(items.size()) + 1)
        return false;
    items.insert(items.begin() + (at - 1), ItemSource{});
    return true;
}

bool removeItem(MenuShape& shape, int32_t group, int32_t item)
{
    if (!validItem(shape, {group, item}))
        return false;
    std::vector<ItemSource>& items = shape[size_t(group - 1)].items;
    items.erase(items.begin() + (item - 1));
    return true;
}

// All checks come before the first change, so a refused move leaves both groups intact. A full
// group still allows moves within itself, as its count stays the same.
bool moveItem(MenuShape& shape, ItemSource from, ItemSource to)
{
    if (!validItem(shape, from) || !validGroup(shape, to.group))
        return false;
    std::vector<ItemSource>& source = shape[size_t(from.group - 1)].items;
    std::vector<ItemSource>& target = shape[size_t(to.group - 1)].items;
    // Once taken out, a group of its own has one item fewer to go between.
    const int32_t places = int32_t(target.size()) + (from.group == to.group ? 0 : 1);
    if (to.item < 1 || to.item > places || (from.group != to.group && int32_t(target.size()) >= MaxItems))
        return false;
    // Copied before the erase, because `source` and `target` are the same vector when the group
    // does not change.
    const ItemSource moved = source[size_t(from.item - 1)];
    source.erase(source.begin() + (from.item - 1));
    target.insert(target.begin() + (to.item - 1), moved);
    return true;
}

} // namespace stacklet
