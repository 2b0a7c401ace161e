pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// Notices at the top centre of the screen; a tap closes one at once.
Item {
    id: flushbar
    objectName: "ToolsFlushbar"

    property DialogHost host
    visible: flushbar.host !== null && flushbar.host.notices.length > 0

    Column {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 16 * Units.sh
        spacing: 8 * Units.sh

        Repeater {
            model: flushbar.host ? flushbar.host.notices : []
            delegate: Rectangle {
                id: notice
                objectName: "ToolsFlushbar_notice"
                required property var modelData
                width: Math.min(noticeText.implicitWidth + 48 * Units.sw, flushbar.width - 32 * Units.sw)
                height: noticeText.implicitHeight + 24 * Units.sh
                radius: 8
                color: notice.modelData.color

                Text {
                    id: noticeText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    width: Math.min(noticeText.implicitWidth, notice.width - 48 * Units.sw)
                    text: notice.modelData.text
                    color: notice.modelData.textColor
                    font.family: "Roboto"
                    font.pixelSize: 16 * Units.sf
                    lineHeight: 1.5
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: flushbar.host.closeNotice(notice.modelData.key)
                }
            }
        }
    }
}
