// Skins and options: the Options button, Skinload at the end of the reveal,
// and Skinapply, which carries a skin's colours and pictures onto the
// window's controls.
//
// The window is styled by the application's style sheet, so a skin colour
// goes into the target control's own style sheet (which wins over the
// application's). The window's background colour and picture are held here
// and painted by the window itself (paintEvent), not put in its palette:
// the style sheet puts a styled widget's palette back whenever the
// application's theme changes, which applying a skin does (its colours also
// become the colours of every other window, theme::withSkin).
//
// A skin's pictures are checked here by their first bytes only (a file that
// is no picture stops the skin, as it always did) and decoded by the
// picture loader on a worker, at the size they are shown at; each comes in
// when it is decoded. A picture asked for and then replaced (another skin,
// or the designed look) is dropped when it comes.
#include <array>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

#include "Design.h"
#include "MainLook.h"
#include "MainWindow.h"
#include "shared/ControlNames.h"
#include "OptionsDialog.h"
#include "shared/ScreenHandover.h"
#include "shared/SkinColour.h"
#include "shared/PictureFile.h"
#include "shared/PictureLoader.h"
#include "presentation/SkinOptions.h"
#include "theme/Theme.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::mainWindow;

using skin::Target;

class MainSkinLook : public skin::SkinTarget {
 public:
  explicit MainSkinLook(MainWindow& window) : m_(window) {}
  ~MainSkinLook() override {
    for (size_t i = 0; i < tickets_.size(); ++i) forget(i);
  }
  MainSkinLook(const MainSkinLook&) = delete;
  MainSkinLook& operator=(const MainSkinLook&) = delete;

  void setColour(Target target, const skin::Colour& c) override {
    // A desktop colour is taken as the desktop has it when the skin is applied.
    const QColor colour = toQColor(c);
    switch (target) {
      case Target::LeftboxFill: leftFill_ = colour; restyleLeftbox(); break;
      case Target::LeftboxBorder: leftBorder_ = colour; restyleLeftbox(); break;
      case Target::WindowBackground: background_ = colour; m_.update(); break;
      case Target::GameboxBackground: boxBack_ = colour; restyleGamebox(); break;
      case Target::GameboxText: boxText_ = colour; restyleGamebox(); break;
      case Target::GamenameText: textColour(control<QLabel>(ui::Gamename), colour); break;
      case Target::FormatText: formatText_ = colour; textColour(control<QLabel>(ui::Format), colour); break;
      case Target::GamedescText: descText_ = colour; textColour(control<QLabel>(ui::Gamedesc), colour); break;
      default: break;
    }
  }

  bool setPicture(Target target, const std::string& path) override {
    const size_t at = static_cast<size_t>(target);
    forget(at);
    if (path.empty()) {
      show(target, QPixmap());
      return true;
    }
    const QString file = qs(path);
    if (!checkPictureFile(file)) return false;
    const quint64 generation = ++generations_[at];
    const quint64 ticket = PictureLoader::shared().request(
        file, shownSize(target), &m_, [this, target, at, generation](const PictureLoader::Result& result) {
          if (generation != generations_[at]) return;  // replaced since
          tickets_[at] = 0;
          // One that turns out undecodable shows no picture.
          show(target, result.picture.isNull() ? QPixmap() : QPixmap::fromImage(result.picture));
        });
    if (ticket && generation == generations_[at]) tickets_[at] = ticket;
    return true;
  }

