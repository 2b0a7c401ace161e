/*
 * Judges one render from its picture and the list of items drawn in it. Each item is sent by its
 * kind to a text, picture or code check, and the checks append to one shared list of findings.
 * Contrast and codes are measured on the pixels, while cut texts, fallback fonts and failed
 * pictures are taken from what the item itself reports. A fresh Checker serves each call, so
 * nothing carries over between renders.
 */
#include "tools/brandlint/RenderLint.h"

#include "tools/brandlint/CodeReader.h"
#include "tools/brandlint/ContrastMeter.h"

#include <QSet>

namespace {

// A missing key and a value that is not a string both give an empty string, which the checks treat
// as not reported.
QString textOf(const Json& item, const char* key) {
  return item.contains(key) && item[key].is_string() ? QString::fromStdString(item[key].get<std::string>()) : QString();
}

// The glyphs' own rectangle, as x, y, width and height, is preferred to the item's box. Without
// either the result is empty, and the contrast check skips it.
QRect rectOf(const Json& item) {
  if (item.contains("glyphs") && item["glyphs"].is_array() && item["glyphs"].size() == 4) {
    const Json& g = item["glyphs"];
    return QRect(g[0].get<int>(), g[1].get<int>(), g[2].get<int>(), g[3].get<int>());
  }
  return QRect(item.value("x", 0), item.value("y", 0), item.value("w", 0), item.value("h", 0));
}

bool isLarge(int pixelSize, bool bold) {
  // Multiplying by 3 keeps the bold limit in whole numbers: 19 px gives 57 and is large, 18 px
  // gives 54 and is not.
  return pixelSize >= 24 || (bold && pixelSize * 3 >= 56);  // 18.66 px bold
}

class Checker {
 public:
  Checker(const RenderKey& render, const QImage& image, const Json& items) : render_(render), image_(image), items_(items) {
    // Settled before any check runs, because an item of the dialog may come after the texts it
    // covers.
    for (const Json& item : items_)
      if (item.contains("layer")) covered_ = true;
  }

  std::vector<LintFinding> run() {
    for (const Json& item : items_) {
      const QString kind = textOf(item, "kind");
      if (kind == u"text") checkText(item);
      else if (kind == u"image") checkPicture(item);
      else if (kind == u"code") checkCode(item);
    }
    // Moves the list out, so run() is good for one call per Checker.
    return std::move(findings_);
  }

 private:
  // The verdict stays ok until the calling check sets another.
  LintFinding finding(const Json& item, const QString& check) const {
    LintFinding found;
    found.render = render_;
    found.check = check;
    found.widget = textOf(item, "name");
    found.text = textOf(item, "text");
    return found;
  }

  void checkText(const Json& item) {
    // Under a dialog the screen is covered on purpose.
    if (covered_ && !item.contains("layer")) return;
    // Not seen at all, or part of an inactive control (which need not stand out).
    if (item.value("clipped", false) || item.value("disabled", false)) return;
    if (textOf(item, "text").trimmed().isEmpty()) return;
    checkContrast(item);
    if (item.value("truncated", false)) flag(item, QStringLiteral("cut"), LintVerdict::warning, QStringLiteral("elided or cut to its lines"));
    if (item.value("overflows", false)) flag(item, QStringLiteral("overflow"), LintVerdict::warning, QStringLiteral("wider than its box"));
    checkFont(item);
  }

