import QtQuick
import GuestDisplay

// Before the first order: the brand's logo and a greeting, calm, on the screen's background.
// Part of the first frame, so placed by hand rather than by a layout (the layouts module costs
// the start a millisecond or two); on whole pixels as a column layout would place them.
Rectangle {
    id: widgetWelcome
    objectName: "WidgetWelcome"

    WelcomeViewModel {
        id: welcome
        services: ViewServices
    }

    color: Looks.screen.background

    Item {
        id: column
        readonly property real spacing: 40 * Units.sh
        // Its pieces share a whole-pixel width; each starts below the pieces shown above it,
        // each taken whole pixels high, and the gap.
        readonly property real imageTop: logo.visible ? Math.ceil(logo.height) + spacing : 0
        readonly property real greetingTop: imageTop + (picture.visible ? Math.ceil(picture.height) + spacing : 0)

        anchors.centerIn: parent
        width: parent.width - 80 * Units.sw
        height: (logo.visible ? logo.height + spacing : 0) + (picture.visible ? picture.height + spacing : 0)
                + greeting.implicitHeight

        TintedIcon {
            id: logo
            visible: welcome.logoAsset !== ""
            x: Math.round((Math.ceil(column.width) - width) / 2)
            width: 160 * Units.sf
            height: 160 * Units.sf
            asset: welcome.logoAsset
            color: Looks.screen.welcomeLogo
        }
        Image {
            id: picture
            visible: welcome.logoSource !== ""
            x: Math.round((Math.ceil(column.width) - width) / 2)
            y: Math.round(column.imageTop)
            width: 240 * Units.sf
            height: 160 * Units.sf
            fillMode: Image.PreserveAspectFit
            asynchronous: false
            source: welcome.logoSource
        }
        Text {
            id: greeting
            y: Math.round(column.greetingTop)
            width: Math.ceil(column.width)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: welcome.greeting
            font: Looks.screen.welcomeFont
            color: Looks.screen.welcomeText
        }
    }
}
