/*
 * Each edit changes a copy of the control's menu shape, then hands it to the model in one call
 * with the cursor to leave current and the text for undo. When the copy refuses the change, the
 * edit returns before the model is touched. Groups and items are numbered from 1, one more than
 * their vector index, and 0 stands for none.
 */
#include "MenuEditing.h"

#include <algorithm>

namespace stacklet {

namespace {

QString nameOf(const DesignModel& model, int id)
{
    return QString::fromStdString(model.name(id));
}

// Gives 0 for a group out of range, so callers need not check the group first.
int32_t itemsOf(const MenuShape& shape, int32_t group)
{
    return group >= 1 && group <= int32_t(shape.size()) ? int32_t(shape[size_t(group - 1)].items.size()) : 0;
}

} // namespace

bool addGroup(DesignModel& model, int id)
{
    MenuShape shape = model.menuShape(id);
    const int32_t current = model.cursor(id).group;
    // With three groups and group 2 current, the new one becomes group 3; with none current it
    // becomes group 4.
    const int32_t at = current >= 1 && current <= int32_t(shape.size()) ? current + 1 : int32_t(shape.size()) + 1;
    if (!insertGroup(shape, at))
        return false;
    return model.reshapeMenus(id, shape, {at, 1}, QObject::tr("Add a group to %1").arg(nameOf(model, id)));
}

bool addItem(DesignModel& model, int id)
{
    MenuShape shape = model.menuShape(id);
    const MenuCursor cursor = model.cursor(id);
    const int32_t count = itemsOf(shape, cursor.group);
    const int32_t at = cursor.item >= 1 && cursor.item <= count ? cursor.item + 1 : count + 1;
    if (!insertItem(shape, cursor.group, at))
        return false;
    return model.reshapeMenus(id, shape, {cursor.group, at}, QObject::tr("Add an item to %1").arg(nameOf(model, id)));
}

bool deleteGroup(DesignModel& model, int id, int32_t group)
{
    MenuShape shape = model.menuShape(id);
    if (!removeGroup(shape, group))
        return false;
    // The shape is already one group shorter here. Deleting group 3 of 3 makes group 2 current;
    // deleting the only group gives the cursor {0, 0}.
    const int32_t current = std::min(group, int32_t(shape.size()));
    return model.reshapeMenus(id, shape, {current, current > 0 ? 1 : 0},
                              QObject::tr("Delete group %1 of %2").arg(group).arg(nameOf(model, id)));
}

bool deleteItem(DesignModel& model, int id, int32_t group, int32_t item)
{
    MenuShape shape = model.menuShape(id);
    if (!removeItem(shape, group, item))
        return false;
    // Deleting item 4 of 4 makes item 3 current, and deleting the only item leaves item 0.
    return model.reshapeMenus(id, shape, {group, std::min(item, itemsOf(shape, group))},
                              QObject::tr("Delete item %1 of group %2").arg(item).arg(group));
}

bool moveGroupTo(DesignModel& model, int id, int32_t from, int32_t to)
{
    MenuShape shape = model.menuShape(id);
    // A move to the same place ends here, so it adds no step to undo.
    if (from == to || !moveGroup(shape, from, to))
        return false;
    return model.reshapeMenus(id, shape, {to, 1}, QObject::tr("Move group %1 of %2").arg(from).arg(nameOf(model, id)));
}

bool moveItemTo(DesignModel& model, int id, ItemSource from, ItemSource to)
{
    MenuShape shape = model.menuShape(id);
    if (from == to || !moveItem(shape, from, to))
        return false;
    return model.reshapeMenus(id, shape, {to.group, to.item},
                              QObject::tr("Move item %1 of group %2").arg(from.item).arg(from.group));
}

} // namespace stacklet
