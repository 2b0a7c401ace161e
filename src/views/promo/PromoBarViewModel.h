#pragma once

#include "app/models/context/Promotion.h"
#include "app/models/context/Recommendation.h"
#include "branding/models/DesignConfig.h"
#include "support/tools/ToolsEventBus.h"
#include "support/utils/Clock.h"
#include "views/common/ViewServices.h"
#include "views/common/WindowGate.h"
#include "views/promo/PromotionCard.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <vector>

// The promotion bar: an endless carousel of pages, first the recommended dishes in groups
// of four, then one page per promotion. Page k of the pager shows page k mod n; the pager
// starts at 10 x n. While the bar is shown a 6 s tick slides one page on (jumping back
// to the first round once past page n), the shown index follows the pager, pictures are
// fetched ahead and display rescales rebuild the bar. Only the pages on screen are built:
// the page list itself is a list of ranges.
class PromoBarViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
  // The side of a page's box in pixels. Dishes on one page: four in a grid, or one large
  // card where the box is too small for four readable ones.
  Q_PROPERTY(double pageSide READ pageSide WRITE setPageSide NOTIFY pagesChanged)
  Q_PROPERTY(int dishesPerPage READ dishesPerPage NOTIFY pagesChanged)
  Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
  Q_PROPERTY(int startPage READ startPage NOTIFY pagesChanged)
  Q_PROPERTY(bool single READ single NOTIFY pagesChanged)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
  Q_PROPERTY(int revision READ revision NOTIFY rebuilt)
  // In design units: the bar's corners (times the font scale), the cards' corners.
  Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY rebuilt)
  Q_PROPERTY(double cardRadius READ cardRadius NOTIFY rebuilt)
  // The one font size of every dish name on the bar (the smallest any card needs).
  Q_PROPERTY(int dishNameSize READ dishNameSize NOTIFY dishNameSizeChanged)

 public:
  static constexpr std::chrono::seconds advancePeriod{6};
  static constexpr std::chrono::milliseconds slideTime{500};
  static constexpr int fullPageDishes = 4;
  // The smallest page side on which four dish cards keep their names readable.
  static constexpr double fullPageSide = 400;
  // The share of a page a drag must cover to turn it.
  static constexpr double swipeThreshold = 0.15;

  struct Page {
    bool promotion = false;
    int first = 0;  // index into the promotions or the recommendations
    int count = 1;
  };

  explicit PromoBarViewModel(QObject* parent = nullptr);
  ~PromoBarViewModel() override;

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  bool active() const { return active_; }
  void setActive(bool active);
  double pageSide() const { return pageSide_; }
  void setPageSide(double side);
  int dishesPerPage() const { return dishesPerPage_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int startPage() const { return 10 * pageCount(); }
  bool single() const { return pages_.size() == 1; }
  int currentIndex() const { return currentIndex_; }
  int revision() const { return revision_; }
  double cornerRadius() const;
  double cardRadius() const;
  int dishNameSize() const { return dishNameSize_; }

  const std::vector<Page>& pages() const { return pages_; }
  const std::vector<Promotion>& promotions() const { return promotions_; }
  const std::vector<Recommendation>& recommendations() const { return recommendations_; }

  // The page an endless pager index shows; -1 without pages.
  Q_INVOKABLE int pageAt(int pagerIndex) const;
  Q_INVOKABLE bool isPromotionPage(int pagerIndex) const;
  // A promotion page's card (empty on a dish page).
  Q_INVOKABLE PromotionCard promotionAt(int pagerIndex) const;
  // A dish page: the indices of its dishes.
  Q_INVOKABLE QVariantList dishesAt(int pagerIndex) const;
  // The pager's position in pages, fractional while sliding.
  Q_INVOKABLE void setPosition(double position);
  // A drag on the bar began: no auto-advance under the finger.
  Q_INVOKABLE void beginSwipe();
  // A drag on the bar ended: it moves one page towards the drag when the finger went far
  // enough (else back to where it started), and the next auto-advance is a full period later.
  Q_INVOKABLE void endSwipe(double startPosition, double position);
  // A promotion picture could not be shown: it leaves the bar.
  Q_INVOKABLE void promotionImageFailed(const QString& url, const QString& error);
  // One auto-advance step (the timer's tick).
  void advance();

  // The shared name size: each card reports the size its name fits at.
  void reportDishNameSize(const QObject* card, int size);
  void forgetDishNameSize(const QObject* card);

 signals:
  void servicesChanged();
  void activeChanged();
  void pagesChanged();
  void currentIndexChanged();
  void rebuilt();
  void dishNameSizeChanged();
  // The pager goes to page: at once (a jump) or with the slide animation.
  void pageMoved(int page, bool animated);

 private:
  void rebuildPages();
  void reload();
  void bump();
  void moveTo(int page, bool animated);
  void updateCurrentIndex();
  // The first time the bar is shown, with the services in hand.
  void precacheOnce();
  void precache() const;
  void updateDishNameSize();
  void listenToScale(bool listen);
  // The effective design, or none before the services come.
  const DesignConfig* design() const;

  QPointer<ViewServices> services_;
  Clock& clock_;
  ScopedSubscription contextSubscription_;
  ScopedSubscription failedSubscription_;
  ScopedSubscription designSubscription_;
  std::unique_ptr<ClockTimer> timer_;
  int scaleListener_ = 0;
  std::vector<Promotion> promotions_;
  std::vector<Recommendation> recommendations_;
  double pageSide_ = 0;
  int dishesPerPage_ = fullPageDishes;
  std::vector<Page> pages_;
  bool active_ = false;
  bool precached_ = false;
  double position_ = -1;  // unknown until the pager reports
  int currentIndex_ = 0;
  int revision_ = 0;
  QHash<const QObject*, int> dishNameSizes_;
  int dishNameSize_ = 0;
  // A released bar takes no more contexts, designs, rescales or ticks.
  WindowGate gate_;
};
