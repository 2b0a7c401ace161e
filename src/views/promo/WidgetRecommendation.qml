import QtQuick
import GuestDisplay

// A recommended dish card: the picture on top (shimmer while loading, the dish
// placeholder without one), then the name and the size-and-price row. The background is
// the colour taken from the picture when the brand asks for it, else the preset's.
Rectangle {
    id: card
    objectName: "WidgetRecommendation"

    property var bar
    property int dishIndex: -1
    property bool isSingle: false

    readonly property real k: width / 176
    readonly property real pad: isSingle ? 40 : 16 * k
    readonly property color surroundColor: Design.configSwitch(Design.colorBasicF8F8F8, Design.colorBasicF8F8F8, Design.colorBasicF0F0F0)
    // The colour taken from a picture can be anything: a text below 3:1 on it takes black, or
    // the preset's light text when black does not read either (as on the guest panels).
    readonly property color contrastingText: Design.readable(Design.colorPlain000000, color,
        Design.configSwitch(Design.colorBasicF8F8F8, Design.colorBasicF8F8F8, Design.colorBasicF0F0F0))
    function readableOnCard(text) { return Design.readable(text, card.color, card.contrastingText) }
    readonly property color nameColor: readableOnCard(Design.configSwitch(Design.color101010, Design.colorBasicD8D8D8,
        Design.isDark ? Design.colorBasic202020 : Design.colorBasicF0F0F0))
    readonly property color sizeColor: readableOnCard(designedSizeColor)
    readonly property color designedSizeColor: Design.configSwitch(Design.colorDark606060, Design.colorDark808080, Design.colorBasicD0D0D0)
    readonly property color priceColor: readableOnCard(designedPriceColor)
    readonly property color designedPriceColor: dish.dishBackgroundSet
        ? Design.configSwitch(Design.color101010, Design.colorGeneralD1B155,
                              Design.isDark ? Design.colorBasic202020 : Design.colorSecondaryFFDC60)
        : (dish.hasPriceColor ? dish.priceColor
                              : Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155,
                                                    Design.isDark ? Design.colorBasic202020 : Design.colorSecondaryFFDC60))
    readonly property color currencyColor: readableOnCard(dish.dishBackgroundSet
        ? Design.configSwitch(Design.color101010, Design.colorDark808080, Design.colorBasicD0D0D0)
        : designedSizeColor)
    // styleSmall12 at 12 k, weight 600, line height 7/6.
    function smallFont(pixelSize) {
        return Qt.font({ family: Design.styleSmall12.family, pixelSize: Math.max(1, Math.round(pixelSize)),
                         weight: 600, letterSpacing: Design.styleSmall12.letterSpacing });
    }

    color: dish.hasBackground ? dish.background
                              : Design.configSwitch(Design.colorPlainFFFFFF, Design.colorPlain000000, Design.colorPlain000000)
    radius: bar ? bar.cardRadius : 15
    clip: true

    RecommendationViewModel {
        id: dish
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
            anchors.centerIn: parent
            width: parent.width
            height: dish.rectangleImage ? parent.height
                                        : (implicitWidth > 0 ? parent.width * implicitHeight / implicitWidth : parent.height)
            fillMode: dish.rectangleImage ? Image.PreserveAspectCrop : Image.PreserveAspectFit
            sourceSize: dish.rectangleImage ? Qt.size(parent.width, parent.height) : Qt.size(parent.width, 0)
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
            anchors.bottomMargin: card.isSingle ? 14 : 0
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
        color: card.surroundColor
    }
}
