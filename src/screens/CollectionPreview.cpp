#include "CollectionPreview.h"

#include <QBrush>
#include <QColor>

#include "shared/ScreenContext.h"

namespace vantor {

void CollectionPreview::show(const std::vector<collection::ForeignGame>& games, const collection::Plan& plan) {
  beginResetModel();
  games_ = &games;
  plan_ = &plan;
  endResetModel();
}

void CollectionPreview::clear() {
  beginResetModel();
  games_ = nullptr;
  plan_ = nullptr;
  endResetModel();
}

int CollectionPreview::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !plan_ || !games_) return 0;
  return static_cast<int>(std::min(plan_->games.size(), games_->size()));
}

int CollectionPreview::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant CollectionPreview::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto row = static_cast<size_t>(index.row());
  const collection::ForeignGame& game = (*games_)[row];
  const collection::PlannedGame& planned = plan_->games[row];
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case Name:
        return qs(planned.name);
      case System:
        // A system nobody chose shows under the name its file gives it.
        return planned.format.empty() ? QStringLiteral("(%1)").arg(qs(game.system)) : qs(planned.format);
      case File:
        return qs(game.path);
      case Verdict:
        return qs(collection::verdictText(planned.verdict));
      case Notes: {
        QStringList notes;
        if (planned.verdict == collection::Verdict::NotAGame && !game.notAGame.empty()) notes << qs(game.notAGame);
        if (planned.verdict == collection::Verdict::MissingFile && !game.missingBase.empty())
          notes << QStringLiteral("its folder %1 is not there").arg(qs(game.missingBase));
        if (!game.note.empty()) notes << qs(game.note);
        return notes.join(QStringLiteral("; "));
      }
      default:
        return {};
    }
  }
  if (role == Qt::ToolTipRole && index.column() == Notes) return data(index, Qt::DisplayRole);
  if (role == Qt::ToolTipRole) {
    const QString where = qs(game.source);
    return game.line > 0 ? QStringLiteral("%1, line %2").arg(where).arg(game.line) : where;
  }
  if (role == Qt::ForegroundRole && index.column() == Verdict && planned.verdict != collection::Verdict::Add)
    return QBrush(QColor(0xd9, 0x53, 0x4f));  // readable on light and dark themes
  return {};
}

QVariant CollectionPreview::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case Name:
      return QStringLiteral("Game");
    case System:
      return QStringLiteral("System");
    case File:
      return QStringLiteral("Game file");
    case Verdict:
      return QStringLiteral("What happens");
    case Notes:
      return QStringLiteral("Notes");
    default:
      return {};
  }
}

}  // namespace vantor
