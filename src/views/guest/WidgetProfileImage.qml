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
        services: ViewServices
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
            color: avatar.defaultPlaceholder ? Looks.guest.accent : Looks.guest.avatarBox
        }
        TintedIcon {
            anchors.fill: parent
            visible: avatar.defaultPlaceholder && !box.pictureShown
            asset: "assets/images/profile_male.svg"
            circle: true
            color: Looks.guest.avatarIcon
        }
        Image {
            id: placeholder
            objectName: "avatarPlaceholder"
            property bool failed: false
            anchors.fill: parent
            visible: !avatar.defaultPlaceholder && !box.pictureShown
            // The network placeholder of a debug configuration falls back to the asset.
            source: !visible ? "" : failed ? avatar.placeholderAssetSource : avatar.placeholderSource
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            asynchronous: true
            onStatusChanged: if (status === Image.Error && String(source) !== avatar.placeholderAssetSource) failed = true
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
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
        }
    }
}
