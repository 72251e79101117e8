/*
 * Setters store the new value before calling whichever callbacks are set; the file dialog passes
 * its request to a service from the container.
 */
#include "stacklet/platform/PageControls.h"

namespace stacklet {

void PageTextBox::setText(std::string text)
{
    // Equal text fires nothing, so a Change handler that sets the same text again does not
    // recurse.
    if (text == m_text)
        return;
    m_text = std::move(text);
    if (onTextShown)
        onTextShown(m_text);
    // The handler may set the text again; it sees the text already stored.
    if (Change)
        Change();
}

void PageImage::setPicture(stacklet::Picture picture)
{
    m_picture = std::move(picture);
    if (onPictureShown)
        onPictureShown(m_picture);
}

void PageCommandButton::fireClick()
{
    if (Click)
        Click();
}

Status PageCommonDialog::ShowOpen()
{
    if (!m_service)
        return Error{"the file-open box of " + name() + " cannot be shown: the container offers no file dialog"};
    const FileOpenRequest request{DialogTitle, Filter, FileName, DefaultExt};
    std::optional<std::string> chosen = m_service(request);
    if (chosen) {
        FileName = std::move(*chosen);
        return {};
    }
    // A cancelled box leaves FileName unchanged and is an error only if CancelError is set.
    if (CancelError)
        return Error{"the file-open box of " + name() + " was cancelled"};
    return {};
}

} // namespace stacklet
