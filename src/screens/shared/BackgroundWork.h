#pragma once
// Runs one piece of long core work on a worker thread and brings what it
// reports back to the window's thread as signals. The work takes the core's
// Progress (common/Progress.h in src/core); its reports arrive as
// progressed(), its log lines as lineLogged(), and its result is handed to
// the window's own `done` function, in the window's thread, before
// finished() is emitted.
//
// Reports are merged while the window is busy: the window sees the latest
// report, never a queue of stale ones, and every log line in order. cancel()
// asks the work to stop at its next safe point; the result still comes
// (the work says in it that it stopped). Destroying the object stops the
// work, waits for it and drops its result, so a window can simply own one.
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Progress.h"

class QThread;

namespace vantor {

class BackgroundWork final : public QObject {
  Q_OBJECT
 public:
  explicit BackgroundWork(QObject* parent = nullptr);
  ~BackgroundWork() override;

  // Starts `work(progress)` on a worker thread; `done(result)` is called
  // here with what it returned. False (and nothing started) while another
  // work is running.
  template <class Work, class Done>
  bool run(Work work, Done done) {
    using Result = std::invoke_result_t<Work&, Progress&>;
    auto result = std::make_shared<std::optional<Result>>();
    return start([work = std::move(work), result](Progress& progress) mutable { result->emplace(work(progress)); },
                 [done = std::move(done), result]() mutable { done(std::move(**result)); });
  }

  // From start until `done` has been called.
  bool running() const { return thread_ != nullptr; }
  void cancel() { cancelled_ = true; }
  bool cancelRequested() const { return cancelled_.load(); }
  // Blocks until the work has ended, then hands over its result at once.
  void wait();

 signals:
  // `done` of `total` (0: not known) and the work's label, the latest report.
  void progressed(qint64 done, qint64 total, const QString& label);
  void lineLogged(const QString& line);
  // The result has been handed over.
  void finished();

 private:
  class Reporter;

  bool start(std::function<void(Progress&)> body, std::function<void()> deliver);
  void deliverReports();
  void finish();

  QThread* thread_ = nullptr;
  std::unique_ptr<Reporter> reporter_;
  std::function<void()> deliver_;
  std::atomic<bool> cancelled_{false};
  unsigned generation_ = 0;

  // Filled by the worker, emptied here.
  std::mutex mutex_;
  bool posted_ = false;  // a delivery is on its way
  bool reported_ = false;
  int64_t done_ = 0, total_ = 0;
  std::string label_;
  std::vector<std::string> lines_;
};

}  // namespace vantor
