#pragma once
// The hosted control's container in Qt Quick: what the control asks of the
// item beyond what both Qt containers do alike (QtControlSite). It tells the
// item's signals of the control's property changes and its MenuItemClick.
// The item shows no boxes of its own: a range message is its messageShown
// signal, for the application to show as it likes, and the control goes on
// as after OK; the modal about box is not shown.

#include "host/common/qt/QtControlSite.h"

namespace stacklet {

class StackletMenu;

class MenuSite final : public QtControlSite {
public:
    MenuSite(StackletMenu& item, std::function<Stacklet*()> hosted);

    // ControlSite.
    void propertyChanged(std::string_view name) override;
    void msgBox(std::string_view text, std::string_view title) override;
    void beep() override {}
    void showModal(const FormDescription&) override {}

private:
    void menuItemClicked(int group, int item) override;

    StackletMenu& m_item;
};

} // namespace stacklet
