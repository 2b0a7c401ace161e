import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The home screen: the idle slideshow, or the guest column and the order column with the
// payment notice on top. What to show is chosen by HomeViewModel on every rebuild.
Rectangle {
    id: screenHome
    objectName: "ScreenHome"
    color: Looks.screen.background

    property alias model: home

    HomeViewModel {
        id: home
        services: ViewServices
        viewWidth: screenHome.width
        viewHeight: screenHome.height
    }

    // The slideshow, the promotion bar and the payment notice exist only while shown: hidden,
    // their texts would still be laid out at every start. Each starts afresh when it appears.
    Repeater {
        model: home.idle ? 1 : 0
        delegate: WidgetIdle {
            anchors.fill: parent
        }
    }

    Item {
        id: columns
        anchors.fill: parent
        visible: !home.idle

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: leftColumn
                Layout.fillHeight: true
                Layout.preferredWidth: columns.width * home.leftFlex / (home.leftFlex + home.rightFlex)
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
                        Layout.preferredHeight: guestPanel.height
                        WidgetClient {
                            id: guestPanel
                            width: parent.width
                            visible: home.clientKnown
                        }
                        WidgetAnonym {
                            width: parent.width
                            visible: !home.clientKnown
                        }
                    }

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Repeater {
                            model: home.showPromoBar ? 1 : 0
                            delegate: WidgetPromoBar {
                                anchors.fill: parent
                            }
                        }
                    }
                }
            }

            WidgetOrder {
                serviceControlsVisible: home.serviceControlsVisible
                onSettingsRequested: home.openSettings()
                onDebugRequested: home.openDebug()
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
                onDoubleTapped: home.doubleTap()
            }
        }

        Repeater {
            model: home.showPaymentNotice ? 1 : 0
            delegate: DialogPayment {
                anchors.fill: parent
            }
        }
    }

    // The debug icon over whichever view is shown, with that view's payload.
    DebugOverlay {
        anchors.fill: parent
        payloadName: home.idle ? "WidgetIdle" : "ScreenHome"
    }
}
