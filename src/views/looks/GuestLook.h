#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The guest panels: the anonymous guest, the known guest and the profile picture.
// Read in QML as Looks.guest; every value follows the design's changes.
class GuestLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.guest")
  Q_PROPERTY(QColor panel READ panel NOTIFY changed)
  Q_PROPERTY(QColor text READ text NOTIFY changed)
  Q_PROPERTY(QColor plainText READ plainText NOTIFY changed)
  Q_PROPERTY(QColor accent READ accent NOTIFY changed)
  Q_PROPERTY(QColor divider READ divider NOTIFY changed)
  Q_PROPERTY(QFont nameStyle READ nameStyle NOTIFY changed)
  Q_PROPERTY(QFont captionFont READ captionFont NOTIFY changed)
  Q_PROPERTY(QFont plainTextFont READ plainTextFont NOTIFY changed)
  Q_PROPERTY(int plainTextMinimumSize READ plainTextMinimumSize NOTIFY changed)
  Q_PROPERTY(QColor avatarBox READ avatarBox NOTIFY changed)
  Q_PROPERTY(QColor avatarIcon READ avatarIcon NOTIFY changed)

 public:
  explicit GuestLook(const Design& design, QObject* parent = nullptr);

  // The panel's card.
  QColor panel() const;
  // The known guest's greeting, name and points.
  QColor text() const;
  // The anonymous guest's texts and the known guest's bottom text.
  QColor plainText() const;
  // The numbers of the loyalty text; the box of the built-in avatar icon.
  QColor accent() const;
  QColor divider() const;
  // The guest's name, the loyalty text and the points total.
  QFont nameStyle() const;
  // The known guest's greeting and the title of the points.
  QFont captionFont() const;
  // The anonymous guest's greeting and the known guest's bottom text, in plainText.
  QFont plainTextFont() const;
  // The smallest pixel size the anonymous guest's greeting shrinks to.
  int plainTextMinimumSize() const;
  // The light box behind a placeholder picture from the design.
  QColor avatarBox() const;
  // The built-in avatar icon on the accent box.
  QColor avatarIcon() const;

 signals:
  void changed();

 private:
  // What a text turns to when the preset names nearly the panel's own colour for it.
  QColor contrasting() const;

  const Design& d_;
};
