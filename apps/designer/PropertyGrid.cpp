/*
 * Shows one control as a two-column table whose labels are made once and whose values are made
 * anew by each refresh(). A typed value goes from the table's itemChanged signal through edited()
 * to the model, and a picture from a double click through choosePicture(). Both then ask for
 * another refresh, so the cells end up showing what the control holds, not what was typed.
 * m_filling tells the cells that refresh() writes from those the user changes.
 */
#include "PropertyGrid.h"

#include "stacklet/Stacklet.h"
#include "host/common/ControlView.h"
#include "host/qt/FileOpenDialog.h"
#include "host/qt/QtConversions.h"
#include "stacklet/platform/Picture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace stacklet {

namespace {

// The rows before the properties: the control's name, then its place and size.
constexpr int NameRow = 0;
// These four rows must stay between NameRow and FirstPropertyRow: edited() sends every row in
// between to editedPlace().
constexpr int LeftRow = 1;
constexpr int TopRow = 2;
constexpr int WidthRow = 3;
constexpr int HeightRow = 4;
// Row FirstPropertyRow + i belongs to properties()[i], so row 7 shows the property at index 2.
constexpr int FirstPropertyRow = 5;

// What the type library leaves without a help string: the menu's properties.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> MenuDescriptions{{
    {"MenusMax", "The number of groups, 0 to 6."},
    {"MenuCur", "The current group, which MenuCaption, MenuItemsMax and the item properties refer to."},
    {"MenuStartup", "The group made current when the form is loaded."},
    {"MenuCaption", "The current group's caption."},
    {"MenuItemCaption", "The current item's caption."},
    {"MenuItemIcon", "The current item's picture, shown 32 x 32."},
    {"MenuItemPictureURL", "Where the current item's picture is downloaded from."},
    {"MenuItemKey", "The current item's key, for the application's own use."},
    {"MenuItemTag", "The current item's tag, for the application's own use."},
    {"MenuItemsMax", "The number of items of the current group, 0 to 10."},
    {"MenuItemCur", "The current item of the current group (0: none)."},
}};

// The member's own help text wins over the table above; a member with neither gets an empty tool
// tip.
QString description(const MemberInfo& member)
{
    if (!member.help.empty())
        return toQString(member.help);
    for (const auto& [name, text] : MenuDescriptions)
        if (name == member.name)
            return toQString(text);
    return {};
}

// Pictures and objects are shown as a fixed word, and a value that cannot be turned into text as
// an empty cell.
QString shown(const Variant& value)
{
    if (value.type() == VarType::Picture || value.type() == VarType::Object)
        return value.isNothing() ? QStringLiteral("(None)") : QStringLiteral("(Picture)");
    std::string text;
    return toText(value, text) == DispStatus::Ok ? QString::fromStdString(text) : QString();
}

// Shows a value cut short: laying a text out costs Qt tens of bytes a
// character, and a cell shows a few hundred at most. Editing gets it whole.
class ShortTextDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes only what is painted; the item keeps its full text. A text of 256 characters is
    // shown as it is, one of 257 as its first 256 and an ellipsis.
    [[nodiscard]] QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        constexpr qsizetype LongestShown = 256;
        const QString text = QStyledItemDelegate::displayText(value, locale);
        return text.size() <= LongestShown ? text : text.left(LongestShown) + QChar(0x2026);
    }
};

// Gives an empty icon when the value holds no picture or the picture yields no image.
QIcon thumbnail(const Variant& value)
{
    const Picture* picture = value.get<Picture>();
    const QImage image = picture ? toQImage(*picture) : QImage();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The pointers lead into Stacklet::members(), so they are good only as long as its elements are.
// The constructor and refresh() each call this, and the labels match the values only if the order
// is the same both times.
std::vector<const MemberInfo*> properties()
{
    std::vector<const MemberInfo*> rows;
    for (const MemberInfo& member : Stacklet::members())
        if (member.kind == MemberKind::Property)
            rows.push_back(&member);
    return rows;
}

} // namespace

