#pragma once

#include "support/tools/ToolsEventBus.h"
#include "views/common/ViewServices.h"
#include "views/looks/OrderLook.h"
#include "views/order/OrderLinesModel.h"
#include "views/order/OrderSummaryViewModel.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The order panel: the title, the lines, the loyalty tiles and the totals of the current
// context (an empty order without one). Rebuilds on every new context and design update;
// the lines change one by one, so a growing order only adds its new line. The colours and
// fonts are the order look's (Looks.order): the rows and the figures take the look's colour
// for their state (a modifier above zero, an active tile), the price column is measured with
// its fonts; what does not follow the order the view reads from the look itself.
//
// Price column: every price cell is at least as wide as the widest price text of the
// order, so all amounts and modifier amounts end on one right-aligned column.
class OrderViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED FINAL)
  Q_PROPERTY(OrderLook* look READ look WRITE setLook NOTIFY lookChanged REQUIRED FINAL)
  Q_PROPERTY(OrderLinesModel* lines READ lines CONSTANT FINAL)
  Q_PROPERTY(OrderSummaryViewModel* summary READ summary CONSTANT FINAL)
  Q_PROPERTY(QString title MEMBER title_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(double priceColumnWidth READ priceColumnWidth NOTIFY rebuilt FINAL)
  Q_PROPERTY(bool tilesVisible MEMBER tilesVisible_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(bool pointsTileVisible MEMBER pointsTileVisible_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(QString promotionsLabel MEMBER promotionsLabel_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(QString promotionsText MEMBER promotionsText_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(QColor promotionsTileColor MEMBER promotionsTileColor_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(QColor promotionsTextColor MEMBER promotionsTextColor_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(QString pointsLabel MEMBER pointsLabel_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(double pointsValue MEMBER pointsValue_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(QString pointsText MEMBER pointsText_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(QString pointsPrefix MEMBER pointsPrefix_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(QColor pointsTileColor MEMBER pointsTileColor_ NOTIFY rebuilt FINAL)
  Q_PROPERTY(QColor pointsTextColor MEMBER pointsTextColor_ NOTIFY rebuilt FINAL)
  // The font scale the texts are drawn at; the view binds it to the design's.
  Q_PROPERTY(double fontScale READ fontScale WRITE setFontScale NOTIFY rebuilt FINAL)

 public:
  explicit OrderViewModel(QObject* parent = nullptr);

  ViewServices* services() const { return services_; }
  // Subscribes to the context and design changes and builds the panel.
  void setServices(ViewServices* services);
  OrderLook* look() const { return look_; }
  // Builds the panel anew with the look, and whenever the look changes.
  void setLook(OrderLook* look);

  OrderLinesModel* lines() { return &lines_; }
  OrderSummaryViewModel* summary() { return &summary_; }
  double priceColumnWidth() const { return priceColumnWidth_; }
  double fontScale() const { return fontScale_; }
  void setFontScale(double scale);
  const QString& title() const { return title_; }
  bool tilesVisible() const { return tilesVisible_; }

  // Reads the context holder and the design again.
  Q_INVOKABLE void rebuild();
  // The view laid out the lines of a new context: logs the price column once per context.
  Q_INVOKABLE void linesLaidOut();

  // The widest price cell of the lines in their rows' fonts, 0 without prices.
  static double widestPrice(const std::vector<OrderLine>& lines);

 signals:
  void servicesChanged();
  void lookChanged();
  void rebuilt();
  // A new context was applied: the view scrolls the list to its end.
  void contextApplied();

 private:
  void onContextChanged();

  ViewServices* services_ = nullptr;
  OrderLook* look_ = nullptr;
  QMetaObject::Connection lookConnection_;
  ScopedSubscription contextSubscription_;
  OrderLinesModel lines_;
  OrderSummaryViewModel summary_;
  bool widthLogPending_ = false;
  double fontScale_ = 0;
  double priceColumnWidth_ = 0;
  QString title_;
  bool tilesVisible_ = false;
  bool pointsTileVisible_ = false;
  QString promotionsLabel_, promotionsText_;
  QColor promotionsTileColor_, promotionsTextColor_;
  QString pointsLabel_, pointsText_, pointsPrefix_;
  double pointsValue_ = 0;
  QColor pointsTileColor_, pointsTextColor_;
};
