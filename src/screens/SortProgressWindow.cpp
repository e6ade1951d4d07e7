#include "SortProgressWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/ControlNames.h"
#include "MaintenanceLog.h"
#include "MaintenanceHost.h"
#include "shared/ScreenHandover.h"
#include "maintenance/Sort.h"

namespace vantor {

namespace ui = controls::sortProgress;

SortProgressWindow::SortProgressWindow(MaintenanceHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host) {
  setObjectName(ui::window);
  setWindowTitle(qs(maintenance::kSortCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(520, 420);

  stateLabel_ = new QLabel(this);
  stateLabel_->setObjectName(ui::stateLabel);
  stateLabel_->setWordWrap(true);
  stateLabel_->setMinimumHeight(stateLabel_->fontMetrics().lineSpacing() * 2 + 4);  // the finished text takes two lines
  log_ = new LogModel(this);
  logView_ = makeLogView(this, log_, ui::logView);
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(ui::Prog);
  progressBar_->setAlignment(Qt::AlignCenter);
  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(ui::OKbut);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(stateLabel_);
  layout->addWidget(logView_, 1);
  layout->addWidget(progressBar_);
  layout->addWidget(okButton_, 0, Qt::AlignRight);

  connect(okButton_, &QPushButton::clicked, this, &SortProgressWindow::okClicked);
}

Status SortProgressWindow::run() {
  busy_ = true;
  progressBar_->setVisible(true);
  okButton_->setEnabled(false);
  stateLabel_->setText(qs(maintenance::kSorting));
  Status sorted;
  {
    WindowProgress progress(*log_, *logView_, *progressBar_);
    sorted = maintenance::sortDatabase(progress);
  }
  stateLabel_->setText(sorted ? qs(maintenance::kSortFinished) : qs(maintenance::sortFailedMessage(sorted.error().message)));
  progressBar_->setVisible(false);
  okButton_->setEnabled(true);
  busy_ = false;
  return sorted;
}

void SortProgressWindow::okClicked() {
  MaintenanceHost& host = host_;
  close();
  emit host.gamesChanged({});  // the list again; the game shown stays
  host.mainWindow()->show();
}

void SortProgressWindow::enableOk() { okButton_->setEnabled(true); }

void SortProgressWindow::closeEvent(QCloseEvent* event) {
  // The sort runs to its end; the window cannot be closed under it.
  if (busy_)
    event->ignore();
  else
    QWidget::closeEvent(event);
}

void sortWithWindow(MaintenanceHost& host, QPointer<SortProgressWindow>& window, SortWindow after) {
  if (!window) window = new SortProgressWindow(host, host.mainWindow());
  SortProgressWindow* frm = window;
  // Over the main window, which stays: the sort ends by showing it anyway.
  handover::openOver(host.mainWindow(), frm, handover::Opener::Stays);
  if (const Status sorted = frm->run(); !sorted)
    host.context().prompter->message(frm, qs(maintenance::sortFailedMessage(sorted.error().message)));
  // A sort the user asked for stays up with its log until OK.
  if (after == SortWindow::Close) frm->close();
  host.mainWindow()->show();
  emit host.gamesChanged("1");
}

void enableSortOk(MaintenanceHost& host, QPointer<SortProgressWindow>& window) {
  if (!window) window = new SortProgressWindow(host, host.mainWindow());
  window->enableOk();
}

}  // namespace vantor
