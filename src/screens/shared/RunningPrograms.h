#pragma once
// The programs "Run Game" started that are still running. The emulators are
// started detached (they outlive the front-end and are not its children), so
// their end is learned from the system: on Linux a pidfd becomes readable when
// its process ends, whoever its parent is, and a pidfd cannot be fooled by the
// process id being used again later. Where that is not available, nothing is
// watched and no program counts as running.
#include <QObject>
#include <QtGlobal>
#include <vector>

class QSocketNotifier;

namespace vantor {

class RunningPrograms : public QObject {
  Q_OBJECT
 public:
  explicit RunningPrograms(QObject* parent = nullptr);
  ~RunningPrograms() override;

  // Watches the program with this process id until it ends; 0 or an id
  // whose process has already ended is ignored.
  void watch(qint64 pid);
  bool anyRunning() const { return !watched_.empty(); }

 signals:
  // The last watched program has ended.
  void allEnded();

 private:
  struct Watched {
    int fd;
    QSocketNotifier* notifier;
  };
  void ended(int fd);
  std::vector<Watched> watched_;
};

}  // namespace vantor
