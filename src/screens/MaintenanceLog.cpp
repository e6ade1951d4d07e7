#include "MaintenanceLog.h"

#include <QCoreApplication>
#include <QListView>
#include <QProgressBar>
#include <algorithm>

namespace vantor {
namespace {
constexpr int kBatch = 16384;  // lines between repaints
}

int LogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant LogModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shown_) return {};
  const std::string l = log_.at(static_cast<size_t>(index.row()));
  return QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
}

void LogModel::flush() {
  const int total = static_cast<int>(log_.size());
  if (total == shown_) return;
  beginInsertRows({}, shown_, total - 1);
  shown_ = total;
  endInsertRows();
}

QStringList LogModel::lines() const {
  QStringList out;
  for (int i = 0; i < shown_; ++i) out << data(index(i), Qt::DisplayRole).toString();
  return out;
}

QListView* makeLogView(QWidget* parent, LogModel* model, const QString& objectName) {
  auto* view = new QListView(parent);
  view->setObjectName(objectName);
  view->setUniformItemSizes(true);
  view->setLayoutMode(QListView::Batched);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setModel(model);
  return view;
}

WindowProgress::WindowProgress(LogModel& model, QListView& view, QProgressBar& bar)
    : model_(model), view_(view), bar_(bar) {}

void WindowProgress::report(int64_t done, int64_t total, std::string_view) {
  if (total != total_) {
    // A range of 0 to 0 would make the bar a busy indicator; an empty run shows an empty bar.
    total_ = total;
    bar_.setRange(0, static_cast<int>(std::clamp<int64_t>(total, 1, INT32_MAX)));
    bar_.setValue(0);
  }
  done_ = done;
}

void WindowProgress::line(std::string_view text) {
  model_.append(text);
  if (++pending_ >= kBatch) flush();
}

void WindowProgress::flush() {
  pending_ = 0;
  model_.flush();
  view_.scrollToBottom();
  bar_.setValue(static_cast<int>(std::min<int64_t>(done_, bar_.maximum())));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vantor
