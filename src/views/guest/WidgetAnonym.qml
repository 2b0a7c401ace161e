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

    // Some presets name the panel's own colour for its texts: those are drawn in the colour
    // that stands out from the panel instead.
    readonly property color plainText: Design.readable(Design.colorPlain000000, color,
                                                       Design.configSwitch(Design.colorPlain000000, Design.colorBasicF8F8F8, Design.colorBasicF0F0F0))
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

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            ColumnLayout {
                id: texts
                width: parent.width
                anchors.centerIn: parent
                // A long invitation is drawn smaller rather than past the panel's edge.
                scale: Math.min(1, parent.height / Math.max(1, implicitHeight))
                spacing: 20 * Units.sh

                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    // A word wider than the column (a small screen beside the code) is drawn
                    // smaller rather than cut at both ends.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    minimumPointSize: 6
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
                    // The runs carry their own colours; this is the colour of the text between them.
                    color: widgetAnonym.plainText
                    text: anonym.loyaltyMarkup(widgetAnonym.plainText,
                                               Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155,
                                                                   Design.colorGeneralFF6060))
                    font: widgetAnonym.nameStyle
                }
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
