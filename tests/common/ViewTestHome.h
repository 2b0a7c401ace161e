#pragma once

#include "tests/common/TestSupport.h"
#include "support/utils/ManualClock.h"

#include <memory>

class ViewServices;

// A TestHome for view models on a clock the test drives: a manual clock installed, and the
// context holder and display scale that the view models read.
class ViewTestHome : public TestHome {
 public:
  ViewTestHome();
  ~ViewTestHome();

  // The registry's services as the app hands them to view models, composed on first use
  // (after the test registered what it needs).
  ViewServices* services();

  std::shared_ptr<ManualClock> clock;

 private:
  std::unique_ptr<ViewServices> services_;
};

// Plays the pager of a paged view: a jump lands at once, a slide passes its middle and
// settles. Keeps the moves the model asked for.
template <class Model>
struct PagerPlayer {
  explicit PagerPlayer(Model& model, double start = 0) : position(start) {
    model.setPosition(position);
    QObject::connect(&model, &Model::pageMoved, &model, [this, &model](int page, bool animated) {
      moves.append({page, animated});
      if (animated) model.setPosition(position + 0.6 * (page - position));
      position = page;
      model.setPosition(position);
    });
  }
  double position = 0;
  QList<QPair<int, bool>> moves;
};
