// Draws the pictures of the skins shipped in resources/skins/ and writes
// their .vtr files. Run it again after changing a design (built with
// -DVANTOR_BUILD_TOOLS=ON, see tools/CMakeLists.txt):
//   QT_QPA_PLATFORM=offscreen build/tools/skinart resources/skins
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTextStream>
#include <cmath>
#include <functional>

namespace {

constexpr int kIcon = 64;  // icons are drawn large and scaled down by the window

// One shipped skin: folder is the subfolder and file name, name the shown Skin Name; line, glow
// and the fill pair colour the icons, the next eight go to [Colours], and background_ paints the
// 800 by 600 backdrop.
struct Theme {
  QString folder, name;
  QColor line, glow, fillTop, fillBottom;
  // Colours of the skin file, in the file's order.
  QColor leftbox, leftboxB, background, gamebox, gameboxt, gamet, formatt, desct;
  std::function<void(QPainter&)> background_;
};

// Packs the colour with red in the lowest byte, then green, then blue, as a decimal string; 0x3c,
// 0xf5, 0xa0 gives 0xa0f53c, written as 10548540. Alpha is dropped.
QString colourValue(const QColor& c) {
  return QString::number(static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
                         (static_cast<quint32>(c.blue()) << 16));
}

// ---------------------------------------------------------------- icons

QPainterPath gear() {
  // Gear outline of 16 segments, each 22.5 degrees wide, alternating outer radius 26 (teeth) and
  // 19 (gaps); segment 0 spans minus to plus 11.25 degrees at radius 26, and each later segment
  // lines straight from the previous end, forming the tooth sides.
  QPainterPath p;
  const QPointF c(32, 32);
  const int teeth = 8;
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
    const double r = i % 2 == 0 ? 26 : 19;
    QPointF p0 = c + QPointF(std::cos(a0) * r, std::sin(a0) * r);
    QPointF p1 = c + QPointF(std::cos(a1) * r, std::sin(a1) * r);
    if (i == 0) p.moveTo(p0);
    else p.lineTo(p0);
    p.lineTo(p1);
  }
  p.closeSubpath();
  // The centre circle becomes a hole under the path's default odd-even fill.
  p.addEllipse(c, 8, 8);
  return p;
}

QPainterPath play() {
  QPainterPath p;
  p.moveTo(18, 10);
  p.lineTo(54, 32);
  p.lineTo(18, 54);
  p.closeSubpath();
  return p;
}

// Subtracting the cross and the two dots cuts them out, so they show as holes that the glow and
// fill go around.
QPainterPath pad() {
  QPainterPath p;
  p.addRoundedRect(QRectF(6, 18, 52, 30), 14, 14);
  QPainterPath cross;
  cross.addRect(QRectF(14, 30, 14, 6));
  cross.addRect(QRectF(18, 26, 6, 14));
  p = p.subtracted(cross);
  QPainterPath buttons;
  buttons.addEllipse(QPointF(42, 30), 3.5, 3.5);
  buttons.addEllipse(QPointF(49, 36), 3.5, 3.5);
  return p.subtracted(buttons);
}

QPainterPath book() {
  QPainterPath p;
  p.moveTo(32, 16);
  p.cubicTo(24, 10, 12, 10, 6, 14);
  p.lineTo(6, 52);
  p.cubicTo(12, 48, 24, 48, 32, 54);
  p.cubicTo(40, 48, 52, 48, 58, 52);
  p.lineTo(58, 14);
  p.cubicTo(52, 10, 40, 10, 32, 16);
  p.closeSubpath();
  QPainterPath spine;
  spine.addRect(QRectF(31, 16, 2, 36));
  return p.subtracted(spine);
}

