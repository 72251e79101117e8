#pragma once
// A form the control describes (the about box), built as a Qt dialog: the
// caption and icon, labels with their fonts and colours, command buttons of
// which those that close the form accept the dialog; positions at 15 twips
// a pixel.

#include "stacklet/FormDescription.h"

#include <QDialog>

#include <memory>

namespace stacklet {

[[nodiscard]] std::unique_ptr<QDialog> buildModalForm(const FormDescription& form, QWidget* parent);

} // namespace stacklet
