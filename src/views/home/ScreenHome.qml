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

    // Before the first context: the brand's welcome, not an empty order. A double tap on it
    // shows the columns with the service controls for as long as those are shown.
    readonly property bool welcome: home.waiting && !home.serviceControlsVisible
    Repeater {
        model: screenHome.welcome ? 1 : 0
        delegate: WidgetWelcome {
            anchors.fill: parent
        }
    }
    Item {
        anchors.fill: parent
        visible: screenHome.welcome
        TapHandler {
            onDoubleTapped: home.doubleTap()
        }
    }

    Item {
        id: columns
        anchors.fill: parent
        visible: !home.idle && !screenHome.welcome

        // Landscape: the guest column on the left, the order on the right. Portrait: the
        // order above the guest column, each the full width.
        GridLayout {
            anchors.fill: parent
            rowSpacing: 0
            columnSpacing: 0
            flow: home.portrait ? GridLayout.TopToBottom : GridLayout.LeftToRight

            Rectangle {
                id: leftColumn
                readonly property real panelHeight: home.clientKnown ? guestPanel.height : anonymPanel.height
                Layout.row: home.portrait ? 1 : 0
                Layout.column: 0
                Layout.fillHeight: !home.portrait
                Layout.fillWidth: home.portrait
                Layout.preferredWidth: home.portrait ? columns.width
                                                     : columns.width * home.leftFlex / (home.leftFlex + home.rightFlex)
                // In portrait the guest panel and, when shown, the promotions take the lower part.
                Layout.preferredHeight: home.portrait
                    ? (home.showPromoBar ? columns.height * 0.48 : leftColumn.panelHeight + 40 * Units.sh)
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
                            visible: home.clientKnown
                        }
                        WidgetAnonym {
                            id: anonymPanel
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
                Layout.row: 0
                Layout.column: home.portrait ? 0 : 1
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
