// Every window of the program, and the file, colour and message dialogs
// opened over it, can be read: the text of each label, button, box and
// field stands out from what is drawn behind it, and no window is light
// while the main window is dark. Measured on the windows as drawn, with the
// designed look and with skins that leave text colours unreadable.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "shared/ControlNames.h"
#include "main/MainWindow.h"
#include "presentation/Skin.h"
#include "store/Settings.h"
#include "support/MainWindowProbe.h"
#include "support/Succeeded.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDataDir.h"
#include "theme/Theme.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

// WCAG's minimum for body text.
constexpr double kReadable = 4.5;

// The colour most of the pixels in `area` have: what the text stands on.
QColor background(const QImage& shot, const QRect& area) {
  QHash<QRgb, int> counts;
  const QRect r = area.intersected(shot.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y)];
  QRgb best = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      best = it.key();
    }
  return QColor(best);
}

// A control's area without its frame, which can outnumber any one colour of
// a gradient face.
QRect inner(const QRect& r) { return r.width() > 8 && r.height() > 8 ? r.adjusted(3, 3, -3, -3) : r; }

// The text a control shows and the palette role it draws it in; empty when
// it shows none.
std::pair<QString, QPalette::ColorRole> shownText(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) return {};  // colours of its own
    return {l->text(), l->foregroundRole()};
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return {b->text(), b->foregroundRole()};
  if (auto* e = qobject_cast<QLineEdit*>(w)) return {e->text(), QPalette::Text};
  return {};
}

// The controls of one window whose text does not stand out, each with the
// contrast it has.
QStringList unreadable(QWidget* window, const QStringList& skinned = {}) {
  window->ensurePolished();
  for (QWidget* w : window->findChildren<QWidget*>()) w->ensurePolished();
  const QImage shot = window->grab().toImage();
  QStringList faults;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisible() || !w->isEnabled() || skinned.contains(w->objectName())) continue;
    const auto [text, role] = shownText(w);
    if (text.trimmed().isEmpty()) continue;
    const QColor ink = w->palette().color(role);
    const QColor paper = background(shot, inner(QRect(w->mapTo(window, QPoint(0, 0)), w->size())));
    const double ratio = theme::contrast(ink, paper);
    if (ratio < kReadable)
      faults << QStringLiteral("%1 %2 \"%3\": %4 on %5, contrast %6")
                    .arg(window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                        : window->objectName(),
                         w->objectName(), text.left(20), ink.name(), paper.name())
                    .arg(ratio, 0, 'f', 1);
  }
  return faults;
}

std::string lines(const QStringList& faults) { return faults.join(QLatin1Char('\n')).toStdString(); }


// The colour of most of a window as drawn.
QColor windowColour(QWidget* window) {
  const QImage shot = window->grab().toImage();
  return background(shot, shot.rect());
}

// The screens and how a user opens each: from the main window, through the
// windows named before it, with the button of that name.
struct Route {
  Name window;
  std::vector<std::pair<Name, Name>> clicks;  // (window, button)
};
namespace mw = mainWindow;
namespace setup = emulatorSetup;
namespace menu = maintenanceMenu;
const Route kRoutes[] = {
    {setup::window, {{mw::window, mw::embut}}},
    {addEmulator::window, {{mw::window, mw::embut}, {setup::window, setup::AddEm}}},
    {emulatorScan::window,
     {{mw::window, mw::embut}, {setup::window, setup::arcadeSystemButton}, {setup::window, setup::Mamefind}}},
    {menu::window, {{mw::window, mw::Gamemtbut}}},
    {addGame::window, {{mw::window, mw::Gamemtbut}, {menu::window, menu::addbut}}},
    {deleteGames::window, {{mw::window, mw::Gamemtbut}, {menu::window, menu::deleteButton}}},
    {importFolder::window, {{mw::window, mw::Gamemtbut}, {menu::window, menu::Importbut}}},
    {importCollection::window, {{mw::window, mw::Gamemtbut}, {menu::window, menu::Collectionbut}}},
    {optionsDialog::window, {{mw::window, mw::Opbut}}},
    {skinEditor::window, {{mw::window, mw::Opbut}, {optionsDialog::window, optionsDialog::editSkinButton}}},
};

QWidget* shownWindow(Name name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == name) return w;
  return nullptr;
}

// A skin as the Options dialog hands it to the main window: colour values
// in the skin file's form, "Empty" where it leaves the design, no pictures.
struct Look {
  const char* name;
  skin::Skinrec skin;
};
void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

skin::Skinrec colours(const char* leftbox, const char* border, const char* background, const char* box,
                      const char* boxText, const char* name, const char* format, const char* desc) {
  skin::Skinrec r;
  r.Leftbox = leftbox;
  r.LeftboxB = border;
  r.BackgroundColour = background;
  r.Gamebox = box;
  r.Gameboxt = boxText;
  r.Gamet = name;
  r.Formatt = format;
  r.desct = desc;
  return r;
}

// Colour values hold 0x00BBGGRR.
const Look kLooks[] = {
    {"designed", colours("Empty", "Empty", "Empty", "Empty", "Empty", "Empty", "Empty", "Empty")},
    // White windows and a pale yellow list, with the description's text
    // white: the windows' text must turn dark.
    {"white", colours("15790320", "8421504", "16777215", "13697023", "Empty", "0", "32768", "16777215")},
    // Mid grey, where neither the designed light nor dark text is enough.
    {"grey", colours("7829367", "Empty", "8421504", "8421504", "8421504", "Empty", "8421504", "Empty")},
    // A dark window with a light panel: no text colour reads on both.
    {"split", colours("15790320", "Empty", "1052688", "Empty", "Empty", "Empty", "Empty", "Empty")},
};

