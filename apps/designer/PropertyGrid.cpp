#include "PropertyGrid.h"

#include "stacklet/Stacklet.h"
#include "host/qt/FileOpenDialog.h"
#include "stacklet/platform/Picture.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace stacklet {

namespace {

// The row of the control's name; the properties follow.
constexpr int NameRow = 0;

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
    [[nodiscard]] QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        constexpr qsizetype LongestShown = 256;
        const QString text = QStyledItemDelegate::displayText(value, locale);
        return text.size() <= LongestShown ? text : text.left(LongestShown) + QChar(0x2026);
    }
};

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

    const auto rows = properties();
    m_table = new QTableWidget(int(rows.size()) + 1, 2);
    m_table->setObjectName(QStringLiteral("propertyGrid"));
    m_table->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setItemDelegateForColumn(1, new ShortTextDelegate(m_table));
    auto label = [](const QString& text, const std::string_view help) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        item->setToolTip(QString::fromUtf8(help.data(), qsizetype(help.size())));
        return item;
    };
    m_table->setItem(NameRow, 0, label(tr("(Name)"), "The control's name on the form."));
    for (size_t i = 0; i < rows.size(); ++i)
        m_table->setItem(int(i) + 1, 0,
                         label(QString::fromUtf8(rows[i]->name.data(), qsizetype(rows[i]->name.size())), rows[i]->help));
    layout->addWidget(m_table);

    connect(m_table, &QTableWidget::itemChanged, this, &PropertyGrid::edited);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this, rows](int row, int) {
        if (row > NameRow && rows[size_t(row - 1)]->type == VarType::Picture)
            choosePicture(std::string(rows[size_t(row - 1)]->name));
    });
    connect(&m_model, &DesignModel::controlChanged, this, [this](int id) {
        if (id == m_control)
            refreshSoon();
    });
    connect(&m_model, &DesignModel::controlPropertyChanged, this, [this](int id) {
        if (id == m_control)
            refreshSoon();
    });
    connect(&m_model, &DesignModel::controlsChanged, this, [this] { refreshSoon(); });
    showControl(-1);
}

void PropertyGrid::showControl(int id)
{
    m_control = id;
    refresh();
}

void PropertyGrid::refreshSoon()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        refresh();
    });
}

void PropertyGrid::refresh()
{
    StackletWidget* widget = m_model.widget(m_control);
    Stacklet* control = widget ? widget->control() : nullptr;
    m_filling = true;
    const auto rows = properties();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QString text;
        bool editable = control != nullptr;
        if (row == NameRow) {
            text = QString::fromStdString(m_model.name(m_control));
        } else if (control) {
            const MemberInfo& member = *rows[size_t(row - 1)];
            Variant value;
            const DispStatus status = control->invoke(member.id, InvokeKind::PropertyGet, {}, &value);
            text = status == DispStatus::Ok ? shown(value) : QString();
            // Pictures are chosen from a file (double click), never typed.
            editable = member.type != VarType::Picture;
        }
        auto* item = new QTableWidgetItem(text);
        if (control && !editable)
            item->setToolTip(tr("Double-click to choose a picture file."));
        item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
        m_table->setItem(row, 1, item);
    }
    m_filling = false;
}

void PropertyGrid::edited(QTableWidgetItem* item)
{
    if (m_filling || item->column() != 1 || m_model.indexOf(m_control) < 0)
        return;
    const std::string text = item->text().toStdString();
    if (item->row() == NameRow) {
        if (!m_model.rename(m_control, text))
            QMessageBox::warning(this, tr("Name"),
                                 tr("\"%1\" is empty or already the name of another control.").arg(item->text()));
    } else {
        const std::string property = m_table->item(item->row(), 0)->text().toStdString();
        const DispStatus status = m_model.putProperty(m_control, property, Variant(text));
        if (status != DispStatus::Ok)
            QMessageBox::warning(this, QString::fromStdString(property),
                                 tr("%1 cannot be set to \"%2\": %3.")
                                     .arg(QString::fromStdString(property), item->text(),
                                          QString::fromUtf8(statusText(status).data(), qsizetype(statusText(status).size()))));
    }
    // Whatever the control kept (a refused or adjusted value included).
    refreshSoon();
}

void PropertyGrid::choosePicture(const std::string& property)
{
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
    const DispStatus status = m_model.putProperty(m_control, property, Variant(std::move(picture).value()), true);
    if (status != DispStatus::Ok)
        QMessageBox::warning(this, QString::fromStdString(property),
                             QString::fromUtf8(statusText(status).data(), qsizetype(statusText(status).size())));
    refreshSoon();
}

} // namespace stacklet
