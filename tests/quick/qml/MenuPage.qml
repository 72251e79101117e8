// A document using the module as an application does; qmllint reads the
// module's qmldir and type information and knows StackletMenu's members.
import QtQuick
import Stacklet

Row {
    id: page
    property string lastClick: ""

    StackletMenu {
        id: menu
        source: "organizer.json"
        colorTheme: "slate"
        animationDuration: 150
        onMenuItemClicked: (group, item) => page.lastClick = group + "." + item
        onMenuCurChanged: console.log("group", menu.menuCur, menu.menuCaption)
    }
    Text {
        text: page.lastClick
    }
}
