import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The title bar of the order panel: "Заказ" and the order number, and while the service
// controls are shown the debug and settings icons at its right end.
Rectangle {
    id: title

    required property OrderViewModel order
    property bool serviceControlsVisible: false
    signal debugRequested()
    signal settingsRequested()

    implicitHeight: 80 * Units.sh
    color: Looks.order.titleBackground

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 20 * Units.sw
        anchors.rightMargin: 20 * Units.sw
        spacing: 0

        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: title.order.title
            font: Looks.order.titleStyle
            color: Looks.order.titleColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        TintedIcon {
            objectName: "orderDebugIcon"
            visible: title.serviceControlsVisible
            Layout.preferredWidth: 32 * Units.sw
            Layout.preferredHeight: 32 * Units.sw
            Layout.alignment: Qt.AlignVCenter
            asset: "assets/icons/bug.32.svg"
            color: Looks.order.iconColor
            TapHandler {
                onTapped: title.debugRequested()
            }
        }
        Item {
            visible: title.serviceControlsVisible
            Layout.preferredWidth: 16 * Units.sw
        }
        TintedIcon {
            objectName: "orderSettingsIcon"
            visible: title.serviceControlsVisible
            Layout.preferredWidth: 32 * Units.sw
            Layout.preferredHeight: 32 * Units.sw
            Layout.alignment: Qt.AlignVCenter
            asset: "assets/icons/settings.32.svg"
            color: Looks.order.iconColor
            TapHandler {
                onTapped: title.settingsRequested()
            }
        }
    }
}