  void checkContrast(const Json& item) {
    const QRect box = rectOf(item);
    if (box.isEmpty()) return;
    // The size drawn decides, once a text that shrinks to its box has shrunk.
    const int px = item.value("pxDrawn", item.value("px", 0));
    const bool bold = item.value("bold", false);
    // The ratio uses the text colour blended with its opacity, against the median colour of the
    // pixels behind it.
    const auto reading = ContrastMeter::read(image_, box, QColor(textOf(item, "color")), item.value("opacity", 1.0));
    if (!reading.background.isValid()) return;
    LintFinding found = finding(item, QStringLiteral("contrast"));
    found.colour = reading.text;
    found.background = reading.background;
    found.ratio = reading.ratio;
    const double required = RenderLint::requiredRatio(px, bold);
    const double enhanced = RenderLint::enhancedRatio(px, bold);
    // Each verdict names the bar it measured against: the minimum for an error, the
    // enhanced level for a warning.
    const QString size = QStringLiteral("%1 px%2, %3:1").arg(px).arg(bold ? QStringLiteral(" bold") : QString())
                             .arg(reading.ratio, 0, 'f', 2);
    // Compared unrounded, and a ratio equal to the bar passes. At 3.50:1 a 28 px text is a warning
    // (at least 3, below 4.5), but a regular 20 px text is an error (below 4.5). A ratio of 4.498
    // is also an error at 20 px, though the note shows it as 4.50.
    if (reading.ratio < required) {
      found.verdict = LintVerdict::error;
      found.note = QStringLiteral("%1, needs %2:1").arg(size).arg(required);
    } else if (reading.ratio < enhanced) {
      found.verdict = LintVerdict::warning;
      found.note = QStringLiteral("%1, below AAA %2:1").arg(size).arg(enhanced);
    } else {
      // A passing text is recorded too, so that reports can list it.
      found.note = QStringLiteral("%1, AAA").arg(size);
    }
    findings_.push_back(std::move(found));
  }

  void checkFont(const Json& item) {
    // Names that differ only in case count as the same font.
    const QString asked = textOf(item, "font"), used = textOf(item, "fontUsed");
    if (asked.isEmpty() || used.isEmpty() || asked.compare(used, Qt::CaseInsensitive) == 0) return;
    // One finding per family and render: every text of the style falls back alike.
    if (fallbacks_.contains(asked)) return;
    fallbacks_.insert(asked);
    flag(item, QStringLiteral("font"), LintVerdict::warning, QStringLiteral("font %1 not found, drawn in %2").arg(asked, used));
  }

  void checkPicture(const Json& item) {
    if (!item.value("failed", false)) return;
    LintFinding found = finding(item, QStringLiteral("picture"));
    // The source takes the place of the text, so the report shows which picture failed.
    found.text = textOf(item, "source");
    found.verdict = LintVerdict::error;
    found.note = QStringLiteral("the picture did not load");
    findings_.push_back(std::move(found));
  }

  void checkCode(const Json& item) {
    // Without a reader nothing is recorded, so a missing code finding does not mean that the code
    // was read.
    if (!CodeReader::available()) return;
    const QString data = textOf(item, "data");
    LintFinding found = finding(item, QStringLiteral("code"));
    found.text = data;
    const QStringList read = CodeReader::read(image_, rectOf(item));
    // The area read may hold several codes; one that matches the data exactly is enough.
    if (read.contains(data)) {
      found.note = QStringLiteral("decodes to its data");
    } else {
      found.verdict = LintVerdict::error;
      found.note = read.isEmpty() ? QStringLiteral("no code could be read") : QStringLiteral("reads as %1").arg(read.join(u", "));
    }
    findings_.push_back(std::move(found));
  }

  // For findings without a measurement: the colours stay invalid and the ratio 0.
  void flag(const Json& item, const QString& check, LintVerdict verdict, const QString& note) {
    LintFinding found = finding(item, check);
    found.verdict = verdict;
    found.note = note;
    findings_.push_back(std::move(found));
  }

  const RenderKey& render_;
  const QImage& image_;
  const Json& items_;
  bool covered_ = false;
  QSet<QString> fallbacks_;
  std::vector<LintFinding> findings_;
};

}  // namespace

std::vector<LintFinding> RenderLint::check(const RenderKey& render, const QImage& image, const Json& items) {
  return Checker(render, image, items).run();
}

// The WCAG minimum contrast, level AA: 3:1 for large text and 4.5:1 for the rest.
double RenderLint::requiredRatio(int pixelSize, bool bold) {
  return isLarge(pixelSize, bold) ? 3.0 : 4.5;
}

// Level AAA. Large text needs 4.5:1 here, the same figure that smaller text needs as its minimum.
double RenderLint::enhancedRatio(int pixelSize, bool bold) {
  return isLarge(pixelSize, bold) ? 4.5 : 7.0;
}
