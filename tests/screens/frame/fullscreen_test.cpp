#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "CDXVBScreen.h"

namespace vantor {
namespace {

frame::Display display(int w, int h, int depth = 32) { return frame::Display{true, w, h, depth}; }

class FullScreen : public ::testing::Test {
 protected:
  FullScreen() {
    window.resize(800, 600);
    window.show();
  }
  bool isFull() const { return window.windowState().testFlag(Qt::WindowFullScreen); }
  QWidget window;
};

TEST_F(FullScreen, EntersAndLeavesGivingBackTheEarlierState) {
  for (Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized}) {
    window.setWindowState(before);
    CDXVBScreen fullscr;
    QString error;
    ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32, &error)) << error.toStdString();
    EXPECT_TRUE(isFull());
    EXPECT_TRUE(fullscr.active());
    // A second call keeps full screen and still remembers the state from before the first.
    ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32));
    EXPECT_TRUE(isFull());
    fullscr.CloseCDXVBScreen();
    EXPECT_FALSE(isFull());
    EXPECT_EQ(window.windowState(), before);
    EXPECT_FALSE(fullscr.active());
  }
}

TEST_F(FullScreen, CloseWithoutFullScreenChangesNothing) {
  window.setWindowState(Qt::WindowMaximized);
  CDXVBScreen fullscr;
  fullscr.CloseCDXVBScreen();
  EXPECT_EQ(window.windowState(), Qt::WindowMaximized);
}

TEST_F(FullScreen, CloseLeavesAStateTheCallerAlreadySet) {
  CDXVBScreen fullscr;
  ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32));
  window.setWindowState(Qt::WindowNoState);  // as the restore button does before leaving
  window.move(73, 73);
  fullscr.CloseCDXVBScreen();
  EXPECT_EQ(window.windowState(), Qt::WindowNoState);
  EXPECT_FALSE(fullscr.active());
}

TEST_F(FullScreen, GoingAwayLeavesFullScreenAndGivesThePointerBack) {
  {
    CDXVBScreen fullscr;
    ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32));
    fullscr.HideMouse();
    fullscr.HideMouse();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  }
  EXPECT_FALSE(isFull());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FullScreen, ShowMouseNeverTakesAwayAnotherCursor) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  CDXVBScreen fullscr;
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
      CDXVBScreen fullscr;
      if (alreadyFull) {
        ASSERT_TRUE(fullscr.CreateFullScreen(&window, 800, 600, 32));
      }
      const Qt::WindowStates before = window.windowState();
      fullscr.setDisplayProbe([&](const QWidget*) { return c.shown; });
      QString error;
      EXPECT_FALSE(fullscr.CreateFullScreen(&window, c.width, c.height, c.bpp, &error)) << c.reason;
      EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
      EXPECT_EQ(window.windowState(), before) << c.reason;
      EXPECT_EQ(fullscr.active(), alreadyFull) << c.reason;
    }
    EXPECT_FALSE(isFull());
  }
}

TEST_F(FullScreen, JudgesTheRealScreen) {
  CDXVBScreen fullscr;
  const frame::Display real = CDXVBScreen::screenOf(&window);
  ASSERT_TRUE(real.present);
  QString error;
  EXPECT_FALSE(fullscr.CreateFullScreen(&window, real.width + 1, real.height, 32, &error));
  EXPECT_FALSE(isFull());
  EXPECT_TRUE(fullscr.CreateFullScreen(&window, real.width, real.height, 24, &error)) << error.toStdString();
  EXPECT_FALSE(fullscr.CreateFullScreen(nullptr, 800, 600, 32, &error));
  EXPECT_TRUE(error.contains(QLatin1String("no window")));
}

}  // namespace
}  // namespace vantor
