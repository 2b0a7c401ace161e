import QtQuick

// The home screen: idle slideshow, order and loyalty panels.
Item {
    id: screenHome
    objectName: "screenHome"
}
