/*
 * Builds the widgets for a property page and links them to the page's controls in both directions.
 * populatePageView has addControl make each widget, then names it, places it and collects it for
 * the tab order. The links hold plain references and pointers, so neither side keeps the other
 * alive.
 */
#include "host/qt/PageView.h"

#include "host/qt/QtConversions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace stacklet {

namespace {

// The font the pages were laid out for; Qt's larger default would not fit
// the designed heights.
const FormFont PageFont{"MS Sans Serif", 8, false};

QRect geometryOf(const PageControl& control)
{
    const PageGeometry& g = control.geometry();
    return twipsRect(g.left, g.top, g.width, g.height);
}

QWidget* addLabel(const PageLabel& control, QWidget& view)
{
    auto* label = new QLabel(toQString(control.Caption()), &view);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The edit starts with the control's text before anything is connected, so building the view does
// not count as typing.
QWidget* addTextBox(PageTextBox& control, QWidget& view)
{
    auto* edit = new QLineEdit(toQString(control.Text()), &view);
    // textEdited comes from typing only, never from setText below: no loop.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [&control](const QString& text) { control.setText(text.toStdString()); });
    // Stays installed on the control and holds a bare pointer to the edit; it must not be called
    // once the edit is gone.
    control.onTextShown = [edit](const std::string& text) {
        const QString shown = toQString(text);
        // Echoes of what was just typed leave the cursor where it is.
        if (edit->text() != shown)
            edit->setText(shown);
    };
    return edit;
}

// The same function shows the first picture and later ones. A picture that converts to a null
// image clears the label, so an old picture does not linger.
QWidget* addImage(PageImage& control, QWidget& view)
{
    auto* image = new QLabel(&view);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setScaledContents(false);
    const auto show = [image](const Picture& picture) {
        const QImage shown = toQImage(picture);
        if (shown.isNull())
            image->clear();
        else
            image->setPixmap(QPixmap::fromImage(shown));
    };
    show(control.Picture());
    control.onPictureShown = show;
    return image;
}

QWidget* addCommandButton(PageCommandButton& control, QWidget& view)
{
    auto* button = new QPushButton(toQString(control.Caption()), &view);
    QObject::connect(button, &QPushButton::clicked, button, [&control] { control.fireClick(); });
    return button;
}

// Null means that there is nothing to place, as for the common dialog, which only receives the
// file-open service. The casts rely on kind() naming the control's real class.
QWidget* addControl(PageControl& control, QWidget& view, const FileOpenService& fileOpen)
{
    switch (control.kind()) {
    case PageControlKind::Label:
        return addLabel(static_cast<PageLabel&>(control), view);
    case PageControlKind::TextBox:
        return addTextBox(static_cast<PageTextBox&>(control), view);
    case PageControlKind::Image:
        return addImage(static_cast<PageImage&>(control), view);
    case PageControlKind::CommandButton:
        return addCommandButton(static_cast<PageCommandButton&>(control), view);
    case PageControlKind::CommonDialog:
        static_cast<PageCommonDialog&>(control).setService(fileOpen);
        return nullptr;
    }
    return nullptr;
}

} // namespace

void populatePageView(PropertyPage& page, const FileOpenService& fileOpen, QWidget& view)
{
    view.setObjectName(toQString(page.Caption()));
    view.setFixedSize(twipsToPixels(page.Width()), twipsToPixels(page.Height()));
    // Set before the controls are added: they inherit it, and the label widths below are measured
    // with it.
    view.setFont(toQFont(PageFont));

    std::vector<std::pair<int32_t, QWidget*>> tabStops;
    for (PageControl* control : page.controls()) {
        QWidget* widget = addControl(*control, view, fileOpen);
        if (!widget)
            continue;
        widget->setObjectName(toQString(control->name()));
        QRect geometry = geometryOf(*control);
        // The default face is wider than the one the pages were laid out
        // with: a label grows to the right rather than cut its text off.
        if (control->kind() == PageControlKind::Label)
            geometry.setWidth(std::max(geometry.width(), widget->sizeHint().width()));
        widget->setGeometry(geometry);
        // A negative tab index or a widget that takes no focus, such as a label, stays out of the
        // chain.
        if (control->tabIndex() >= 0 && widget->focusPolicy() != Qt::NoFocus)
            tabStops.emplace_back(control->tabIndex(), widget);
    }
    // The sort is stable, so controls with equal tab indexes keep the page's order.
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Links neighbours pairwise: controls A, B and C with indexes 2, 0 and 1 are sorted to B, C, A
    // and linked B to C, then C to A. With fewer than two stops nothing is linked.
    for (size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
}

} // namespace stacklet
