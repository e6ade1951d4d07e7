#include "shared/PictureLoader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QRunnable>
#include <utility>

#include "shared/PictureFile.h"
#include "shared/ScreenContext.h"

namespace vantor {

namespace {
constexpr int kAskedFor = 1;   // a box waits for it
constexpr int kLookAhead = 0;  // only perhaps wanted soon
}  // namespace

PictureLoader::PictureLoader(qint64 budgetBytes, int workers, QObject* parent)
    : QObject(parent), budget_(budgetBytes), beforeDecode_(std::make_shared<std::function<void(const QString&)>>()) {
  pool_.setMaxThreadCount(std::max(1, workers));
  pool_.setObjectName(QStringLiteral("pictures"));
}

PictureLoader::~PictureLoader() {
  for (auto& [key, job] : jobs_) {
    job->cancelled = true;
    delete takeBack(*job);
  }
  pool_.waitForDone();
  jobs_.clear();
  tickets_.clear();
}

PictureLoader& PictureLoader::shared() {
  static QPointer<PictureLoader> loader;
  if (!loader) loader = new PictureLoader(kDefaultBudget, 2, QCoreApplication::instance());
  return *loader;
}

void PictureLoader::setBeforeDecode(std::function<void(const QString&)> hook) {
  // The workers hold the old hook while they run it; a new one is a new object.
  beforeDecode_ = std::make_shared<std::function<void(const QString&)>>(std::move(hook));
}

QString PictureLoader::keyOf(const QString& path, QSize fit) const {
  // A file changed since it was decoded is decoded again.
  const QFileInfo info(path);
  return path + QLatin1Char('\n') + QString::number(fit.width()) + QLatin1Char('x') + QString::number(fit.height()) +
         QLatin1Char('\n') + QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':') +
         QString::number(info.size());
}

bool PictureLoader::isCached(const QString& path, QSize fit) const { return cache_.count(keyOf(path, fit)) != 0; }

const PictureLoader::Cached* PictureLoader::fromCache(const QString& key) {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  uses_.splice(uses_.begin(), uses_, it->second.use);
  return &it->second;
}

void PictureLoader::keep(const QString& key, const Result& result) {
  const QImage& picture = result.picture;
  const qint64 bytes = picture.sizeInBytes();
  if (bytes > budget_ || cache_.count(key)) return;  // one that fills the budget alone is not kept
  while (cachedBytes_ + bytes > budget_ && !uses_.empty()) {
    const auto oldest = cache_.find(uses_.back());
    cachedBytes_ -= oldest->second.picture.sizeInBytes();
    cache_.erase(oldest);
    uses_.pop_back();
  }
  uses_.push_front(key);
  cache_.emplace(key, Cached{picture, result.original, uses_.begin()});
  cachedBytes_ += bytes;
}

quint64 PictureLoader::request(const QString& path, QSize fit, QObject* receiver, Done done) {
  const QString key = keyOf(path, fit);
  if (const Cached* kept = fromCache(key)) {
    done(Result{kept->picture, {}, false, kept->original});
    return 0;
  }
  std::shared_ptr<Job> job;
  if (const auto it = jobs_.find(key); it != jobs_.end()) {
    job = it->second;
    makeUrgent(*job);
  } else {
    job = startJob(key, path, fit, true);
  }
  const quint64 ticket = nextTicket_++;
  job->waiters.emplace(ticket, Waiter{receiver, std::move(done)});
  tickets_.emplace(ticket, job);
  return ticket;
}

void PictureLoader::cancel(quint64 ticket) {
  const auto it = tickets_.find(ticket);
  if (it == tickets_.end()) return;
  const std::shared_ptr<Job> job = it->second;
  tickets_.erase(it);
  job->waiters.erase(ticket);
  dropIfUnwanted(job);
}

void PictureLoader::lookAhead(const std::vector<Wanted>& pictures) {
  std::vector<std::shared_ptr<Job>> before;
  for (auto& [key, job] : jobs_)
    if (job->lookAhead) before.push_back(job);
  for (const auto& job : before) job->lookAhead = false;
  for (const Wanted& w : pictures) {
    if (w.path.isEmpty() || w.fit.isEmpty()) continue;
    const QString key = keyOf(w.path, w.fit);
    if (fromCache(key)) continue;  // kept, and now among the freshest
    if (const auto it = jobs_.find(key); it != jobs_.end())
      it->second->lookAhead = true;
    else
      startJob(key, w.path, w.fit, false)->lookAhead = true;
  }
  for (const auto& job : before) dropIfUnwanted(job);
  scheduleLookAhead();
}

