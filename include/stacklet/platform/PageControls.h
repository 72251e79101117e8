#pragma once
// The controls of a property page, as data the page's code works on and a
// container shows: labels, text boxes, an image, a command button and the
// common dialog. Positions and sizes are in twips, as designed; a container
// lays them out at 15 twips a pixel.

#include "stacklet/Export.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace stacklet {

// Where a page control lies on its page.
struct STACKLET_EXPORT PageGeometry {
    // The place and size on the page, in twips.
    int32_t left{0};
    int32_t top{0};
    int32_t width{0};
    int32_t height{0};
};

// What a page control is.
enum class PageControlKind { Label, TextBox, Image, CommandButton, CommonDialog };

// What every page control has: a name, a kind, a place and a tab index
// (-1 for controls outside the tab order).
class STACKLET_EXPORT PageControl {
public:
    // A control of `kind`; a tab index of -1 keeps it out of the tab order.
    PageControl(std::string name, PageControlKind kind, PageGeometry geometry, int32_t tabIndex)
        : m_name(std::move(name)), m_kind(kind), m_geometry(geometry), m_tabIndex(tabIndex) {}

    // The name on the page, what it is, where it lies and its tab index.
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] PageControlKind kind() const { return m_kind; }
    [[nodiscard]] const PageGeometry& geometry() const { return m_geometry; }
    [[nodiscard]] int32_t tabIndex() const { return m_tabIndex; }

private:
    std::string m_name;
    PageControlKind m_kind;
    PageGeometry m_geometry;
    int32_t m_tabIndex;
};

// A text on a property page.
class STACKLET_EXPORT PageLabel : public PageControl {
public:
    // A label showing `caption`.
    PageLabel(std::string name, PageGeometry geometry, int32_t tabIndex, std::string caption)
        : PageControl(std::move(name), PageControlKind::Label, geometry, tabIndex), m_caption(std::move(caption)) {}
    // The text shown.
    [[nodiscard]] const std::string& Caption() const { return m_caption; }

private:
    std::string m_caption;
};

// An editable text on a property page.
class STACKLET_EXPORT PageTextBox : public PageControl {
public:
    // An empty text box.
    PageTextBox(std::string name, PageGeometry geometry, int32_t tabIndex)
        : PageControl(std::move(name), PageControlKind::TextBox, geometry, tabIndex) {}

    // The text in the box.
    [[nodiscard]] const std::string& Text() const { return m_text; }
    // Raises Change when the text differs from what it was, whoever sets it.
    void setText(std::string text);

    // The page's handler, run by setText after a change (onTextShown is told first).
    std::function<void()> Change;
    // A container's view of the box, told after every change of text.
    std::function<void(const std::string&)> onTextShown;

private:
    std::string m_text;
};

// A picture on a property page.
class STACKLET_EXPORT PageImage : public PageControl {
public:
    // An image without a picture, outside the tab order.
    PageImage(std::string name, PageGeometry geometry)
        : PageControl(std::move(name), PageControlKind::Image, geometry, -1) {}

    // The picture shown; setPicture tells onPictureShown.
    [[nodiscard]] const stacklet::Picture& Picture() const { return m_picture; }
    void setPicture(stacklet::Picture picture);

    // A container's view of the image, told after every setPicture.
    std::function<void(const stacklet::Picture&)> onPictureShown;

private:
    stacklet::Picture m_picture;
};

// A button on a property page.
class STACKLET_EXPORT PageCommandButton : public PageControl {
public:
    // A button labelled `caption`.
    PageCommandButton(std::string name, PageGeometry geometry, int32_t tabIndex, std::string caption)
        : PageControl(std::move(name), PageControlKind::CommandButton, geometry, tabIndex),
          m_caption(std::move(caption)) {}
    // The button's label.
    [[nodiscard]] const std::string& Caption() const { return m_caption; }
    // The container calls this when the button is clicked.
    void fireClick();

    // The page's handler, run by fireClick.
    std::function<void()> Click;

private:
    std::string m_caption;
};

// How a container answers a file-open box: the path chosen, or nothing when
// the user cancelled.
struct STACKLET_EXPORT FileOpenRequest {
    // The box's title.
    std::string title;
    std::string filter;      // "Description|pattern[|Description|pattern…]"
    std::string fileName;    // the initial text of the file name field
    std::string defaultExt;  // added to a name typed without an extension
};
// A container's file-open box: shows the request and gives the path chosen,
// or nothing on a cancel.
using FileOpenService = std::function<std::optional<std::string>(const FileOpenRequest&)>;

// The common dialog's file-open box. It is invisible on the page; ShowOpen
// asks the container's file-open service.
class STACKLET_EXPORT PageCommonDialog : public PageControl {
public:
    // A dialog control, invisible and outside the tab order.
    PageCommonDialog(std::string name, PageGeometry geometry)
        : PageControl(std::move(name), PageControlKind::CommonDialog, geometry, -1) {}

    // What ShowOpen asks the box for; FileName also receives the path chosen.
    std::string DefaultExt;
    std::string DialogTitle;
    std::string FileName;
    std::string Filter;
    // When set, cancelling the box is reported as an error.
    bool CancelError{false};

    // The container's file-open box that ShowOpen asks.
    void setService(FileOpenService service) { m_service = std::move(service); }
    // Shows the box. Fails without a service, and on a cancel when CancelError
    // is set; a cancel otherwise leaves FileName as it was.
    Status ShowOpen();

private:
    FileOpenService m_service;
};

} // namespace stacklet
