#include "SkinPreview.h"

#include "shared/ControlNames.h"
#include "shared/PictureFile.h"
#include "shared/PictureLoader.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "shared/ScreenContext.h"
#include "shared/SkinColour.h"

namespace vantor {

namespace ui = controls::skinPreview;

using skin::Target;

namespace {

constexpr QSizeF kDesign{800, 600};

size_t idx(Target t) { return static_cast<size_t>(t); }

// The main window's 800 x 600 design: where each part lies, and the buttons
// a skin can give a picture (with their captions).
struct Button {
  Target target;
  const char* name;
  const char* caption;
  QRectF rect;
};
const Button kButtons[] = {
    {Target::Qbut, "Qbut", "?", {652, 11, 24, 24}},
    {Target::Minbut, "Minbut", "_", {680, 11, 24, 24}},
    {Target::maxbut, "maxbut", "\u25A1", {708, 11, 24, 24}},
    {Target::resbut, "resbut", "\u2750", {736, 11, 24, 24}},
    {Target::Xbut, "Xbut", "X", {766, 11, 24, 24}},
    {Target::runbut, "runbut", "Run Game", {8, 55, 100, 40}},
    {Target::embut, "embut", "Emulators", {113, 55, 100, 40}},
    {Target::setupbut, "setupbut", "Set-Up", {369, 55, 84, 40}},
    {Target::Sortbut, "Sortbut", "Sort", {458, 55, 70, 40}},
    {Target::mapbut, "mapbut", "Map", {624, 55, 66, 40}},
    {Target::walkbut, "walkbut", "Walkthrough", {695, 55, 100, 40}},
};
// Buttons no skin changes, drawn for a faithful picture.
const std::pair<const char*, QRectF> kFixedButtons[] = {
    {"Game Maintenance", {218, 55, 146, 40}}, {"Options", {533, 55, 86, 40}}, {"", {13, 140, 62, 56}},
    {"<", {89, 256, 32, 64}}, {">", {754, 256, 32, 64}}, {"Exit", {11, 533, 66, 34}}, {"Go!", {692, 514, 56, 30}}};

const Button* buttonFor(Target t) {
  for (const Button& b : kButtons)
    if (b.target == t) return &b;
  return nullptr;
}

void drawButton(QPainter& p, const QRectF& r, const QPixmap& icon, const QString& caption, bool small) {
  QLinearGradient face(r.topLeft(), r.bottomLeft());
  face.setColorAt(0, QColor(0x34, 0x40, 0x6a));
  face.setColorAt(1, QColor(0x25, 0x2f, 0x4d));
  p.setPen(QPen(QColor(0x46, 0x55, 0x7f), 1));
  p.setBrush(face);
  p.drawRoundedRect(r, small ? 4 : 6, small ? 4 : 6);
  QFont font = p.font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  font.setPixelSize(small ? 13 : 12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0xe8, 0xec, 0xf4));
  if (small) {
    if (!icon.isNull()) p.drawPixmap(r.adjusted(4, 4, -4, -4), icon, QRectF(icon.rect()));
    else p.drawText(r, Qt::AlignCenter, caption);
    return;
  }
  const QFontMetricsF fm(font);
  const qreal iconSide = icon.isNull() ? 0 : 20;
  const qreal gap = icon.isNull() ? 0 : 5;
  const qreal total = iconSide + gap + fm.horizontalAdvance(caption);
  qreal x = r.center().x() - total / 2;
  if (!icon.isNull()) p.drawPixmap(QRectF(x, r.center().y() - 10, 20, 20), icon, QRectF(icon.rect()));
  p.drawText(QRectF(x + iconSide + gap, r.top(), total, r.height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

}  // namespace

QColor designedColour(Target t) {
  switch (t) {
    case Target::LeftboxFill: return QColor(0x20, 0x2a, 0x47);
    case Target::LeftboxBorder: return QColor(0x34, 0x40, 0x6a);
    case Target::WindowBackground: return QColor(0x10, 0x14, 0x22);
    case Target::GameboxBackground: return QColor(0x14, 0x1a, 0x2c);
    case Target::GameboxText: return QColor(0xe8, 0xec, 0xf4);
    case Target::GamenameText: return QColor(0xff, 0xff, 0xff);
    case Target::FormatText: return QColor(0xf2, 0xa9, 0x3b);
    case Target::GamedescText: return QColor(0xcf, 0xd6, 0xe6);
    default: return {};
  }
}

SkinPreview::SkinPreview(const QString& resourceDir, QWidget* parent) : QWidget(parent), resourceDir_(resourceDir) {
  setObjectName(ui::window);
  setMinimumSize(240, 180);
  setMouseTracking(true);
  showDesignedLook();
}

SkinPreview::~SkinPreview() {
  for (size_t i = 0; i < tickets_.size(); ++i) forget(i);
}

void SkinPreview::forget(size_t at) {
  ++generations_[at];
  if (tickets_[at]) PictureLoader::shared().cancel(tickets_[at]);
  tickets_[at] = 0;
}

bool SkinPreview::loading() const {
  return std::any_of(tickets_.begin(), tickets_.end(), [](quint64 t) { return t != 0; });
}

void SkinPreview::showDesignedLook() {
  for (size_t i = 0; i < tickets_.size(); ++i) forget(i);
  for (const skin::Item& it : skin::skinItems()) {
    colours_[idx(it.target)] = designedColour(it.target);
    const Button* b = buttonFor(it.target);
    pictures_[idx(it.target)] =
        b ? QPixmap(resourceDir_ + QStringLiteral("/pictures/") + QLatin1String(b->name) + QStringLiteral(".png"))
          : QPixmap();
  }
  applied_ = {};
  update();
}

void SkinPreview::showSkin(const skin::Skinrec& rec) {
  showDesignedLook();
  applied_ = skin::Skinapply(rec, *this, ss(resourceDir_));
  update();
}

void SkinPreview::setColour(Target target, const skin::Colour& c) { colours_[idx(target)] = toQColor(c); }

bool SkinPreview::setPicture(Target target, const std::string& path) {
  const size_t at = idx(target);
  forget(at);
  if (path.empty()) {
    pictures_[at] = QPixmap();
    return true;
  }
  // Only its first bytes here; the loader decodes it at the size drawn.
  const QString file = qs(path);
  if (!checkPictureFile(file)) return false;
  const QRectF drawn = toWidget().mapRect(designRect(target));
  const double scale = devicePixelRatioF();
  const QSize size(std::max(1, qRound(drawn.width() * scale)), std::max(1, qRound(drawn.height() * scale)));
  const quint64 generation = ++generations_[at];
  const quint64 ticket =
      PictureLoader::shared().request(file, size, this, [this, at, generation](const PictureLoader::Result& r) {
        if (generation != generations_[at]) return;  // replaced since
        tickets_[at] = 0;
        pictures_[at] = r.picture.isNull() ? QPixmap() : QPixmap::fromImage(r.picture);
        update();
      });
  if (ticket && generation == generations_[at]) tickets_[at] = ticket;
  return true;
}

QRectF SkinPreview::designRect(Target t) const {
  switch (t) {
    case Target::LeftboxFill:
    case Target::LeftboxBorder: return {7, 108, 74, 470};
    case Target::WindowBackground:
    case Target::BackgroundPicture: return {0, 0, 800, 600};
    case Target::GameboxBackground:
    case Target::GameboxText: return {126, 514, 300, 30};
    case Target::GamenameText: return {126, 106, 622, 36};
    case Target::FormatText: return {126, 142, 622, 26};
    case Target::GamedescText: return {126, 410, 622, 96};
    default: break;
  }
  const Button* b = buttonFor(t);
  return b ? b->rect : QRectF();
}

QTransform SkinPreview::toWidget() const {
  // One scale for both directions, centred, so the window keeps its shape.
  const qreal scale = std::min(width() / kDesign.width(), height() / kDesign.height());
  QTransform tr;
  tr.translate((width() - kDesign.width() * scale) / 2, (height() - kDesign.height() * scale) / 2);
  tr.scale(scale, scale);
  return tr;
}

std::optional<Target> SkinPreview::itemAt(const QPoint& pos) const {
  const QPointF p = toWidget().inverted().map(QPointF(pos));
  // Smallest parts first, the background last.
  for (const Button& b : kButtons)
    if (b.rect.contains(p)) return b.target;
  for (Target t : {Target::GameboxBackground, Target::GamenameText, Target::FormatText, Target::GamedescText,
                   Target::LeftboxFill, Target::WindowBackground})
    if (designRect(t).contains(p)) return t;
  return std::nullopt;
}

QPoint SkinPreview::centreOf(Target t) const { return toWidget().map(designRect(t).center()).toPoint(); }

bool SkinPreview::event(QEvent* e) {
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

void SkinPreview::mousePressEvent(QMouseEvent* e) {
  if (auto t = itemAt(e->position().toPoint())) emit itemClicked(*t);
}

void SkinPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), palette().color(QPalette::Dark));
  p.setTransform(toWidget());
  auto col = [this](Target t) { return colours_[idx(t)]; };
  auto pic = [this](Target t) -> const QPixmap& { return pictures_[idx(t)]; };
  QFont font(QStringLiteral("DejaVu Sans"));

