#include "SearchBar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Design.h"
#include "shared/ControlNames.h"

namespace vantor {

namespace ui = controls::mainWindow;

using design::make;

namespace {
bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }
}  // namespace

SearchBar::SearchBar(QWidget* window) : QObject(window) {
  label_ = make<QLabel>(window, ui::Searchlab, QStringLiteral("Search"));
  label_->setGeometry(480, 514, 56, 30);
  label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box_ = make<QLineEdit>(window, ui::Searchbox);
  box_->setGeometry(540, 514, 148, 30);
  box_->setPlaceholderText(QStringLiteral("Exact game name"));
  goButton_ = make<QPushButton>(window, ui::Searchbut, QStringLiteral("Go!"));
  goButton_->setGeometry(692, 514, 56, 30);
  for (QWidget* w : {static_cast<QWidget*>(label_), static_cast<QWidget*>(box_), static_cast<QWidget*>(goButton_)})
    w->hide();
  label_->setBuddy(box_);
  box_->setAccessibleName(QStringLiteral("Search by exact game name"));

  connect(goButton_, &QPushButton::clicked, this, &SearchBar::requestSearch);
  connect(box_, &QLineEdit::returnPressed, this, &SearchBar::requestSearch);
}

void SearchBar::requestSearch() { emit searchRequested(box_->text()); }

void SearchBar::reveal() {
  for (QWidget* w : {static_cast<QWidget*>(label_), static_cast<QWidget*>(goButton_), static_cast<QWidget*>(box_)})
    w->show();
}

void SearchBar::setLocked(bool locked) {
  box_->setEnabled(!locked);
  goButton_->setEnabled(!locked);
}

void SearchBar::startTyping() {
  if (!usable(box_)) return;
  box_->setFocus(Qt::ShortcutFocusReason);
  box_->selectAll();
}

bool SearchBar::typing() const { return QApplication::focusWidget() == box_; }

bool SearchBar::empty() const { return box_->text().isEmpty(); }

void SearchBar::submitFromKeyboard() {
  if (usable(goButton_)) requestSearch();
}

}  // namespace vantor
