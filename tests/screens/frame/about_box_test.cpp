#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "AboutBox.h"
#include "UserGuideWindow.h"
#include "shared/ControlNames.h"
#include "shared/ScreenHandover.h"
#include "support/ScriptedPrompter.h"

namespace vantor {

using namespace vantor::controls;

namespace {

class AboutBoxTest : public ::testing::Test {
 protected:
  AboutBoxTest() {
    ctx.prompter = &prompter;
    ctx.starter = &starter;
    ctx.resourceDir = QString::fromLocal8Bit(qgetenv("VANTOR_SOURCE_DIR")) + QStringLiteral("/resources");
    opener.show();
    QPixmap picture(300, 60);
    picture.fill(Qt::darkBlue);
    box = new AboutBox(ctx, picture);
    handover::openOver(&opener, box, settings::ScreenMode::Window);  // the main window hides until it closes
  }
  ~AboutBoxTest() override {
    delete box.data();
    delete UserGuideWindow::find();
  }

  void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  test::ScriptedPrompter prompter;
  test::RecordingStarter starter;
  ScreenContext ctx;
  QWidget opener;
  QPointer<AboutBox> box;
};

TEST_F(AboutBoxTest, ShowsPictureVersionCreditsAndLink) {
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Vantor"));
  EXPECT_EQ(box->findChild<QLabel*>(aboutBox::versionLabel)->text(), QStringLiteral("V 0.31"));
  EXPECT_TRUE(box->findChild<QLabel*>(aboutBox::introductionLabel)
                  ->text()
                  .endsWith(QStringLiteral("Click the link below for the user guide.")));
  EXPECT_FALSE(box->findChild<QLabel*>(aboutBox::firstCreditLabel)->text().isEmpty());
  EXPECT_FALSE(box->findChild<QLabel*>(aboutBox::secondCreditLabel)->text().isEmpty());
  EXPECT_EQ(box->findChild<QLabel*>(aboutBox::guideLink)->text(), QStringLiteral("Vantor User Guide"));
  EXPECT_EQ(box->findChild<QPushButton*>(aboutBox::okButton)->text(), QStringLiteral("OK"));
  const QLabel* picture = box->findChild<QLabel*>(aboutBox::titleImage);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_FALSE(picture->pixmap().isNull());
}

TEST_F(AboutBoxTest, LinkOpensTheUserGuideBesideTheBoxWhichStaysOpen) {
  QTest::mouseClick(box->findChild<QLabel*>(aboutBox::guideLink), Qt::RightButton);
  EXPECT_EQ(UserGuideWindow::find(), nullptr);  // only the left button follows the link
  QTest::mouseClick(box->findChild<QLabel*>(aboutBox::guideLink), Qt::LeftButton);
  UserGuideWindow* guide = UserGuideWindow::find();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isVisible());
  EXPECT_TRUE(starter.urls.isEmpty());  // no browser needed
  EXPECT_TRUE(starter.started.isEmpty());
  EXPECT_TRUE(prompter.messages().isEmpty());
  QTest::mouseClick(box->findChild<QLabel*>(aboutBox::guideLink), Qt::LeftButton);
  EXPECT_EQ(UserGuideWindow::find(), guide);  // brought forward, not opened twice
  flushDeletes();
  ASSERT_FALSE(box.isNull());
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(opener.isVisible());
}

TEST_F(AboutBoxTest, OkAndTheWindowsCloseButtonBothBringTheMainWindowBack) {
  EXPECT_FALSE(opener.isVisible());
  QSignalSpy closed(box.data(), &AboutBox::closed);
  QTest::mouseClick(box->findChild<QPushButton*>(aboutBox::okButton), Qt::LeftButton);
  EXPECT_EQ(closed.count(), 1);
  flushDeletes();
  EXPECT_TRUE(box.isNull());
  EXPECT_TRUE(opener.isVisible());

  box = new AboutBox(ctx);
  handover::openOver(&opener, box, settings::ScreenMode::Window);
  EXPECT_FALSE(opener.isVisible());
  EXPECT_FALSE(box->findChild<QLabel*>(aboutBox::titleImage)->isVisible());  // no picture given
  box->close();  // the window system's close button
  flushDeletes();
  EXPECT_TRUE(box.isNull());
  EXPECT_TRUE(opener.isVisible());
}

}  // namespace
}  // namespace vantor
