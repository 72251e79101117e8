// The about box: a form description the container shows modally, built anew
// for every call so that each showing is a freshly loaded box.

#include "stacklet/Stacklet.h"

#include "control/BuiltinPictures.h"

namespace stacklet {

namespace {

FormDescription aboutBox()
{
    FormDescription form;
    form.name = "dlgAbout";
    form.caption = "About StackletLib ActiveX Control";
    form.clientWidth = 5385;
    form.clientHeight = 2775;
    form.icon = builtinAboutIcon();

    FormControl title;
    title.name = "Label1";
    title.kind = FormControlKind::Label;
    title.left = 585;
    title.top = 180;
    title.width = 4245;
    title.height = 1275;
    title.caption = "Stacklet ActiveX Control";
    title.font = FormFont{"MS Sans Serif", 24, false};
    title.foreColor = 0x00C00000;

    FormControl notice;
    notice.name = "Label2";
    notice.kind = FormControlKind::Label;
    notice.left = 225;
    notice.top = 1575;
    notice.width = 4875;
    notice.height = 555;
    notice.caption = "Copyright \xC2\xA9 The StackletLib authors. Free to use in your applications.";
    notice.font = FormFont{"MS Sans Serif", 9.75f, true};

    FormControl ok;
    ok.name = "cmdOK";
    ok.kind = FormControlKind::CommandButton;
    ok.left = 2160;
    ok.top = 2160;
    ok.width = 1230;
    ok.height = 465;
    ok.caption = "&OK";
    ok.closesForm = true;

    form.controls = {title, notice, ok};
    return form;
}

} // namespace

void Stacklet::ShowAboutBox()
{
    m_site.showModal(aboutBox());
}

} // namespace stacklet
