// The widget's QToolBox-like calls: groups and items by index from 0,
// written over the control's own properties (host/common/MenuContent.h), so
// that a call gives the PropertyChanged, pixels and form of the same puts
// made by hand. The steps of one call are drawn without being shown (the
// cursor moves between groups would otherwise slide on the screen); the
// window then shows where they ended.

#include "stacklet/qt/StackletWidget.h"

#include "host/common/ControlView.h"
#include "host/common/MenuContent.h"
#include "host/qt/QtConversions.h"
#include "host/qt/StackletWidget_p.h"

#include "stacklet/platform/PictureBox.h"

#include <QIcon>

#include <utility>

namespace stacklet {

namespace {

// Icons are taken at up to this side, the item's 32 pixels at the largest
// device scale: the image cache scales them down.
constexpr int IconSide = 32 * int(Surface::MaxScale);

// Index `index` from 0 of `size` things, or `size` (append) when out of range.
int insertionPoint(int index, size_t size)
{
    return index < 0 || size_t(index) > size ? int(size) : index;
}

bool names(int index, size_t size)
{
    return index >= 0 && size_t(index) < size;
}

Picture iconPicture(const QIcon& icon)
{
    return toPicture(icon.pixmap(QSize(IconSide, IconSide), 1.0));
}

QIcon pictureIcon(const Picture& picture)
{
    const QImage image = toQImage(picture);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// One call's change of the content: the content and cursors when it
// started, to be edited and written; the surface's steps are not shown
// until it ends, and currentGroupChanged reports only where it ended.
class ContentChange {
public:
    explicit ContentChange(StackletWidgetPrivate& d) : m_d(d), m_control(d.ensureControl())
    {
        ++m_d.m_groupReportsHeld;
        if (!m_control)
            return;
        m_d.m_pacer.fastForward();
        AnimationPacer::unwatch(m_control->picMenu().surface());
        content = menuContentOf(*m_control);
        cursor = {m_control->MenuCur(), m_control->MenuItemCur()};
    }
    ~ContentChange()
    {
        --m_d.m_groupReportsHeld;
        // A slot on a change signal may have replaced the control meanwhile.
        if (m_control && m_control == m_d.m_control) {
            m_d.m_pacer.watch(m_control->picMenu().surface());
            m_d.m_pacer.reset();
            m_d.q.update();
        }
        m_d.reportCurrentGroup();
    }
    ContentChange(const ContentChange&) = delete;
    ContentChange& operator=(const ContentChange&) = delete;

    [[nodiscard]] bool hasControl() const { return m_control != nullptr; }
    // The group index from 0 the cursor names, -1 for none.
    [[nodiscard]] int currentIndex() const { return names(cursor.group - 1, content.size()) ? cursor.group - 1 : -1; }
    void write() { writeMenuContent(*m_control, content, cursor); }

    MenuContent content;
    MenuCursor cursor;

private:
    StackletWidgetPrivate& m_d;
    const std::shared_ptr<Stacklet> m_control;
};

} // namespace

void StackletWidgetPrivate::reportCurrentGroup()
{
    if (m_groupReportsHeld > 0)
        return;
    const int current = q.currentGroup();
    if (current == m_reportedGroup)
        return;
    m_reportedGroup = current;
    emit q.currentGroupChanged(current);
}

int StackletWidget::addGroup(const QString& text)
{
    return insertGroup(groupCount(), text);
}

int StackletWidget::insertGroup(int index, const QString& text)
{
    ContentChange change(*d);
    if (!change.hasControl() || change.content.size() >= size_t(MaxGroups))
        return -1;
    const int at = insertionPoint(index, change.content.size());
    const int current = change.currentIndex();
    change.content.insert(change.content.begin() + at, MenuGroupContent{toUtf8(text), {}});
    // The group that was current stays current; into no group, the new one comes.
    if (current < 0)
        change.cursor = {at + 1, 1};
    else if (current >= at)
        ++change.cursor.group;
    change.write();
    return at;
}

bool StackletWidget::removeGroup(int index)
{
    ContentChange change(*d);
    if (!change.hasControl() || !names(index, change.content.size()))
        return false;
    const int current = change.currentIndex();
    change.content.erase(change.content.begin() + index);
    // The group that was current stays current; in place of a removed
    // current group, the one that moved up into its place, or the last.
    if (current > index)
        --change.cursor.group;
    else if (current == index)
        change.cursor = {std::min(index + 1, int(change.content.size())), 1};
    change.write();
    return true;
}

int StackletWidget::groupCount() const
{
    const std::shared_ptr<Stacklet> control = d->m_control;
    return control ? int(menuContentOf(*control).size()) : 0;
}

bool StackletWidget::setGroupText(int index, const QString& text)
{
    ContentChange change(*d);
    if (!change.hasControl() || !names(index, change.content.size()))
        return false;
    change.content[size_t(index)].caption = toUtf8(text);
    change.write();
    return true;
}

QString StackletWidget::groupText(int index) const
{
    const std::shared_ptr<Stacklet> control = d->m_control;
    const std::optional<MenuGroupContent> group = control ? groupContentOf(*control, index + 1) : std::nullopt;
    return group ? toQString(group->caption) : QString();
}

int StackletWidget::addItem(int group, const QIcon& icon, const QString& text)
{
    return insertItem(group, itemCount(group), icon, text);
}

int StackletWidget::addItem(int group, const QString& text)
{
    return addItem(group, QIcon(), text);
}

int StackletWidget::insertItem(int group, int index, const QString& text)
{
    return insertItem(group, index, QIcon(), text);
}

int StackletWidget::insertItem(int group, int index, const QIcon& icon, const QString& text)
{
    ContentChange change(*d);
    if (!change.hasControl() || !names(group, change.content.size()))
        return -1;
    std::vector<MenuItemContent>& items = change.content[size_t(group)].items;
    if (items.size() >= size_t(MaxGroupItems))
        return -1;
    const int at = insertionPoint(index, items.size());
    const Picture picture = icon.isNull() ? defaultItemIconOf(*d->m_control) : iconPicture(icon);
    items.insert(items.begin() + at, MenuItemContent{toUtf8(text), {}, {}, picture});
    // The current item stays the same item.
    if (change.currentIndex() == group && change.cursor.item - 1 >= at)
        ++change.cursor.item;
    change.write();
    return at;
}

bool StackletWidget::removeItem(int group, int index)
{
    ContentChange change(*d);
    if (!change.hasControl() || !names(group, change.content.size()))
        return false;
    std::vector<MenuItemContent>& items = change.content[size_t(group)].items;
    if (!names(index, items.size()))
        return false;
    items.erase(items.begin() + index);
    // The current item stays the same item, or the one in its place, or the last.
    if (change.currentIndex() == group && change.cursor.item - 1 > index)
        --change.cursor.item;
    if (change.currentIndex() == group)
        change.cursor.item = std::min(change.cursor.item, int(items.size()));
    change.write();
    return true;
}

int StackletWidget::itemCount(int group) const
{
    const std::shared_ptr<Stacklet> control = d->m_control;
    const std::optional<MenuGroupContent> found = control ? groupContentOf(*control, group + 1) : std::nullopt;
    return found ? int(found->items.size()) : 0;
}

namespace {

// The item's content for a getter, or nothing.
std::optional<MenuItemContent> itemOf(const std::shared_ptr<Stacklet>& control, int group, int index)
{
    const std::optional<MenuGroupContent> found = control ? groupContentOf(*control, group + 1) : std::nullopt;
    if (!found || !names(index, found->items.size()))
        return std::nullopt;
    return found->items[size_t(index)];
}

// Changes one field of item `index` of `group` and writes the content.
template <typename Edit>
bool editItem(StackletWidgetPrivate& d, int group, int index, Edit edit)
{
    ContentChange change(d);
    if (!change.hasControl() || !names(group, change.content.size()))
        return false;
    std::vector<MenuItemContent>& items = change.content[size_t(group)].items;
    if (!names(index, items.size()))
        return false;
    edit(items[size_t(index)]);
    change.write();
    return true;
}

} // namespace

bool StackletWidget::setItemText(int group, int index, const QString& text)
{
    return editItem(*d, group, index, [&](MenuItemContent& item) { item.caption = toUtf8(text); });
}

QString StackletWidget::itemText(int group, int index) const
{
    const std::optional<MenuItemContent> item = itemOf(d->m_control, group, index);
    return item ? toQString(item->caption) : QString();
}

bool StackletWidget::setItemIcon(int group, int index, const QIcon& icon)
{
    return editItem(*d, group, index, [&](MenuItemContent& item) { item.icon = iconPicture(icon); });
}

QIcon StackletWidget::itemIcon(int group, int index) const
{
    const std::optional<MenuItemContent> item = itemOf(d->m_control, group, index);
    return item ? pictureIcon(item->icon) : QIcon();
}

bool StackletWidget::setItemKey(int group, int index, const QString& key)
{
    return editItem(*d, group, index, [&](MenuItemContent& item) { item.key = toUtf8(key); });
}

QString StackletWidget::itemKey(int group, int index) const
{
    const std::optional<MenuItemContent> item = itemOf(d->m_control, group, index);
    return item ? toQString(item->key) : QString();
}

bool StackletWidget::setItemTag(int group, int index, const QString& tag)
{
    return editItem(*d, group, index, [&](MenuItemContent& item) { item.tag = toUtf8(tag); });
}

QString StackletWidget::itemTag(int group, int index) const
{
    const std::optional<MenuItemContent> item = itemOf(d->m_control, group, index);
    return item ? toQString(item->tag) : QString();
}

int StackletWidget::itemAt(const QPoint& pos) const
{
    const std::shared_ptr<Stacklet> control = d->m_control;
    if (!control)
        return -1;
    for (int32_t i = 1; i <= view::itemCount(*control); ++i) {
        const std::optional<view::ItemView> item = view::item(*control, i);
        if (item && item->painted && PtInRect(item->hitRect, Point{pos.x(), pos.y()}))
            return i - 1;
    }
    return -1;
}

int StackletWidget::currentGroup() const
{
    const std::shared_ptr<Stacklet> control = d->m_control;
    if (!control)
        return -1;
    const int32_t current = control->MenuCur();
    return groupContentOf(*control, current) ? current - 1 : -1;
}

void StackletWidget::setCurrentGroup(int index)
{
    const std::shared_ptr<Stacklet> control = d->m_control;
    if (control && index != currentGroup() && groupContentOf(*control, index + 1))
        control->setMenuCur(index + 1);
}

} // namespace stacklet
