#pragma once

#include "support/libs/json/JsonReader.h"
#include "tools/brandlint/LintFinding.h"

#include <QImage>
#include <vector>

// Checks one render of a brand from its picture and the scene's items (as the render command
// lists them): every visible text's contrast against what is drawn behind it, texts cut or
// wider than their box, fonts that fell back to another family, pictures that did not load
// and codes that do not decode to their data. Texts under a dialog are covered and skipped.
class RenderLint {
 public:
  static std::vector<LintFinding> check(const RenderKey& render, const QImage& image, const Json& items);

  // The least contrast a text needs: 3:1 for large text (24 px, or 18.66 px bold), else 4.5:1.
  static double requiredRatio(int pixelSize, bool bold);
  // The contrast at which a text passes without a warning (7:1, large text 4.5:1).
  static double enhancedRatio(int pixelSize, bool bold);
};
