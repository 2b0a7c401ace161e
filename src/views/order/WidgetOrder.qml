pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The order panel: title, lines, loyalty tiles and totals. Every text comes from
// OrderViewModel, every colour and font from the order look (Looks.order), through the view
// model where it follows the order. The list follows its newest line: after each new context
// it slides to its end, and it stays there while its rows settle, until the guest scrolls it.
Item {
    id: panel
    objectName: "WidgetOrder"

    property bool serviceControlsVisible: false
    // The title's service icons: the lead screen opens the debug screen / settings path.
    signal debugRequested()
    signal settingsRequested()

    property alias model: orderModel
    // True while the list keeps its last line at its bottom edge.
    property bool followsEnd: true

    OrderViewModel {
        id: orderModel
        services: ViewServices
        look: Looks.order
        fontScale: Design.fontScale
        onContextApplied: {
            panel.followsEnd = true
            scrollTimer.restart()
        }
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
                // About a screenful either side: rows further away are released.
                cacheBuffer: Math.max(0, Math.round(height))
                model: orderModel.lines
                delegate: WidgetOrderItem {
                    width: ListView.view.width
                    priceColumnWidth: orderModel.priceColumnWidth
                    dividerColor: Looks.order.lineDivider
                }
                // Rows built or wrapped anew change the list's length: back to its end.
                onHeightChanged: panel.keepAtEnd()
                onContentHeightChanged: panel.keepAtEnd()
                onOriginYChanged: panel.keepAtEnd()
                onMovementStarted: panel.followsEnd = false

                // More lies above: the row cut by the top edge fades out, over as much as is
                // hidden, up to its full height.
                Rectangle {
                    objectName: "orderLinesMoreAbove"
                    width: parent.width
                    height: Math.min(40 * Units.sh, list.contentY - list.originY)
                    visible: height >= 1
                    gradient: Gradient {
                        GradientStop { position: 0; color: Looks.screen.background }
                        GradientStop { position: 1; color: "transparent" }
                    }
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
    // Only the last screenful slides, down or up: a longer way would build every row on it.
    function slide(from: real, to: real) {
        const start = Math.min(Math.max(from, to - list.height), to + list.height)
        if (Math.abs(to - start) < 0.5)
            return
        list.contentY = start
        scrollAnimation.from = start
        scrollAnimation.to = to
        scrollAnimation.restart()
    }
    function keepAtEnd() {
        if (panel.followsEnd && !scrollAnimation.running)
            settleTimer.restart()
    }
    // Once the rows of this turn are laid out.
    Timer {
        id: settleTimer
        interval: 0
        onTriggered: {
            if (panel.followsEnd && !scrollAnimation.running && !list.atYEnd)
                list.positionViewAtEnd()
        }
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
