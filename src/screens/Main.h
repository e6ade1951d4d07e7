#pragma once
// The main window. For now only its frame; the controls follow.
#include <QWidget>

#include "common/ScreenContext.h"

namespace vantor {

class Main : public QWidget {
  Q_OBJECT
 public:
  explicit Main(const ScreenContext& context, QWidget* parent = nullptr);

 private:
  ScreenContext ctx_;
};

}  // namespace vantor
