#include "MainLook.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

#include <QPushButton>
#include <QTextBrowser>
#include <vector>

#include "shared/ControlNames.h"

namespace vantor::mainlook {

namespace ui = controls::mainWindow;

namespace {

QLinearGradient designedGradient() {
  QLinearGradient back(0, 0, 0, 600);
  back.setColorAt(0, kBackTop);
  back.setColorAt(1, kBackBottom);
  return back;
}

}  // namespace

void apply(QWidget& window) {
  // The window paints its background itself (MainWindow::paintEvent): a
  // palette brush would be put back by the style sheet each time the
  // application's theme changes, and a skin's background with it.
  QPalette pal = window.palette();
  pal.setBrush(QPalette::Window, QBrush(designedGradient()));
  pal.setColor(QPalette::WindowText, kText);
  window.setPalette(pal);
  window.setAutoFillBackground(false);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  window.setFont(font);

  // Buttons carry a semi-bold face; the command row shares the window's
  // width by the length of each caption, in the largest size that fits.
  for (QPushButton* b : window.findChildren<QPushButton*>()) {
    QFont bf = b->font();
    bf.setWeight(QFont::DemiBold);
    b->setFont(bf);
  }
  auto button = [&window](controls::Name name) { return window.findChild<QPushButton*>(name); };
  arrangeCommandRow({button(ui::runbut), button(ui::embut), button(ui::Gamemtbut), button(ui::setupbut),
                     button(ui::Sortbut), button(ui::Opbut), button(ui::mapbut), button(ui::walkbut)},
                    8, 792, 55, 40);

  if (auto* whatsnew = window.findChild<QTextBrowser*>(ui::whatsnew)) {
    whatsnew->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    whatsnew->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    whatsnew->document()->setDocumentMargin(6);
  }
}

void paintBackground(QPainter& painter, const QRect& area) { painter.fillRect(area, designedGradient()); }

void arrangeCommandRow(const std::vector<QPushButton*>& buttons, int left, int right, int top, int height) {
  const int gap = 5;
  const int room = right - left - gap * static_cast<int>(buttons.size() - 1);
  for (double points = 9.5; points >= 7; points -= 0.5) {
    std::vector<int> natural;
    int sum = 0;
    for (QPushButton* b : buttons) {
      QFont f = b->font();
      f.setPointSizeF(points);
      const int w = QFontMetrics(f).horizontalAdvance(b->text()) + b->iconSize().width() + 26;
      natural.push_back(w);
      sum += w;
    }
    if (sum > room && points > 7) continue;
    const int extra = std::max(0, room - sum) / static_cast<int>(buttons.size());
    int x = left;
    for (size_t i = 0; i < buttons.size(); ++i) {
      QFont f = buttons[i]->font();
      f.setPointSizeF(points);
      buttons[i]->setFont(f);
      buttons[i]->setGeometry(x, top, natural[i] + extra, height);
      x += natural[i] + extra + gap;
    }
    return;
  }
}

}  // namespace vantor::mainlook
