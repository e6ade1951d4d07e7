#pragma once
// The search bar: "Search", a box for the exact game name and "Go!". Go!
// and Enter in the box ask for a search; the window runs it.
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantor {

class SearchBar : public QObject {
  Q_OBJECT
 public:
  explicit SearchBar(QWidget* window);

  void reveal();
  // The set-up mode locks the bar; a message panel does not.
  void setLocked(bool locked);
  // Ctrl+F and "/": the box takes the keys, its text selected.
  void startTyping();
  bool typing() const;
  bool empty() const;  // nothing typed in the box
  // Enter while typing: as "Go!", when "Go!" can be pressed.
  void submitFromKeyboard();

 signals:
  void searchRequested(const QString& text);

 private:
  void requestSearch();

  QLabel* label_ = nullptr;
  QLineEdit* box_ = nullptr;
  QPushButton* goButton_ = nullptr;
};

}  // namespace vantor
