/*
 * Serves the shared UTF-8 names as a flat list model, making a QString only for the row asked for;
 * setNames swaps in a new shared list within one model reset, and match compares exact,
 * case-sensitive searches as UTF-8, leaving other searches to Qt.
 */
#include "shared/GameListModel.h"

namespace vantor {

GameListModel::GameListModel(QObject* parent)
    : QAbstractListModel(parent), names_(std::make_shared<const names::NameList>()) {}

void GameListModel::setNames(names::NameList names) {
  beginResetModel();
  // A fresh list replaces the old one rather than changing it, so a copy taken through names()
  // keeps its rows.
  names_ = std::make_shared<const names::NameList>(std::move(names));
  endResetModel();
}

int GameListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(names_->size());
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= names_->size()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const std::string_view name = (*names_)[static_cast<size_t>(index.row())];
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QModelIndexList GameListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                     Qt::MatchFlags flags) const {
  const Qt::MatchFlags how = flags & Qt::MatchTypeMask;
  const bool exact = how == Qt::MatchExactly || how == Qt::MatchFixedString;
  // Any other search goes to Qt's general match, which converts each row to compare.
  if (!exact || !(flags & Qt::MatchCaseSensitive) || (flags & Qt::MatchWrap) || start.parent().isValid() ||
      (role != Qt::DisplayRole && role != Qt::EditRole) || value.typeId() != QMetaType::QString)
    return QAbstractListModel::match(start, role, value, hits, flags);
  const std::string wanted = value.toString().toStdString();
  QModelIndexList found;
  // An invalid start index has row -1, so the search begins at row 0.
  for (size_t r = static_cast<size_t>(std::max(start.row(), 0)); r < names_->size(); ++r) {
    if ((*names_)[r] != wanted) continue;
    found.append(index(static_cast<int>(r), 0));
    // A hits of -1 collects every equal row; a hits of 1 stops at the first.
    if (hits != -1 && found.size() >= hits) break;
  }
  return found;
}

}  // namespace vantor
