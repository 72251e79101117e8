// The menu beside a page that shows the last click.
import QtQuick
import Stacklet

Window {
    id: window
    required property url form

    width: menu.width + 280
    height: menu.height
    visible: true
    title: qsTr("StackletLib in Qt Quick")

    StackletMenu {
        id: menu
        objectName: "menu"
        source: window.form
        focus: true
        // The clicked group is the current one: its caption is menuCaption.
        onMenuItemClicked: (group, item) => lastClick.text = qsTr("%1, item %2").arg(menu.menuCaption).arg(item)
    }

    Rectangle {
        anchors { left: menu.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        color: "#f4f4f0"

        Text {
            id: lastClick
            objectName: "lastClick"
            anchors.centerIn: parent
            font.pixelSize: 20
            color: "#303030"
            text: qsTr("Click an item")
        }
    }
}