  // The window's background: the skin's picture stretched over the whole
  // window, or its colour, or the designed gradient.
  void paintBackground(QPainter& painter, const QRect& area) {
    if (!backPicture_.isNull()) {
      if (scaledPicture_.size() != m_.size())
        scaledPicture_ = backPicture_.scaled(m_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      painter.drawPixmap(area, scaledPicture_, area);
    } else if (background_) {
      painter.fillRect(area, *background_);
    } else {
      mainlook::paintBackground(painter, area);
    }
  }

  // Back to the look the window was made with: no skin colour, the designed
  // pictures on the buttons.
  void showDesignedLook() {
    leftFill_.reset();
    leftBorder_.reset();
    background_.reset();
    boxBack_.reset();
    boxText_.reset();
    formatText_.reset();
    descText_.reset();
    backPicture_ = scaledPicture_ = QPixmap();
    for (size_t i = 0; i < tickets_.size(); ++i) forget(i);
    for (controls::Name name : {ui::leftbox, ui::gamebox, ui::Gamename, ui::Format, ui::Gamedesc})
      control<QWidget>(name)->setStyleSheet(QString());
    for (const skin::Item& it : skin::skinItems())
      if (QPushButton* button = buttonFor(it.target)) button->setIcon(design::art(m_.context(), button->objectName()));
    m_.update();
  }

  // Gives every window the colours the skin has set so far (none: the
  // designed look). Called once a skin has been applied or the start-up
  // found none to apply, not per colour: a desktop colour is read from the
  // application palette, which this changes.
  void shareWithOtherWindows() {
    theme::SkinColours skin;
    skin.background = background_;
    skin.panel = leftFill_;
    skin.border = leftBorder_;
    skin.field = boxBack_;
    skin.fieldText = boxText_;
    skin.accent = formatText_;
    skin.text = descText_;
    theme::use(theme::withSkin(skin));
  }

 private:
  void show(Target target, const QPixmap& picture) {
    if (target == Target::BackgroundPicture) {
      backPicture_ = picture;
      scaledPicture_ = QPixmap();
      m_.update();
    } else if (QPushButton* button = buttonFor(target)) {
      button->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    }
  }

  // The size a picture is shown at, in screen pixels: the window's for the
  // background (stretched over it), the icon's for a button.
  QSize shownSize(Target target) const {
    const double scale = m_.devicePixelRatioF();
    QSize size = m_.size();
    if (target != Target::BackgroundPicture)
      if (const QPushButton* button = buttonFor(target)) size = button->iconSize();
    return QSize(std::max(1, qRound(size.width() * scale)), std::max(1, qRound(size.height() * scale)));
  }

  void forget(size_t at) {
    ++generations_[at];
    if (tickets_[at]) PictureLoader::shared().cancel(tickets_[at]);
    tickets_[at] = 0;
  }

  // A skin item names the control it colours: the controls are found by
  // those names, whichever component of the window owns them.
  template <typename W>
  W* control(controls::Name name) const {
    return m_.findChild<W*>(name);
  }

  QPushButton* buttonFor(Target t) const {
    switch (t) {
      case Target::Minbut: return control<QPushButton>(ui::Minbut);
      case Target::maxbut: return control<QPushButton>(ui::maxbut);
      case Target::resbut: return control<QPushButton>(ui::resbut);
      case Target::Xbut: return control<QPushButton>(ui::Xbut);
      case Target::Qbut: return control<QPushButton>(ui::Qbut);
      case Target::walkbut: return control<QPushButton>(ui::walkbut);
      case Target::Sortbut: return control<QPushButton>(ui::Sortbut);
      case Target::runbut: return control<QPushButton>(ui::runbut);
      case Target::embut: return control<QPushButton>(ui::embut);
      case Target::mapbut: return control<QPushButton>(ui::mapbut);
      case Target::setupbut: return control<QPushButton>(ui::setupbut);
      default: return nullptr;
    }
  }

  static void textColour(QLabel* label, const QColor& c) {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
  }

  void restyleLeftbox() {
    QString sheet;
    if (leftFill_) sheet += QStringLiteral("background: %1;").arg(leftFill_->name());
    if (leftBorder_) sheet += QStringLiteral("border: 2px solid %1;").arg(leftBorder_->name());
    control<QFrame>(ui::leftbox)->setStyleSheet(QStringLiteral("#leftbox { %1 }").arg(sheet));
  }

  void restyleGamebox() {
    QString sheet;
    if (boxBack_) sheet += QStringLiteral("background: %1;").arg(boxBack_->name());
    if (boxText_) sheet += QStringLiteral("color: %1;").arg(boxText_->name());
    control<QComboBox>(ui::gamebox)
        ->setStyleSheet(QStringLiteral("QComboBox { %1 } QComboBox QAbstractItemView { %1 }").arg(sheet));
  }

  MainWindow& m_;
  std::optional<QColor> leftFill_, leftBorder_, background_, boxBack_, boxText_, formatText_, descText_;
  QPixmap backPicture_;
  QPixmap scaledPicture_;  // backPicture_ at the window's size, made when first painted
  std::array<quint64, skin::kItemCount> tickets_{};      // pictures on their way, by item
  std::array<quint64, skin::kItemCount> generations_{};  // an answer for a replaced picture is dropped
};

// At the end of the reveal: the skin named in vantor.ini, if any.
void MainWindow::Skinload() {
  if (!skinLook_) skinLook_ = std::make_shared<MainSkinLook>(*this);
  const Status applied = skin::Skinload(Mainini, Skinini, Skinrec, *skinLook_, ss(ctx_.resourceDir));
  skinLook_->shareWithOtherWindows();
  if (!applied) ctx_.prompter->message(this, qs(skin::errorMessage(applied.error())));
}

Status MainWindow::Skinapply(const skin::Skinrec& rec) {
  if (!skinLook_) skinLook_ = std::make_shared<MainSkinLook>(*this);
  Status applied = skin::Skinapply(rec, *skinLook_, ss(ctx_.resourceDir));
  skinLook_->shareWithOtherWindows();
  return applied;
}

void MainWindow::showDesignedLook() {
  if (!skinLook_) return;  // no skin was ever applied
  skinLook_->showDesignedLook();
  skinLook_->shareWithOtherWindows();
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (skinLook_) skinLook_->paintBackground(painter, event->rect());
  else mainlook::paintBackground(painter, event->rect());
}

void MainWindow::openOptions() {
  if (readOnly()) return;
  showOpform();
}

OptionsDialog* MainWindow::showOpform(QWidget* over) {
  auto* form = new OptionsDialog(ctx_);
  connect(form, &OptionsDialog::skinChosen, this, [this, form](const skin::Skinrec& rec) {
    if (const Status applied = Skinapply(rec); !applied)
      ctx_.prompter->message(form, qs(skin::errorMessage(applied.error())));
  });
  connect(form, &OptionsDialog::designedLookChosen, this, &MainWindow::showDesignedLook);
  connect(form, &OptionsDialog::gamesRestored, this, [this] { showGameAt(Gamepos); });
  // From this window it hides until the dialog closes; from another screen
  // (the emulator set-up) that screen stays open behind it.
  if (over)
    handover::openOver(over, form, handover::Opener::Stays);
  else
    handover::openOver(this, form, handover::Opener::Hides);
  return form;
}

}  // namespace vantor
