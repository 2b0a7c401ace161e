pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// The full-screen idle slideshow of greeting pictures: an endless pager sliding on by
// itself, each picture covering its page, the slide indicator over it.
Rectangle {
    id: widgetIdle
    objectName: "WidgetIdle"
    color: Looks.screen.background
    clip: true

    // The pager's position in pages; animated for looks, reported to the model.
    property real position: 0
    onPositionChanged: slideshow.setPosition(position)

    IdleViewModel {
        id: slideshow
        services: ViewServices
        active: widgetIdle.visible && count > 0
        onPageMoved: function (page, animated) {
            slide.stop();
            if (animated) {
                slide.from = widgetIdle.position;
                slide.to = page;
                slide.start();
            } else {
                widgetIdle.position = page;
            }
        }
    }

    NumberAnimation {
        id: slide
        target: widgetIdle
        property: "position"
        duration: 500
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
    }

    Repeater {
        // The page under the position and the one sliding in after it; none while the
        // slideshow is hidden, so that its full-screen pictures are not kept decoded
        // behind the order.
        model: slideshow.active ? 2 : 0
        delegate: Item {
            id: page
            required property int index
            readonly property int pageIndex: Math.floor(widgetIdle.position) + index
            x: (page.pageIndex - widgetIdle.position) * widgetIdle.width
            width: widgetIdle.width
            height: widgetIdle.height
            clip: true

            Image {
                id: picture
                anchors.fill: parent
                // A landscape slide on a portrait screen is shown whole, letterboxed on the
                // background, not cropped to a strip of its middle.
                fillMode: Units.portrait ? Image.PreserveAspectFit : Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: Math.round(widgetIdle.width)
                sourceSize.height: Math.round(widgetIdle.height)
                source: slideshow.urls.length > 0 ? slideshow.sourceAt(page.pageIndex) : ""
                readonly property string url: slideshow.urls.length > 0 ? slideshow.urlAt(page.pageIndex) : ""
                onStatusChanged: {
                    if (picture.status === Image.Error)
                        slideshow.imageFailed(picture.url, "");
                }
            }
        }
    }

    WidgetSliderIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20 * Units.sh
        count: slideshow.count
        currentIndex: slideshow.currentIndex
    }
}
