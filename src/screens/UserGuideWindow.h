#pragma once
// The user guide (help/index.html, plain HTML shipped with the program) in a
// window of the program's own, so no browser is needed: the guide's links
// between its sections move within it, "Back" returns, and a find box
// searches the text forwards and backwards, starting again at the other
// end. A link to anything outside the guide goes to the desktop
// (ProcessStarter). The main window opens it from "?" and F1, the about box
// from its link; there is one such window at a time, and its opener stays.
#include <QWidget>

#include "common/Error.h"
#include "shared/ScreenContext.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace vantor {

class UserGuideWindow : public QWidget {
  Q_OBJECT
 public:
  explicit UserGuideWindow(const ScreenContext& context, QWidget* parent = nullptr);

  // The guide's window open now, or null.
  static UserGuideWindow* find();
  // Brings the open guide forward, or opens it over `opener`, which stays.
  // Fails, with the reason, when the guide cannot be read.
  static Status showOver(const ScreenContext& context, QWidget* opener);

  // Loads the guide; fails, with the reason, when it cannot be read.
  Status load();
  // Looks for the find box's text after (or before) the present place; at
  // the end (or start) it goes round once. False when the text is nowhere.
  bool findNext(bool backwards = false);

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createWidgets();
  void connectWidgets();
  void followLink(const QUrl& link);
  void showFindState(bool found);

  ScreenContext ctx_;
  QString guidePath_;
  QTextBrowser* text_ = nullptr;
  QLineEdit* findBox_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QPushButton* previousButton_ = nullptr;
  QLabel* findState_ = nullptr;
  QPushButton* contentsButton_ = nullptr;
  QPushButton* backButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace vantor
