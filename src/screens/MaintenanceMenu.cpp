#include "MaintenanceMenu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ImportCollectionDialog.h"
#include "DeleteGamesWindow.h"
#include "ImportFolderDialog.h"
#include "MaintenanceHost.h"
#include "AddGameDialog.h"
#include "importer/Collection.h"
#include "importer/Import.h"
#include "common/ScreenHandover.h"
#include "maintenance/Menu.h"
#include "store/Settings.h"

namespace vantor {

using namespace maintenance;

MaintenanceMenu::MaintenanceMenu(MaintenanceHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host) {
  setObjectName(QStringLiteral("gamemt"));
  setWindowTitle(qs(kMenuCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(560, 360);

  auto button = [this](const char* name, const char* caption, const char* tip) {
    auto* b = new QPushButton(qs(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(qs(tip));
    return b;
  };
  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(qs(text), this);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
  };
  Label1 = label("Label1", kMenuHeading);
  addbut = button("addbut", kAddButton, kAddTip);
  Label2 = label("Label2", kAddExplained);
  SSCommand1 = button("SSCommand1", kDeleteButton, kDeleteTip);
  Label3 = label("Label3", kDeleteExplained);
  SSCommand2 = button("SSCommand2", kSortButton, kSortTip);
  Label4 = label("Label4", kSortExplained);
  SSCommand3 = button("SSCommand3", kDoneButton, kDoneTip);
  Importbut = button("Importbut", importer::kTitle, "Add every game file of a folder at once");
  Importlab = label("Importlab",
                    "Adds all the games of one system that lie in a folder and its subfolders, with their pictures "
                    "and music when the picture and music folders hold files of the same name.");
  Collectionbut = button("Collectionbut", collection::kTitle, "Bring over the games another front-end knows");
  Collectionlab = label("Collectionlab",
                        "Adds the games that EmulationStation, Pegasus or RetroArch describe, with their names, "
                        "descriptions and pictures, after showing what will be added.");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0, 1, 2);
  grid->addWidget(addbut, 1, 0);
  grid->addWidget(Label2, 1, 1);
  grid->addWidget(SSCommand1, 2, 0);
  grid->addWidget(Label3, 2, 1);
  grid->addWidget(SSCommand2, 3, 0);
  grid->addWidget(Label4, 3, 1);
  grid->addWidget(Importbut, 4, 0);
  grid->addWidget(Importlab, 4, 1);
  grid->addWidget(Collectionbut, 5, 0);
  grid->addWidget(Collectionlab, 5, 1);
  grid->addWidget(SSCommand3, 6, 0, 1, 2, Qt::AlignRight);
  grid->setColumnStretch(1, 1);

  connect(addbut, &QPushButton::clicked, this, &MaintenanceMenu::addbut_Click);
  connect(SSCommand1, &QPushButton::clicked, this, &MaintenanceMenu::SSCommand1_Click);
  connect(SSCommand2, &QPushButton::clicked, this, &MaintenanceMenu::SSCommand2_Click);
  connect(SSCommand3, &QPushButton::clicked, this, &MaintenanceMenu::SSCommand3_Click);
  connect(Importbut, &QPushButton::clicked, this, &MaintenanceMenu::Importbut_Click);
  connect(Collectionbut, &QPushButton::clicked, this, &MaintenanceMenu::Collectionbut_Click);
}

void MaintenanceMenu::handOver(QWidget* next) {
  // The next screen opens where the menu was and keeps the main window
  // hidden until it closes in its turn.
  handover::passOn(this, next);
  close();
}

void MaintenanceMenu::addbut_Click() { handOver(new AddGameDialog(host_, host_.mainWindow())); }

void MaintenanceMenu::SSCommand1_Click() { handOver(new DeleteGamesWindow(host_, host_.mainWindow())); }

void MaintenanceMenu::SSCommand2_Click() {
  // The sort ends by showing the main window with the first game.
  MaintenanceHost& host = host_;
  close();
  emit host.sortRequested();
}

void MaintenanceMenu::SSCommand3_Click() { close(); }

void MaintenanceMenu::Importbut_Click() { handOver(new ImportFolderDialog(host_)); }

void MaintenanceMenu::Collectionbut_Click() { handOver(new ImportCollectionDialog(host_, host_.mainWindow())); }

}  // namespace vantor
