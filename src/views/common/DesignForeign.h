#pragma once

#include "branding/design/Design.h"
#include "branding/design/DesignLineHeights.h"

#include <QtQml/qqml.h>

// The effective design lives with the branding, which knows nothing of QML; these declare it to
// the module: the singleton "Design" (one per engine, made by its default constructor) and the
// type of its line heights.
struct DesignForeign {
  Q_GADGET
  QML_FOREIGN(Design)
  QML_NAMED_ELEMENT(Design)
  QML_SINGLETON
};

struct DesignLineHeightsForeign {
  Q_GADGET
  QML_FOREIGN(DesignLineHeights)
  QML_NAMED_ELEMENT(DesignLineHeights)
  QML_UNCREATABLE("Read through Design.lineHeights")
};
