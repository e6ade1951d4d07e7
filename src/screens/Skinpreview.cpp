#include "Skinpreview.h"

#include <QHelpEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "common/ScreenContext.h"

namespace vantor {

using skin::Target;

namespace {

constexpr QSizeF kDesign{800, 600};

size_t idx(Target t) { return static_cast<size_t>(t); }

// Where each part lies in the 800 x 600 design of the main window.
QRectF commandButton(int row) { return {34, 150.0 + row * 46, 132, 36}; }

struct Caption {
  Target target;
  const char* text;
};
constexpr Caption kCommandCaptions[] = {{Target::runbut, "Run Game"},  {Target::embut, "Emulators"},
                                        {Target::walkbut, "Walkthrough"}, {Target::mapbut, "Map"},
                                        {Target::setupbut, "Set-Up"}, {Target::Sortbut, "Sort"}};

const char* glyph(Target t) {
  switch (t) {
    case Target::Minbut: return "_";
    case Target::maxbut: return "\u25A1";
    case Target::resbut: return "\u2750";
    case Target::Xbut: return "X";
    case Target::Qbut: return "?";
    default: return "";
  }
}

}  // namespace

QColor designedColour(Target t) {
  switch (t) {
    case Target::LeftboxFill: return QColor(0x20, 0x2c, 0x48);
    case Target::LeftboxBorder: return QColor(0x6d, 0x8c, 0xc7);
    case Target::WindowBackground: return QColor(0x10, 0x16, 0x26);
    case Target::GameboxBackground: return QColor(Qt::white);
    case Target::GameboxText: return QColor(Qt::black);
    case Target::GamenameText: return QColor(0xff, 0xd8, 0x6b);
    case Target::FormatText: return QColor(0xb8, 0xd4, 0xff);
    case Target::GamedescText: return QColor(0xe6, 0xe6, 0xe6);
    default: return {};
  }
}

Skinpreview::Skinpreview(const QString& resourceDir, QWidget* parent) : QWidget(parent), resourceDir_(resourceDir) {
  setObjectName(QStringLiteral("Skinpreview"));
  setMinimumSize(240, 180);
  setMouseTracking(true);
  showDesignedLook();
}

void Skinpreview::showDesignedLook() {
  for (const skin::Item& it : skin::skinItems()) {
    colours_[idx(it.target)] = designedColour(it.target);
    pictures_[idx(it.target)] = QPixmap();
  }
  failure_.reset();
  update();
}

void Skinpreview::showSkin(const skin::Skinrec& rec) {
  showDesignedLook();
  failure_ = skin::Skinapply(rec, *this, ss(resourceDir_));
  update();
}

void Skinpreview::setColour(Target target, skin::Rgb c) { colours_[idx(target)] = QColor(c.r, c.g, c.b); }

bool Skinpreview::setPicture(Target target, const std::string& path) {
  if (path.empty()) {
    pictures_[idx(target)] = QPixmap();
    return true;
  }
  QImageReader reader(qs(path));
  QImage image = reader.read();
  if (image.isNull()) return false;
  pictures_[idx(target)] = QPixmap::fromImage(image);
  return true;
}

QRectF Skinpreview::designRect(Target t) const {
  switch (t) {
    case Target::LeftboxFill:
    case Target::LeftboxBorder: return {20, 130, 160, 420};
    case Target::WindowBackground:
    case Target::BackgroundPicture: return {0, 0, 800, 600};
    case Target::GameboxBackground:
    case Target::GameboxText: return {200, 80, 380, 26};
    case Target::GamenameText: return {200, 118, 560, 30};
    case Target::FormatText: return {200, 150, 560, 22};
    case Target::GamedescText: return {200, 410, 560, 120};
    case Target::Qbut: return {628, 10, 26, 22};
    case Target::Minbut: return {660, 10, 26, 22};
    case Target::maxbut: return {692, 10, 26, 22};
    case Target::resbut: return {724, 10, 26, 22};
    case Target::Xbut: return {756, 10, 26, 22};
    default: break;
  }
  for (int row = 0; row < 6; ++row)
    if (kCommandCaptions[row].target == t) return commandButton(row);
  return {};
}

QTransform Skinpreview::toWidget() const {
  QTransform tr;
  tr.scale(width() / kDesign.width(), height() / kDesign.height());
  return tr;
}

std::optional<Target> Skinpreview::itemAt(const QPoint& pos) const {
  const QPointF p = toWidget().inverted().map(QPointF(pos));
  // Smallest parts first, the background last.
  static constexpr Target order[] = {Target::Qbut,   Target::Minbut,  Target::maxbut,  Target::resbut,
                                     Target::Xbut,   Target::runbut,  Target::embut,   Target::walkbut,
                                     Target::mapbut, Target::setupbut, Target::Sortbut, Target::GameboxBackground,
                                     Target::GamenameText, Target::FormatText, Target::GamedescText,
                                     Target::LeftboxFill, Target::WindowBackground};
  for (Target t : order)
    if (designRect(t).contains(p)) return t;
  return std::nullopt;
}

bool Skinpreview::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    auto t = itemAt(help->pos());
    if (!t) {
      QToolTip::hideText();
    } else {
      QString name;
      switch (*t) {
        case Target::LeftboxFill: name = QStringLiteral("Left Hand Box"); break;
        case Target::WindowBackground: name = QStringLiteral("Background"); break;
        case Target::GameboxBackground: name = QStringLiteral("Game Box"); break;
        default: name = QString::fromLatin1(skin::item(*t).editorName); break;
      }
      QToolTip::showText(help->globalPos(), name, this);
    }
    return true;
  }
  return QWidget::event(e);
}

