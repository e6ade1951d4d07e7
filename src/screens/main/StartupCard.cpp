#include "StartupCard.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include "Design.h"
#include "browse/Browse.h"
#include "shared/ControlNames.h"

namespace vantor {

namespace ui = controls::mainWindow;

using design::make;

StartupCard::StartupCard(QWidget* window) : QObject(window) {
  // A card behind the loading controls, so they read clearly over the
  // no-games page that the load may already show.
  card_ = make<QFrame>(window, ui::loadcard);
  card_->setGeometry(84, 214, 632, 226);
  loading_ = make<QLabel>(window, ui::Loading, qs(browse::kLoadingCaption));
  loading_->setGeometry(100, 341, 112, 22);
  progress_ = make<QProgressBar>(window, ui::Prog);
  progress_->setGeometry(217, 341, 480, 22);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);

  countCaption_ = make<QLabel>(window, ui::gcnt1, qs(browse::kCountCaption));
  countCaption_->setGeometry(217, 372, 222, 22);
  countNumber_ = make<QLabel>(window, ui::gcnt2, QStringLiteral("num"));
  countNumber_->setGeometry(440, 372, 180, 22);
  countCaption_->hide();
  countNumber_->hide();

  loadState_ = make<QLabel>(window, ui::Loadstate, qs(browse::kLoadingCaption));
  loadState_->setGeometry(100, 404, 600, 22);
  loadState_->setAlignment(Qt::AlignCenter);
  loadState_->hide();
}

void StartupCard::placeLoadingRow() {
  design::moveTw(loading_, 1500, 5115);
  design::moveTw(progress_, 3255, 5115);
}

void StartupCard::showCount(const QString& count) {
  countCaption_->show();
  countNumber_->show();
  countNumber_->setText(count);
}

QString StartupCard::count() const { return countNumber_->text(); }
void StartupCard::setCount(const QString& count) { countNumber_->setText(count); }
void StartupCard::setProgress(int percent) { progress_->setValue(percent); }

void StartupCard::raiseCard() { card_->raise(); }

void StartupCard::raiseControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{loading_, progress_, countCaption_, countNumber_, loadState_})
    w->raise();
}

void StartupCard::finish() {
  progress_->hide();
  loading_->hide();
  card_->hide();
  countCaption_->hide();
  countNumber_->hide();
  // Loadstate stays as it is, so a repair caption can still be read; it
  // moves below the game selector, clear of the game's description.
  loadState_->setGeometry(126, 552, 480, 22);
  loadState_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString StartupCard::loadState() const { return loadState_->text(); }
void StartupCard::setLoadState(const QString& caption) { loadState_->setText(caption); }
void StartupCard::showLoadState() { loadState_->show(); }

}  // namespace vantor
