#pragma once
// A small picture of the main window in the look a skin gives it. It is a
// skin target itself, so it shows exactly what applying the skin would do,
// failures included: the items before a failing one are shown, the rest keep
// the designed look. The skin editor and the Options dialog both use it.
// Its pictures are decoded by the picture loader, at the size drawn here,
// and come in when decoded; one replaced meanwhile is dropped.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "presentation/Skin.h"

namespace vantor {

class SkinPreview : public QWidget, public skin::SkinTarget {
  Q_OBJECT
 public:
  explicit SkinPreview(const QString& resourceDir, QWidget* parent = nullptr);
  ~SkinPreview() override;

  // Shows the designed look with `rec` applied over it.
  void showSkin(const skin::Skinrec& rec);
  // Shows the designed look alone.
  void showDesignedLook();

  // What is shown now, for the tests and the editor's item lists.
  QColor colour(skin::Target t) const { return colours_[static_cast<size_t>(t)]; }
  bool hasPicture(skin::Target t) const { return !pictures_[static_cast<size_t>(t)].isNull(); }
  // A skin picture asked for has not come yet.
  bool loading() const;
  // How the last skin shown applied: its failure is drawn on the preview.
  const Status& applied() const { return applied_; }

  // The part of the window under a point of the preview; nullopt for none.
  std::optional<skin::Target> itemAt(const QPoint& pos) const;
  // Where a part is drawn, in the preview's own coordinates.
  QPoint centreOf(skin::Target t) const;

  void setColour(skin::Target target, const skin::Colour& colour) override;
  bool setPicture(skin::Target target, const std::string& path) override;

  QSize sizeHint() const override { return {320, 240}; }

 signals:
  void itemClicked(skin::Target target);

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QRectF designRect(skin::Target t) const;
  QTransform toWidget() const;
  void forget(size_t at);

  QString resourceDir_;
  std::array<QColor, skin::kItemCount> colours_;
  std::array<QPixmap, skin::kItemCount> pictures_;
  std::array<quint64, skin::kItemCount> tickets_{};      // pictures on their way, by item
  std::array<quint64, skin::kItemCount> generations_{};  // an answer for a replaced picture is dropped
  Status applied_;
};

// The colours the main window is designed with, one per colour item.
QColor designedColour(skin::Target t);

}  // namespace vantor