void Skinpreview::mousePressEvent(QMouseEvent* e) {
  if (auto t = itemAt(e->position().toPoint())) emit itemClicked(*t);
}

void Skinpreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setTransform(toWidget());
  auto col = [this](Target t) { return colours_[idx(t)]; };
  auto pic = [this](Target t) -> const QPixmap& { return pictures_[idx(t)]; };

  // Window background: colour, then the picture over it.
  p.fillRect(designRect(Target::WindowBackground), col(Target::WindowBackground));
  if (!pic(Target::BackgroundPicture).isNull())
    p.drawPixmap(designRect(Target::BackgroundPicture), pic(Target::BackgroundPicture),
                 QRectF(pic(Target::BackgroundPicture).rect()));

  QFont font = p.font();
  font.setPixelSize(20);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(255, 255, 255, 200));
  p.drawText(QRectF(24, 8, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VANTOR"));

  // Window buttons.
  for (Target t : {Target::Qbut, Target::Minbut, Target::maxbut, Target::resbut, Target::Xbut}) {
    const QRectF r = designRect(t);
    if (!pic(t).isNull()) {
      p.drawPixmap(r, pic(t), QRectF(pic(t).rect()));
    } else {
      p.fillRect(r, QColor(0xd4, 0xd0, 0xc8));
      p.setPen(Qt::black);
      font.setPixelSize(14);
      p.setFont(font);
      p.drawText(r, Qt::AlignCenter, QString::fromUtf8(glyph(t)));
    }
  }

  // Left-hand box with the command buttons on it.
  QPen border(col(Target::LeftboxBorder));
  border.setWidthF(3);
  p.setPen(border);
  p.setBrush(col(Target::LeftboxFill));
  p.drawRect(designRect(Target::LeftboxFill));
  font.setPixelSize(13);
  font.setBold(false);
  p.setFont(font);
  for (const Caption& c : kCommandCaptions) {
    const QRectF r = designRect(c.target);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(QColor(0xd4, 0xd0, 0xc8));
    p.drawRoundedRect(r, 3, 3);
    QRectF textRect = r;
    if (!pic(c.target).isNull()) {
      const QRectF icon(r.left() + 6, r.top() + 4, r.height() - 8, r.height() - 8);
      p.drawPixmap(icon, pic(c.target), QRectF(pic(c.target).rect()));
      textRect.setLeft(icon.right() + 4);
    }
    p.setPen(Qt::black);
    p.drawText(textRect, Qt::AlignCenter, QString::fromLatin1(c.text));
  }

  // Game selector and the current game.
  const QRectF box = designRect(Target::GameboxBackground);
  p.setPen(QColor(0x60, 0x60, 0x60));
  p.setBrush(col(Target::GameboxBackground));
  p.drawRect(box);
  p.setPen(col(Target::GameboxText));
  p.drawText(box.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Game Box"));

  font.setPixelSize(24);
  font.setBold(true);
  p.setFont(font);
  p.setPen(col(Target::GamenameText));
  p.drawText(designRect(Target::GamenameText), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Game Name"));
  font.setPixelSize(15);
  font.setBold(false);
  p.setFont(font);
  p.setPen(col(Target::FormatText));
  p.drawText(designRect(Target::FormatText), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Game Format"));

  p.setPen(QColor(0, 0, 0, 120));
  p.setBrush(QColor(0x30, 0x30, 0x30, 160));
  p.drawRect(QRectF(200, 182, 270, 210));
  p.drawRect(QRectF(490, 182, 270, 210));

  p.setPen(col(Target::GamedescText));
  p.drawText(designRect(Target::GamedescText), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("The game's description is shown here, under its two pictures."));

  // Status bar.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xd4, 0xd0, 0xc8));
  p.drawRect(QRectF(0, 572, 800, 28));
}

}  // namespace vantor
