import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The home screen's columns: the guest column and the order column with the payment notice
// on top. Landscape: the guest column on the left, the order on the right. Portrait: the
// order above the guest column, each the full width.
Item {
    id: columns
    objectName: "HomeColumns"

    required property HomeViewModel home

    // Placed by its loader while it is made, as the screen's own item was.
    anchors.fill: parent

    GridLayout {
        anchors.fill: parent
        rowSpacing: 0
        columnSpacing: 0
        flow: columns.home.portrait ? GridLayout.TopToBottom : GridLayout.LeftToRight

        Rectangle {
            id: leftColumn
            readonly property real panelHeight: columns.home.clientKnown ? guestPanel.height : anonymPanel.height
            Layout.row: columns.home.portrait ? 1 : 0
            Layout.column: 0
            Layout.fillHeight: !columns.home.portrait
            Layout.fillWidth: columns.home.portrait
            Layout.preferredWidth: columns.home.portrait
                ? columns.width
                : columns.width * columns.home.leftFlex / (columns.home.leftFlex + columns.home.rightFlex)
            // In portrait the guest panel and, when shown, the promotions take the lower part.
            Layout.preferredHeight: columns.home.portrait
                ? (columns.home.showPromoBar ? columns.height * 0.48 : leftColumn.panelHeight + 40 * Units.sh)
                : -1
            color: Looks.screen.surround

            ColumnLayout {
                anchors.fill: parent
                anchors.topMargin: 20 * Units.sh
                anchors.bottomMargin: 20 * Units.sh
                spacing: 20 * Units.sh

                Item {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20 * Units.sw
                    Layout.rightMargin: 20 * Units.sw
                    Layout.preferredHeight: leftColumn.panelHeight
                    WidgetClient {
                        id: guestPanel
                        width: parent.width
                        visible: columns.home.clientKnown
                    }
                    WidgetAnonym {
                        id: anonymPanel
                        width: parent.width
                        visible: !columns.home.clientKnown
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Repeater {
                        model: columns.home.showPromoBar ? 1 : 0
                        delegate: WidgetPromoBar {
                            anchors.fill: parent
                        }
                    }
                }
            }
        }

        WidgetOrder {
            Layout.row: 0
            Layout.column: columns.home.portrait ? 0 : 1
            serviceControlsVisible: columns.home.serviceControlsVisible
            onSettingsRequested: columns.home.openSettings()
            onDebugRequested: columns.home.openDebug()
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    // On top of both columns, so that a double tap on the order list counts too; the tap
    // handler only watches (passive grab), the list still scrolls.
    Item {
        anchors.fill: parent
        z: 1
        TapHandler {
            onDoubleTapped: columns.home.doubleTap()
        }
    }

    Repeater {
        model: columns.home.showPaymentNotice ? 1 : 0
        delegate: DialogPayment {
            anchors.fill: parent
        }
    }
}
