#include "SetupPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Design.h"
#include "MaintenanceHost.h"
#include "shared/ControlNames.h"

namespace vantor {

namespace ui = controls::mainWindow;

using design::make;
using design::tw;

namespace {

// "T i t l e  S c r e e n  F i l e :" reads "Title Screen File".
QString spoken(const QLabel* label) {
  QStringList words = label->text().split(QStringLiteral("  "), Qt::SkipEmptyParts);
  for (QString& w : words) w.remove(QLatin1Char(' '));
  return words.join(QLatin1Char(' ')).remove(QLatin1Char(':')).trimmed();
}

}  // namespace

SetupPanel::SetupPanel(const ScreenContext& context, QWidget* window)
    : QObject(window), ctx_(context), window_(window) {
  struct Field {
    controls::Name labelName;
    const char* caption;
    controls::Name boxName;
    const char* tip;
    controls::Name pickerName;
  };
  const Field fields[] = {
      {ui::Fnamelab, "F i l e n a m e :", ui::Fnamedat, "This is the location of the game-file", ui::fnbut},
      {ui::PicTlab, "T i t l e  S c r e e n  F i l e :", ui::PicTdat,
       "This is the location picture used for the title screen image", ui::pictbut},
      {ui::PicUlab, "I n - G a m e  S c r e e n  F i l e :", ui::PicUdat,
       "This is the location of the picture used for the in game image", ui::picubut},
      {ui::Musiclab, "G a m e  M u s i c  F i l e :", ui::Musicdat,
       "This is the location of the Music file played in the menu", ui::musbut},
      {ui::Maplab, "M a p  F i l e :", ui::Mapdat, "This is the location of the image file used for the map",
       ui::mbut},
      {ui::Walklab, "W a l k t h r o u g h  F i l e :", ui::Walkdat,
       "This is the location of the file used for the walkthrough", ui::wbut},
  };
  int top = 2655;
  for (size_t i = 0; i < 6; ++i) {
    const Field& f = fields[i];
    labels_[i] = make<QLabel>(window, f.labelName, QString::fromLatin1(f.caption));
    labels_[i]->setGeometry(tw(2355), tw(top), 215, 26);
    fileBoxes_[i] = make<QLineEdit>(window, f.boxName, QString(f.boxName));
    fileBoxes_[i]->setGeometry(tw(5640), tw(top), 326, 26);
    fileBoxes_[i]->setToolTip(QString::fromLatin1(f.tip));
    pickers_[i] = make<QPushButton>(window, f.pickerName, QStringLiteral("..."));
    pickers_[i]->setGeometry(706, tw(top), 36, 26);
    for (QWidget* w : {static_cast<QWidget*>(labels_[i]), static_cast<QWidget*>(fileBoxes_[i]),
                       static_cast<QWidget*>(pickers_[i])})
      w->hide();
    top += 500;
  }
  labels_[6] = make<QLabel>(window, ui::Gamedesclab, QStringLiteral("G a m e  D e s c r i p t i o n :"));
  labels_[6]->setGeometry(tw(2355), tw(top), 215, 26);
  labels_[6]->hide();
  description_ = new QPlainTextEdit(QStringLiteral("Gamedescdat"), window);
  description_->setObjectName(ui::Gamedescdat);
  description_->setGeometry(tw(5640), tw(top), 326, 100);
  description_->setToolTip(QStringLiteral("This is where you can type in a description for the game"));
  description_->hide();

  // Names for screen readers: a box is named by the label beside it (whose
  // caption is spelt out letter by letter), a picker by its box.
  for (size_t i = 0; i < 7; ++i) {
    QWidget* box = i < 6 ? static_cast<QWidget*>(fileBoxes_[i]) : description_;
    labels_[i]->setBuddy(box);
    box->setAccessibleName(spoken(labels_[i]));
  }
  for (size_t i = 0; i < 6; ++i) {
    pickers_[i]->setAccessibleName(QStringLiteral("Choose the ") + fileBoxes_[i]->accessibleName().toLower());
    pickers_[i]->setToolTip(pickers_[i]->accessibleName());
    connect(pickers_[i], &QPushButton::clicked, this, [this, i] { pickFile(i); });
  }
}

void SetupPanel::open(const maintenance::SetupValues& v) {
  for (size_t i = 0; i < 7; ++i) {
    const int top = tw(maintenance::kSetupFirstTop + static_cast<int>(i) * maintenance::kSetupStep);
    labels_[i]->move(tw(maintenance::kSetupLabelLeft), top);
    labels_[i]->show();
    if (i > 0 && i < 6) pickers_[i]->move(pickers_[i]->x(), top);  // the file picker keeps its place
    QWidget* box = i < 6 ? static_cast<QWidget*>(fileBoxes_[i]) : description_;
    box->move(tw(maintenance::kSetupBoxLeft), top);
    box->show();
  }
  const std::string* files[] = {&v.Filename, &v.PicT, &v.PicU, &v.Music, &v.Map, &v.Walkthrough};
  for (size_t i = 0; i < 6; ++i) fileBoxes_[i]->setText(qs(*files[i]));
  description_->setPlainText(qs(v.Gamedesc));
  for (QPushButton* b : pickers_) b->show();
}

maintenance::SetupValues SetupPanel::values() const {
  return {ss(fileBoxes_[0]->text()), ss(fileBoxes_[1]->text()), ss(fileBoxes_[2]->text()),
          ss(fileBoxes_[3]->text()), ss(description_->toPlainText()), ss(fileBoxes_[4]->text()),
          ss(fileBoxes_[5]->text())};
}

void SetupPanel::close() {
  for (QLabel* l : labels_) l->hide();
  for (QLineEdit* b : fileBoxes_) b->hide();
  description_->hide();
  for (QPushButton* b : pickers_) b->hide();
}

void SetupPanel::pickFile(size_t field) {
  const maintenance::SetupField& f = maintenance::setupFields()[field];
  const QString file =
      ctx_.prompter->openFile(window_, qs(f.title), ctx_.resourceDir, pickerFilter(f.filter, f.filterIndex));
  // A cancelled dialog leaves the box as it was.
  if (file.isEmpty()) return;
  fileBoxes_[field]->setText(file);
  if (field == 0) emit gameFileChosen(file);
}

}  // namespace vantor
