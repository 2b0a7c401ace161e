pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// The promotion and recommendation carousel: an endless pager (page k shows page k mod n)
// that slides on by itself, the slide indicator over its bottom. Only the page on screen
// and its neighbour (the one sliding in) are built.
Item {
    id: widgetPromoBar
    objectName: "WidgetPromoBar"

    // The colour around the bar, for its rounded corners.
    property color surroundColor: Looks.promo.surround

    readonly property real radius: barModel.cornerRadius * Units.sf
    readonly property real indicatorGap: Looks.promo.indicatorGap * Units.sh
    readonly property real boxSize: Units.wideScreen ? 500 * Units.sf : 344 * Units.sw
    readonly property real boxWidth: Math.min(boxSize, width)
    readonly property real boxHeight: Math.min(boxSize, height)

    // The pager's position in pages; animated for looks, reported to the model.
    property real position: 0
    onPositionChanged: barModel.setPosition(position)

    clip: true

    PromoBarViewModel {
        id: barModel
        objectName: "promoBarModel"
        services: ViewServices
        pageSide: widgetPromoBar.boxSize
        active: widgetPromoBar.visible && pageCount > 0
        onPageMoved: function (page, animated) {
            slide.stop();
            if (animated) {
                slide.from = widgetPromoBar.position;
                slide.to = page;
                slide.start();
            } else {
                widgetPromoBar.position = page;
            }
        }
        onPagesChanged: {
            // The pager starts at 10 x n; later inputs keep its position.
            if (!widgetPromoBar.started && barModel.pageCount > 0) {
                widgetPromoBar.started = true;
                widgetPromoBar.position = barModel.startPage;
            }
        }
        Component.onCompleted: {
            if (barModel.pageCount > 0) {
                widgetPromoBar.started = true;
                widgetPromoBar.position = barModel.startPage;
            }
        }
    }
    property bool started: false

    NumberAnimation {
        id: slide
        target: widgetPromoBar
        property: "position"
        duration: 500
        easing.type: Easing.InOutCubic
    }

    Repeater {
        // The page under the position and the one sliding in after it.
        model: barModel.pageCount === 0 ? 0 : (barModel.single ? 1 : 2)
        delegate: Item {
            id: pageSlot
            required property int index
            // Each slot keeps the pages of its parity: a page stays in its slot from sliding in to
            // sliding out, and only the slot off screen is given a new page (and decodes its
            // pictures) when the position crosses a page.
            readonly property int basePage: Math.floor(widgetPromoBar.position)
            readonly property int pageIndex: barModel.single ? 0 : basePage + ((index - basePage) % 2 + 2) % 2
            // The pages' data are read again whenever the revision moves. The revision is read in a
            // condition, not as the left of a comma: the compiled binding drops an unused read.
            readonly property bool isPromotion: barModel.revision >= 0 && barModel.isPromotionPage(pageSlot.pageIndex)
            x: barModel.single ? 0 : (pageIndex - widgetPromoBar.position) * widgetPromoBar.width
            width: widgetPromoBar.width
            height: widgetPromoBar.height
            visible: x > -width && x < widgetPromoBar.width

            Item {
                id: pageBox
                width: widgetPromoBar.boxWidth
                height: widgetPromoBar.boxHeight
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom

                // The page's own kind only. Repeaters rather than a Loader: this Qt's Loader cannot
                // create a component bound to this delegate.
                Repeater {
                    model: pageSlot.isPromotion ? 1 : 0
                    delegate: WidgetPromo {
                        anchors.fill: parent
                        anchors.leftMargin: Looks.promo.pagePadding * Units.sw
                        anchors.rightMargin: Looks.promo.pagePadding * Units.sw
                        anchors.topMargin: Looks.promo.pagePadding * Units.sh
                        anchors.bottomMargin: Looks.promo.pagePadding * Units.sh
                        bar: barModel
                        promotion: barModel.revision >= 0 ? barModel.promotionAt(pageSlot.pageIndex) : barModel.promotionAt(0)
                    }
                }
                Repeater {
                    model: pageSlot.isPromotion ? 0 : 1
                    delegate: RecommendationPage {
                        anchors.fill: parent
                        anchors.leftMargin: Looks.promo.pagePadding * Units.sw
                        anchors.rightMargin: Looks.promo.pagePadding * Units.sw
                        anchors.topMargin: Looks.promo.pagePadding * Units.sh
                        anchors.bottomMargin: Looks.promo.pagePadding * Units.sh
                        bar: barModel
                        dishes: barModel.revision >= 0 ? barModel.dishesAt(pageSlot.pageIndex) : barModel.dishesAt(0)
                        bottomPadding: widgetPromoBar.indicatorGap + 20 + 20 * Units.sh
                    }
                }
                CornerMask {
                    anchors.fill: parent
                    radius: widgetPromoBar.radius
                    color: widgetPromoBar.surroundColor
                }
            }
        }
    }

    // A drag follows the finger; on release the bar settles one page on (or back).
    DragHandler {
        id: swipe
        objectName: "promoSwipe"
        target: null
        enabled: barModel.pageCount > 1
        yAxis.enabled: false
        property real startPosition: 0
        onActiveChanged: {
            if (swipe.active) {
                slide.stop()
                barModel.beginSwipe()
                swipe.startPosition = widgetPromoBar.position
            } else {
                barModel.endSwipe(swipe.startPosition, widgetPromoBar.position)
            }
        }
        onTranslationChanged: {
            if (swipe.active && widgetPromoBar.width > 0)
                widgetPromoBar.position = swipe.startPosition - swipe.translation.x / widgetPromoBar.width
        }
    }

    WidgetSliderIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: widgetPromoBar.indicatorGap
        count: barModel.pageCount
        currentIndex: barModel.currentIndex
    }
}
