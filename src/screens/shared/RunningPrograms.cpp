#include "shared/RunningPrograms.h"

#include <QSocketNotifier>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace vantor {

RunningPrograms::RunningPrograms(QObject* parent) : QObject(parent) {}

RunningPrograms::~RunningPrograms() {
  for (const Watched& w : watched_) {
    delete w.notifier;  // before its descriptor is closed
#ifdef Q_OS_LINUX
    ::close(w.fd);
#endif
  }
}

void RunningPrograms::watch(qint64 pid) {
#if defined(Q_OS_LINUX) && defined(SYS_pidfd_open)
  if (pid <= 0) return;
  // Fails when the process has already ended (or the kernel is older than
  // 5.3): then there is nothing to wait for.
  const long fd = ::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0);
  if (fd < 0) return;
  auto* notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
  watched_.push_back({static_cast<int>(fd), notifier});
  connect(notifier, &QSocketNotifier::activated, this, [this, fd = static_cast<int>(fd)] { ended(fd); });
#else
  Q_UNUSED(pid);
#endif
}

void RunningPrograms::ended(int fd) {
  const auto it = std::find_if(watched_.begin(), watched_.end(), [fd](const Watched& w) { return w.fd == fd; });
  if (it == watched_.end()) return;
  it->notifier->setEnabled(false);
  it->notifier->deleteLater();
#ifdef Q_OS_LINUX
  ::close(fd);
#endif
  watched_.erase(it);
  if (watched_.empty()) emit allEnded();
}

}  // namespace vantor