QPainterPath map() {
  QPainterPath p;
  p.moveTo(6, 14);
  p.lineTo(22, 8);
  p.lineTo(42, 14);
  p.lineTo(58, 8);
  p.lineTo(58, 50);
  p.lineTo(42, 56);
  p.lineTo(22, 50);
  p.lineTo(6, 56);
  p.closeSubpath();
  QPainterPath folds;
  folds.addRect(QRectF(21, 9, 2, 41));
  folds.addRect(QRectF(41, 14, 2, 41));
  QPainterPath pin;
  pin.addEllipse(QPointF(32, 28), 6, 6);
  return p.subtracted(folds).subtracted(pin);
}

QPainterPath sortBars() {
  QPainterPath p;
  p.addRoundedRect(QRectF(6, 10, 34, 7), 3, 3);
  p.addRoundedRect(QRectF(6, 24, 26, 7), 3, 3);
  p.addRoundedRect(QRectF(6, 38, 18, 7), 3, 3);
  p.addRect(QRectF(47, 8, 6, 36));
  QPainterPath arrow;
  arrow.moveTo(40, 42);
  arrow.lineTo(60, 42);
  arrow.lineTo(50, 56);
  arrow.closeSubpath();
  // united merges the arrow with the shaft it overlaps (shaft y 8 to 44, arrow from 42), so they
  // outline as one shape.
  return p.united(arrow);
}

QPainterPath minimise() {
  QPainterPath p;
  p.addRoundedRect(QRectF(12, 42, 40, 9), 4, 4);
  return p;
}

QPainterPath fullScreen() {
  QPainterPath p;
  auto corner = [&p](QPointF a, QPointF b, QPointF c) {
    QPainterPath s;
    s.moveTo(a);
    s.lineTo(b);
    s.lineTo(c);
    QPainterPathStroker st;
    st.setWidth(8);
    st.setCapStyle(Qt::RoundCap);
    st.setJoinStyle(Qt::RoundJoin);
    // Each corner is a stroked L, 8 wide, merged into one path; stroking turns the open lines into
    // areas that drawIcon can fill and outline.
    p = p.united(st.createStroke(s));
  };
  corner({10, 24}, {10, 10}, {24, 10});
  corner({40, 10}, {54, 10}, {54, 24});
  corner({54, 40}, {54, 54}, {40, 54});
  corner({24, 54}, {10, 54}, {10, 40});
  return p;
}

QPainterPath restore() {
  QPainterPath back;
  back.addRoundedRect(QRectF(22, 10, 32, 28), 4, 4);
  QPainterPath backHole;
  backHole.addRect(QRectF(28, 18, 20, 14));
  QPainterPath front;
  front.addRoundedRect(QRectF(10, 26, 32, 28), 4, 4);
  QPainterPath frontHole;
  frontHole.addRect(QRectF(16, 34, 20, 14));
  QPainterPath frontArea;
  frontArea.addRoundedRect(QRectF(8, 24, 36, 32), 4, 4);
  // Order matters: the back frame is cut by a rectangle 2 pixels larger than the front on each
  // side, leaving a gap before the front frame is added, so the two windows stay apart.
  return back.subtracted(backHole).subtracted(frontArea).united(front.subtracted(frontHole));
}

QPainterPath closeX() {
  QPainterPath s;
  s.moveTo(16, 16);
  s.lineTo(48, 48);
  s.moveTo(48, 16);
  s.lineTo(16, 48);
  QPainterPathStroker st;
  st.setWidth(10);
  st.setCapStyle(Qt::RoundCap);
  // simplified merges the two crossing strokes into one outline, so no line is drawn where they
  // overlap.
  return st.createStroke(s).simplified();
}

QPainterPath about() {
  QPainterPath p;
  p.addEllipse(QPointF(32, 32), 25, 25);
  QPainterPath i;
  i.addEllipse(QPointF(32, 19), 4.5, 4.5);
  i.addRoundedRect(QRectF(28, 27, 8, 22), 3, 3);
  return p.subtracted(i);
}

