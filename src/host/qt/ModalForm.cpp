/*
 * Builds a fixed-size dialog from a form description, one child widget for each label or button in
 * it. The children are owned by the dialog and carry the form's control names as object names, by
 * which they can be looked up. Showing the dialog is left to the caller.
 */
#include "host/qt/ModalForm.h"

#include "host/qt/QtConversions.h"

#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace stacklet {

namespace {

// Font and colour are optional; where the form gives none, the label keeps what it inherits from
// the dialog.
void addLabel(QDialog& dialog, const FormControl& control)
{
    auto* label = new QLabel(toQString(control.caption), &dialog);
    label->setObjectName(toQString(control.name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (control.font)
        label->setFont(toQFont(*control.font));
    if (control.foreColor) {
        // Changes a copy of the label's own palette, so only the text colour differs and the other
        // roles stay.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, toQColor(*control.foreColor));
        label->setPalette(palette);
    }
    label->setGeometry(twipsRect(control.left, control.top, control.width, control.height));
}

void addCommandButton(QDialog& dialog, const FormControl& control)
{
    // Qt marks access keys with "&" as the forms do, so "&OK" keeps its key.
    auto* button = new QPushButton(toQString(control.caption), &dialog);
    button->setObjectName(toQString(control.name));
    if (control.font)
        button->setFont(toQFont(*control.font));
    button->setGeometry(twipsRect(control.left, control.top, control.width, control.height));
    // Only a closing button is connected to anything, and accept ends the dialog. As the default
    // button it also answers to Enter.
    if (control.closesForm) {
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    }
}

} // namespace

// The caller owns the result even when a parent is given. Qt deletes children with their parent,
// so the dialog must be let go before the parent is destroyed.
std::unique_ptr<QDialog> buildModalForm(const FormDescription& form, QWidget* parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setObjectName(toQString(form.name));
    dialog->setWindowTitle(toQString(form.caption));
    if (const QImage icon = toQImage(form.icon); !icon.isNull())
        dialog->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    // The size is that of the client area, without the window frame: 4500 twips at 15 a pixel make
    // 300 pixels.
    dialog->setFixedSize(twipsToPixels(form.clientWidth), twipsToPixels(form.clientHeight));
    for (const FormControl& control : form.controls) {
        switch (control.kind) {
        case FormControlKind::Label:
            addLabel(*dialog, control);
            break;
        case FormControlKind::CommandButton:
            addCommandButton(*dialog, control);
            break;
        }
    }
    return dialog;
}

} // namespace stacklet
