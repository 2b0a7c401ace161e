import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The loyalty panel of an anonymous guest: greeting, loyalty text and QR code.
Rectangle {
    id: widgetAnonym
    objectName: "WidgetAnonym"

    AnonymViewModel {
        id: anonym
        services: ViewServices
        plainColor: Looks.guest.plainText
        accentColor: Looks.guest.accent
    }

    implicitHeight: anonym.shown ? 208 * Units.sh : 0
    height: implicitHeight
    visible: anonym.shown
    radius: 10
    color: Looks.guest.panel

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 20
        spacing: 20 * Units.sw

        // The texts fill the room beside the code; the invitation is fitted to it, from its
        // style's size down to a floor, and only then cut.
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 0
            spacing: 20 * Units.sh

            Item { Layout.fillHeight: true; visible: !invitation.visible }
            // The greeting keeps its style's size, down to the order's body text for a word
            // wider than the column; only then does the word wrap.
            Text {
                id: greeting
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.max(Units.minimumTextSize, Looks.guest.plainTextMinimumSize)
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
                visible: text.length > 0
                text: anonym.greetingText
                font: Looks.guest.plainTextFont
                color: Looks.guest.plainText
            }
            Text {
                id: invitation
                Layout.fillWidth: true
                Layout.fillHeight: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: Math.max(Units.minimumTextSize, Math.round(0.6 * greeting.font.pixelSize))
                elide: Text.ElideRight
                textFormat: Text.StyledText
                visible: anonym.loyaltyText.length > 0
                // The runs carry their own colours; this is the colour of the text between them.
                color: Looks.guest.plainText
                text: anonym.loyaltyMarkup
                font: Looks.guest.nameStyle
            }
            Item { Layout.fillHeight: true; visible: !invitation.visible }
        }

        // The code keeps at most 40 % of the row, so the invitation keeps room to read.
        WidgetBarcode {
            visible: anonym.qrData.length > 0
            Layout.preferredWidth: side
            Layout.preferredHeight: side
            Layout.alignment: Qt.AlignVCenter
            codeText: anonym.qrData
            format: "qr"
            side: Math.max(0, Math.min(168 * Units.sf, widgetAnonym.height - 40, (widgetAnonym.width - 40) * 0.4))
        }
    }
}
