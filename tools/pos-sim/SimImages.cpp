/*
 * Paints the demo pictures from a fixed table and encodes them as PNG. png() looks in the cache
 * first, then searches the table by name, draws the entry and stores the bytes, so each picture is
 * painted once per SimImages object. An unknown name gives nullopt and is not cached, which keeps
 * the cache no larger than the table. Drawing text with QPainter needs a running QGuiApplication.
 */
#include "tools/pos-sim/SimImages.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// One table entry, whose fields also pick the layout in draw(): plate comes first and ignores the
// subtitle, an empty subtitle centres a large title, and a filled one gives a banner with two text
// blocks. The name is the key png() searches by, so it must be unique; of two equal names only the
// first would be served.
struct Picture {
  const char* name;
  int width;
  int height;
  QColor from;
  QColor to;
  QString title;
  QString subtitle;
  bool plate;  // a dish on a plate instead of a banner
};

const QList<Picture>& pictures() {
  // QColor built from a plain RGB number ignores the alpha bits, so 0x8b1e1e is opaque. The
  // no-break space after 390 keeps the amount and its currency sign on one line when the title
  // wraps.
  static const QList<Picture> all{
      {"greeting-1.png", 1024, 768, QColor(0x8b1e1e), QColor(0xd9843b), QStringLiteral("Добро пожаловать!"),
       QStringLiteral("Домашняя кухня каждый день с 8:00 до 23:00"), false},
      {"greeting-2.png", 1024, 768, QColor(0x1f4e3d), QColor(0x9cc27a), QStringLiteral("Бизнес-ланч 390\u00A0₽"),
       QStringLiteral("Суп, горячее и морс — по будням с 12:00 до 16:00"), false},
      {"greeting-3.png", 1024, 768, QColor(0x2b2d5c), QColor(0x8f6bb5), QStringLiteral("Сырники на завтрак"),
       QStringLiteral("Со сметаной или вареньем из лесных ягод"), false},
      // Promotion cards are square and carry no text of their own: the display writes the
      // promotion's name over the picture.
      {"promo-double-points.png", 800, 800, QColor(0xb3122e), QColor(0xf25f5c), QString(), QString(), false},
      {"promo-dessert.png", 800, 800, QColor(0x6d3b1f), QColor(0xe0a96d), QString(), QString(), false},
      {"dish-pelmeni.png", 480, 480, QColor(0xf4efe6), QColor(0xd8cbb3), QStringLiteral("Пельмени"), QString(), true},
      {"dish-syrniki.png", 480, 480, QColor(0xf7efe2), QColor(0xe8c48f), QStringLiteral("Сырники"), QString(), true},
      {"dish-mors.png", 480, 480, QColor(0xfbe9ec), QColor(0xc2185b), QStringLiteral("Морс"), QString(), true},
      {"dish-blini.png", 480, 480, QColor(0xfdf3e1), QColor(0xf0b85a), QStringLiteral("Блины"), QString(), true},
      {"avatar-anna.png", 256, 256, QColor(0x5c6bc0), QColor(0x9fa8da), QStringLiteral("АС"), QString(), false},
      {"logo.png", 512, 512, QColor(0x8b1e1e), QColor(0x8b1e1e), QStringLiteral("Пельменная"), QString(), false},
      // Full-HD greeting slides, the size a brand's slideshow usually comes in.
      {"slide-1.png", 1920, 1080, QColor(0x8b1e1e), QColor(0xd9843b), QStringLiteral("Пельмени ручной лепки"),
       QStringLiteral("Лепим каждое утро из фермерского мяса"), false},
      {"slide-2.png", 1920, 1080, QColor(0x1f4e3d), QColor(0x9cc27a), QStringLiteral("Бизнес-ланч 390\u00A0₽"),
       QStringLiteral("Суп, горячее и морс — по будням с 12:00 до 16:00"), false},
      {"slide-3.png", 1920, 1080, QColor(0x2b2d5c), QColor(0x8f6bb5), QStringLiteral("Сырники на завтрак"),
       QStringLiteral("Со сметаной или вареньем из лесных ягод"), false},
      {"slide-4.png", 1920, 1080, QColor(0xb3122e), QColor(0xf25f5c), QStringLiteral("Двойные баллы"),
       QStringLiteral("за заказ от 1 500 ₽ по выходным"), false},
      {"slide-5.png", 1920, 1080, QColor(0x6d3b1f), QColor(0xe0a96d), QStringLiteral("Десерт в подарок"),
       QStringLiteral("ко дню рождения — покажите паспорт"), false},
      {"slide-6.png", 1920, 1080, QColor(0x00695c), QColor(0x80cbc4), QStringLiteral("Морсы собственного приготовления"),
       QStringLiteral("Клюква, брусника, облепиха"), false},
      {"slide-7.png", 1920, 1080, QColor(0x37474f), QColor(0xb0bec5), QStringLiteral("Доставка за 40 минут"),
       QStringLiteral("Заказывайте на сайте или по телефону"), false},
  };
  return all;
}

