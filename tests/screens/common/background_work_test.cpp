// The worker-thread adapter: what long work reports reaches the window's
// thread as signals, the result comes last, and cancel and destruction stop
// the work.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <string>

#include "shared/BackgroundWork.h"
#include "support/Eventually.h"

namespace vantor {
namespace {

// Work that counts to `n`, logging each number, then returns how far it got.
struct Counting {
  int64_t n;
  int64_t operator()(Progress& progress) const {
    int64_t k = 0;
    while (k < n && !progress.cancelled()) {
      ++k;
      progress.line("line " + std::to_string(k));
      progress.report(k, n, "item " + std::to_string(k));
    }
    return k;
  }
};

// Work that goes on until it is asked to stop.
int64_t untilCancelled(Progress& progress) {
  int64_t k = 0;
  while (!progress.cancelled()) progress.report(++k, 0, {});
  return k;
}

TEST(BackgroundWork, EveryLineAndTheLastReportArriveBeforeTheResult) {
  BackgroundWork work;
  QStringList lines;
  QString lastLabel;
  qint64 lastDone = -1, lastTotal = -1;
  int64_t result = -1;
  QThread* resultThread = nullptr;
  bool labelSeenFirst = false;
  QObject::connect(&work, &BackgroundWork::lineLogged, [&](const QString& l) { lines << l; });
  QObject::connect(&work, &BackgroundWork::progressed, [&](qint64 done, qint64 total, const QString& label) {
    lastDone = done;
    lastTotal = total;
    lastLabel = label;
  });
  QSignalSpy finished(&work, &BackgroundWork::finished);

  ASSERT_TRUE(work.run(Counting{5000}, [&](int64_t got) {
    result = got;
    resultThread = QThread::currentThread();
    labelSeenFirst = lastLabel == QStringLiteral("item 5000");
    EXPECT_FALSE(work.running()) << "the work counts as over once its result is handed over";
  }));
  EXPECT_TRUE(work.running());
  EXPECT_FALSE(work.run(Counting{1}, [](int64_t) {})) << "one work at a time";
  ASSERT_TRUE(finished.wait(20000));

  EXPECT_EQ(result, 5000);
  EXPECT_EQ(resultThread, QThread::currentThread()) << "the result is handed over in the window's thread";
  EXPECT_TRUE(labelSeenFirst) << "the last report comes before the result";
  EXPECT_EQ(lastDone, 5000);
  EXPECT_EQ(lastTotal, 5000);
  ASSERT_EQ(lines.size(), 5000);
  EXPECT_EQ(lines.front(), QStringLiteral("line 1"));
  EXPECT_EQ(lines.back(), QStringLiteral("line 5000"));
  EXPECT_EQ(finished.count(), 1);

  // The object takes another work once the first is over.
  int64_t second = -1;
  ASSERT_TRUE(work.run(Counting{3}, [&](int64_t got) { second = got; }));
  work.wait();
  EXPECT_EQ(second, 3) << "wait() hands the result over at once";
  EXPECT_FALSE(work.running());
}

TEST(BackgroundWork, CancelStopsTheWorkAndItsResultStillComes) {
  BackgroundWork work;
  std::atomic<bool> started{false};
  int64_t result = -1;
  QSignalSpy finished(&work, &BackgroundWork::finished);
  ASSERT_TRUE(work.run(
      [&](Progress& progress) {
        started = true;
        return untilCancelled(progress);
      },
      [&](int64_t got) { result = got; }));
  ASSERT_TRUE(test::eventually([&] { return started.load(); }));
  work.cancel();
  EXPECT_TRUE(work.cancelRequested());
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_GT(result, 0);

  // A new work starts without the old cancel.
  ASSERT_TRUE(work.run(Counting{2}, [&](int64_t got) { result = got; }));
  work.wait();
  EXPECT_EQ(result, 2);
}

TEST(BackgroundWork, DestroyingItStopsTheWorkAndDropsTheResult) {
  std::atomic<bool> started{false};
  std::atomic<bool> stopped{false};
  bool delivered = false;
  {
    BackgroundWork work;
    ASSERT_TRUE(work.run(
        [&](Progress& progress) {
          started = true;
          const int64_t got = untilCancelled(progress);
          stopped = true;
          return got;
        },
        [&](int64_t) { delivered = true; }));
    ASSERT_TRUE(test::eventually([&] { return started.load(); }));
  }
  EXPECT_TRUE(stopped.load()) << "the destructor waits for the work";
  QCoreApplication::processEvents();
  EXPECT_FALSE(delivered);
}

}  // namespace
}  // namespace vantor
