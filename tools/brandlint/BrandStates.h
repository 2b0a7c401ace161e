#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The screens a brand is drawn in for the lint and the gallery: an order, both guest panels,
// the promotion bar,
// the payment notice while paying and once paid, the idle slideshow and the staff dialogs.
// Each is a list of arguments for the render command; the contexts, pictures and pairing
// they need are written into a folder of the caller's.
class BrandStates {
 public:
  struct State {
    QString name;
    QStringList renderArguments;
  };

  // Writes the files into the folder and lists every state, in the order they are shown.
  static std::vector<State> write(const QString& folder);
  static QStringList names();
};
