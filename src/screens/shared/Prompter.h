#pragma once
// What a screen asks of the user outside its own window: message boxes,
// questions, file, folder and colour dialogs. The Qt implementation shows the
// real dialogs; tests hand the screens a scripted stand-in, so no test ever
// waits on a modal dialog.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vantor {

inline const QString kAppTitle = QStringLiteral("Vantor");

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A modal message with one OK button.
  virtual void message(QWidget* parent, const QString& text, const QString& title = kAppTitle) = 0;
  // A Yes/No question; true for Yes.
  virtual bool question(QWidget* parent, const QString& text, const QString& title = kAppTitle) = 0;
  // A Yes/No question before something that cannot be undone: the critical
  // icon and No as the default answer. Stand-ins may answer it as question().
  virtual bool riskyQuestion(QWidget* parent, const QString& text, const QString& title = kAppTitle) {
    return question(parent, text, title);
  }
  // File dialogs; `filter` is in Qt's form ("A (*.x);;B (*.y)"). An empty
  // result means the user cancelled.
  virtual QString openFile(QWidget* parent, const QString& title, const QString& startDir,
                           const QString& filter) = 0;
  virtual QString saveFile(QWidget* parent, const QString& title, const QString& startDir,
                           const QString& filter) = 0;
  virtual QString folder(QWidget* parent, const QString& title, const QString& startDir) = 0;
  virtual std::optional<QColor> colour(QWidget* parent, const QColor& initial, const QString& title) = 0;
  // A choice among `items`: the index chosen, -1 when the user cancelled.
  virtual int choose(QWidget* parent, const QString& text, const QStringList& items, const QString& title = kAppTitle) {
    (void)parent, (void)text, (void)items, (void)title;
    return -1;
  }
  // The same, starting on `current` (-1: on nothing, so that the user must
  // pick one: Enter alone chooses nothing), with `cancelText` on the button
  // that declines (saying what declining does).
  virtual int chooseFrom(QWidget* parent, const QString& text, const QStringList& items, int current,
                         const QString& cancelText, const QString& title = kAppTitle) {
    (void)current, (void)cancelText;
    return choose(parent, text, items, title);
  }
};

class QtPrompter final : public Prompter {
 public:
  void message(QWidget* parent, const QString& text, const QString& title) override;
  bool question(QWidget* parent, const QString& text, const QString& title) override;
  bool riskyQuestion(QWidget* parent, const QString& text, const QString& title) override;
  QString openFile(QWidget* parent, const QString& title, const QString& startDir, const QString& filter) override;
  QString saveFile(QWidget* parent, const QString& title, const QString& startDir, const QString& filter) override;
  QString folder(QWidget* parent, const QString& title, const QString& startDir) override;
  std::optional<QColor> colour(QWidget* parent, const QColor& initial, const QString& title) override;
  int choose(QWidget* parent, const QString& text, const QStringList& items, const QString& title) override;
  int chooseFrom(QWidget* parent, const QString& text, const QStringList& items, int current,
                 const QString& cancelText, const QString& title) override;
};

// Converts a filter of the form "A|*.x|B|*.y;*.z" into Qt's form, with the
// 1-based entry `preselect` moved to the front so the dialog starts on it.
// "*.*" becomes "*", and the "All Images" entry also offers every picture
// format the program can read.
QString qtFilter(const QString& pipeFilter, int preselect = 1);
// "*.png", "*.jpg", ...: the endings of every picture format Qt can read here.
QStringList readablePicturePatterns();
inline constexpr const char* kAllImages = "All Images";

}  // namespace vantor
