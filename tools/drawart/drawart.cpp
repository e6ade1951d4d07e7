// Draws the main window's pictures (title bar and button pictures) into
// resources/pictures. They are ours, drawn with QPainter, and committed as
// PNG files; run this again after changing a drawing (built with
// -DVANTOR_BUILD_TOOLS=ON, see tools/CMakeLists.txt):
//   QT_QPA_PLATFORM=offscreen build/tools/drawart resources/pictures
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <functional>

namespace {

// Shared palette for the icons below; the title band and its gamepad mark also use colours written
// in place.
const QColor kInk(0xe8, 0xec, 0xf4);
const QColor kAmber(0xf2, 0xa9, 0x3b);
const QColor kCyan(0x5c, 0xc8, 0xf2);
const QColor kDark(0x1a, 0x14, 0x08);
const QColor kRed(0xe0, 0x60, 0x6c);
const QColor kGreen(0x7e, 0xd9, 0x8c);

// Set once by main before any drawing; both title() and icon() save into it, so it must hold the
// target folder before they run.
QString outDir;

// Makes one square transparent PNG named name.png in outDir; draw always works in a 48 by 48 space
// whatever size is asked for, because the painter is scaled first.
void icon(const char* name, const std::function<void(QPainter&)>& draw, int size = 48) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // For size 48 the factor is 1; for size 96 every coordinate the lambda draws is doubled, so the
  // pictures keep their proportions.
  p.scale(size / 48.0, size / 48.0);
  draw(p);
  p.end();
  img.save(outDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Every stroked line in the icons goes through this helper with round caps and joins; only width
// and colour vary.
QPen pen(const QColor& c, double w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Draws the 520 by 56 title picture: a rounded gradient band starting 11 pixels down, a gamepad
// mark at its left, then the name and a subtitle in two fonts.
void title() {
  const int w = 520, h = 56, top = 11;
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The band is inset one pixel at left, right and top so the 1.2 wide outline is not cut at the
  // image edge; with top 11 it spans y 12 to 53.
  QRectF band(1, top + 1, w - 2, h - top - 4);
  QLinearGradient g(band.topLeft(), band.bottomLeft());
  g.setColorAt(0, QColor(0x2c, 0x37, 0x5c));
  g.setColorAt(1, QColor(0x17, 0x1d, 0x31));
  p.setPen(QPen(QColor(0x46, 0x55, 0x7f), 1.2));
  p.setBrush(g);
  p.drawRoundedRect(band, 9, 9);
  // A gamepad mark.
  p.translate(14, top + 6);
  // The mark is drawn after translating to (14, 17), so its 44 by 22 body sits at x 14 to 58 and y
  // 23 to 45 on the image.
  QPainterPath pad;
  pad.addRoundedRect(QRectF(0, 6, 44, 22), 11, 11);
  p.setPen(Qt::NoPen);
  QLinearGradient pg(0, 6, 0, 28);
  pg.setColorAt(0, kAmber.lighter(115));
  pg.setColorAt(1, kAmber.darker(120));
  p.setBrush(pg);
  p.drawPath(pad);
  p.setBrush(kDark);
  p.drawRect(QRectF(8, 15, 10, 4));
  p.drawRect(QRectF(11, 12, 4, 10));
  p.setBrush(kCyan.darker(130));
  p.drawEllipse(QPointF(31, 14.5), 3, 3);
  p.drawEllipse(QPointF(36.5, 20), 3, 3);
  // The translation is undone here so the text rectangles below are in plain image coordinates.
  p.resetTransform();
  // The name and what it is.
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(24);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
  p.setFont(f);
  p.setPen(kInk);
  // The name box starts at x 70, clear of the mark that ends at x 58; its height h - top - 3 spans
  // y 11 to 53, close to the band, so AlignVCenter centres the text on the band.
  p.drawText(QRectF(70, top, 200, h - top - 3), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("VANTOR"));
  QFont s(QStringLiteral("DejaVu Sans"));
  s.setPixelSize(12);
  s.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  p.setFont(s);
  p.setPen(kCyan);
  p.drawText(QRectF(232, top, 280, h - top - 3), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("EMULATOR  FRONT-END"));
  p.end();
  img.save(outDir + QStringLiteral("/title.png"));
}

}  // namespace

// A QGuiApplication must exist before any QFont or text drawing; the optional first argument names
// the output folder, else the current one is used.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  title();

  // Each icon call writes one 48 pixel PNG named after its first argument; the names are used as
  // they stand, mixed case included.
  icon("runbut", [](QPainter& p) {
    QPainterPath t;
    t.moveTo(14, 8);
    t.lineTo(40, 24);
    t.lineTo(14, 40);
    t.closeSubpath();
    p.setPen(pen(kDark, 3));
    p.setBrush(kDark);
    p.drawPath(t);
  });
  icon("embut", [](QPainter& p) {  // a chip
    p.setPen(pen(kCyan, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(13, 13, 22, 22), 3, 3);
    for (int i = 0; i < 3; ++i) {
      const double c = 18 + i * 6;
      p.drawLine(QPointF(c, 5), QPointF(c, 12));
      p.drawLine(QPointF(c, 36), QPointF(c, 43));
      p.drawLine(QPointF(5, c), QPointF(12, c));
      p.drawLine(QPointF(36, c), QPointF(43, c));
    }
    p.setBrush(kAmber);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(19, 19, 10, 10));
  });
  icon("Gamemtbut", [](QPainter& p) {  // a stack of cartridges with a plus
    p.setPen(pen(kInk, 3));
    p.setBrush(Qt::NoBrush);
    // Three rounded bars 8 high at y 8, 19 and 30 leave a 3 pixel gap between them; the plus sits
    // to their right, centred at (38, 31).
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(6, 8 + i * 11, 26, 8), 2, 2);
    p.setPen(pen(kAmber, 4));
    p.drawLine(QPointF(38, 22), QPointF(38, 40));
    p.drawLine(QPointF(29, 31), QPointF(47, 31));
  });
  icon("setupbut", [](QPainter& p) {  // a pencil over a form
    p.setPen(pen(kInk, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 6, 28, 36), 3, 3);
    p.drawLine(QPointF(12, 16), QPointF(27, 16));
    p.drawLine(QPointF(12, 24), QPointF(24, 24));
    p.setPen(pen(kAmber, 5));
    p.drawLine(QPointF(24, 40), QPointF(42, 18));
  });
  icon("Sortbut", [](QPainter& p) {  // bars in order and an arrow down
    p.setPen(pen(kInk, 4));
    p.drawLine(QPointF(6, 10), QPointF(18, 10));
    p.drawLine(QPointF(6, 20), QPointF(24, 20));
    p.drawLine(QPointF(6, 30), QPointF(30, 30));
    p.drawLine(QPointF(6, 40), QPointF(36, 40));
    p.setPen(pen(kCyan, 4));
    p.drawLine(QPointF(40, 6), QPointF(40, 30));
    p.drawLine(QPointF(33, 23), QPointF(40, 30));
    p.drawLine(QPointF(47, 23), QPointF(40, 30));
  });
  icon("Opbut", [](QPainter& p) {  // sliders
    p.setPen(pen(kInk, 3));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6, 12 + i * 12), QPointF(42, 12 + i * 12));
    p.setBrush(kAmber);
    p.setPen(pen(kDark, 1.5));
    p.drawEllipse(QPointF(16, 12), 5, 5);
    p.drawEllipse(QPointF(32, 24), 5, 5);
    p.drawEllipse(QPointF(22, 36), 5, 5);
  });
  icon("mapbut", [](QPainter& p) {  // a folded map with a pin
    QPainterPath m;
    m.moveTo(5, 12);
    m.lineTo(17, 7);
    m.lineTo(31, 12);
    m.lineTo(43, 7);
    m.lineTo(43, 36);
    m.lineTo(31, 41);
    m.lineTo(17, 36);
    m.lineTo(5, 41);
    m.closeSubpath();
    p.setPen(pen(kInk, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(m);
    p.drawLine(QPointF(17, 7), QPointF(17, 36));
    p.drawLine(QPointF(31, 12), QPointF(31, 41));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(24, 22), 5, 5);
  });
  icon("walkbut", [](QPainter& p) {  // an open book
    p.setPen(pen(kInk, 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath b;
    b.moveTo(24, 12);
    b.cubicTo(18, 7, 10, 7, 4, 9);
    b.lineTo(4, 39);
    b.cubicTo(10, 37, 18, 37, 24, 42);
    b.cubicTo(30, 37, 38, 37, 44, 39);
    b.lineTo(44, 9);
    b.cubicTo(38, 7, 30, 7, 24, 12);
    b.lineTo(24, 42);
    p.drawPath(b);
    p.setPen(pen(kCyan, 2.5));
    p.drawLine(QPointF(29, 18), QPointF(39, 16));
    p.drawLine(QPointF(29, 25), QPointF(39, 23));
  });
  icon("Exitbut", [](QPainter& p) {  // a power sign
    p.setPen(pen(kRed, 4));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree counter-clockwise from three o'clock: starting
    // at 120 and sweeping 300 ends at 60, leaving a 60 degree gap centred on twelve o'clock that
    // the line below fills.
    p.drawArc(QRectF(8, 9, 32, 32), 120 * 16, 300 * 16);
    p.drawLine(QPointF(24, 5), QPointF(24, 24));
  });
  icon("Rndbut", [](QPainter& p) {  // two dice
    // Draws one die centred at at and turned by angle; save and restore keep each die's translate
    // and rotate from reaching the next.
    auto die = [&p](QPointF at, double angle, const QColor& c, int face) {
      p.save();
      p.translate(at);
      p.rotate(angle);
      p.setPen(pen(kDark, 1.5));
      p.setBrush(c);
      p.drawRoundedRect(QRectF(-11, -11, 22, 22), 4, 4);
      p.setBrush(kDark);
      p.setPen(Qt::NoPen);
      // Row n-1 holds the pip positions for face n, and only its first n entries are used; entries
      // not listed stay at (0, 0).
      const QPointF pips[6][6] = {{{0, 0}},
                                  {{-5, -5}, {5, 5}},
                                  {{-5, -5}, {0, 0}, {5, 5}},
                                  {{-5, -5}, {5, -5}, {-5, 5}, {5, 5}},
                                  {{-5, -5}, {5, -5}, {0, 0}, {-5, 5}, {5, 5}},
                                  {{-5, -5}, {5, -5}, {-5, 0}, {5, 0}, {-5, 5}, {5, 5}}};
      // face must be 1 to 6 to stay in the table; for face 3 it draws pips[2][0] to pips[2][2],
      // the diagonal.
      for (int i = 0; i < face; ++i) p.drawEllipse(pips[face - 1][i], 2.2, 2.2);
      p.restore();
    };
    die(QPointF(17, 19), -12, kInk, 5);
    die(QPointF(32, 31), 14, kAmber, 3);
  });
  // Returns a drawing for a chevron; left only swaps which x holds the tip, so both directions
  // share one shape.
  auto chevron = [](bool left) {
    return [left](QPainter& p) {
      p.setPen(pen(kInk, 5));
      const double a = left ? 30 : 18, b = left ? 18 : 30;
      p.drawLine(QPointF(a, 8), QPointF(b, 24));
      p.drawLine(QPointF(b, 24), QPointF(a, 40));
    };
  };
  icon("Lastbut", chevron(true));
  icon("nextbut", chevron(false));
  icon("Minbut", [](QPainter& p) {
    p.setPen(pen(kInk, 5));
    p.drawLine(QPointF(12, 34), QPointF(36, 34));
  });
  icon("maxbut", [](QPainter& p) {
    p.setPen(pen(kInk, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(11, 11, 26, 26));
    p.drawLine(QPointF(11, 15), QPointF(37, 15));
  });
  icon("resbut", [](QPainter& p) {
    p.setPen(pen(kInk, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(9, 17, 20, 20));
    // The back window is an open polyline: it starts on the front square's top edge at (17, 17)
    // and ends at (29, 30) on its right side, so it appears to sit behind.
    p.drawPolyline(QList<QPointF>{{17, 17}, {17, 10}, {38, 10}, {38, 30}, {29, 30}});
  });
  icon("Xbut", [](QPainter& p) {
    p.setPen(pen(kInk, 5));
    p.drawLine(QPointF(13, 13), QPointF(35, 35));
    p.drawLine(QPointF(35, 13), QPointF(13, 35));
  });
  icon("Qbut", [](QPainter& p) {
    p.setPen(pen(kCyan, 4));
    p.setBrush(Qt::NoBrush);
    QPainterPath q;
    q.moveTo(15, 17);
    q.cubicTo(15, 6, 33, 6, 33, 17);
    q.cubicTo(33, 24, 24, 24, 24, 31);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(kCyan);
    p.drawEllipse(QPointF(24, 39), 3, 3);
  });
  icon("Messbut", [](QPainter& p) {  // OK: a tick
    p.setPen(pen(kGreen, 6));
    p.drawPolyline(QList<QPointF>{{9, 25}, {20, 36}, {40, 12}});
  });
  icon("MessCBut2", [](QPainter& p) {  // No: a cross
    p.setPen(pen(kRed, 6));
    p.drawLine(QPointF(12, 12), QPointF(36, 36));
    p.drawLine(QPointF(36, 12), QPointF(12, 36));
  });
  return 0;
}
