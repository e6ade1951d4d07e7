#include "MaintenanceMenu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "shared/ControlNames.h"
#include "ImportCollectionDialog.h"
#include "DeleteGamesWindow.h"
#include "ImportFolderDialog.h"
#include "MaintenanceHost.h"
#include "AddGameDialog.h"
#include "importer/Collection.h"
#include "importer/Import.h"
#include "shared/ScreenHandover.h"
#include "maintenance/Menu.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::maintenanceMenu;

using namespace maintenance;

MaintenanceMenu::MaintenanceMenu(MaintenanceHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host) {
  setObjectName(ui::window);
  setWindowTitle(qs(kMenuCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(560, 360);

  auto button = [this](controls::Name name, const char* caption, const char* tip) {
    auto* b = new QPushButton(qs(caption), this);
    b->setObjectName(name);
    b->setToolTip(qs(tip));
    return b;
  };
  auto label = [this](controls::Name name, const char* text) {
    auto* l = new QLabel(qs(text), this);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
  };
  headingLabel_ = label(ui::headingLabel, kMenuHeading);
  addButton_ = button(ui::addbut, kAddButton, kAddTip);
  addLabel_ = label(ui::addLabel, kAddExplained);
  deleteButton_ = button(ui::deleteButton, kDeleteButton, kDeleteTip);
  deleteLabel_ = label(ui::deleteLabel, kDeleteExplained);
  sortButton_ = button(ui::sortButton, kSortButton, kSortTip);
  sortLabel_ = label(ui::sortLabel, kSortExplained);
  doneButton_ = button(ui::doneButton, kDoneButton, kDoneTip);
  importFolderButton_ = button(ui::Importbut, importer::kTitle, "Add every game file of a folder at once");
  importFolderLabel_ = label(ui::Importlab,
                             "Adds all the games of one system that lie in a folder and its subfolders, with their "
                             "pictures and music when the picture and music folders hold files of the same name.");
  importCollectionButton_ =
      button(ui::Collectionbut, collection::kTitle, "Bring over the games another front-end knows");
  importCollectionLabel_ = label(ui::Collectionlab,
                                 "Adds the games that EmulationStation, Pegasus or RetroArch describe, with their "
                                 "names, descriptions and pictures, after showing what will be added.");

  auto* grid = new QGridLayout(this);
  grid->addWidget(headingLabel_, 0, 0, 1, 2);
  grid->addWidget(addButton_, 1, 0);
  grid->addWidget(addLabel_, 1, 1);
  grid->addWidget(deleteButton_, 2, 0);
  grid->addWidget(deleteLabel_, 2, 1);
  grid->addWidget(sortButton_, 3, 0);
  grid->addWidget(sortLabel_, 3, 1);
  grid->addWidget(importFolderButton_, 4, 0);
  grid->addWidget(importFolderLabel_, 4, 1);
  grid->addWidget(importCollectionButton_, 5, 0);
  grid->addWidget(importCollectionLabel_, 5, 1);
  grid->addWidget(doneButton_, 6, 0, 1, 2, Qt::AlignRight);
  grid->setColumnStretch(1, 1);

  connect(addButton_, &QPushButton::clicked, this, &MaintenanceMenu::addClicked);
  connect(deleteButton_, &QPushButton::clicked, this, &MaintenanceMenu::deleteClicked);
  connect(sortButton_, &QPushButton::clicked, this, &MaintenanceMenu::sortClicked);
  connect(doneButton_, &QPushButton::clicked, this, &MaintenanceMenu::doneClicked);
  connect(importFolderButton_, &QPushButton::clicked, this, &MaintenanceMenu::importFolderClicked);
  connect(importCollectionButton_, &QPushButton::clicked, this, &MaintenanceMenu::importCollectionClicked);
}

void MaintenanceMenu::handOver(QWidget* next) {
  // The next screen opens where the menu was and keeps the main window
  // hidden until it closes in its turn.
  handover::passOn(this, next);
  close();
}

void MaintenanceMenu::addClicked() { handOver(new AddGameDialog(host_, host_.mainWindow())); }

void MaintenanceMenu::deleteClicked() { handOver(new DeleteGamesWindow(host_, host_.mainWindow())); }

void MaintenanceMenu::sortClicked() {
  // The sort ends by showing the main window with the first game.
  MaintenanceHost& host = host_;
  close();
  emit host.sortRequested();
}

void MaintenanceMenu::doneClicked() { close(); }

void MaintenanceMenu::importFolderClicked() { handOver(new ImportFolderDialog(host_)); }

void MaintenanceMenu::importCollectionClicked() { handOver(new ImportCollectionDialog(host_, host_.mainWindow())); }

}  // namespace vantor
