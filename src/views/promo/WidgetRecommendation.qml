import QtQuick
import GuestDisplay

// A recommended dish card: the picture on top (shimmer while loading, the dish
// placeholder without one), then the name and the size-and-price row. The background is
// the colour taken from the picture when the brand asks for it, else the preset's.
Rectangle {
    id: card
    objectName: "WidgetRecommendation"

    required property PromoBarViewModel bar
    required property int dishIndex
    required property bool isSingle

    readonly property real k: width / 176
    // A single card's spacing is drawn for its full 427-wide size and shrinks with a
    // smaller card, so its name keeps room.
    readonly property real singleK: Math.min(1, width / 427)
    readonly property real pad: isSingle ? 40 * singleK : 16 * k
    readonly property color nameColor: Looks.recommendation.readableOnCard(Looks.recommendation.name, color)
    readonly property color sizeColor: Looks.recommendation.readableOnCard(Looks.recommendation.size, color)
    readonly property color priceColor: Looks.recommendation.readableOnCard(Looks.recommendation.dishPrice, color)
    readonly property color currencyColor: Looks.recommendation.readableOnCard(Looks.recommendation.dishCurrency, color)
    // The card's text style at a pixel size.
    function smallFont(pixelSize: real): font {
        const style = Looks.recommendation.textFont;
        return Qt.font({ family: style.family, pixelSize: Math.max(Units.minimumTextSize, Math.round(pixelSize)),
                         weight: style.weight, letterSpacing: style.letterSpacing });
    }

    color: dish.hasBackground ? dish.background : Looks.recommendation.card
    radius: bar ? bar.cardRadius : 15
    clip: true

    RecommendationViewModel {
        id: dish
        services: ViewServices
        bar: card.bar
        dishIndex: card.dishIndex
        nameWidth: name.width
        nameHeight: name.height
        nameFont: card.smallFont(12 * card.k)
    }

    Item {
        id: imageArea
        width: parent.width
        height: 135 * card.k
        clip: true

        Image {
            id: picture
            readonly property bool wanted: dish.imageSource !== "" && !dish.imageFailed
            source: wanted ? dish.imageSource : ""
            asynchronous: true
            // The page keeps its picture while it is built; Qt's cache would keep it after.
            cache: false
            anchors.centerIn: parent
            width: parent.width
            height: dish.rectangleImage ? parent.height
                                        : (implicitWidth > 0 ? parent.width * implicitHeight / implicitWidth : parent.height)
            fillMode: dish.rectangleImage ? Image.PreserveAspectCrop : Image.PreserveAspectFit
            sourceSize.width: Math.round(parent.width)
            sourceSize.height: dish.rectangleImage ? Math.round(parent.height) : 0
            onStatusChanged: {
                if (status === Image.Error)
                    dish.reportImageFailed();
            }
        }
        WidgetShimmerPlaceholder {
            anchors.fill: parent
            visible: picture.wanted && picture.status === Image.Loading
        }
        WidgetDishPlaceholder {
            anchors.fill: parent
            placeholderWidth: card.width
            visible: !picture.wanted || picture.status === Image.Error
        }
    }

    Item {
        id: body
        anchors.top: imageArea.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: card.pad
        anchors.rightMargin: card.pad
        anchors.bottomMargin: card.pad

        Text {
            id: name
            anchors.top: parent.top
            anchors.topMargin: card.pad
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: priceRow.top
            anchors.bottomMargin: 10
            text: dish.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: card.smallFont(dish.namePixelSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(dish.namePixelSize * 7 / 6)
            color: card.nameColor
        }

        Item {
            id: priceRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: card.isSingle ? 14 * card.singleK : 0
            height: Math.max(sizeText.height, priceText.height)

            Text {
                id: sizeText
                visible: text !== ""
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                width: Math.min(implicitWidth, parent.width - prices.width - 5)
                elide: Text.ElideRight
                text: dish.sizeText
                textFormat: Text.PlainText
                font: card.smallFont(12 * card.k)
                color: card.sizeColor
            }
            Row {
                id: prices
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                Text {
                    id: priceText
                    text: dish.priceText
                    textFormat: Text.PlainText
                    font: card.smallFont(12 * card.k)
                    color: card.priceColor
                }
                Text {
                    text: dish.currencyText
                    textFormat: Text.PlainText
                    font: card.smallFont(12 * card.k)
                    color: card.currencyColor
                }
            }
        }
    }

    CornerMask {
        anchors.fill: parent
        radius: card.radius
        color: Looks.recommendation.surround
    }
}