PropertyGrid::PropertyGrid(DesignModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QPushButton(tr("Property &Pages…"));
    connect(pages, &QPushButton::clicked, this, [this] {
        if (m_control >= 0)
            emit propertiesRequested(m_control);
    });
    layout->addWidget(pages);
    m_filter = new QLineEdit;
    m_filter->setObjectName(QStringLiteral("propertyFilter"));
    m_filter->setPlaceholderText(tr("Filter properties"));
    m_filter->setClearButtonEnabled(true);
    connect(m_filter, &QLineEdit::textChanged, this, &PropertyGrid::applyFilter);
    layout->addWidget(m_filter);

    const auto rows = properties();
    m_table = new QTableWidget(int(rows.size()) + FirstPropertyRow, 2);
    m_table->setObjectName(QStringLiteral("propertyGrid"));
    m_table->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setItemDelegateForColumn(1, new ShortTextDelegate(m_table));
    // Labels are enabled but neither selectable nor editable, which matters because edited() reads
    // the property's name back from them.
    auto label = [](const QString& text, const QString& help) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        item->setToolTip(help);
        return item;
    };
    m_table->setItem(NameRow, 0, label(tr("(Name)"), tr("The control's name on the form.")));
    m_table->setItem(LeftRow, 0, label(tr("(Left)"), tr("The control's distance from the form's left edge, in pixels.")));
    m_table->setItem(TopRow, 0, label(tr("(Top)"), tr("The control's distance from the form's top edge, in pixels.")));
    m_table->setItem(WidthRow, 0, label(tr("(Width)"), tr("The control's width, in pixels.")));
    m_table->setItem(HeightRow, 0, label(tr("(Height)"), tr("The control's height, in pixels.")));
    // Property names are left untranslated, as edited() passes this text to the model as the name
    // of the property to set.
    for (size_t i = 0; i < rows.size(); ++i)
        m_table->setItem(int(i) + FirstPropertyRow, 0, label(toQString(rows[i]->name), description(*rows[i])));
    layout->addWidget(m_table);

    // Connected after the labels are in place, as setting an item also emits itemChanged.
    connect(m_table, &QTableWidget::itemChanged, this, &PropertyGrid::edited);
    // The lambda keeps its own copy of `rows`, since it is called long after the constructor has
    // returned. Picture cells cannot be edited, so a double click on one opens no text editor.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this, rows](int row, int) {
        if (row >= FirstPropertyRow && rows[size_t(row - FirstPropertyRow)]->type == VarType::Picture)
            choosePicture(std::string(rows[size_t(row - FirstPropertyRow)]->name));
    });
    connect(&m_model, &DesignModel::controlChanged, this, [this](int id) {
        if (id == m_control)
            refreshSoon();
    });
    connect(&m_model, &DesignModel::controlPropertyChanged, this, [this](int id) {
        if (id == m_control)
            refreshSoon();
    });
    // This signal carries no id to compare, so the grid is read again whichever control it was
    // about.
    connect(&m_model, &DesignModel::controlsChanged, this, [this] { refreshSoon(); });
    // Comes last because refresh() needs the table and every label in it. The id -1 stands for no
    // control and leaves the value cells locked.
    showControl(-1);
}

// Reads at once, not through refreshSoon(), so the previous control's values do not linger.
void PropertyGrid::showControl(int id)
{
    m_control = id;
    refresh();
}

// The delay matters inside edited(): refresh() replaces every value item, including the one whose
// change is still being handled there.
void PropertyGrid::refreshSoon()
{
    m_refresh.request();
}

// Empty without a control. Otherwise the name is followed by the group and item under the cursor,
// and a cursor outside 1 to the group count ends the title at "no group".
QString PropertyGrid::title() const
{
    const StackletWidget* widget = m_model.widget(m_control);
    Stacklet* control = widget ? widget->control() : nullptr;
    if (!control)
        return {};
    QString text = QString::fromStdString(m_model.name(m_control));
    const MenuCursor cursor = m_model.cursor(m_control);
    if (cursor.group < 1 || cursor.group > view::groupCount(*control))
        return text + tr(" › no group");
    // The caption is filled in last, so a "%1" within it is not taken for a placeholder.
    text += tr(" › group %1 (%2)").arg(cursor.group).arg(toQString(view::groupCaption(*control, cursor.group)));
    if (const std::optional<view::ItemView> item = view::item(*control, cursor.item))
        return text + tr(" › item %1 (%2)").arg(cursor.item).arg(toQString(item->caption));
    return text + tr(" › no item");
}

void PropertyGrid::refresh()
{
    StackletWidget* widget = m_model.widget(m_control);
    Stacklet* control = widget ? widget->control() : nullptr;
    // Without this, each setItem() below would reach edited() as if typed, and the values just
    // read would be written back to the model.
    m_filling = true;
    const auto rows = properties();
    const QRect place = m_model.geometry(m_control);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QString text;
        QIcon icon;
        bool editable = control != nullptr;
        QString tip = m_table->item(row, 0)->toolTip();
        switch (row) {
        case NameRow: text = QString::fromStdString(m_model.name(m_control)); break;
        case LeftRow: text = control ? QString::number(place.x()) : QString(); break;
        case TopRow: text = control ? QString::number(place.y()) : QString(); break;
        case WidthRow: text = control ? QString::number(place.width()) : QString(); break;
        case HeightRow: text = control ? QString::number(place.height()) : QString(); break;
        default:
            if (control) {
                const MemberInfo& member = *rows[size_t(row - FirstPropertyRow)];
                Variant value;
                // Reads straight from the control, so the menu properties show its current group
                // and item. A failed read leaves the cell empty but, unless it is a picture, still
                // open to typing.
                const DispStatus status = control->invoke(member.id, InvokeKind::PropertyGet, {}, &value);
                text = status == DispStatus::Ok ? shown(value) : QString();
                // Pictures are chosen from a file (double click), never typed.
                editable = member.type != VarType::Picture;
                if (!editable) {
                    icon = thumbnail(value);
                    tip += QLatin1Char('\n') + tr("Double-click to choose a picture file.");
                }
            }
        }
        // setItem() deletes the item it replaces, so a pointer to a value cell must not be kept
        // across a refresh.
        auto* item = new QTableWidgetItem(icon, text);
        item->setToolTip(tip);
        item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
        m_table->setItem(row, 1, item);
    }
    m_filling = false;
    emit titleChanged(title());
}

