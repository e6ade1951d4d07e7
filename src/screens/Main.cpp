#include "Main.h"

namespace vantor {

Main::Main(const ScreenContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(kAppTitle);
  resize(800, 600);
}

}  // namespace vantor
