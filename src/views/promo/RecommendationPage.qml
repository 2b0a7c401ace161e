pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// A page of one to four recommended dishes: one dish alone in the middle; otherwise a
// grid of two columns whose rows stack from the bottom up (the first two dishes at the
// bottom). Two dishes take the upper row of a full grid.
Item {
    id: page

    required property PromoBarViewModel bar
    required property list<int> dishes
    property real bottomPadding: 0

    readonly property int count: dishes.length
    readonly property real areaHeight: Math.max(0, height - bottomPadding)
    readonly property real cellWidth: width / 2 - 5 * Units.sw
    readonly property real cellHeight: areaHeight / 2 - 5 * Units.sh

    // The largest card of the ratio inside the box, in whole pixels: on a fractional width
    // the card's picture is drawn a pixel short and the card shows through beside it.
    function fit(boxWidth: real, boxHeight: real, ratio: real): size {
        const size = boxWidth / boxHeight > ratio ? Qt.size(boxHeight * ratio, boxHeight) : Qt.size(boxWidth, boxWidth / ratio);
        return Qt.size(Math.floor(size.width), Math.floor(size.height));
    }

    // One dish alone: a repeater of one rather than a Loader, which in this Qt cannot create a
    // component bound to this file.
    Repeater {
        model: page.count === 1 ? 1 : 0
        delegate: WidgetRecommendation {
            id: singleCard
            readonly property size cardSize: page.fit(page.width, page.areaHeight, 427 / 548)
            x: Math.round((page.width - singleCard.cardSize.width) / 2)
            y: Math.round((page.areaHeight - singleCard.cardSize.height) / 2)
            width: singleCard.cardSize.width
            height: singleCard.cardSize.height
            bar: page.bar
            dishIndex: page.dishes.length > 0 ? page.dishes[0] : -1
            isSingle: true
        }
    }

    Repeater {
        model: page.count >= 2 ? page.count : 0
        delegate: Item {
            id: cell
            required property int index
            // Row 0 is the bottom row of a full grid; with two dishes it takes the upper row.
            readonly property int row: Math.floor(index / 2)
            readonly property int column: index % 2
            readonly property size cardSize: page.fit(page.cellWidth, page.cellHeight, 176 / 225)
            x: Math.round(column * (page.cellWidth + 10 * Units.sw) + (page.cellWidth - cardSize.width) / 2)
            y: Math.round((page.count <= 2 ? 0 : (row === 0 ? page.cellHeight + 10 * Units.sh : 0)) + (page.cellHeight - cardSize.height) / 2)
            width: cardSize.width
            height: cardSize.height
            WidgetRecommendation {
                anchors.fill: parent
                bar: page.bar
                // The dishes themselves, not the count that follows them: while a new list
                // arrives a cell can be evaluated before the count has caught up.
                dishIndex: cell.index < page.dishes.length ? page.dishes[cell.index] : -1
                isSingle: false
            }
        }
    }
}
