import QtQuick
import GuestDisplay

// The guest's avatar in a circle: the picture, or the placeholder while there is none.
Item {
    id: widgetProfileImage
    objectName: "WidgetProfileImage"

    property real padding: 0

    ProfileImageViewModel {
        id: avatar
    }

    Rectangle {
        id: circle
        anchors.fill: parent
        anchors.margins: widgetProfileImage.padding
        radius: Math.min(width, height) / 2
        clip: true
        color: avatar.defaultPlaceholder
               ? Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155, Design.colorGeneralFF6060)
               : Design.configSwitch(Design.colorBasicF8F8F8, Design.colorBasicF8F8F8, Design.colorBasicF0F0F0)

        TintedIcon {
            anchors.fill: parent
            visible: avatar.defaultPlaceholder && picture.status !== Image.Ready
            asset: "assets/images/profile_male.svg"
            color: Design.configSwitch(Design.colorBasicF8F8F8, Design.colorBasicF8F8F8, Design.colorBasicF0F0F0)
        }
        Image {
            id: placeholder
            anchors.fill: parent
            visible: !avatar.defaultPlaceholder && picture.status !== Image.Ready
            source: avatar.placeholderSource
            sourceSize: Qt.size(width, height)
            fillMode: avatar.placeholderIsVector ? Image.PreserveAspectFit : Image.PreserveAspectCrop
        }

        Image {
            id: picture
            anchors.fill: parent
            source: avatar.pictureSource
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            sourceSize: Qt.size(width, height)
        }
    }
}
