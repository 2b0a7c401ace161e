import QtQuick
import QtQuick.Layouts
import GuestDisplay

// A promotion card in the preset's own design: the picture (the placeholder without one),
// then the tags and the title; the classic design adds its tone and frame lines, the
// modern one its tone and frame marks.
Item {
    id: widgetPromo
    objectName: "WidgetPromo"

    property var bar
    property var promotion: ({})
    readonly property bool isSingle: promotion.isSingle === true
    readonly property var tags: promotion.tags !== undefined ? promotion.tags : []
    readonly property var casedTags: promotion.casedTags !== undefined ? promotion.casedTags : []
    readonly property string bannerLabelColor: Design.config("banner_label_text_color") !== undefined
                                               ? Design.config("banner_label_text_color") : ""

    // The picture layer: in the modern design 10 in from every side.
    Rectangle {
        id: pictureLayer
        anchors.fill: parent
        anchors.margins: Design.isModern ? 10 : 0
        color: Design.isClassic ? Design.colorPlain000000 : "transparent"
        clip: true

        Image {
            id: picture
            readonly property string url: widgetPromo.promotion.imageUrl !== undefined ? widgetPromo.promotion.imageUrl : ""
            source: url !== "" ? widgetPromo.promotion.imageSource : ""
            asynchronous: true
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : parent.height
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(parent.width, 0)
            onStatusChanged: {
                if (status === Image.Error && widgetPromo.bar)
                    widgetPromo.bar.promotionImageFailed(url, "the picture did not load");
            }
        }
        WidgetShimmerPlaceholder {
            anchors.fill: parent
            visible: picture.url !== "" && picture.status === Image.Loading
        }
        WidgetPromoStub {
            anchors.fill: parent
            visible: picture.url === "" || picture.status === Image.Error
        }
        WidgetPromoImageToneClassic {
            anchors.fill: parent
            visible: Design.isClassic
        }
        // The modern tone: the top 63/110 shaded from black to clear.
        Rectangle {
            visible: Design.isModern
            width: parent.width
            height: parent.height * 63 / 110
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#ff000000" }
                GradientStop { position: 1.0; color: "#00000000" }
            }
        }
    }

    // Basic: tags and title from the top.
    ColumnLayout {
        visible: Design.isBasic
        anchors.fill: parent
        anchors.leftMargin: 20 * Units.sw
        anchors.rightMargin: 20 * Units.sw
        anchors.topMargin: 20 * Units.sh
        anchors.bottomMargin: 20 + (widgetPromo.isSingle ? 0 : 40)
        spacing: 10 * Units.sh

        Row {
            spacing: 5 * Units.sw
            visible: widgetPromo.tags.length > 0
            Repeater {
                model: Design.isBasic ? widgetPromo.tags : []
                delegate: Rectangle {
                    height: 20 * Units.sh
                    width: basicTag.implicitWidth + 10 * Units.sw
                    radius: 4
                    color: index === 0 ? Design.colorGeneralFF1E1E : Design.color101010
                    Text {
                        id: basicTag
                        anchors.centerIn: parent
                        text: modelData
                        textFormat: Text.PlainText
                        font: Design.styleSmall12
                        color: Design.colorBasicF8F8F8
                    }
                }
            }
        }
        WidgetPromoName {
            Layout.fillWidth: true
            Layout.fillHeight: true
            name: Design.isBasic && widgetPromo.promotion.name !== undefined ? widgetPromo.promotion.name : ""
            maxLines: 3
        }
    }

    // Classic: the frame lines, the tags on the right, the title centred below.
    Item {
        visible: Design.isClassic
        anchors.fill: parent

        Rectangle { x: 20 * Units.sw; y: 20 * Units.sh; width: parent.width - 40 * Units.sw; height: 1.5 * Units.sh; color: Design.colorSecondary625225 !== undefined ? Design.colorSecondary625225 : "transparent" }
        Rectangle { x: 20 * Units.sw; y: 20 * Units.sh; width: 1.5 * Units.sw; height: parent.height - 40 * Units.sh; color: Design.colorSecondary625225 !== undefined ? Design.colorSecondary625225 : "transparent" }
        Rectangle { x: parent.width - 20 * Units.sw - width; y: 20 * Units.sh; width: 1.5 * Units.sw; height: parent.height - 40 * Units.sh; color: Design.colorSecondary625225 !== undefined ? Design.colorSecondary625225 : "transparent" }
        Rectangle { x: 20 * Units.sw; y: parent.height - 20 * Units.sh - height; width: 100 * Units.sw; height: 1.5 * Units.sh; color: Design.colorSecondary625225 !== undefined ? Design.colorSecondary625225 : "transparent" }
        Rectangle { x: parent.width - 20 - width; y: parent.height - 20 - height; width: 100 * Units.sw; height: 1.5 * Units.sh; color: Design.colorSecondary625225 !== undefined ? Design.colorSecondary625225 : "transparent" }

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
                visible: widgetPromo.tags.length > 0
                Repeater {
                    model: Design.isClassic ? widgetPromo.tags : []
                    delegate: Rectangle {
                        height: 20
                        width: classicTag.implicitWidth + 10
                        color: index === 0 ? Design.colorGeneralD1B155 : Design.colorBasic080808
                        Text {
                            id: classicTag
                            anchors.centerIn: parent
                            text: modelData
                            textFormat: Text.PlainText
                            font: Design.styleSmall12
                            color: widgetPromo.bannerLabelColor !== "" ? widgetPromo.bannerLabelColor : Design.colorBasicD8D8D8
                        }
                    }
                }
            }
            WidgetPromoName {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 25
                Layout.rightMargin: 25
                name: Design.isClassic && widgetPromo.promotion.name !== undefined ? widgetPromo.promotion.name : ""
                maxLines: 3
                centerVertically: true
            }
        }
    }

    // Modern: the frame marks, the title, the tags in a column below it.
    Item {
        visible: Design.isModern
        anchors.fill: parent
        readonly property color markColor: Design.colorBasicD0D0D0 !== undefined ? Design.colorBasicD0D0D0 : "transparent"

        Rectangle { x: 0; y: 0; width: 45; height: 2; color: parent.markColor }
        Rectangle { x: parent.width - width; y: 0; width: 45; height: 2; color: parent.markColor }
        Rectangle { x: 0; y: 0; width: 2; height: parent.height; color: parent.markColor }
        Rectangle { x: parent.width - width; y: 0; width: 2; height: parent.height; color: parent.markColor }
        Rectangle { x: 0; y: parent.height - height; width: 20; height: 1.5; color: parent.markColor }
        Rectangle { x: parent.width - width; y: parent.height - height; width: 20; height: 2; color: parent.markColor }

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 20 * Units.sw
            anchors.rightMargin: 20 * Units.sw
            anchors.topMargin: 20 * Units.sh
            spacing: 0

            WidgetPromoName {
                id: modernName
                Layout.fillWidth: true
                Layout.leftMargin: 35
                Layout.rightMargin: 35
                Layout.preferredHeight: contentHeight
                name: Design.isModern && widgetPromo.promotion.name !== undefined ? widgetPromo.promotion.name : ""
                maxLines: 2
            }
            Item { Layout.preferredHeight: 10 }
            Column {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 5
                clip: true
                Repeater {
                    model: Design.isModern ? widgetPromo.casedTags : []
                    delegate: Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: 30
                        width: Math.min(parent.width, modernTag.implicitWidth + 20)
                        color: "transparent"
                        border.width: 2
                        border.color: index === 0 ? Design.colorGeneralFF6060 : Design.colorSecondaryFFDC60
                        Text {
                            id: modernTag
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            anchors.topMargin: 6
                            text: modelData
                            textFormat: Text.PlainText
                            font: Design.styleSmall14
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: index === 0 ? Design.colorGeneralFF6060
                                               : (widgetPromo.bannerLabelColor !== "" ? widgetPromo.bannerLabelColor : Design.colorSecondaryFFDC60)
                        }
                    }
                }
            }
            Item { Layout.preferredHeight: 30 }
        }
    }
}
