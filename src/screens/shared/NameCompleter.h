#pragma once
// The game list's filter as you type: the names holding the typed text
// anywhere, letter case and accents ignored ("pokemon" finds "Pokémon
// Stadium"), listed in the order the sort gives names (names/NameOrder.h).
//
// QCompleter matches only by case, so the matching is done here: each time
// the completer takes new text (splitPath), the list it offers is refilled
// with the matches and the completer itself is left nothing to filter.
//
// Over the game list's own model (GameListModel) the filter is prepared on a
// thread of its own as soon as the list is filled, so the first key typed
// finds it ready; the offered rows become text only when they are shown.
#include <QCompleter>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "names/NameOrder.h"

class QAbstractItemModel;

namespace vantor {

class GameListModel;
class NameMatches;
class NamePopup;

class NameCompleter : public QCompleter {
  Q_OBJECT
 public:
  // `names`: the list's own model, column 0; followed as it changes.
  NameCompleter(QAbstractItemModel* names, QObject* parent);
  ~NameCompleter() override;

  QStringList splitPath(const QString& path) const override;
  // Waits until the filter is prepared for the current names (benchmarks).
  void waitUntilPrepared() const;

 private:
  void namesChanged();
  names::NameFilter& filter() const;
  void refill(const QString& typed) const;

  struct Preparation;
  // Whether `text` is the name the combo box itself put in its line edit.
  bool setByTheList(const QString& text) const;
  // On the window's thread once `preparation` is done.
  void prepared(const std::shared_ptr<Preparation>& preparation);

  QAbstractItemModel* names_;
  GameListModel* gameList_;  // names_ when it is one, else null
  NameMatches* shown_;
  QPointer<NamePopup> popup_;
  // What the offered rows were made from: the filter (numbered as it is
  // replaced) and the text.
  mutable uint64_t filterNumber_ = 0;
  mutable uint64_t shownFilter_ = ~uint64_t{0};
  mutable QString shownText_;
  // Text the list set while the filter was still being prepared: offered
  // once the preparation is done.
  mutable bool deferred_ = false;
  mutable QString deferredText_;
  // The preparation for the current names; one for names filled over since
  // runs to its end unwaited for (the window never waits for a list it no
  // longer shows) and is joined when done.
  mutable std::shared_ptr<Preparation> preparing_;
  std::vector<std::pair<std::thread, std::shared_ptr<Preparation>>> workers_;
  mutable std::unique_ptr<names::NameFilter> filter_;
  mutable bool stale_ = true;
};

}  // namespace vantor