QImage draw(const Picture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds(0, 0, picture.width, picture.height);
  QLinearGradient background(bounds.topLeft(), bounds.bottomRight());
  background.setColorAt(0, picture.from);
  background.setColorAt(1, picture.to);
  // A new QImage has undefined pixels, so this fill has to cover the whole area before anything
  // else is drawn. With two equal colours, as in logo.png, the gradient becomes a flat fill.
  painter.fillRect(bounds, background);
  QFont font(QStringLiteral("DejaVu Sans"));
  if (picture.plate) {
    const QRectF plate = bounds.adjusted(40, 40, -40, -40);
    painter.setPen(QPen(QColor(0xdddddd), 6));
    painter.setBrush(Qt::white);
    painter.drawEllipse(plate);
    QRadialGradient food(plate.center(), plate.width() / 3);
    food.setColorAt(0, picture.to.lighter(120));
    food.setColorAt(1, picture.to.darker(130));
    painter.setPen(Qt::NoPen);
    painter.setBrush(food);
    // In a 480-pixel picture the plate is 400 wide, so the radius here is 400 / 3.2 = 125 pixels,
    // just inside the gradient's 400 / 3 = 133. The rim therefore comes close to the darkest
    // colour.
    painter.drawEllipse(plate.center(), plate.width() / 3.2, plate.height() / 3.2);
    font.setPixelSize(picture.height / 12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x333333));
    painter.drawText(bounds.adjusted(0, 0, 0, -12), Qt::AlignHCenter | Qt::AlignBottom, picture.title);
    return image;
  }
  painter.setPen(Qt::white);
  font.setBold(true);
  // Sized by height with integer division: 256 / 4 = 64 pixels for the avatar's title, 768 / 9 =
  // 85 for a greeting title that shares the picture with a subtitle.
  font.setPixelSize(picture.height / (picture.subtitle.isEmpty() ? 4 : 9));
  painter.setFont(font);
  const double margin = picture.width / 16.0;
  if (picture.subtitle.isEmpty()) {
    painter.drawText(bounds.adjusted(margin, 0, -margin, 0), Qt::AlignCenter | Qt::TextWordWrap, picture.title);
    return image;
  }
  const double h = picture.height;
  // The title sits at the bottom of its box and the subtitle at the top of the next one, so extra
  // lines grow away from the gap between them. That gap runs from 0.62 to 0.68 of the height,
  // about 46 pixels at 768.
  painter.drawText(QRectF(margin, h * 0.12, picture.width - 2 * margin, h * 0.5), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                   picture.title);
  font.setBold(false);
  font.setPixelSize(picture.height / 22);
  painter.setFont(font);
  painter.drawText(QRectF(margin, h * 0.68, picture.width - 2 * margin, h * 0.25), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   picture.subtitle);
  return image;
}

}  // namespace

QStringList SimImages::names() {
  QStringList all;
  for (const Picture& picture : pictures()) all.append(QLatin1String(picture.name));
  return all;
}

std::optional<QByteArray> SimImages::png(const QString& name) {
  if (const auto cached = cache_.find(name); cached != cache_.end()) return *cached;
  for (const Picture& picture : pictures()) {
    if (name != QLatin1String(picture.name)) continue;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to choose it from.
    draw(picture).save(&buffer, "PNG");
    cache_.insert(name, bytes);
    return bytes;
  }
  return std::nullopt;
}
