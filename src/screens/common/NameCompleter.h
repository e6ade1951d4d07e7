#pragma once
// The game list's filter as you type: the names holding the typed text
// anywhere, letter case and accents ignored ("pokemon" finds "Pokémon
// Stadium"), listed in the order the sort gives names (names/NameOrder.h).
//
// QCompleter matches only by case, so the matching is done here: each time
// the completer takes new text (splitPath), the list it offers is refilled
// with the matches and the completer itself is left nothing to filter.
#include <QCompleter>

#include "names/NameOrder.h"

class QAbstractItemModel;
class QStringListModel;

namespace vantor {

class NameCompleter : public QCompleter {
  Q_OBJECT
 public:
  // `names`: the list's own model, column 0; followed as it changes.
  NameCompleter(QAbstractItemModel* names, QObject* parent);

  QStringList splitPath(const QString& path) const override;

 private:
  void refill(const QString& typed) const;

  QAbstractItemModel* names_;
  QStringListModel* shown_;
  mutable names::NameFilter filter_;
  mutable bool stale_ = true;
};

}  // namespace vantor
