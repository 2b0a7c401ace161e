import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The loyalty panel of a known guest: avatar, name, points and the bottom text.
Rectangle {
    id: widgetClient
    objectName: "WidgetClient"

    ClientViewModel {
        id: client
    }

    readonly property color panelText: Design.configSwitch(Design.color101010, Design.colorBasicF8F8F8, Design.colorBasic202020)
    readonly property color bottomColor: Qt.colorEqual(Design.colorPlain000000, color) ? Design.colorPlainFFFFFF : Design.colorPlain000000
    readonly property font nameStyle: Design.configSwitch(Design.styleName40, Design.styleName50, Design.styleName42)
    readonly property color dividerColor: Design.configSwitch(Design.colorBasicD8D8D8, Design.colorBasicD8D8D8, Design.colorBasicD0D0D0)

    implicitHeight: client.shown ? (client.tall ? 208 : 100) * Units.sh : 0
    height: implicitHeight
    visible: client.shown
    radius: 10
    color: Design.configSwitch(Design.colorPlainFFFFFF, Design.colorPlain000000, Design.colorPlain000000)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 0

        RowLayout {
            id: topRow
            Layout.fillWidth: true
            spacing: 0

            Item { Layout.preferredWidth: 5 * Units.sw }
            WidgetProfileImage {
                Layout.preferredWidth: 50 * Units.sf
                Layout.preferredHeight: 50 * Units.sf
                Layout.alignment: Qt.AlignVCenter
            }
            Item { Layout.preferredWidth: 20 * Units.sw }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 0
                Item { Layout.preferredHeight: 3 * Units.sh }
                Text {
                    Layout.fillWidth: true
                    text: client.greeting
                    textFormat: Text.PlainText
                    font: Design.styleSmall12
                    color: widgetClient.panelText
                }
                Item { Layout.preferredHeight: 6 * Units.sh }
                Text {
                    Layout.fillWidth: true
                    text: client.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: widgetClient.nameStyle
                    color: widgetClient.panelText
                }
            }
            Item { visible: client.showPoints; Layout.preferredWidth: 30 * Units.sw }
            Rectangle {
                visible: client.showPoints
                Layout.preferredWidth: Design.dividerSize
                Layout.fillHeight: true
                color: widgetClient.dividerColor
            }
            Item { visible: client.showPoints; Layout.preferredWidth: 30 * Units.sw }
            ColumnLayout {
                visible: client.showPoints
                Layout.minimumWidth: 100 * Units.sw
                Layout.alignment: Qt.AlignTop
                spacing: 0
                Item { Layout.preferredHeight: 3 * Units.sh }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: client.pointsTitle
                    font: Design.styleSmall12
                    color: widgetClient.panelText
                }
                Item { Layout.preferredHeight: 6 * Units.sh }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: client.pointsText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: widgetClient.nameStyle
                    color: widgetClient.panelText
                }
            }
        }

        Item {
            visible: client.bottomText.length > 0
            Layout.preferredHeight: 20 * Units.sh
        }
        Rectangle {
            visible: client.bottomText.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Design.dividerSize
            color: widgetClient.dividerColor
        }
        Text {
            visible: client.bottomText.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 20 * Units.sh
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: client.bottomText
            font: Design.styleMedium20
            color: widgetClient.bottomColor
        }
        Item {
            visible: client.bottomText.length === 0
            Layout.fillHeight: true
        }
    }
}
