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
  statusBox_ = new QLineEdit;
  statusBox_->setObjectName(ui::searchingem);
  statusBox_->setReadOnly(true);
  findButton_ = new QPushButton(QStringLiteral("Find Emulator"));
  findButton_->setObjectName(ui::findmame);
  matchList_ = new QListWidget;
  matchList_->setObjectName(ui::List2);
  saveButton_ = new QPushButton(QStringLiteral("Save"));
  saveButton_->setObjectName(ui::Savebut);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"));
  cancelButton_->setObjectName(ui::cancelButton);
  progressBar_ = new QProgressBar;
  progressBar_->setObjectName(ui::Searchprog);
  progressBar_->setRange(0, 0);  // a walk has no known end
  progressBar_->hide();
  progressLabel_ = new QLabel;
  progressLabel_->setObjectName(ui::Progresslab);
  // The statistics are kept but not shown.
  fileCountBox_ = new QLineEdit(QStringLiteral("Text5"));
  fileCountBox_->setObjectName(ui::fileCountBox);
  folderSizeBox_ = new QLineEdit(QStringLiteral("Text6"));
  folderSizeBox_->setObjectName(ui::folderSizeBox);
  fileCountBox_->hide();
  folderSizeBox_->hide();
  g->addWidget(statusBox_, 0, 0, 1, 3);
  g->addWidget(progressBar_, 1, 0, 1, 2);
  g->addWidget(progressLabel_, 1, 2);
  g->addWidget(matchList_, 2, 0, 1, 3);
  g->addWidget(findButton_, 3, 0);
  g->addWidget(saveButton_, 3, 1);
  g->addWidget(cancelButton_, 3, 2);
  g->addWidget(fileCountBox_, 4, 0);
  g->addWidget(folderSizeBox_, 4, 1);
  resize(560, 320);
}

void EmulatorScanWindow::connectWidgets() {
  connect(findButton_, &QPushButton::clicked, this, &EmulatorScanWindow::startSearch);
  connect(saveButton_, &QPushButton::clicked, this, &EmulatorScanWindow::saveClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(&work_, &BackgroundWork::progressed, this, [this](qint64, qint64, const QString& label) {
    showProgress(label);
  });
}

void EmulatorScanWindow::loadValues() {
  if (setup_) {
    const EmulatorSetupWindow::ScanRequest request = setup_->scanRequest();
    searchName_ = request.program;
    resultSection_ = request.section;
    resultKey_ = request.key;
  }
  startFolder_ = scan::startFolder(ini_);
  statusBox_->setText(qs(scan::readyText(searchName_, startFolder_)));
}

void EmulatorScanWindow::startSearch() {
  if (searching()) return;
  // The set-up screen may have handed over another program since we opened.
  if (setup_) searchName_ = setup_->scanRequest().program;
  statusBox_->setText(qs(scan::lookingText(searchName_)));
  matchList_->clear();
  findButton_->setEnabled(false);
  saveButton_->setEnabled(false);
  progressBar_->show();
  progressLabel_->setText(qs(scan::progressText(0, 0)));
  setCursor(Qt::BusyCursor);

  work_.run([folder = startFolder_, name = searchName_](Progress& progress) {
    return scan::findFiles(folder, name, progress);
  }, [this](const scan::Result& result) { scanDone(result); });
}

void EmulatorScanWindow::showProgress(const QString& label) { progressLabel_->setText(label); }

void EmulatorScanWindow::scanDone(const scan::Result& result) {
  unsetCursor();
  progressBar_->hide();
  findButton_->setEnabled(true);
  saveButton_->setEnabled(true);
  // Cancelled, even if the walk had just ended: nothing is shown or written.
  if (result.cancelled || work_.cancelRequested()) return;

  // All the walk's errors in one list, not one box each.
  if (!result.errors.empty())
    ctx_.prompter->message(this, qs(scan::errorsText(result.errors)), QString::fromUtf8(scan::kUnexpectedErrorTitle));
  const QLocale locale = QLocale::system();
  for (const scan::Match& m : result.matches) {
    const QString when = locale.toString(QDateTime::fromSecsSinceEpoch(m.modified), QLocale::ShortFormat);
    matchList_->addItem(qs(scan::listEntry(m, ss(when))));
  }
  progressLabel_->setText(qs(scan::progressText(result.directoryCount + 1, result.fileCount)));
  fileCountBox_->setText(qs(scan::countText(result)));
  folderSizeBox_->setText(qs(scan::sizeText(result, ss(locale.groupSeparator()))));
  fileCount_ = result.fileCount;
  searched_ = true;
  if (fileCount_ < 2) {
    statusBox_->setText(qs(scan::doneText(fileCount_)));
    // Only a real match is a candidate: after a search that found nothing
    // there is nothing to save.
    candidate_ = fileCount_ == 1 ? result.matches.front().path() : std::string();
    if (fileCount_ == 1 && store(candidate_)) {
      emit searchFinished();
      close();
      return;
    }
  } else {
    statusBox_->setText(QString::fromUtf8(scan::kManyMatches));
  }
  emit searchFinished();
}

bool EmulatorScanWindow::store(const std::string& candidate) {
  if (ini_.WriteValue(resultSection_, resultKey_, candidate)) return true;
  ctx_.prompter->message(this, qs(saving::notSaved(saving::kEmulatorPath, ini_.LastErrorDescription())), kAppTitle);
  return false;
}

void EmulatorScanWindow::saveClicked() {
  if (fileCount_ > 1) {
    const QListWidgetItem* item = matchList_->currentItem();
    candidate_ = item && item->isSelected() ? scan::entryPath(ss(item->text())) : std::string();
  }
  if (candidate_.empty()) {
    const bool foundNothing = searched_ && fileCount_ == 0;
    ctx_.prompter->message(
        this, qs(foundNothing ? scan::nothingFoundText(searchName_, startFolder_) : std::string(scan::kNotSearched)),
        kAppTitle);
    return;
  }
  statusBox_->setText(QString::fromUtf8(scan::kSaving));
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
