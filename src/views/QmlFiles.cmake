# The folders of the C++ headers that declare QML types (QML_ELEMENT, QML_SINGLETON).
set(GD_QML_TYPE_DIRS
  branding/design
  views/common
  views/home
  views/guest
)

# The QML files of the GuestDisplay module, by widget family. Every file imports
# GuestDisplay for the C++ view models and the Design singleton.
set(GD_QML_FILES
  # The window
  views/Main.qml
  # Home screen and display modes (sizes through the Units singleton)
  views/home/ScreenHome.qml
  views/home/WidgetIdle.qml
  # Guest and loyalty panels
  views/guest/WidgetAnonym.qml
  views/guest/WidgetClient.qml
  views/guest/DialogPayment.qml
  views/guest/WidgetBarcode.qml
  views/guest/WidgetSliderIndicator.qml
  views/guest/WidgetProfileImage.qml
  views/guest/BusyIndicatorPlaceholder.qml
  # Promotions and recommendations
  views/promo/WidgetPromoBar.qml
  # Order panel
  views/order/WidgetOrder.qml
)
