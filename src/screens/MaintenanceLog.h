#pragma once
// The log list of the sort and delete windows. A sort of a large database
// logs over a million lines, so the lines stay in the core's compact LineLog
// and a list view shows them through a model with uniform rows; new lines
// reach the view in batches, with the progress bar and a repaint each time.
#include <QAbstractListModel>

#include "maintenance/LineLog.h"

class QListView;
class QProgressBar;
class QWidget;

namespace vantor {

class LogModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  void append(std::string_view line) { log_.append(line); }
  // Makes the lines appended so far visible to the view.
  void flush();
  const maintenance::LineLog& log() const { return log_; }
  QStringList lines() const;

 private:
  maintenance::LineLog log_;
  int shown_ = 0;
};

// A list view set up for long logs.
QListView* makeLogView(QWidget* parent, LogModel* model, const QString& objectName);

// Feeds a rewrite's progress into a log model and a progress bar, letting
// the window repaint between batches (input stays blocked until the end).
// The sort and the delete run in the window's own thread this way, not on
// a worker (shared/BackgroundWork.h): whoever starts them goes on with the
// result at once (refills the game list, shows a game), and input stays
// blocked until they end.
class WindowProgress final : public Progress {
 public:
  WindowProgress(LogModel& model, QListView& view, QProgressBar& bar);
  ~WindowProgress() override { flush(); }
  void report(int64_t done, int64_t total, std::string_view label) override;
  void line(std::string_view text) override;
  void flush();

 private:
  LogModel& model_;
  QListView& view_;
  QProgressBar& bar_;
  int64_t total_ = -1;  // the bar's range is set when the first report brings it
  int64_t done_ = 0;
  int pending_ = 0;
};

}  // namespace vantor
