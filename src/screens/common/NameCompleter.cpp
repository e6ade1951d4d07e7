#include "common/NameCompleter.h"

#include <QAbstractItemModel>
#include <QStringListModel>

#include "common/ScreenContext.h"

namespace vantor {

NameCompleter::NameCompleter(QAbstractItemModel* names, QObject* parent)
    : QCompleter(parent), names_(names), shown_(new QStringListModel(this)) {
  setModel(shown_);
  setCompletionMode(QCompleter::PopupCompletion);
  setFilterMode(Qt::MatchContains);
  auto stale = [this] { stale_ = true; };
  connect(names_, &QAbstractItemModel::modelReset, this, stale);
  connect(names_, &QAbstractItemModel::rowsInserted, this, stale);
  connect(names_, &QAbstractItemModel::rowsRemoved, this, stale);
  connect(names_, &QAbstractItemModel::rowsMoved, this, stale);
  connect(names_, &QAbstractItemModel::dataChanged, this, stale);
}

QStringList NameCompleter::splitPath(const QString& path) const {
  refill(path);
  // Every name offered matches; an empty prefix keeps them all.
  return {QString()};
}

void NameCompleter::refill(const QString& typed) const {
  if (stale_) {
    std::vector<std::string> list;
    const int rows = names_->rowCount();
    list.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) list.push_back(ss(names_->index(r, 0).data().toString()));
    filter_.setNames(std::move(list));
    stale_ = false;
  }
  QStringList shown;
  for (size_t i : filter_.matches(ss(typed))) shown.append(qs(filter_.names()[i]));
  if (shown != shown_->stringList()) shown_->setStringList(shown);
}

}  // namespace vantor
