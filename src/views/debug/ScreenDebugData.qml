import QtQuick
import GuestDisplay

// The data viewer: a black page with the payload's tree, a search that marks what it
// finds in red, and the share icon that writes "debug.txt".
DebugPage {
    id: screen
    objectName: "ScreenDebugData"
    pageColor: Looks.debug.blackPage

    required property DebugDataViewModel viewer
    signal closed()

    Item {
        id: titleRow
        x: 12 * Units.sw
        y: 12 * Units.sh
        width: screen.width - 24 * Units.sw
        height: 44 * Units.sh
        WidgetAppIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 32 * Units.sw
            asset: "assets/icons/back.32.svg"
            color: Looks.debug.text
            onTapped: screen.closed()
        }
        Text {
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: screen.viewer ? screen.viewer.title : ""
            color: Looks.debug.text
            font.pixelSize: 20 * Units.sf
        }
    }
    Row {
        id: tools
        anchors.top: titleRow.bottom
        x: 12 * Units.sw
        width: screen.width - 24 * Units.sw
        spacing: 12 * Units.sw
        DebugField {
            width: tools.width - 32 * Units.sw - tools.spacing
            label: "Поиск"
            onEdited: function (text) { if (screen.viewer) screen.viewer.search = text }
        }
        WidgetAppIcon {
            objectName: "ScreenDebugData_share"
            anchors.bottom: parent.bottom
            size: 32 * Units.sw
            asset: "assets/icons/share.32.svg"
            color: Looks.debug.text
            onTapped: if (screen.viewer) screen.viewer.share()
        }
    }
    ListView {
        anchors.top: tools.bottom
        anchors.topMargin: 12 * Units.sh
        anchors.bottom: parent.bottom
        width: screen.width
        clip: true
        model: screen.viewer
        delegate: Item {
            id: line
            required property string text
            required property int depth
            required property bool group
            width: ListView.view.width
            height: label.height + 4 * Units.sh
            Text {
                id: label
                x: (12 + 16 * line.depth) * Units.sw
                width: line.width - x - 12 * Units.sw
                textFormat: Text.StyledText
                text: line.text
                color: line.group ? Looks.debug.dimText : Looks.debug.text
                font.pixelSize: 14 * Units.sf
                font.bold: line.group
                wrapMode: Text.WrapAnywhere
            }
        }
    }
}
