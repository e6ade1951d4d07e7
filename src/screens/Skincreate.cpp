#include "Skincreate.h"

#include "common/PictureFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Skinpreview.h"
#include "ini/DataDirectory.h"
#include "presentation/SkinFile.h"

namespace vantor {

using skin::Target;

namespace {

Target targetOf(const QComboBox* box) { return static_cast<Target>(box->currentData().toInt()); }

void fill(QComboBox* box, const auto& targets) {
  for (Target t : targets) box->addItem(QLatin1String(skin::item(t).editorName), static_cast<int>(t));
}

}  // namespace

Skincreate::Skincreate(const ScreenContext& context, const skin::Skinrec& start, std::function<void()> showOpener,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context), showOpener_(std::move(showOpener)), rec_(start) {
  setObjectName(QStringLiteral("Skincreate"));
  setWindowTitle(QLatin1String(skin::kEditorCaption));
  setAttribute(Qt::WA_DeleteOnClose);

  // Controls.
  Colourbox = named(new QComboBox, "Colourbox");
  Picbox = named(new QComboBox, "Picbox");
  Colorchange = named(new QPushButton(QStringLiteral("Change")), "Colorchange");
  Colourreset = named(new QPushButton(QStringLiteral("Leave Unchanged")), "Colourreset");
  Colourval = named(new QLabel, "Colourval");
  Picchange = named(new QPushButton(QStringLiteral("Change")), "Picchange");
  Picreset = named(new QPushButton(QStringLiteral("Leave Unchanged")), "Picreset");
  Picval = named(new QLabel, "Picval");
  Namedat = named(new QLineEdit(qs(rec_.SkinName)), "Namedat");
  Authordat = named(new QLineEdit(qs(rec_.Author)), "Authordat");
  SSCommand1 = named(new QPushButton(QStringLiteral("Save")), "SSCommand1");
  SSCommand2 = named(new QPushButton(QStringLiteral("Cancel")), "SSCommand2");
  Label4 = named(new QLabel(QLatin1String(skin::kEditorHint)), "Label4");
  Label1 = named(new QLabel(QLatin1String(skin::kPicturesHeading)), "Label1");
  Label6 = named(new QLabel(QLatin1String(skin::kColoursHeading)), "Label6");
  Preview = named(new Skinpreview(ctx_.resourceDir), "Preview");
  Label4->setWordWrap(true);
  Colourval->setMinimumWidth(220);
  Picval->setMinimumWidth(220);
  Picval->setWordWrap(true);
  Preview->setMinimumSize(400, 300);

  auto* side = new QGridLayout;
  int r = 0;
  side->addWidget(new QLabel(QStringLiteral("Skin Name")), r, 0);
  side->addWidget(Namedat, r++, 1, 1, 2);
  side->addWidget(new QLabel(QStringLiteral("Author")), r, 0);
  side->addWidget(Authordat, r++, 1, 1, 2);
  side->addWidget(Label6, r++, 0, 1, 3);
  side->addWidget(Colourbox, r++, 0, 1, 3);
  side->addWidget(Colourval, r, 0);
  side->addWidget(Colorchange, r, 1);
  side->addWidget(Colourreset, r++, 2);
  side->addWidget(Label1, r++, 0, 1, 3);
  side->addWidget(Picbox, r++, 0, 1, 3);
  side->addWidget(Picval, r, 0);
  side->addWidget(Picchange, r, 1);
  side->addWidget(Picreset, r++, 2);
  side->addWidget(Label4, r++, 0, 1, 3);
  side->setRowStretch(r++, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(SSCommand1);
  buttons->addWidget(SSCommand2);
  side->addLayout(buttons, r, 0, 1, 3);

  auto* outer = new QHBoxLayout(this);
  outer->addWidget(Preview, 3);
  outer->addLayout(side, 2);
  resize(980, 460);

  // Connections.
  connect(Colorchange, &QPushButton::clicked, this, &Skincreate::Colorchange_Click);
  connect(Picchange, &QPushButton::clicked, this, &Skincreate::Picchange_Click);
  connect(Colourreset, &QPushButton::clicked, this, [this] { resetItem(Colourbox); });
  connect(Picreset, &QPushButton::clicked, this, [this] { resetItem(Picbox); });
  connect(SSCommand1, &QPushButton::clicked, this, &Skincreate::SSCommand1_Click);
  connect(SSCommand2, &QPushButton::clicked, this, &Skincreate::SSCommand2_Click);
  connect(Colourbox, &QComboBox::currentIndexChanged, this, &Skincreate::refresh);
  connect(Picbox, &QComboBox::currentIndexChanged, this, &Skincreate::refresh);
  connect(Preview, &Skinpreview::itemClicked, this, &Skincreate::selectItem);

  // Values.
  Form_Load();
}

void Skincreate::Form_Load() {
  fill(Colourbox, skin::kColourList);
  fill(Picbox, skin::kPictureList);
  // A skin read from a file may leave items blank; in the editor that means "not chosen".
  for (const skin::Item& it : skin::skinItems())
    if ((rec_.*(it.field)).empty()) rec_.*(it.field) = skin::kEmpty;
  refresh();
  ctx_.prompter->message(this, qs(datadir::get()));
}

std::string& Skincreate::valueOf(QComboBox* box) { return rec_.*(skin::item(targetOf(box)).field); }

void Skincreate::refresh() {
  const std::string& colour = valueOf(Colourbox);
  if (auto rgb = skin::parseColour(colour); rgb && colour != skin::kEmpty) {
    const QColor c(rgb->r, rgb->g, rgb->b);
    Colourval->setText(QStringLiteral("<span style=\"background:%1\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> %1")
                           .arg(c.name()));
  } else {
    Colourval->setText(colour == skin::kEmpty ? QLatin1String(skin::kUnchanged) : qs(colour));
  }
  const std::string& picture = valueOf(Picbox);
  Picval->setText(picture == skin::kEmpty ? QLatin1String(skin::kUnchanged) : qs(picture));
  Preview->showSkin(rec_);
}

void Skincreate::selectItem(Target target) {
  QComboBox* box = skin::item(target).kind == skin::Kind::Colour ? Colourbox : Picbox;
  box->setCurrentIndex(box->findData(static_cast<int>(target)));
  box->setFocus();
}

void Skincreate::Colorchange_Click() {
  const Target t = targetOf(Colourbox);
  auto current = skin::parseColour(valueOf(Colourbox));
  const QColor initial = current ? QColor(current->r, current->g, current->b) : designedColour(t);
  auto chosen = ctx_.prompter->colour(this, initial, Colourbox->currentText());
  if (!chosen) return;
  valueOf(Colourbox) = skin::colourValue(
      {static_cast<uint8_t>(chosen->red()), static_cast<uint8_t>(chosen->green()), static_cast<uint8_t>(chosen->blue())});
  refresh();
}

void Skincreate::Picchange_Click() {
  const QString chosen = ctx_.prompter->openFile(this, QLatin1String(skin::kPictureTitle),
                                                 ctx_.resourcePath(QStringLiteral("skins")),
                                                 qtFilter(QLatin1String(skin::kPictureFilter)));
  if (chosen.isEmpty()) return;
  const QFileInfo info(chosen);
  if (readPictureFile(info.absoluteFilePath()).isNull()) {
    ctx_.prompter->message(this, QLatin1String(skin::kNotAPicture) + chosen);
    return;
  }
  // Pictures among the program's own files are kept relative, so the skin
  // moves with the program.
  QString path = info.absoluteFilePath();
  const QString own = QDir(ctx_.resourceDir).relativeFilePath(path);
  if (!own.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(own)) path = own;
  valueOf(Picbox) = ss(path);
  refresh();
}

void Skincreate::resetItem(QComboBox* box) {
  valueOf(box) = skin::kEmpty;
  refresh();
}

void Skincreate::SSCommand1_Click() {
  QString file = ctx_.prompter->saveFile(this, QLatin1String(skin::kSaveTitle), QDir::homePath(),
                                         qtFilter(QLatin1String(skin::kSaveFilter)));
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".vtr");

  skin::Skinrec out = rec_;
  out.SkinName = ss(Namedat->text().trimmed());
  if (out.SkinName.empty()) out.SkinName = ss(QFileInfo(file).completeBaseName());
  out.Author = ss(Authordat->text().trimmed());
  const QDate today = QDate::currentDate();
  out.DateCreated = skin::dateText(today.day(), today.month(), today.year());

  std::string error;
  if (!skin::writeSkinFile(ss(file), out, error)) {
    ctx_.prompter->message(this, QLatin1String(skin::kSaveFailed) + qs(error));
    return;
  }
  close();
}

void Skincreate::SSCommand2_Click() { close(); }

void Skincreate::closeEvent(QCloseEvent* e) {
  if (showOpener_) showOpener_();
  QWidget::closeEvent(e);
}

}  // namespace vantor
