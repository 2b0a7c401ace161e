#pragma once

#include <QColor>
#include <QString>

// One drawn state of a brand: which screen, under which preset and theme, at which size.
struct RenderKey {
  QString state;
  QString preset;
  QString theme;
  QString size;  // "1920x1080"

  // "order-basic-light-1920x1080.png"
  QString fileName() const { return QStringLiteral("%1-%2-%3-%4.png").arg(state, preset, theme, size); }
};

enum class LintVerdict { ok, warning, error };

// What the lint found about one element of one render. Contrast findings carry both colours
// and the ratio; the others (a cut text, a font that fell back, a picture or a code) a note.
struct LintFinding {
  RenderKey render;
  QString check;  // contrast, cut, overflow, font, picture, code
  QString widget;
  QString text;
  QColor colour;
  QColor background;
  double ratio = 0.0;  // 0 where it does not apply
  LintVerdict verdict = LintVerdict::ok;
  QString note;

  static QString verdictName(LintVerdict verdict) {
    switch (verdict) {
      case LintVerdict::ok: return QStringLiteral("ok");
      case LintVerdict::warning: return QStringLiteral("warning");
      case LintVerdict::error: return QStringLiteral("error");
    }
    return {};
  }
};
