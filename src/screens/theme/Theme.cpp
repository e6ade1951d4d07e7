#include "Theme.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

namespace vantor::theme {

namespace {

// Text that reads on any dark or any light background of the designed kind.
const QColor kLightText{0xe8, 0xec, 0xf4};
const QColor kDarkText{0x15, 0x1a, 0x28};
// WCAG's minimum for body text.
constexpr double kReadable = 4.5;

// The @name@ places of the style sheet and the colours that fill them.
struct Place {
  const char* name;
  QColor Colours::*colour;
};
constexpr Place kPlaces[] = {
    {"window", &Colours::window},         {"panel", &Colours::panel},
    {"fieldText", &Colours::fieldText},   {"field", &Colours::field},
    {"border", &Colours::border},         {"text", &Colours::text},
    {"muted", &Colours::muted},           {"disabled", &Colours::disabled},
    {"accentText", &Colours::accentText}, {"accent", &Colours::accent},
    {"cool", &Colours::cool},             {"heading", &Colours::heading},
    {"accentInk", &Colours::accentInk},             {"buttonTop", &Colours::buttonTop},
    {"buttonBottom", &Colours::buttonBottom}, {"buttonText", &Colours::buttonText},
};

double luminance(const QColor& c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QColor mix(const QColor& a, const QColor& b, double towardsB) {
  auto m = [towardsB](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * towardsB)); };
  return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

double worstContrast(const QColor& text, const QColor& a, const QColor& b) {
  return std::min(contrast(text, a), contrast(text, b));
}

const QString& sheetTemplate() {
  static const QString text = [] {
    QFile file(QStringLiteral(":/theme/vantor.qss"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("The style sheet resource :/theme/vantor.qss is missing");
    return QString::fromUtf8(file.readAll());
  }();
  return text;
}

std::optional<Colours>& inEffect() {
  static std::optional<Colours> colours;
  return colours;
}

}  // namespace

Colours designed() {
  Colours c;
  c.window = QColor(0x1d, 0x25, 0x40);
  c.panel = QColor(0x24, 0x2d, 0x48);
  c.field = QColor(0x14, 0x1a, 0x2c);
  c.fieldText = kLightText;
  c.border = QColor(0x46, 0x55, 0x7f);
  c.text = kLightText;
  c.heading = Qt::white;
  c.muted = QColor(0xb7, 0xc0, 0xd6);
  c.disabled = QColor(0x6d, 0x76, 0x93);
  c.accent = QColor(0xf2, 0xa9, 0x3b);
  c.accentText = QColor(0x1a, 0x14, 0x08);
  c.accentInk = c.accent;
  c.cool = QColor(0x5c, 0xc8, 0xf2);
  c.buttonTop = QColor(0x34, 0x40, 0x6a);
  c.buttonBottom = QColor(0x25, 0x2f, 0x4d);
  c.buttonText = kLightText;
  return c;
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& wanted) {
  if (contrast(wanted, background) >= kReadable) return wanted;
  const QColor designedText = contrast(kLightText, background) >= contrast(kDarkText, background) ? kLightText : kDarkText;
  if (contrast(designedText, background) >= kReadable) return designedText;
  // Between the two: black or white always reads.
  return contrast(Qt::white, background) >= contrast(Qt::black, background) ? QColor(Qt::white) : QColor(Qt::black);
}

Colours withSkin(const SkinColours& skin) {
  Colours c = designed();
  if (skin == SkinColours{}) return c;
  const bool textChosen = skin.text.has_value();
  c.window = skin.background.value_or(c.window);
  c.panel = skin.panel.value_or(c.panel);
  c.border = skin.border.value_or(c.border);
  c.field = skin.field.value_or(c.field);
  c.fieldText = skin.fieldText.value_or(c.fieldText);
  c.accent = skin.accent.value_or(c.accent);
  c.text = skin.text.value_or(c.text);

  // Labels stand on windows and on panels: one text colour must read on
  // both. When none does, the panels take the window's colour.
  if (worstContrast(c.text, c.window, c.panel) < kReadable) {
    QColor best = readableOn(c.window, textChosen ? c.text : kLightText);
    if (worstContrast(best, c.window, c.panel) < kReadable) c.panel = c.window;
    c.text = best;
  }
  c.muted = mix(c.text, c.window, 0.25);
  if (contrast(c.muted, c.window) < kReadable) c.muted = c.text;
  c.disabled = mix(c.text, c.window, 0.55);
  c.fieldText = readableOn(c.field, c.fieldText);
  c.accentText = readableOn(c.accent, c.accentText);
  c.cool = readableOn(c.window, c.cool);
  c.heading = readableOn(c.window, c.heading);
  c.accentInk = readableOn(c.window, c.accent);
  return c;
}

QString styleSheet(const Colours& colours) {
  QString sheet = sheetTemplate();
  for (const Place& p : kPlaces)
    sheet.replace(QLatin1Char('@') + QLatin1String(p.name) + QLatin1Char('@'), (colours.*p.colour).name());
  return sheet;
}

QPalette palette(const Colours& c) {
  QPalette p;
  p.setColor(QPalette::Window, c.window);
  p.setColor(QPalette::WindowText, c.text);
  p.setColor(QPalette::Base, c.field);
  p.setColor(QPalette::AlternateBase, c.panel);
  p.setColor(QPalette::Text, c.fieldText);
  p.setColor(QPalette::PlaceholderText, mix(c.fieldText, c.field, 0.45));
  p.setColor(QPalette::Button, c.buttonBottom);
  p.setColor(QPalette::ButtonText, c.buttonText);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Light, c.buttonTop.lighter(140));
  p.setColor(QPalette::Midlight, c.buttonTop);
  p.setColor(QPalette::Mid, c.border);
  p.setColor(QPalette::Dark, c.field);
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::Highlight, c.accent);
  p.setColor(QPalette::HighlightedText, c.accentText);
  p.setColor(QPalette::Link, c.cool);
  p.setColor(QPalette::LinkVisited, c.cool);
  p.setColor(QPalette::ToolTipBase, c.panel);
  p.setColor(QPalette::ToolTipText, c.text);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, c.disabled);
  p.setColor(QPalette::Disabled, QPalette::Highlight, c.border);
  return p;
}

void install(QApplication& app) {
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  inEffect().reset();
  use(designed());
}

void use(const Colours& colours) {
  if (inEffect() == colours) return;
  inEffect() = colours;
  QApplication::setPalette(palette(colours));
  qApp->setStyleSheet(styleSheet(colours));
}

const Colours& current() {
  if (!inEffect()) inEffect() = designed();
  return *inEffect();
}

}  // namespace vantor::theme
