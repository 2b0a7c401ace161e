#pragma once

#include <QString>

// Text for a Text.StyledText item of the service screens: the text HTML-escaped, line
// breaks and runs of blanks kept, and each case-insensitive occurrence of the search text in red. Log lines and
// payload values come from outside; escaping them first is what lets them be styled.
class SearchHighlight {
 public:
  static QString html(const QString& text, const QString& search);
};
