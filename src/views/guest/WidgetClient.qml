pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The loyalty panel of a known guest: avatar, name, points and the bottom text.
Rectangle {
    id: widgetClient
    objectName: "WidgetClient"

    ClientViewModel {
        id: client
        services: ViewServices
        nameStyle: Looks.guest.nameStyle
    }

    implicitHeight: client.shown ? (client.tall ? 208 : 100) * Units.sh : 0
    height: implicitHeight
    visible: client.shown
    radius: 10
    color: Looks.guest.panel

    // The content exists only while a guest is known; the panel's height does not wait for it.
    Repeater {
        model: client.shown ? 1 : 0
        delegate: ColumnLayout {
            anchors.fill: parent
            anchors.margins: 20
            spacing: 0

            // The name's size is fitted to the width its place gets.
            Binding {
                target: client
                property: "nameWidth"
                value: clientName.width
            }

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
                    // The name takes what the points leave.
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    Layout.minimumWidth: 0
                    Layout.alignment: Qt.AlignTop
                    spacing: 0
                    Item { Layout.preferredHeight: 3 * Units.sh }
                    Text {
                        Layout.fillWidth: true
                        text: client.greeting
                        textFormat: Text.PlainText
                        font: Looks.guest.captionFont
                        color: Looks.guest.text
                    }
                    Item { Layout.preferredHeight: 6 * Units.sh }
                    // A name wider than its place is drawn smaller (the model picks the size), and
                    // only then cut.
                    Text {
                        id: clientName
                        objectName: "clientName"
                        Layout.fillWidth: true
                        text: client.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: client.nameFont
                        color: Looks.guest.text
                    }
                }
                Item { visible: client.showPoints; Layout.preferredWidth: 30 * Units.sw }
                WidgetAppDivider {
                    visible: client.showPoints
                    vertical: true
                    Layout.fillHeight: true
                    color: Looks.guest.divider
                }
                Item { visible: client.showPoints; Layout.preferredWidth: 30 * Units.sw }
                ColumnLayout {
                    id: pointsColumn
                    // Names before figures: the points take their own width (up to a third of the
                    // panel) only where the name keeps its own; short of room they shrink first,
                    // down to a third of their width, and only then is the name drawn smaller and cut.
                    readonly property real natural: Math.max(100 * Units.sw, Math.min(Math.ceil(pointsMetrics.advanceWidth) + 2,
                                                                                       (widgetClient.width - 40) * 0.35))
                    readonly property real floor: Math.min(natural, Math.max(Math.ceil(pointsMetrics.advanceWidth * 0.35),
                                                                             Math.ceil(pointsTitleMetrics.advanceWidth)) + 2)
                    readonly property real besideName: topRow.width - (25 * Units.sw + 50 * Units.sf)
                                                       - Math.ceil(nameMetrics.advanceWidth) - 2 - 60 * Units.sw - Design.dividerSize
                    readonly property real wanted: Math.max(floor, Math.min(natural, besideName))
                    visible: client.showPoints
                    Layout.fillWidth: false
                    Layout.preferredWidth: wanted
                    Layout.minimumWidth: wanted
                    Layout.maximumWidth: wanted
                    Layout.alignment: Qt.AlignTop
                    spacing: 0
                    Item { Layout.preferredHeight: 3 * Units.sh }
                    Text {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: client.pointsTitle
                        font: Looks.guest.captionFont
                        color: Looks.guest.text
                    }
                    Item { Layout.preferredHeight: 6 * Units.sh }
                    TextMetrics {
                        id: pointsTitleMetrics
                        font: Looks.guest.captionFont
                        text: client.pointsTitle
                    }
                    TextMetrics {
                        id: nameMetrics
                        font: Looks.guest.nameStyle
                        text: client.name
                    }
                    TextMetrics {
                        id: pointsMetrics
                        font: Looks.guest.nameStyle
                        text: client.pointsText
                    }
                    Text {
                        textFormat: Text.PlainText
                        id: pointsValue
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Units.minimumTextSize
                        text: client.pointsText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Looks.guest.nameStyle
                        color: Looks.guest.text
                    }
                }
            }

            Item {
                visible: client.bottomText.length > 0
                Layout.preferredHeight: 20 * Units.sh
            }
            WidgetAppDivider {
                visible: client.bottomText.length > 0
                Layout.fillWidth: true
                color: Looks.guest.divider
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
                font: Looks.guest.plainTextFont
                color: Looks.guest.plainText
            }
            Item {
                visible: client.bottomText.length === 0
                Layout.fillHeight: true
            }
        }
    }
}
