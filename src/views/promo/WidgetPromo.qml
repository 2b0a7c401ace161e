pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import GuestDisplay

// A promotion card in the preset's own design: the picture (the placeholder without one),
// then the tags and the title; the classic design adds its tone and frame lines, the
// modern one its tone and frame marks. Only the preset's own card is built.
Item {
    id: widgetPromo
    Accessible.name: widgetPromo.promotion.name
    objectName: "WidgetPromo"

    required property PromoBarViewModel bar
    required property promotionCard promotion

    // The picture layer: in the modern design 10 in from every side.
    Rectangle {
        id: pictureLayer
        anchors.fill: parent
        anchors.margins: Looks.promo.pictureMargin
        color: Looks.promo.pictureBackground
        clip: true

        Image {
            id: picture
            readonly property string url: widgetPromo.promotion.imageUrl
            source: url !== "" ? widgetPromo.promotion.imageSource : ""
            asynchronous: true
            // The page keeps its picture while it is built; Qt's cache would keep it after.
            cache: false
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : parent.height
            fillMode: Image.PreserveAspectFit
            sourceSize.width: Math.round(parent.width)
            sourceSize.height: 0
            onStatusChanged: {
                if (status === Image.Error && widgetPromo.bar)
                    widgetPromo.bar.promotionImageFailed(url, "the picture did not load");
            }
        }
        WidgetShimmerPlaceholder {
            anchors.fill: parent
            visible: picture.url !== "" && picture.status === Image.Loading
        }
        // Made only while no picture covers it: a hidden placeholder holds its decoded picture.
        Repeater {
            model: picture.url === "" || picture.status === Image.Error ? 1 : 0
            delegate: WidgetPromoStub {
                anchors.fill: parent
            }
        }
        // Only the preset's own variant is made. Repeaters rather than Loaders: this Qt's Loader
        // cannot create a component bound to this file while the file is being made.
        Repeater { model: Looks.promo.card === PromoLook.Classic ? 1 : 0; delegate: classicTone }
        Repeater { model: Looks.promo.card === PromoLook.Modern ? 1 : 0; delegate: modernTone }
        Repeater { model: Looks.promo.card === PromoLook.Basic ? 1 : 0; delegate: basicTone }
    }

    Repeater { model: Looks.promo.card === PromoLook.Basic ? 1 : 0; delegate: basicCard }
    Repeater { model: Looks.promo.card === PromoLook.Classic ? 1 : 0; delegate: classicCard }
    Repeater { model: Looks.promo.card === PromoLook.Modern ? 1 : 0; delegate: modernCard }

    Component {
        id: classicTone
        WidgetPromoImageToneClassic { anchors.fill: parent }
    }

    // The modern tone: the top 63/110 shaded from black to clear.
    Component {
        id: modernTone
        Item {
            anchors.fill: parent
            Rectangle {
                width: parent.width
                height: parent.height * 63 / 110
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "#ff000000" }
                    GradientStop { position: 1.0; color: "#00000000" }
                }
            }
        }
    }

    // The basic tone: the light title stands on the picture's upper part, which a veil from
    // the top darkens so that the title reads on a light picture too.
    Component {
        id: basicTone
        Item {
            anchors.fill: parent
            Rectangle {
                width: parent.width
                height: parent.height * 0.6
                gradient: Gradient {
                    GradientStop { position: 0.0; color: Looks.promo.titleVeil }
                    GradientStop { position: 0.7; color: Looks.promo.titleVeil }
                    GradientStop { position: 1.0; color: "transparent" }
                }
            }
        }
    }

    // Basic: tags and title from the top.
    Component {
        id: basicCard
        Item {
            anchors.fill: parent
            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: 20 * Units.sw
                anchors.rightMargin: 20 * Units.sw
                anchors.topMargin: 20 * Units.sh
                anchors.bottomMargin: 20 + (widgetPromo.promotion.isSingle ? 0 : 40)
                spacing: 10 * Units.sh

                Row {
                    spacing: 5 * Units.sw
                    visible: widgetPromo.promotion.tags.length > 0
                    Repeater {
                        model: widgetPromo.promotion.tags
                        delegate: Rectangle {
                            id: basicTag
                            required property string modelData
                            required property int index
                            height: 20 * Units.sh
                            width: basicTagText.implicitWidth + 10 * Units.sw
                            radius: 4
                            color: index === 0 ? Looks.promo.firstTag : Looks.promo.otherTag
                            Text {
                                id: basicTagText
                                anchors.centerIn: parent
                                text: basicTag.modelData
                                textFormat: Text.PlainText
                                font: Looks.promo.tagFont
                                color: basicTag.index === 0 ? Looks.promo.firstTagText : Looks.promo.otherTagText
                            }
                        }
                    }
                }
                WidgetPromoName {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    name: widgetPromo.promotion.name
                    maxLines: 3
                }
            }
        }
    }

    // Classic: the frame lines, the tags on the right, the title centred below.
    Component {
        id: classicCard
        Item {
            anchors.fill: parent
            Rectangle { x: 20 * Units.sw; y: 20 * Units.sh; width: parent.width - 40 * Units.sw; height: 1.5 * Units.sh; color: Looks.promo.frame }
            Rectangle { x: 20 * Units.sw; y: 20 * Units.sh; width: 1.5 * Units.sw; height: parent.height - 40 * Units.sh; color: Looks.promo.frame }
            Rectangle { x: parent.width - 20 * Units.sw - width; y: 20 * Units.sh; width: 1.5 * Units.sw; height: parent.height - 40 * Units.sh; color: Looks.promo.frame }
            Rectangle { x: 20 * Units.sw; y: parent.height - 20 * Units.sh - height; width: 100 * Units.sw; height: 1.5 * Units.sh; color: Looks.promo.frame }
            Rectangle { x: parent.width - 20 - width; y: parent.height - 20 - height; width: 100 * Units.sw; height: 1.5 * Units.sh; color: Looks.promo.frame }

            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: 20 * Units.sw
                anchors.rightMargin: 20 * Units.sw
                anchors.topMargin: 30 * Units.sh
                spacing: 0

                Row {
                    Layout.alignment: Qt.AlignRight
                    Layout.topMargin: 5 * Units.sh
                    Layout.bottomMargin: 25 * Units.sh
                    Layout.rightMargin: 15
                    visible: widgetPromo.promotion.tags.length > 0
                    Repeater {
                        model: widgetPromo.promotion.tags
                        delegate: Rectangle {
                            id: classicTag
                            required property string modelData
                            required property int index
                            height: 20
                            width: classicTagText.implicitWidth + 10
                            color: index === 0 ? Looks.promo.firstTag : Looks.promo.otherTag
                            Text {
                                id: classicTagText
                                anchors.centerIn: parent
                                text: classicTag.modelData
                                textFormat: Text.PlainText
                                font: Looks.promo.tagFont
                                color: classicTag.index === 0 ? Looks.promo.firstTagText : Looks.promo.otherTagText
                            }
                        }
                    }
                }
                WidgetPromoName {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.leftMargin: 25
                    Layout.rightMargin: 25
                    name: widgetPromo.promotion.name
                    maxLines: 3
                    centerVertically: true
                }
            }
        }
    }

    // Modern: the frame marks, the title, the tags in a column below it.
    Component {
        id: modernCard
        Item {
            anchors.fill: parent
            Rectangle { x: 0; y: 0; width: 45; height: 2; color: Looks.promo.frame }
            Rectangle { x: parent.width - width; y: 0; width: 45; height: 2; color: Looks.promo.frame }
            Rectangle { x: 0; y: 0; width: 2; height: parent.height; color: Looks.promo.frame }
            Rectangle { x: parent.width - width; y: 0; width: 2; height: parent.height; color: Looks.promo.frame }
            Rectangle { x: 0; y: parent.height - height; width: 20; height: 1.5; color: Looks.promo.frame }
            Rectangle { x: parent.width - width; y: parent.height - height; width: 20; height: 2; color: Looks.promo.frame }

            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: 20 * Units.sw
                anchors.rightMargin: 20 * Units.sw
                anchors.topMargin: 20 * Units.sh
                spacing: 0

                WidgetPromoName {
                    Layout.fillWidth: true
                    Layout.leftMargin: 35
                    Layout.rightMargin: 35
                    Layout.preferredHeight: contentHeight
                    name: widgetPromo.promotion.name
                    maxLines: 2
                }
                Item { Layout.preferredHeight: 10 }
                Column {
                    id: modernTags
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 5
                    clip: true
                    Repeater {
                        model: widgetPromo.promotion.casedTags
                        delegate: Rectangle {
                            id: modernTag
                            required property string modelData
                            required property int index
                            anchors.horizontalCenter: parent.horizontalCenter
                            height: 30
                            width: Math.min(modernTags.width, modernTagText.implicitWidth + 20)
                            color: index === 0 ? Looks.promo.firstTagBacking : Looks.promo.otherTagBacking
                            border.width: 2
                            border.color: index === 0 ? Looks.promo.firstTag : Looks.promo.otherTag
                            Text {
                                id: modernTagText
                                anchors.fill: parent
                                anchors.leftMargin: 10
                                anchors.rightMargin: 10
                                anchors.topMargin: 6
                                text: modernTag.modelData
                                textFormat: Text.PlainText
                                font: Looks.promo.tagFont
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: modernTag.index === 0 ? Looks.promo.firstTagText : Looks.promo.otherTagText
                            }
                        }
                    }
                }
                Item { Layout.preferredHeight: 30 }
            }
        }
    }
}
