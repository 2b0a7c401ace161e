pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// The log viewer: tools row (back, save, search), the label chips, then the lines newest
// first. A tap expands a line (copy / hand on), a long press copies it.
DebugPage {
    id: screen
    objectName: "ScreenLogs"
    signal closed()

    property alias model: logs

    LogsViewModel {
        id: logs
        services: ViewServices
    }
    Component.onCompleted: logs.load()
    // The file is read after the first frame, so the page opens at once.
    Timer { interval: 1; running: true; onTriggered: logs.loadFile() }

    Row {
        id: tools
        x: 12 * Units.sw
        y: 12 * Units.sh
        width: screen.width - 24 * Units.sw
        height: 44 * Units.sh
        spacing: 12 * Units.sw
        WidgetAppIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 32 * Units.sw
            asset: "assets/icons/back.32.svg"
            color: Looks.debug.text
            onTapped: screen.closed()
        }
        WidgetAppIcon {
            objectName: "ScreenLogs_save"
            anchors.verticalCenter: parent.verticalCenter
            size: 32 * Units.sw
            asset: "assets/icons/save.32.svg"
            color: Looks.debug.text
            onTapped: saveDialog.visible = true
        }
        DebugField {
            width: tools.width - 2 * 32 * Units.sw - 2 * tools.spacing
            label: "Поиск"
            onEdited: function (text) { logs.search = text }
        }
    }

    Flow {
        id: chips
        anchors.top: tools.bottom
        anchors.topMargin: 16 * Units.sh
        x: 12 * Units.sw
        width: screen.width - 24 * Units.sw
        spacing: 8 * Units.sw
        Repeater {
            model: logs.chips
            DebugButton {
                required property var modelData
                text: modelData.label === "" ? "\u2205" : modelData.label
                fill: modelData.included ? Looks.debug.green : modelData.excluded ? Looks.debug.red : Looks.debug.button
                onTapped: logs.tapChip(modelData.label)
                onLongPressed: logs.longPressChip(modelData.label)
            }
        }
    }

    ListView {
        id: list
        objectName: "ScreenLogs_list"
        anchors.top: chips.bottom
        anchors.topMargin: 8 * Units.sh
        anchors.bottom: parent.bottom
        width: screen.width
        clip: true
        model: logs
        delegate: Rectangle {
            id: row
            required property int index
            required property string time
            required property string text
            required property color toneColor
            required property string kind
            required property bool expanded
            required property string url
            required property color urlColor
            required property string code
            required property string headers
            required property string body
            required property bool previousRun
            required property string textHtml
            required property string urlHtml
            required property string detailsHtml

            width: list.width
            height: content.height + 12 * Units.sh
            color: row.previousRun ? Looks.debug.field : "transparent"

            Column {
                id: content
                x: 12 * Units.sw
                y: 6 * Units.sh
                width: row.width - 24 * Units.sw
                spacing: 4 * Units.sh
                Text {
                    width: content.width
                    color: row.toneColor
                    font.pixelSize: 13 * Units.sf
                    wrapMode: Text.WrapAnywhere
                    // Escaped by the model: a log line is never markup.
                    textFormat: Text.StyledText
                    text: (row.time !== "" ? row.time + "  " : "") + (row.kind === "request" ? "" : row.textHtml)
                }
                Text {
                    visible: row.kind === "request"
                    width: content.width
                    color: row.urlColor
                    font.pixelSize: 13 * Units.sf
                    wrapMode: Text.WrapAnywhere
                    textFormat: Text.StyledText
                    text: row.urlHtml
                }
                Text {
                    visible: row.kind === "request" && row.expanded
                    width: content.width
                    color: Looks.debug.text
                    font.pixelSize: 12 * Units.sf
                    wrapMode: Text.WrapAnywhere
                    textFormat: Text.StyledText
                    text: row.detailsHtml
                }
                Row {
                    visible: row.expanded
                    spacing: 8 * Units.sw
                    DebugButton { text: "Копировать"; onTapped: logs.copy(row.index) }
                    DebugButton { text: "Отправить"; onTapped: logs.share(row.index) }
                }
            }
            MouseArea {
                anchors.fill: parent
                z: -1
                onClicked: logs.toggle(row.index)
                onPressAndHold: logs.copy(row.index)
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Looks.debug.button }
        }
    }

    // The save dialog: the proposed file in the documents folder, changeable before saving.
    Rectangle {
        id: saveDialog
        objectName: "ScreenLogs_saveDialog"
        visible: false
        anchors.fill: parent
        color: Looks.controls.barrier
        MouseArea { anchors.fill: parent; onClicked: saveDialog.visible = false }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 40 * Units.sw, 700 * Units.sw)
            height: saveColumn.height + 40 * Units.sh
            color: Looks.debug.page
            radius: 8 * Units.sw
            MouseArea { anchors.fill: parent }
            Column {
                id: saveColumn
                x: 20 * Units.sw
                y: 20 * Units.sh
                width: parent.width - 40 * Units.sw
                spacing: 12 * Units.sh
                Text { text: "Please select an output file:"; textFormat: Text.PlainText; color: Looks.debug.text; font.pixelSize: 18 * Units.sf }
                DebugField {
                    id: savePath
                    width: saveColumn.width
                    label: ""
                    maxLines: 3
                    text: logs.proposedPath()
                    onEdited: function (text) { savePath.text = text }
                }
                Row {
                    spacing: 12 * Units.sw
                    DebugButton {
                        text: "Save"
                        highlighted: true
                        onTapped: if (logs.save(savePath.text)) saveDialog.visible = false
                    }
                    DebugButton { text: "Cancel"; onTapped: saveDialog.visible = false }
                }
            }
        }
    }
}
