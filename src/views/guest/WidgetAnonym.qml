import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The loyalty panel of an anonymous guest: greeting, loyalty text and QR code.
Rectangle {
    id: widgetAnonym
    objectName: "WidgetAnonym"

    AnonymViewModel {
        id: anonym
    }

    readonly property color plainText: Qt.colorEqual(Design.colorPlain000000, color) ? Design.colorPlainFFFFFF : Design.colorPlain000000
    readonly property font nameStyle: Design.configSwitch(Design.styleName40, Design.styleName50, Design.styleName42)

    implicitHeight: anonym.shown ? 208 * Units.sh : 0
    height: implicitHeight
    visible: anonym.shown
    radius: 10
    color: Design.configSwitch(Design.colorPlainFFFFFF, Design.colorPlain000000, Design.colorPlain000000)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 20 * Units.sw

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 20 * Units.sh

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                visible: text.length > 0
                text: anonym.greetingText
                font: Design.styleMedium20
                color: widgetAnonym.plainText
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.RichText
                visible: anonym.loyaltyText.length > 0
                text: anonym.loyaltyMarkup(widgetAnonym.plainText,
                                           Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155,
                                                               Design.colorGeneralFF6060))
                font: widgetAnonym.nameStyle
            }
        }

        WidgetBarcode {
            visible: anonym.qrData.length > 0
            Layout.preferredWidth: side
            Layout.preferredHeight: side
            Layout.alignment: Qt.AlignVCenter
            codeText: anonym.qrData
            format: "qr"
            side: Math.min(168 * Units.sf, widgetAnonym.height - 40)
        }
    }
}
