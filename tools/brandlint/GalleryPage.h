#pragma once

#include "tools/brandlint/LintFinding.h"

#include <QString>
#include <vector>

// The gallery's index.html: per size, a grid of state x preset/theme, each picture with its
// lint table beside it and errors marked. A static page: no scripts, pictures by relative path.
class GalleryPage {
 public:
  struct Render {
    RenderKey key;
    bool drawn = true;  // false when the render failed: no picture
  };

  static QString html(const QString& brand, const std::vector<Render>& renders, const std::vector<LintFinding>& findings);
};
