#pragma once
// The import preview's table: one row per game the collection files
// describe, with the system it goes to and what becomes of it.
#include <QAbstractTableModel>
#include <vector>

#include "importer/Collection.h"

namespace vantor {

class CollectionPreview : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Notes: why a game is skipped beyond its verdict, and what was changed
  // on the way (a cut name, bytes that were not text).
  enum Column { Name, System, File, Verdict, Notes, Columns };

  using QAbstractTableModel::QAbstractTableModel;

  // Shows the games and their plan (both must outlive the next call); an
  // empty plan empties the table.
  void show(const std::vector<collection::ForeignGame>& games, const collection::Plan& plan);
  void clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const std::vector<collection::ForeignGame>* games_ = nullptr;
  const collection::Plan* plan_ = nullptr;
};

}  // namespace vantor
