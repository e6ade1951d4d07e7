#pragma once
// The one loader of the pictures the window shows. A picture is read and
// decoded on a worker, at the size it is shown at (PictureFile.h), and its
// result handed back on the window's thread; the window never waits for a
// picture.
//
// How the pieces fit: a box asks for a picture with request() and gets a
// ticket; asking again (another game) cancels its old ticket, and a
// cancelled request is never answered, so a picture that finishes after the
// user moved on is never shown. Work nobody wants any more is taken off the
// queue, or stopped in the middle of its decoding. Decoded pictures stay in
// a cache of at most budget() bytes (least recently used go first), and
// lookAhead() decodes into it what is likely asked for next (the next and
// previous games' pictures) once no picture asked for is still decoding.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vantor {

class PictureLoader final : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kDefaultBudget = qint64(64) << 20;

  struct Result {
    QImage picture;        // null when it cannot be shown
    QString error;         // why not
    bool missing = false;  // there is no such file
    QSize original;        // the file's own size (upright), when it could be read
  };
  using Done = std::function<void(const Result&)>;
  struct Wanted {
    QString path;
    QSize fit;
  };

  explicit PictureLoader(qint64 budgetBytes = kDefaultBudget, int workers = 2, QObject* parent = nullptr);
  ~PictureLoader() override;  // stops the work, waits for it, answers nothing more
  // The program's loader: made on first use, it goes with the application.
  static PictureLoader& shared();

  // Asks for `path` made to fit `fit` (its shape kept). `done` runs on the
  // loader's thread: at once when the picture is in the cache (the ticket is
  // then 0), else when it is decoded -- unless the ticket was cancelled or
  // `receiver` has gone meanwhile.
  quint64 request(const QString& path, QSize fit, QObject* receiver, Done done);
  void cancel(quint64 ticket);
  // The pictures likely asked for next, decoded into the cache when nothing
  // asked for is waiting. Replaces the previous list; what only that list
  // wanted is dropped.
  void lookAhead(const std::vector<Wanted>& pictures);

  qint64 budget() const { return budget_; }
  qint64 cachedBytes() const { return cachedBytes_; }
  bool isCached(const QString& path, QSize fit) const;
  // Decodings queued or under way.
  int pending() const { return int(jobs_.size()); }


  // Runs on the worker before each decoding (tests hold one back with it).
  void setBeforeDecode(std::function<void(const QString& path)> hook);

 private:
  struct Waiter {
    QPointer<QObject> receiver;
    Done done;
  };
  struct Job {
    QString key, path;
    QSize fit;
    std::atomic<bool> cancelled{false};
    std::map<quint64, Waiter> waiters;
    bool lookAhead = false;
    bool urgent = false;
    // The work, while no worker has begun it; a worker that begins it says
    // so under the lock, so the window's thread only takes it back from the
    // queue while it surely still exists.
    std::mutex lock;
    QRunnable* queued = nullptr;
    bool submitted = false;  // handed to the workers' queue
    bool begun = false;
  };
  struct Cached {
    QImage picture;
    QSize original;
    std::list<QString>::iterator use;
  };

  QString keyOf(const QString& path, QSize fit) const;
  const Cached* fromCache(const QString& key);
  void keep(const QString& key, const Result& result);
  std::shared_ptr<Job> startJob(const QString& key, const QString& path, QSize fit, bool urgent);
  void makeUrgent(Job& job);
  void submit(Job& job, int priority);
  // The look-ahead goes to the workers when no picture asked for is left.
  void scheduleLookAhead();
  void submitLookAhead();
  // The job's work taken back from the queue (nullptr: a worker has it).
  QRunnable* takeBack(Job& job);
  void dropIfUnwanted(const std::shared_ptr<Job>& job);
  void finished(const std::shared_ptr<Job>& job, const Result& result);

  qint64 budget_;
  qint64 cachedBytes_ = 0;
  quint64 nextTicket_ = 1;
  bool lookAheadScheduled_ = false;
  std::unordered_map<QString, std::shared_ptr<Job>> jobs_;     // by key
  std::unordered_map<quint64, std::shared_ptr<Job>> tickets_;  // who waits where
  std::unordered_map<QString, Cached> cache_;
  std::list<QString> uses_;  // the cache's keys, most recently used first
  std::shared_ptr<std::function<void(const QString&)>> beforeDecode_;
  QThreadPool pool_;
};

}  // namespace vantor
