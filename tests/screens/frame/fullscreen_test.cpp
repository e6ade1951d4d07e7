#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include "FullScreenStage.h"
#include "support/Succeeded.h"

namespace vantor {
namespace {

frame::Display display(int w, int h, int depth = 32) { return frame::Display{true, w, h, depth}; }

class FullScreen : public ::testing::Test {
 protected:
  FullScreen() {
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(800, 600);
    window.move(40, 30);
    window.show();
    before = window.geometry();
  }
  bool embedded() const { return window.graphicsProxyWidget() != nullptr; }
  QWidget window;
  QRect before;
};

TEST_F(FullScreen, ShowsTheWindowOnAFullScreenStageAndGivesItBack) {
  FullScreenStage fullscr;
  ASSERT_TRUE(test::succeeded(fullscr.CreateFullScreen(&window, 800, 600, 32)));
  QPointer<QWidget> stage = fullscr.topLevel(&window);
  ASSERT_NE(stage.data(), &window);
  EXPECT_TRUE(fullscr.active());
  EXPECT_TRUE(stage->isVisible());
  EXPECT_TRUE(stage->windowState().testFlag(Qt::WindowFullScreen));
  EXPECT_TRUE(embedded());
  EXPECT_TRUE(window.isVisible());

  // A second call keeps the same stage.
  ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32));
  EXPECT_EQ(fullscr.topLevel(&window), stage.data());

  fullscr.leave();
  EXPECT_FALSE(fullscr.active());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(stage.isNull());
  EXPECT_FALSE(embedded());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.geometry(), before);
  EXPECT_EQ(fullscr.topLevel(&window), &window);

  fullscr.leave();  // again: nothing to do
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.geometry(), before);
}

TEST_F(FullScreen, TheDesignIsScaledToTheScreenKeepingItsProportions) {
  FullScreenStage fullscr;
  ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32));
  QWidget* stage = fullscr.topLevel(&window);
  stage->setWindowState(Qt::WindowNoState);
  stage->resize(1600, 900);  // a wide screen: the height decides
  EXPECT_DOUBLE_EQ(fullscr.scale(), 1.5);
  stage->resize(1000, 1500);
  EXPECT_DOUBLE_EQ(fullscr.scale(), 1.25);
}

TEST_F(FullScreen, TheStageFollowsTheWindowAndClosesWithIt) {
  FullScreenStage fullscr;
  ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32));
  QWidget* stage = fullscr.topLevel(&window);
  window.hide();  // another screen opens
  EXPECT_FALSE(stage->isVisible());
  window.show();  // and closes again
  EXPECT_TRUE(stage->isVisible());
  EXPECT_TRUE(stage->windowState().testFlag(Qt::WindowFullScreen));
  stage->close();  // the window system's close goes to the window
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(stage->isVisible());
}

TEST_F(FullScreen, GoingAwayLeavesFullScreenAndGivesThePointerBack) {
  {
    FullScreenStage fullscr;
    ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32));
    fullscr.HideMouse();
    fullscr.HideMouse();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  }
  EXPECT_FALSE(embedded());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FullScreen, AWindowDeletedInFullScreenLeavesNothingBehind) {
  FullScreenStage fullscr;
  auto* other = new QWidget;
  other->resize(800, 600);
  other->show();
  ASSERT_TRUE(fullscr.CreateFullScreen(other, 800, 600, 32));
  QPointer<QWidget> stage = fullscr.topLevel(other);
  delete other;
  EXPECT_FALSE(fullscr.active());
  fullscr.leave();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(stage.isNull());
}

TEST_F(FullScreen, ShowMouseNeverTakesAwayAnotherCursor) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  FullScreenStage fullscr;
  fullscr.HideMouse();
  fullscr.ShowMouse();
  fullscr.ShowMouse();  // one more than hidden
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QGuiApplication::restoreOverrideCursor();
}

TEST_F(FullScreen, RefusalLeavesTheWindowAsItWasAndSaysWhy) {
  struct Case {
    frame::Display shown;
    int width, height, bpp;
    const char* reason;
  };
  const Case cases[] = {
      {display(640, 480), 800, 600, 32, "smaller than 800 x 600"},
      {display(1920, 500), 800, 600, 32, "smaller"},
      {display(1920, 1080, 16), 800, 600, 32, "16 bits per pixel"},
      {frame::Display{}, 800, 600, 32, "no screen"},
      {display(1920, 1080), 0, 600, 32, "not valid"},
  };
  for (const Case& c : cases) {
    for (bool alreadyFull : {false, true}) {
      FullScreenStage fullscr;
      if (alreadyFull) {
        ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32));
      }
      QWidget* shownBefore = fullscr.topLevel(&window);
      fullscr.setDisplayProbe([&](const QWidget*) { return c.shown; });
      const Status shown = fullscr.CreateFullScreen(&window, c.width, c.height, c.bpp);
      ASSERT_FALSE(shown) << c.reason;
      EXPECT_NE(shown.error().message.find(c.reason), std::string::npos) << shown.error().message;
      EXPECT_EQ(fullscr.active(), alreadyFull) << c.reason;
      EXPECT_EQ(fullscr.topLevel(&window), shownBefore) << c.reason;
      EXPECT_EQ(embedded(), alreadyFull) << c.reason;
      EXPECT_TRUE(window.isVisible());
    }
    EXPECT_FALSE(embedded());
    EXPECT_EQ(window.geometry(), before);
  }
}

TEST_F(FullScreen, JudgesTheRealScreenAndOnlyTopLevelWindows) {
  FullScreenStage fullscr;
  const frame::Display real = FullScreenStage::screenOf(&window);
  ASSERT_TRUE(real.present);
  EXPECT_FALSE(fullscr.CreateFullScreen(&window, real.width + 1, real.height, 32));
  EXPECT_FALSE(embedded());
  const Status noWindow = fullscr.CreateFullScreen(nullptr, 800, 600, 32);
  ASSERT_FALSE(noWindow);
  EXPECT_NE(noWindow.error().message.find("no window"), std::string::npos);
  QWidget child(&window);
  const Status childWindow = fullscr.CreateFullScreen(&child, 800, 600, 32);
  ASSERT_FALSE(childWindow);
  EXPECT_NE(childWindow.error().message.find("top-level"), std::string::npos);
  EXPECT_TRUE(test::succeeded(fullscr.CreateFullScreen(&window, real.width, real.height, 24)));
}

}  // namespace
}  // namespace vantor
