import QtQuick
import GuestDisplay

// The guest's avatar cut to a circle: the picture, or the placeholder while there is none
// or it fails. Pictures arrive already cut to the circle; the built-in icon is cut here.
Item {
    id: widgetProfileImage
    objectName: "WidgetProfileImage"

    property real padding: 0

    ProfileImageViewModel {
        id: avatar
    }

    Item {
        id: box
        anchors.fill: parent
        anchors.margins: widgetProfileImage.padding

        readonly property bool pictureShown: picture.status === Image.Ready

        Rectangle {
            anchors.fill: parent
            radius: Math.min(width, height) / 2
            visible: !box.pictureShown
            color: avatar.defaultPlaceholder
                   ? Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155, Design.colorGeneralFF6060)
                   : Design.configSwitch(Design.colorBasicF8F8F8, Design.colorBasicF8F8F8, Design.colorBasicF0F0F0)
        }
        TintedIcon {
            anchors.fill: parent
            visible: avatar.defaultPlaceholder && !box.pictureShown
            asset: "assets/images/profile_male.svg"
            circle: true
            // The dark modern theme names nearly the box's colour for the icon: then it takes
            // the colour that stands out.
            color: Design.readable(Design.configSwitch(Design.colorBasicF8F8F8, Design.colorBasicF8F8F8, Design.colorBasicF0F0F0),
                                   Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155, Design.colorGeneralFF6060),
                                   Design.configSwitch(Design.colorPlainFFFFFF, Design.colorBasic080808, Design.colorPlain000000), 1.5)
        }
        Image {
            id: placeholder
            objectName: "avatarPlaceholder"
            property bool failed: false
            anchors.fill: parent
            visible: !avatar.defaultPlaceholder && !box.pictureShown
            // The network placeholder of a debug configuration falls back to the asset.
            source: !visible ? "" : failed ? avatar.placeholderAssetSource : avatar.placeholderSource
            sourceSize: Qt.size(width, height)
            asynchronous: true
            onStatusChanged: if (status === Image.Error && source.toString() !== avatar.placeholderAssetSource) failed = true
            Connections {
                target: avatar
                function onRebuilt() { placeholder.failed = false }
            }
        }
        Image {
            id: picture
            objectName: "avatarPicture"
            anchors.fill: parent
            visible: status === Image.Ready
            source: avatar.pictureSource
            asynchronous: true
            sourceSize: Qt.size(width, height)
        }
    }
}