  // Window background: the designed gradient or the skin's colour, the picture over it.
  const QRectF all(0, 0, 800, 600);
  if (col(Target::WindowBackground) == designedColour(Target::WindowBackground)) {
    QLinearGradient back(0, 0, 0, 600);
    back.setColorAt(0, QColor(0x10, 0x14, 0x22));
    back.setColorAt(1, QColor(0x1c, 0x23, 0x3a));
    p.fillRect(all, back);
  } else {
    p.fillRect(all, col(Target::WindowBackground));
  }
  if (!pic(Target::BackgroundPicture).isNull())
    p.drawPixmap(all, pic(Target::BackgroundPicture), QRectF(pic(Target::BackgroundPicture).rect()));

  // Title and the two rules under the title and the command row.
  const QPixmap titleArt(resourceDir_ + QStringLiteral("/pictures/title.png"));
  if (!titleArt.isNull()) {
    p.drawPixmap(QRectF(33, -11, 520, 56), titleArt, QRectF(titleArt.rect()));
  } else {
    font.setPixelSize(26);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(font);
    p.setPen(QColor(0xe8, 0xec, 0xf4));
    p.drawText(QRectF(33, 4, 400, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VANTOR"));
  }
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  QLinearGradient rule(0, 0, 800, 0);
  rule.setColorAt(0, QColor(0xf2, 0xa9, 0x3b));
  rule.setColorAt(0.5, QColor(0x5c, 0xc8, 0xf2));
  rule.setColorAt(1, QColor(0xf2, 0xa9, 0x3b));
  p.fillRect(QRectF(0, 47, 800, 2), rule);
  p.fillRect(QRectF(0, 101, 800, 2), rule);

  // Left-hand box.
  p.setPen(QPen(col(Target::LeftboxBorder), 2));
  p.setBrush(col(Target::LeftboxFill));
  p.drawRoundedRect(designRect(Target::LeftboxFill), 6, 6);

  // Buttons.
  for (const Button& b : kButtons)
    drawButton(p, b.rect, pic(b.target), QString::fromUtf8(b.caption), b.rect.width() < 30);
  for (const auto& [caption, rect] : kFixedButtons) drawButton(p, rect, QPixmap(), QLatin1String(caption), false);

  // The current game.
  font.setPixelSize(25);
  font.setBold(true);
  p.setFont(font);
  p.setPen(col(Target::GamenameText));
  p.drawText(designRect(Target::GamenameText), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Game Name"));
  font.setPixelSize(15);
  p.setFont(font);
  p.setPen(col(Target::FormatText));
  p.drawText(designRect(Target::FormatText), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("GAME FORMAT"));
  p.setPen(QPen(QColor(0x3a, 0x47, 0x70), 1));
  p.setBrush(QColor(0x0b, 0x0e, 0x18));
  p.drawRoundedRect(QRectF(126, 176, 300, 225), 4, 4);
  p.drawRoundedRect(QRectF(448, 176, 300, 225), 4, 4);
  font.setBold(false);
  font.setPixelSize(13);
  p.setFont(font);
  p.setPen(col(Target::GamedescText));
  p.drawText(designRect(Target::GamedescText), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("The description of the current game is shown here, under its title screen "
                            "and in-game pictures."));

  // Game selector and search.
  const QRectF box = designRect(Target::GameboxBackground);
  p.setPen(QPen(QColor(0x46, 0x55, 0x7f), 1));
  p.setBrush(col(Target::GameboxBackground));
  p.drawRoundedRect(box, 5, 5);
  p.setPen(col(Target::GameboxText));
  p.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Game Box"));
  p.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("\u25BE"));
  p.setPen(QPen(QColor(0x46, 0x55, 0x7f), 1));
  p.setBrush(QColor(0x14, 0x1a, 0x2c));
  p.drawRoundedRect(QRectF(504, 514, 184, 30), 5, 5);
  p.setPen(QColor(0xb7, 0xc0, 0xd6));
  p.drawText(QRectF(440, 514, 58, 30), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Search"));

  // Status bar.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x0b, 0x0e, 0x18));
  p.drawRect(QRectF(0, 573, 800, 27));

  // A skin that stops part-way says so, as applying it would.
  if (!applied_) {
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xff, 0x70, 0x70));
    p.drawText(QRectF(0, 573, 800, 27), Qt::AlignCenter, qs(skin::errorMessage(applied_.error())));
  }
}

}  // namespace vantor
