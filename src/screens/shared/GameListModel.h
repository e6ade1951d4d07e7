#pragma once
// The game list's rows: the names as the games file lists them, held once
// as UTF-8 and turned into QString only for the rows a view asks for, so a
// list of a million games costs no more than its names.
#include <QAbstractListModel>
#include <memory>
#include <string>
#include <vector>

#include "names/NameList.h"

namespace vantor {

class GameListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using Names = std::shared_ptr<const names::NameList>;
  explicit GameListModel(QObject* parent = nullptr);

  // All rows anew (one model reset).
  void setNames(names::NameList names);
  void setNames(const std::vector<std::string>& names) { setNames(names::NameList(names)); }
  // Shared with whoever keeps a copy (the filter), never changed in place.
  const Names& names() const { return names_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // A whole name asked for exactly (the combo box's findText) is compared as
  // UTF-8, without making a QString of every row.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                        Qt::MatchFlags flags) const override;

 private:
  Names names_;
};

}  // namespace vantor
