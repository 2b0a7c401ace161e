#pragma once

#include "support/tools/ToolsEventBus.h"
#include "views/common/ViewServices.h"
#include "views/common/WindowGate.h"
#include "views/promo/PromoBarViewModel.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One recommended dish card: its name, size and price texts, its picture through the dish
// image service, and the colour taken from that picture when the brand asks for it (picked
// up as soon as the service announces it), drawn as the card's background. Every other
// colour of the card is the recommendation look's. The name's font size is fitted
// here and shared through the bar, so every card of the bar uses the same size.
class RecommendationViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(PromoBarViewModel* bar READ bar WRITE setBar NOTIFY inputChanged)
  Q_PROPERTY(int dishIndex READ dishIndex WRITE setDishIndex NOTIFY inputChanged)
  Q_PROPERTY(double nameWidth MEMBER nameWidth_ WRITE setNameWidth NOTIFY inputChanged)
  Q_PROPERTY(double nameHeight MEMBER nameHeight_ WRITE setNameHeight NOTIFY inputChanged)
  Q_PROPERTY(QFont nameFont MEMBER nameFont_ WRITE setNameFont NOTIFY inputChanged)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
  Q_PROPERTY(QString priceText READ priceText NOTIFY changed)
  Q_PROPERTY(QString currencyText READ currencyText NOTIFY changed)
  Q_PROPERTY(QString imageSource READ imageSource NOTIFY changed)
  Q_PROPERTY(bool imageFailed READ imageFailed NOTIFY changed)
  Q_PROPERTY(bool hasBackground READ hasBackground NOTIFY changed)
  Q_PROPERTY(QColor background READ background NOTIFY changed)
  Q_PROPERTY(bool rectangleImage READ rectangleImage NOTIFY changed)
  // The size the name fits at on its own, and the size the bar's cards share.
  Q_PROPERTY(int nameFitSize READ nameFitSize NOTIFY changed)
  Q_PROPERTY(int namePixelSize READ namePixelSize NOTIFY namePixelSizeChanged)

 public:
  static constexpr int nameMinSize = 12;
  static constexpr int nameMaxSize = 40;
  static constexpr int nameMaxLines = 2;
  static constexpr double nameHeightFactor = 7.0 / 6.0;

  explicit RecommendationViewModel(QObject* parent = nullptr);
  ~RecommendationViewModel() override;

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  PromoBarViewModel* bar() const { return bar_; }
  void setBar(PromoBarViewModel* bar);
  int dishIndex() const { return dishIndex_; }
  void setDishIndex(int index);
  void setNameWidth(double width);
  void setNameHeight(double height);
  void setNameFont(const QFont& font);

  const QString& name() const { return name_; }
  const QString& sizeText() const { return sizeText_; }
  const QString& priceText() const { return priceText_; }
  const QString& currencyText() const { return currencyText_; }
  const QString& imageSource() const { return imageSource_; }
  bool imageFailed() const { return imageFailed_; }
  bool hasBackground() const { return background_.isValid(); }
  QColor background() const { return background_; }
  bool rectangleImage() const { return rectangleImage_; }
  int nameFitSize() const { return nameFitSize_; }
  int namePixelSize() const;

  // The picture could not be shown: the placeholder stays, once.
  Q_INVOKABLE void reportImageFailed();
  Q_INVOKABLE void refresh();

 signals:
  void servicesChanged();
  void inputChanged();
  void changed();
  void namePixelSizeChanged();

 private:
  void fitName();

  QPointer<ViewServices> services_;
  QPointer<PromoBarViewModel> bar_;
  int dishIndex_ = -1;
  double nameWidth_ = 0;
  double nameHeight_ = 0;
  QFont nameFont_;
  ScopedSubscription imageSubscription_;
  ScopedSubscription designSubscription_;
  QMetaObject::Connection barConnection_;
  QMetaObject::Connection pagesConnection_;
  // The cards of a released page take no more events, pages or sizes.
  WindowGate gate_;

  QString url_;
  QString name_;
  QString sizeText_;
  QString priceText_;
  QString currencyText_;
  QString imageSource_;
  bool imageFailed_ = true;
  QColor background_;
  bool rectangleImage_ = false;
  int nameFitSize_ = 0;
};