// Renders one 64 pixel icon in three passes: a glow of wide faint strokes, the filled and outlined
// shape, then a white highlight clipped to the shape.
void drawIcon(const Theme& t, const QPainterPath& shape, const QString& file) {
  QImage img(kIcon, kIcon, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Soft glow under the shape.
  for (int w = 9; w >= 1; w -= 2) {
    QColor g = t.glow;
    g.setAlpha(26);
    p.setPen(QPen(g, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
  }
  QLinearGradient fill(0, 6, 0, 58);
  fill.setColorAt(0, t.fillTop);
  fill.setColorAt(1, t.fillBottom);
  p.setPen(QPen(t.line, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(shape);
  // A highlight across the top half.
  p.setClipPath(shape);
  QLinearGradient shine(0, 0, 0, 32);
  shine.setColorAt(0, QColor(255, 255, 255, 90));
  shine.setColorAt(1, QColor(255, 255, 255, 0));
  // Fills y 0 to 30 while the gradient fades from alpha 90 at y 0 to 0 at y 32, so the shine has
  // almost gone at its lower edge.
  p.fillRect(QRectF(0, 0, kIcon, 30), shine);
  p.end();
  img.save(file);
}

// ---------------------------------------------------------------- backgrounds

void stars(QPainter& p, int count, quint32 seed, QRectF area, QColor colour) {
  // A fixed seed gives the same stars on every run, so regenerated pictures change only when the
  // design does; alpha ranges over 60 to 239 and radius over 0.4 to 1.5.
  QRandomGenerator rnd(seed);
  for (int i = 0; i < count; ++i) {
    const QPointF at(area.left() + rnd.bounded(area.width()), area.top() + rnd.bounded(area.height()));
    QColor c = colour;
    c.setAlpha(60 + rnd.bounded(180));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double r = 0.4 + rnd.bounded(1.1);
    p.drawEllipse(at, r, r);
  }
}

// Paints sky, stars, three aurora ribbons, then two mountain ridges, each layer over the one
// before.
void auroraBackground(QPainter& p) {
  QLinearGradient sky(0, 0, 0, 600);
  sky.setColorAt(0, QColor(0x03, 0x07, 0x14));
  sky.setColorAt(0.55, QColor(0x08, 0x1d, 0x33));
  sky.setColorAt(1, QColor(0x05, 0x10, 0x1e));
  p.fillRect(QRect(0, 0, 800, 600), sky);
  stars(p, 260, 7, QRectF(0, 0, 800, 420), QColor(220, 235, 255));
  // Curtains of light: many thin vertical strokes along a wavy ribbon.
  struct Ribbon {
    double base, amp, freq, phase, height;
    QColor low, high;
  };
  const Ribbon ribbons[] = {
      {170, 45, 0.009, 0.3, 150, QColor(0x3c, 0xf5, 0xa0), QColor(0x9a, 0x6b, 0xff)},
      {240, 32, 0.012, 2.1, 120, QColor(0x2e, 0xe6, 0xd0), QColor(0x5a, 0x8c, 0xff)},
      {110, 24, 0.016, 4.0, 90, QColor(0x7d, 0xff, 0x9e), QColor(0xd0, 0x6b, 0xff)},
  };
  // Plus mode adds colours, so overlapping strokes and ribbons brighten rather than cover each
  // other; it is set back to SourceOver before the mountains.
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  for (const Ribbon& r : ribbons) {
    // One 1.2 wide column per pixel from x -20 to 819; each is a vertical gradient ending at the
    // ribbon's wavy line y.
    for (double x = -20; x < 820; x += 1.0) {
      const double y = r.base + r.amp * std::sin(x * r.freq + r.phase) + 10 * std::sin(x * 0.05 + r.phase);
      // fade runs 0.1 to 1.0; squaring it below makes dim stretches dimmer, e.g. fade 0.5 gives
      // bottom alpha 95 x 0.25, truncated to 23.
      const double fade = 0.55 + 0.45 * std::sin(x * 0.021 + r.phase * 1.7);
      QLinearGradient g(0, y - r.height, 0, y);
      QColor top = r.high, bottom = r.low;
      top.setAlpha(0);
      bottom.setAlpha(static_cast<int>(95 * fade * fade));
      QColor mid = r.low;
      mid.setAlpha(static_cast<int>(38 * fade));
      g.setColorAt(0, top);
      g.setColorAt(0.6, mid);
      g.setColorAt(1, bottom);
      p.fillRect(QRectF(x, y - r.height, 1.2, r.height + 4), g);
    }
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Mountains along the bottom.
  auto ridge = [&p](double base, double amp, quint32 seed, QColor colour) {
    QRandomGenerator rnd(seed);
    QPainterPath m;
    m.moveTo(0, 600);
    double y = base;
    for (int x = 0; x <= 800; x += 20) {
      // With base 470 and amp 22 the line stays between y 410 and 500 whatever the draws.
      y = std::clamp(y + rnd.bounded(2 * amp) - amp, base - 60, base + 30);
      m.lineTo(x, y);
    }
    m.lineTo(800, 600);
    m.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(m);
  };
  ridge(470, 22, 3, QColor(0x07, 0x14, 0x24));
  ridge(520, 16, 11, QColor(0x03, 0x09, 0x12));
}

void sunsetBackground(QPainter& p) {
  const double horizon = 392;
  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, QColor(0x12, 0x02, 0x2b));
  sky.setColorAt(0.45, QColor(0x4a, 0x0b, 0x5e));
  sky.setColorAt(0.8, QColor(0xb0, 0x1f, 0x6e));
  sky.setColorAt(1, QColor(0xff, 0x7a, 0x3d));
  p.fillRect(QRectF(0, 0, 800, horizon), sky);
  stars(p, 120, 21, QRectF(0, 0, 800, 200), QColor(255, 220, 255));
  // The striped sun.
  const QPointF c(400, horizon - 20);
  const double r = 150;
  QLinearGradient sun(0, c.y() - r, 0, c.y() + r * 0.2);
  sun.setColorAt(0, QColor(0xff, 0xf0, 0x6b));
  sun.setColorAt(0.6, QColor(0xff, 0x8a, 0x3d));
  sun.setColorAt(1, QColor(0xff, 0x2f, 0x8e));
  QPainterPath disc;
  disc.addEllipse(c, r, r);
  QPainterPath cut;
  for (int i = 0; i < 7; ++i) {
    // Seven slots, starting 0.15 r below the centre and 16 apart, grow from 2 to 11.6 pixels
    // thick, so the sun's lower part is banded.
    const double y = c.y() - r * 0.15 + i * 16;
    cut.addRect(QRectF(c.x() - r, y, 2 * r, 2.0 + i * 1.6));
  }
  QPainterPath above;
  above.addRect(QRectF(0, 0, 800, horizon));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  // The sun is cut by the slots and then clipped to the sky, so only its part above the horizon at
  // 392 is drawn.
  p.drawPath(disc.subtracted(cut).intersected(above));
  // Glow on the horizon.
  QRadialGradient haze(QPointF(400, horizon), 420);
  haze.setColorAt(0, QColor(255, 90, 160, 90));
  haze.setColorAt(1, QColor(255, 90, 160, 0));
  p.fillRect(QRectF(0, horizon - 140, 800, 180), haze);
  // The floor with its perspective grid.
  QLinearGradient floor(0, horizon, 0, 600);
  floor.setColorAt(0, QColor(0x2a, 0x05, 0x3f));
  floor.setColorAt(1, QColor(0x0d, 0x01, 0x1a));
  p.fillRect(QRectF(0, horizon, 800, 600 - horizon), floor);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = -24; i <= 24; ++i) {
    QColor line(0xff, 0x3f, 0xa4, 150);
    p.setPen(QPen(line, 1.4));
    // 49 lines start 14 apart around the middle of the horizon and spread to 95 apart at the
    // bottom, giving the vanishing point look.
    p.drawLine(QPointF(400 + i * 14, horizon), QPointF(400 + i * 95, 600));
  }
  for (int k = 1; k < 14; ++k) {
    // Horizontal lines crowd toward the horizon: with k/13 raised to 2.1, k 1 lands about 1 pixel
    // below it and k 13 lands at 600.
    const double y = horizon + (600 - horizon) * std::pow(k / 13.0, 2.1);
    QColor line(0xff, 0x3f, 0xa4, 60 + 12 * k);
    p.setPen(QPen(line, 1.2));
    p.drawLine(QPointF(0, y), QPointF(800, y));
  }
  p.setPen(QPen(QColor(0xff, 0xd0, 0xe8), 2));
  p.drawLine(QPointF(0, horizon), QPointF(800, horizon));
}

void phosphorBackground(QPainter& p) {
  QRadialGradient glass(QPointF(400, 300), 560);
  glass.setColorAt(0, QColor(0x06, 0x1c, 0x0c));
  glass.setColorAt(0.7, QColor(0x02, 0x0d, 0x05));
  glass.setColorAt(1, QColor(0x00, 0x03, 0x01));
  p.fillRect(QRect(0, 0, 800, 600), glass);
  // Circuit traces in dim phosphor.
  QRandomGenerator rnd(42);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 70; ++i) {
    QPointF at(rnd.bounded(800), rnd.bounded(600));
    QPainterPath trace;
    trace.moveTo(at);
    for (int s = 0; s < 4; ++s) {
      const int dir = rnd.bounded(4);
      const double len = 20 + rnd.bounded(70);
      // Direction 0 steps right, 1 down, 2 diagonally down-right, 3 left; traces may run off the
      // 800 by 600 image.
      const QPointF step = dir == 0 ? QPointF(len, 0) : dir == 1 ? QPointF(0, len) : dir == 2 ? QPointF(len, len) : QPointF(-len, 0);
      at += step;
      trace.lineTo(at);
    }
    p.setPen(QPen(QColor(0x33, 0xff, 0x66, 34), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
    p.setBrush(QColor(0x33, 0xff, 0x66, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(at, 2.5, 2.5);
  }
  // Scan lines.
  for (int y = 0; y < 600; y += 3) p.fillRect(QRect(0, y, 800, 1), QColor(0, 0, 0, 70));
  // A faint bezel glow at the edges.
  QPen edge(QColor(0x33, 0xff, 0x66, 50), 6);
  p.setPen(edge);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(3, 3, 794, 594), 18, 18);
}

// ---------------------------------------------------------------- skins

void writeSkin(const QString& dir, const Theme& t) {
  // Creates the skin folder and any missing parents; rel is the path prefix the .vtr records,
  // starting at skins/ rather than at dir.
  QDir().mkpath(dir + QStringLiteral("/") + t.folder);
  const QString rel = QStringLiteral("skins/") + t.folder + QStringLiteral("/");

  QImage bg(800, 600, QImage::Format_RGB32);
  {
    // The painter lives in this block so it has finished with bg before save.
    QPainter p(&bg);
    p.setRenderHint(QPainter::Antialiasing);
    t.background_(p);
  }
  bg.save(dir + QStringLiteral("/") + t.folder + QStringLiteral("/background.png"));

  // One table drives both the icon files and the [Pictures] entries, so the two always match;
  // Maxbut gets the full-screen shape and Setupbut the gear.
  const std::pair<const char*, QPainterPath> icons[] = {
      {"Minbut", minimise()}, {"Maxbut", fullScreen()}, {"Resbut", restore()},    {"Closebut", closeX()},
      {"Aboutbut", about()},  {"Walkbut", book()},      {"Sortbut", sortBars()}, {"Runbut", play()},
      {"Embut", pad()},       {"Mapbut", map()},        {"Setupbut", gear()}};
  // Files are named by the lower-cased key, e.g. Setupbut gives setupbut.png.
  for (const auto& [key, shape] : icons)
    drawIcon(t, shape, dir + QStringLiteral("/") + t.folder + QStringLiteral("/") + QString::fromLatin1(key).toLower() +
                           QStringLiteral(".png"));

  // The .vtr goes next to the skin folder, as folder.vtr in dir.
  QFile f(dir + QStringLiteral("/") + t.folder + QStringLiteral(".vtr"));
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  QTextStream out(&f);
  const char* nl = "\r\n";
  out << "[General]" << nl << "Skin Name=" << t.name << nl << "Author=Vantor" << nl << "Date Created=12/12/2026"
      << nl << nl << "[Colours]" << nl;
  // Keys and order of the [Colours] section, matching the Theme field order.
  const std::pair<const char*, QColor> colours[] = {
      {"Leftbox", t.leftbox}, {"LeftboxB", t.leftboxB}, {"Background", t.background}, {"Gamebox", t.gamebox},
      {"Gameboxt", t.gameboxt}, {"Gamet", t.gamet},      {"Formatt", t.formatt},       {"desct", t.desct}};
  for (const auto& [key, c] : colours) out << key << "=" << colourValue(c) << nl;
  out << nl << "[Pictures]" << nl << "Background=" << rel << "background.png" << nl;
  // Keys keep their case while the file names are lower-case, matching what the icon loop saved.
  for (const auto& [key, shape] : icons) out << key << "=" << rel << QString::fromLatin1(key).toLower() << ".png" << nl;
  out.flush();
}

}  // namespace

// The optional first argument is the output folder; without it resources/skins under the current
// directory is used.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/skins");
  // Each entry fills Theme in field order: folder, name, four icon colours, eight skin colours,
  // then the background painter.
  const Theme themes[] = {
      {QStringLiteral("aurora"), QStringLiteral("Aurora"), QColor(0xbf, 0xff, 0xe6), QColor(0x3c, 0xf5, 0xa0),
       QColor(0x7d, 0xff, 0xc4), QColor(0x2a, 0x9d, 0xc8), QColor(0x0b, 0x22, 0x36), QColor(0x3c, 0xf5, 0xa0),
       QColor(0x07, 0x14, 0x26), QColor(0x0a, 0x1c, 0x2e), QColor(0xbf, 0xf7, 0xe0), QColor(0xf0, 0xff, 0xf8),
       QColor(0x3c, 0xf5, 0xa0), QColor(0xc9, 0xd8, 0xf0), auroraBackground},
      {QStringLiteral("neonsunset"), QStringLiteral("Neon Sunset"), QColor(0xff, 0xe0, 0xf4),
       QColor(0xff, 0x3f, 0xa4), QColor(0xff, 0xe4, 0x6b), QColor(0xff, 0x3f, 0xa4), QColor(0x24, 0x06, 0x36),
       QColor(0xff, 0x3f, 0xa4), QColor(0x1a, 0x05, 0x33), QColor(0x22, 0x06, 0x3c), QColor(0xff, 0xd1, 0xf0),
       QColor(0xff, 0xe4, 0x6b), QColor(0xff, 0x6b, 0xc1), QColor(0x9e, 0xfb, 0xff), sunsetBackground},
      {QStringLiteral("phosphor"), QStringLiteral("Phosphor"), QColor(0xc8, 0xff, 0xd4), QColor(0x33, 0xff, 0x66),
       QColor(0x7d, 0xff, 0x9b), QColor(0x0e, 0x9c, 0x38), QColor(0x03, 0x16, 0x09), QColor(0x33, 0xff, 0x66),
       QColor(0x02, 0x0a, 0x04), QColor(0x02, 0x12, 0x06), QColor(0x5c, 0xff, 0x85), QColor(0x9d, 0xff, 0xb4),
       QColor(0xff, 0xb0, 0x00), QColor(0x3d, 0xe0, 0x6c), phosphorBackground},
  };
  for (const Theme& t : themes) writeSkin(dir, t);
  return 0;
}