std::shared_ptr<PictureLoader::Job> PictureLoader::startJob(const QString& key, const QString& path, QSize fit,
                                                            bool urgent) {
  auto job = std::make_shared<Job>();
  job->key = key;
  job->path = path;
  job->fit = fit;
  job->urgent = urgent;
  jobs_.emplace(key, job);
  std::shared_ptr<Job> held = job;
  auto hook = beforeDecode_;
  QRunnable* work = QRunnable::create([this, held, hook] {
    {
      std::lock_guard<std::mutex> begin(held->lock);
      held->begun = true;
      held->queued = nullptr;
    }
    if (*hook) (*hook)(held->path);
    Result result;
    if (!held->cancelled) {
      Expected<QImage> picture = readPictureFile(held->path, held->fit, &held->cancelled, &result.original);
      if (picture) {
        result.picture = std::move(*picture);
      } else {
        result.error = qs(picture.error().message);
        result.missing = !QFileInfo::exists(held->path);
      }
    }
    // The loader waits for its workers before it goes, so it is still here.
    QMetaObject::invokeMethod(
        this, [this, held, result] { finished(held, result); }, Qt::QueuedConnection);
  });
  {
    std::lock_guard<std::mutex> l(job->lock);
    job->queued = work;
  }
  if (urgent) submit(*job, kAskedFor);
  return job;
}

void PictureLoader::submit(Job& job, int priority) {
  std::lock_guard<std::mutex> l(job.lock);
  if (job.begun || !job.queued || job.submitted) return;
  job.submitted = true;
  pool_.start(job.queued, priority);
}

void PictureLoader::submitLookAhead() {
  // While a picture asked for is decoding, it has the processors to itself:
  // the look-ahead waits, so it never slows the picture the user waits for.
  for (const auto& [key, job] : jobs_)
    if (job->urgent) return;
  for (const auto& [key, job] : jobs_) submit(*job, kLookAhead);
}

QRunnable* PictureLoader::takeBack(Job& job) {
  std::lock_guard<std::mutex> l(job.lock);
  if (job.begun || !job.queued) return nullptr;
  if (job.submitted && !pool_.tryTake(job.queued)) return nullptr;
  job.submitted = false;
  return std::exchange(job.queued, nullptr);
}

void PictureLoader::makeUrgent(Job& job) {
  if (job.urgent) return;
  job.urgent = true;
  // Waiting as look-ahead: to the front of the queue.
  if (QRunnable* work = takeBack(job)) {
    {
      std::lock_guard<std::mutex> l(job.lock);
      job.queued = work;
    }
    submit(job, kAskedFor);
  }
}

void PictureLoader::dropIfUnwanted(const std::shared_ptr<Job>& job) {
  if (job->waiters.empty()) job->urgent = false;  // nobody waits for it now
  scheduleLookAhead();
  if (!job->waiters.empty() || job->lookAhead) return;
  job->cancelled = true;
  delete takeBack(*job);
  if (const auto it = jobs_.find(job->key); it != jobs_.end() && it->second == job) jobs_.erase(it);
}

void PictureLoader::scheduleLookAhead() {
  // Once the window has made all the requests of its step.
  if (lookAheadScheduled_) return;
  lookAheadScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        lookAheadScheduled_ = false;
        submitLookAhead();
      },
      Qt::QueuedConnection);
}

void PictureLoader::finished(const std::shared_ptr<Job>& job, const Result& result) {
  if (!result.picture.isNull()) keep(job->key, result);
  const auto it = jobs_.find(job->key);
  if (it == jobs_.end() || it->second != job) return;  // nobody wants it any more
  jobs_.erase(it);
  scheduleLookAhead();
  const std::map<quint64, Waiter> waiters = std::move(job->waiters);
  job->waiters.clear();
  for (const auto& [ticket, waiter] : waiters) tickets_.erase(ticket);
  for (const auto& [ticket, waiter] : waiters)
    if (waiter.receiver) waiter.done(result);
}

}  // namespace vantor
