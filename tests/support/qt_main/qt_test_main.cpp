// main() for the screen tests: one QApplication for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include "theme/Theme.h"

int main(int argc, char** argv) {
  // Google Test takes its own flags out of argv first; listing the tests
  // (ctest does it before every run) needs no window system.
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // The look the program's windows have, so tests see them as users do.
  vantor::theme::install(app);
  return RUN_ALL_TESTS();
}
