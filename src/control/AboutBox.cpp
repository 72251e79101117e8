// The about box: a form description the container shows modally, built anew
// for every call so that each showing is a freshly loaded box.

#include "control/StackletPrivate.h"

#include "control/BuiltinPictures.h"

namespace stacklet {

namespace {

// A control of the form at its designed place, in twips.
FormControl placed(std::string name, FormControlKind kind, int32_t left, int32_t top, int32_t width, int32_t height,
                   std::string caption)
{
    FormControl control;
    control.name = std::move(name);
    control.kind = kind;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.caption = std::move(caption);
    return control;
}

FormDescription aboutBox()
{
    FormDescription form;
    form.name = "dlgAbout";
    form.caption = "About StackletLib ActiveX Control";
    form.clientWidth = 5385;
    form.clientHeight = 2775;
    form.icon = builtinAboutIcon();

    FormControl title = placed("Label1", FormControlKind::Label, 585, 180, 4245, 1275, "Stacklet ActiveX Control");
    title.font = FormFont{"MS Sans Serif", 24, false};
    title.foreColor = 0x00C00000;
    FormControl notice = placed("Label2", FormControlKind::Label, 225, 1575, 4875, 555,
                                "Copyright \xC2\xA9 The StackletLib authors. Free to use in your applications.");
    notice.font = FormFont{"MS Sans Serif", 9.75f, true};
    FormControl ok = placed("cmdOK", FormControlKind::CommandButton, 2160, 2160, 1230, 465, "&OK");
    ok.closesForm = true;

    form.controls = {title, notice, ok};
    return form;
}

} // namespace

void StackletPrivate::ShowAboutBox()
{
    m_paints.enter(Entry::Settles);
    m_site.showModal(aboutBox());
}

} // namespace stacklet
