import QtQuick
import GuestDisplay

// The "Figma" section of the service screen: the mockup overlay switch and the frame link.
Column {
    id: section
    objectName: "WidgetDebugFigma"
    required property ScreenDebugViewModel model
    spacing: 10 * Units.sh

    Text { textFormat: Text.PlainText; text: "Figma"; color: Looks.debug.text; font.pixelSize: 20 * Units.sf; font.bold: true }
    DebugSwitch {
        width: section.width
        text: "Накладывать макет"
        checked: section.model.figmaEnabled
        onToggled: function (value) { section.model.setFigmaEnabled(value) }
    }
    DebugField {
        width: section.width
        label: "Ссылка на макет Figma (весь экран с рамкой)"
        text: section.model.figmaUrl
        onEdited: function (text) { section.model.editFigmaUrl(text) }
    }
}
