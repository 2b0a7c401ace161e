# The folders of the C++ headers that declare QML types (QML_ELEMENT, QML_SINGLETON).
set(GD_QML_TYPE_DIRS
  branding/design
  views/common
  views/looks
  views/home
  views/widgets
  views/widgets/designed
  views/order
  views/guest
  views/promo
  views/service
  views/debug
)

# The QML files of the GuestDisplay module, by widget family. Every file imports
# GuestDisplay for the C++ view models and the Design singleton.
set(GD_QML_FILES
  # The window
  views/Main.qml
  # Home screen and display modes (sizes through the Units singleton)
  views/home/HomeColumns.qml
  views/home/ScreenHome.qml
  views/home/WidgetIdle.qml
  views/home/WidgetWelcome.qml
  # Guest and loyalty panels
  views/guest/WidgetAnonym.qml
  views/guest/WidgetClient.qml
  views/guest/DialogPayment.qml
  views/guest/WidgetBarcode.qml
  views/guest/WidgetProfileImage.qml
  # Promotions and recommendations
  views/promo/WidgetPromoBar.qml
  views/promo/RecommendationPage.qml
  views/promo/WidgetRecommendation.qml
  views/promo/WidgetPromo.qml
  views/promo/WidgetPromoName.qml
  views/promo/WidgetPromoImageToneClassic.qml
  views/promo/WidgetPromoStub.qml
  views/promo/WidgetDishPlaceholder.qml
  views/promo/CornerMask.qml
  # Order panel
  views/order/WidgetOrder.qml
  # Dialog frame, alerts, progress overlay and notices (over every screen)
  views/widgets/DialogLayer.qml
  views/widgets/WidgetGeneralDialog.qml
  views/widgets/WidgetAlert.qml
  views/widgets/ToolsProgressIndicator.qml
  views/widgets/ToolsFlushbar.qml
  views/widgets/WidgetSliderIndicator.qml
  # Designed controls of the preset
  views/widgets/designed/HapticWidget.qml
  views/widgets/designed/WidgetAppButton.qml
  views/widgets/designed/WidgetAppButtonSecondary.qml
  views/widgets/designed/WidgetAppField.qml
  views/widgets/designed/WidgetAppIcon.qml
  views/widgets/designed/WidgetAppDivider.qml
  views/widgets/designed/WidgetShimmerPlaceholder.qml
  views/widgets/designed/WidgetAppProgressIndicator.qml
  # Service dialogs (named slots)
  views/service/DialogConnect.qml
  views/service/DialogSettingsPin.qml
  views/service/DialogStatus.qml
  views/order/OrderTitleBar.qml
  views/order/WidgetOrderItem.qml
  views/order/OrderRowView.qml
  views/order/OrderRowProduct.qml
  views/order/OrderRowHeading.qml
  views/order/OrderRowDivider.qml
  views/order/OrderLoyaltyTiles.qml
  views/order/WidgetOrderSummary.qml
  views/order/OrderSummaryRow.qml
  views/order/WidgetAnimatedCounter.qml
  views/order/AmountText.qml
  # Service screens and debug tools (fixed look, not translated)
  views/debug/DebugOverlay.qml
  views/debug/DebugOverlayIcon.qml
  views/debug/ScreenDebugData.qml
  views/debug/ScreenDebug.qml
  views/debug/WidgetDebugFigma.qml
  views/debug/ScreenLogs.qml
  views/debug/WidgetToolsFigma.qml
  views/debug/WidgetToolsFigmaPanel.qml
  views/debug/DebugPage.qml
  views/debug/DebugButton.qml
  views/debug/DebugSwitch.qml
  views/debug/DebugField.qml
  views/debug/DebugSlider.qml
)