// Matches names, not values, and an empty filter shows every row. Rows are hidden, not removed, so
// row numbers stay valid. Since refresh() replaces only the value cells, the filter outlasts it.
void PropertyGrid::applyFilter()
{
    const QString wanted = m_filter->text().trimmed();
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_table->setRowHidden(row, !m_table->item(row, 0)->text().contains(wanted, Qt::CaseInsensitive));
}

// Spaces around the number are accepted, but "12.5" or "12px" fails the conversion. Left and top
// may be 0, while width and height start at 1. A refused value leaves the model untouched, and the
// refresh at the end of edited() brings the old number back.
void PropertyGrid::editedPlace(int row, const QString& text)
{
    const QString name = m_table->item(row, 0)->text();
    const bool side = row == WidthRow || row == HeightRow;
    const int lowest = side ? 1 : 0;
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    if (!number || value < lowest || value > MaxControlSide) {
        QMessageBox::warning(this, name, tr("%1 must be a whole number of pixels from %2 to %3.").arg(name).arg(lowest).arg(MaxControlSide));
        return;
    }
    QRect place = m_model.geometry(m_control);
    // moveLeft() and moveTop() keep the size, where setLeft() and setTop() would move one edge and
    // resize the control.
    switch (row) {
    case LeftRow: place.moveLeft(value); break;
    case TopRow: place.moveTop(value); break;
    case WidthRow: place.setWidth(value); break;
    default: place.setHeight(value); break;
    }
    m_model.setGeometry(m_control, place);
}

void PropertyGrid::edited(QTableWidgetItem* item)
{
    // Besides the grid's own filling, this turns away changes to labels and edits that arrive when
    // the model no longer has the control.
    if (m_filling || item->column() != 1 || m_model.indexOf(m_control) < 0)
        return;
    const std::string text = item->text().toStdString();
    if (item->row() == NameRow) {
        if (!m_model.rename(m_control, text))
            QMessageBox::warning(this, tr("Name"),
                                 tr("\"%1\" is empty or already the name of another control.").arg(item->text()));
    } else if (item->row() < FirstPropertyRow) {
        editedPlace(item->row(), item->text());
    } else {
        const std::string property = m_table->item(item->row(), 0)->text().toStdString();
        // The text is passed on as typed, whatever the property's type; a status other than Ok
        // means it was not taken.
        const DispStatus status = m_model.putProperty(m_control, property, Variant(text));
        // All three texts go in with one arg() call, so a "%3" in the typed value is shown as it
        // is.
        if (status != DispStatus::Ok)
            QMessageBox::warning(this, QString::fromStdString(property),
                                 tr("%1 cannot be set to \"%2\": %3.")
                                     .arg(QString::fromStdString(property), item->text(), toQString(statusText(status))));
    }
    // Whatever the control kept (a refused or adjusted value included).
    refreshSoon();
}

// Each early return leaves the property as it was: no control, no file chosen, or a file that does
// not load. Only the last of these shows a message.
void PropertyGrid::choosePicture(const std::string& property)
{
    if (m_model.indexOf(m_control) < 0)
        return;
    const FileOpenRequest request{tr("Load Picture for %1").arg(QString::fromStdString(property)).toStdString(),
                                  tr("Pictures|*.png;*.bmp;*.ico;*.gif;*.jpg;*.jpeg|All files|*").toStdString(),
                                  {}, {}};
    const std::optional<std::string> path = showFileOpenDialog(this, request);
    if (!path)
        return;
    Result<Picture> picture = LoadPicture(*path);
    if (!picture) {
        QMessageBox::warning(this, tr("Load Picture"), QString::fromStdString(picture.error()));
        return;
    }
    // The picture is moved out of the result, so `picture` must not be read after this.
    const DispStatus status = m_model.putProperty(m_control, property, Variant(std::move(picture).value()), true);
    if (status != DispStatus::Ok)
        QMessageBox::warning(this, QString::fromStdString(property), toQString(statusText(status)));
    refreshSoon();
}

} // namespace stacklet