class ReadableWindowsTest : public ::testing::TestWithParam<Look> {
 protected:
  void SetUp() override {
    CDS_CIni ini(settings::kFile);
    settings::writeDefaults(ini);
    dir.write("vtrgames.ini",
              "[main]\r\nLG no=2\r\n1=a\r\n2=b\r\n"
              "[a]\r\nGamename=Alpha\r\nGame No=1\r\nFormat=SNES\r\nFilename=/roms/a.smc\r\nGamedesc=A game\r\n"
              "[b]\r\nGamename=Beta\r\nGame No=2\r\nFormat=SNES\r\nFilename=/roms/b.smc\r\nGamedesc=A game\r\n");
    context.prompter = &prompter;
    context.starter = &starter;
    context.resourceDir = QString::fromLocal8Bit(qgetenv("VANTOR_SOURCE_DIR")) + QStringLiteral("/resources");
    start();
  }

  void TearDown() override { closeAll(); }

  // A main window wearing the look's skin.
  void start() {
    main = std::make_unique<MainWindow>(context, nullptr, MainWindow::Startup::Hold);
    probe(*main).seams().quit = [] {};
    main->Form_Load();
    main->finishStartup();
    ASSERT_TRUE(test::succeeded(probe(*main).Skinapply(GetParam().skin)));
    main->show();
  }

  void closeAll() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main.get() && w->isVisible()) w->close();
    main.reset();
  }

  // Opens the screen the way a user does, from a new main window; null when
  // it did not open.
  QWidget* open(const Route& route) {
    closeAll();
    start();
    for (const auto& [from, button] : route.clicks) {
      auto* b = shownWindow(from) ? shownWindow(from)->findChild<QAbstractButton*>(button) : nullptr;
      if (!b) return nullptr;
      b->click();
      QApplication::processEvents();
    }
    return shownWindow(route.window);
  }

  // Qt's own dialogs, opened over `window` as the program opens them.
  void expectReadableDialogsOver(QWidget* window) {
    QFileDialog files(window, QStringLiteral("Please select the file"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    QMessageBox message(QMessageBox::Question, QStringLiteral("Vantor"), QStringLiteral("Are you sure?"),
                        QMessageBox::Yes | QMessageBox::No, window);
    QColorDialog colour(Qt::red, window);
    colour.setOption(QColorDialog::DontUseNativeDialog);
    for (QDialog* d : std::initializer_list<QDialog*>{&files, &message, &colour}) {
      d->show();
      const QStringList faults = unreadable(d);
      EXPECT_TRUE(faults.isEmpty()) << "over " << window->objectName().toStdString() << ":\n" << lines(faults);
      d->hide();
    }
  }

  TempDataDir dir;
  ScriptedPrompter prompter;
  RecordingStarter starter;
  ScreenContext context;
  std::unique_ptr<MainWindow> main;
};

TEST_P(ReadableWindowsTest, TheMainWindowAndTheDialogsOverItCanBeRead) {
  // What a skin sets on the main window stays as the skin says.
  const skin::Skinrec& skin = GetParam().skin;
  QStringList skinned;
  if (skin.Gamet != skin::kEmpty) skinned << mainWindow::Gamename;
  if (skin.Formatt != skin::kEmpty) skinned << mainWindow::Format;
  if (skin.desct != skin::kEmpty) skinned << mainWindow::Gamedesc;
  const QStringList faults = unreadable(main.get(), skinned);
  EXPECT_TRUE(faults.isEmpty()) << lines(faults);
  expectReadableDialogsOver(main.get());
}

TEST_P(ReadableWindowsTest, EveryScreenAndTheDialogsOverItCanBeRead) {
  // Light and dark windows do not mix: each screen is about as light as the
  // main window.
  const double mainLightness = windowColour(main.get()).lightnessF();
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.window.data());
    QWidget* screen = open(route);
    ASSERT_NE(screen, nullptr);
    const QStringList faults = unreadable(screen);
    EXPECT_TRUE(faults.isEmpty()) << lines(faults);
    EXPECT_NEAR(windowColour(screen).lightnessF(), mainLightness, 0.25) << windowColour(screen).name().toStdString();
    expectReadableDialogsOver(screen);
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, ReadableWindowsTest, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

// A skin's text colour is kept where it reads; elsewhere the text takes a
// colour that does, on any background.
TEST(ThemeTest, TextColoursAreKeptOnlyWhereTheyRead) {
  using theme::contrast;
  const theme::Colours designed = theme::designed();
  EXPECT_EQ(theme::withSkin({}), designed);
  // A chosen colour that reads is kept as it is.
  const QColor navy(0, 0, 96);
  EXPECT_EQ(theme::readableOn(Qt::white, navy), navy);
  for (const QColor& paper : {QColor(Qt::white), QColor(Qt::black), QColor(128, 128, 128), QColor(119, 119, 119),
                              QColor(255, 255, 0), QColor(0, 0, 255)})
    EXPECT_GE(contrast(theme::readableOn(paper, paper), paper), kReadable) << paper.name().toStdString();
}

}  // namespace
}  // namespace vantor::test
