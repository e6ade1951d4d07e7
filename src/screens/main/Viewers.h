#pragma once
// The main window's viewers: the What's New panel (folded to a tab, or
// expanded), the map and the walkthrough. Each opens over the game display
// and closes again; which controls make room for them, the button captions
// and the messages are the window's. A large walkthrough is read on a
// worker while its viewer already stands open (WalkthroughView).
#include <QObject>
#include <QImage>
#include <QString>
#include <string>

#include "common/Error.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace vantor {

class MapView;
class WalkthroughView;

class Viewers : public QObject {
  Q_OBJECT
 public:
  explicit Viewers(QWidget* window);

  // ---- What's New
  void setWhatsNew(const QString& text);
  void clearWhatsNew();
  void revealWhatsNew();
  bool whatsNewExpanded() const;
  // Expanded it scrolls over the window; folded it is a tab again.
  void setWhatsNewExpanded(bool expanded);
  bool whatsNewUsable() const;

  // ---- Map
  // Opens the viewer on the map `file` (of its own size `original`), from
  // its picture decoded at mapPictureSize(); the user zooms from there.
  void openMap(const QString& file, const QImage& picture, QSize original);
  // The size a map is decoded at: the open viewer's room for it, whole, in screen pixels.
  QSize mapPictureSize() const;
  void closeMap();
  // Open: shown over the display (even while the window is hidden);
  // shown: open and on the screen.
  bool mapOpen() const;
  bool mapShown() const;

  // ---- Walkthrough
  // Opens the viewer on the file. Fails, with the reason, when the file
  // cannot be shown (the viewer then stays closed).
  Status openWalkthrough(const std::string& path);
  void closeWalkthrough();
  bool walkthroughOpen() const;
  bool walkthroughShown() const;

 signals:
  void whatsNewClicked();
  // A walkthrough read on the worker turned out unreadable; the viewer is
  // still open and the window closes it.
  void walkthroughFailed(const QString& path, const QString& error);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTextBrowser* whatsNew_ = nullptr;
  // Folded, the panel is a tab that reads "What's New" over the document
  // (whose first line is longer than the tab is wide).
  QLabel* whatsNewTab_ = nullptr;
  WalkthroughView* walkthrough_ = nullptr;
  MapView* map_ = nullptr;
  QPushButton* quitHelp_ = nullptr;
};

}  // namespace vantor
