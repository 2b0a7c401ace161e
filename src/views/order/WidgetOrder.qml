pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The order panel: title, lines, loyalty tiles and totals. Every text and colour comes
// from OrderViewModel; after each new context the list scrolls to its newest line.
Item {
    id: panel
    objectName: "WidgetOrder"

    property bool serviceControlsVisible: false
    // The title's service icons: the lead screen opens the debug screen / settings path.
    signal debugRequested()
    signal settingsRequested()

    property alias model: orderModel

    OrderViewModel {
        id: orderModel
        services: ViewServices
        fontScale: Design.fontScale
        onContextApplied: scrollTimer.restart()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrderTitleBar {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            order: orderModel
            serviceControlsVisible: panel.serviceControlsVisible
            onDebugRequested: panel.debugRequested()
            onSettingsRequested: panel.settingsRequested()
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 20 * Units.sw
            Layout.rightMargin: 15 * Units.sw
            Layout.topMargin: 20 * Units.sh
            Layout.bottomMargin: 20 * Units.sh
            spacing: 0

            ListView {
                id: list
                objectName: "orderLines"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.rightMargin: 5 * Units.sw
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                cacheBuffer: 400
                model: orderModel.lines
                onHeightChanged: scrollTimer.restart()
                delegate: WidgetOrderItem {
                    width: ListView.view.width
                    priceColumnWidth: orderModel.priceColumnWidth
                    dividerColor: orderModel.dividerColor
                }
            }

            Item { Layout.preferredHeight: 20 * Units.sh }
            // Built only while the order shows them.
            Repeater {
                model: orderModel.tilesVisible ? 1 : 0
                delegate: OrderLoyaltyTiles {
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    order: orderModel
                }
            }
            Item { Layout.preferredHeight: 20 * Units.sh }

            WidgetOrderSummary {
                Layout.fillWidth: true
                summary: orderModel.summary
            }
        }
    }

    // After the frame that shows a new context, slide the list to its end.
    Timer {
        id: scrollTimer
        interval: 16
        onTriggered: {
            orderModel.linesLaidOut()
            panel.slideToEndFrom(list.contentY)
        }
    }
    function slideToEndFrom(from: real) {
        list.positionViewAtEnd()
        panel.slide(from, list.contentY)
    }
    function slide(from: real, to: real) {
        if (Math.abs(to - from) < 0.5)
            return
        list.contentY = from
        scrollAnimation.from = from
        scrollAnimation.to = to
        scrollAnimation.restart()
    }
    // A rescale, a design change and the service icons lay the list out anew: back to its end.
    Component.onCompleted: scrollTimer.restart()
    onServiceControlsVisibleChanged: scrollTimer.restart()
    Connections {
        target: Units
        function onChanged() { scrollTimer.restart() }
    }
    Connections {
        target: Design
        function onDesignChanged() { scrollTimer.restart() }
    }

    NumberAnimation {
        id: scrollAnimation
        target: list
        property: "contentY"
        duration: 100
        easing.type: Easing.InBounce
        // Lines built on the way refine the list's estimated length: settle on the true end.
        onFinished: list.positionViewAtEnd()
    }
}
