#pragma once
// The designer's edits of a control's groups and items, each one undoable
// change on the model (DesignModel::reshapeMenus) that leaves the group or
// item it made, moved or came to current. Each is false, changing nothing,
// at the control's limits or for a group or item there is not.

#include "DesignModel.h"

#include <cstdint>

namespace stacklet {

// A new group after the current one (at the end when none is current).
bool addGroup(DesignModel& model, int id);
// A new item of the current group after its current item (at the end when none is current).
bool addItem(DesignModel& model, int id);
// The group's neighbour takes its place as the current one.
bool deleteGroup(DesignModel& model, int id, int32_t group);
bool deleteItem(DesignModel& model, int id, int32_t group, int32_t item);
// `to` is the group's number once moved.
bool moveGroupTo(DesignModel& model, int id, int32_t from, int32_t to);
// To item `to.item` of group `to.group`, numbered as they are once moved.
bool moveItemTo(DesignModel& model, int id, ItemSource from, ItemSource to);

} // namespace stacklet
