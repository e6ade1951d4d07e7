#include "EmulatorScanWindow.h"
#include "store/NotSaved.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

#include "EmulatorSetupWindow.h"
#include "shared/ControlNames.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::emulatorScan;

namespace scan = emulators::scan;


EmulatorScanWindow::EmulatorScanWindow(const ScreenContext& context, EmulatorSetupWindow* setup, QWidget* parent)
    : QWidget(parent), ctx_(context), setup_(setup), ini_(settings::kFile) {
  setObjectName(ui::window);
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(scan::kCaption));
  createWidgets();
  connectWidgets();
  loadValues();
}

// The search, if one runs, is stopped and waited for by work_.
EmulatorScanWindow::~EmulatorScanWindow() = default;

void EmulatorScanWindow::createWidgets() {
  auto* g = new QGridLayout(this);
  searchingem = new QLineEdit;
  searchingem->setObjectName(ui::searchingem);
  searchingem->setReadOnly(true);
  findmame = new QPushButton(QStringLiteral("Find Emulator"));
  findmame->setObjectName(ui::findmame);
  List2 = new QListWidget;
  List2->setObjectName(ui::List2);
  Savebut = new QPushButton(QStringLiteral("Save"));
  Savebut->setObjectName(ui::Savebut);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"));
  cancelButton_->setObjectName(ui::cancelButton);
  Searchprog = new QProgressBar;
  Searchprog->setObjectName(ui::Searchprog);
  Searchprog->setRange(0, 0);  // a walk has no known end
  Searchprog->hide();
  Progresslab = new QLabel;
  Progresslab->setObjectName(ui::Progresslab);
  // The statistics are kept but not shown.
  fileCountBox_ = new QLineEdit(QStringLiteral("Text5"));
  fileCountBox_->setObjectName(ui::fileCountBox);
  folderSizeBox_ = new QLineEdit(QStringLiteral("Text6"));
  folderSizeBox_->setObjectName(ui::folderSizeBox);
  fileCountBox_->hide();
  folderSizeBox_->hide();
  g->addWidget(searchingem, 0, 0, 1, 3);
  g->addWidget(Searchprog, 1, 0, 1, 2);
  g->addWidget(Progresslab, 1, 2);
  g->addWidget(List2, 2, 0, 1, 3);
  g->addWidget(findmame, 3, 0);
  g->addWidget(Savebut, 3, 1);
  g->addWidget(cancelButton_, 3, 2);
  g->addWidget(fileCountBox_, 4, 0);
  g->addWidget(folderSizeBox_, 4, 1);
  resize(560, 320);
}

void EmulatorScanWindow::connectWidgets() {
  connect(findmame, &QPushButton::clicked, this, &EmulatorScanWindow::findmame_Click);
  connect(Savebut, &QPushButton::clicked, this, &EmulatorScanWindow::Savebut_Click);
  connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(&work_, &BackgroundWork::progressed, this, [this](qint64, qint64, const QString& label) {
    showProgress(label);
  });
}

void EmulatorScanWindow::loadValues() {
  if (setup_) {
    searchName_ = ss(setup_->Emfind->text());
    resultSection_ = ss(setup_->Emcat->text());
    resultKey_ = ss(setup_->Emtype->text());
  }
  startFolder_ = scan::startFolder(ini_);
  searchingem->setText(qs(scan::readyText(searchName_, startFolder_)));
}

void EmulatorScanWindow::findmame_Click() {
  if (searching()) return;
  // The set-up screen may have handed over another program since we opened.
  if (setup_) searchName_ = ss(setup_->Emfind->text());
  searchingem->setText(qs(scan::lookingText(searchName_)));
  List2->clear();
  findmame->setEnabled(false);
  Savebut->setEnabled(false);
  Searchprog->show();
  Progresslab->setText(qs(scan::progressText(0, 0)));
  setCursor(Qt::BusyCursor);

  work_.run([folder = startFolder_, name = searchName_](Progress& progress) {
    return scan::findFiles(folder, name, progress);
  }, [this](const scan::Result& result) { scanDone(result); });
}

void EmulatorScanWindow::showProgress(const QString& label) { Progresslab->setText(label); }

void EmulatorScanWindow::scanDone(const scan::Result& result) {
  unsetCursor();
  Searchprog->hide();
  findmame->setEnabled(true);
  Savebut->setEnabled(true);
  // Cancelled, even if the walk had just ended: nothing is shown or written.
  if (result.cancelled || work_.cancelRequested()) return;

  // All the walk's errors in one list, not one box each.
  if (!result.errors.empty())
    ctx_.prompter->message(this, qs(scan::errorsText(result.errors)), QString::fromUtf8(scan::kUnexpectedErrorTitle));
  const QLocale locale = QLocale::system();
  for (const scan::Match& m : result.matches) {
    const QString when = locale.toString(QDateTime::fromSecsSinceEpoch(m.modified), QLocale::ShortFormat);
    List2->addItem(qs(scan::listEntry(m, ss(when))));
  }
  Progresslab->setText(qs(scan::progressText(result.directoryCount + 1, result.fileCount)));
  fileCountBox_->setText(qs(scan::countText(result)));
  folderSizeBox_->setText(qs(scan::sizeText(result, ss(locale.groupSeparator()))));
  fileCount_ = result.fileCount;
  searched_ = true;
  if (fileCount_ < 2) {
    searchingem->setText(qs(scan::doneText(fileCount_)));
    // Only a real match is a candidate: after a search that found nothing
    // there is nothing to save.
    candidate_ = fileCount_ == 1 ? result.matches.front().path() : std::string();
    if (fileCount_ == 1 && store(candidate_)) {
      emit searchFinished();
      close();
      return;
    }
  } else {
    searchingem->setText(QString::fromUtf8(scan::kManyMatches));
  }
  emit searchFinished();
}

bool EmulatorScanWindow::store(const std::string& candidate) {
  if (ini_.WriteValue(resultSection_, resultKey_, candidate)) return true;
  ctx_.prompter->message(this, qs(saving::notSaved(saving::kEmulatorPath, ini_.LastErrorDescription())), kAppTitle);
  return false;
}

void EmulatorScanWindow::Savebut_Click() {
  if (fileCount_ > 1) {
    const QListWidgetItem* item = List2->currentItem();
    candidate_ = item && item->isSelected() ? scan::entryPath(ss(item->text())) : std::string();
  }
  if (candidate_.empty()) {
    const bool foundNothing = searched_ && fileCount_ == 0;
    ctx_.prompter->message(
        this, qs(foundNothing ? scan::nothingFoundText(searchName_, startFolder_) : std::string(scan::kNotSearched)),
        kAppTitle);
    return;
  }
  searchingem->setText(QString::fromUtf8(scan::kSaving));
  if (store(candidate_)) close();
}

void EmulatorScanWindow::stopSearch() {
  work_.cancel();
  work_.wait();
}

void EmulatorScanWindow::closeEvent(QCloseEvent* event) {
  stopSearch();
  QWidget::closeEvent(event);
}

}  // namespace vantor
