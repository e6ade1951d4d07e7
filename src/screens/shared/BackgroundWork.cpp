#include "shared/BackgroundWork.h"

#include <QThread>

namespace vantor {

// The Progress the work sees; it runs in the worker thread and only touches
// the shared fields under the lock.
class BackgroundWork::Reporter final : public Progress {
 public:
  explicit Reporter(BackgroundWork& owner) : owner_(owner) {}

  void report(int64_t done, int64_t total, std::string_view label) override {
    std::lock_guard lock(owner_.mutex_);
    owner_.reported_ = true;
    owner_.done_ = done;
    owner_.total_ = total;
    owner_.label_.assign(label);
    post();
  }

  void line(std::string_view text) override {
    std::lock_guard lock(owner_.mutex_);
    owner_.lines_.emplace_back(text);
    post();
  }

  bool cancelled() const override { return owner_.cancelled_.load(); }

 private:
  // One delivery at a time: what comes meanwhile joins the one on its way.
  void post() {
    if (owner_.posted_) return;
    owner_.posted_ = true;
    QMetaObject::invokeMethod(&owner_, &BackgroundWork::deliverReports, Qt::QueuedConnection);
  }

  BackgroundWork& owner_;
};

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork() {
  if (!thread_) return;
  cancelled_ = true;
  thread_->wait();
  delete thread_;
}

bool BackgroundWork::start(std::function<void(Progress&)> body, std::function<void()> deliver) {
  if (thread_) return false;
  cancelled_ = false;
  {
    std::lock_guard lock(mutex_);
    reported_ = false;
    lines_.clear();
  }
  reporter_ = std::make_unique<Reporter>(*this);
  deliver_ = std::move(deliver);
  const unsigned generation = ++generation_;
  thread_ = QThread::create([body = std::move(body), reporter = reporter_.get()] { body(*reporter); });
  // The thread says it has ended from the worker; the hand-over happens here.
  connect(thread_, &QThread::finished, this, [this, generation] {
    if (generation == generation_ && thread_) finish();
  });
  thread_->start();
  return true;
}

void BackgroundWork::deliverReports() {
  std::vector<std::string> lines;
  std::optional<std::pair<int64_t, int64_t>> position;
  QString label;
  {
    std::lock_guard lock(mutex_);
    posted_ = false;
    lines.swap(lines_);
    if (reported_) {
      position.emplace(done_, total_);
      label = QString::fromUtf8(label_.data(), static_cast<qsizetype>(label_.size()));
      reported_ = false;
    }
  }
  for (const std::string& l : lines) emit lineLogged(QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size())));
  if (position) emit progressed(position->first, position->second, label);
}

void BackgroundWork::wait() {
  if (thread_) finish();
}

void BackgroundWork::finish() {
  thread_->wait();
  deliverReports();  // what the work said last, while it still counts as running
  thread_->deleteLater();
  thread_ = nullptr;
  reporter_.reset();
  std::function<void()> deliver = std::move(deliver_);
  deliver_ = nullptr;
  deliver();
  emit finished();
}

}  // namespace vantor
