#pragma once
// What the window benchmarks share: the process's memory figures from
// /proc/self/status, and a prompter that answers Yes and says any message,
// since none is expected while a bench runs.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <QColor>
#include <QString>

#include "shared/Prompter.h"

namespace vantor::bench {

// A field of /proc/self/status in KiB ("VmHWM:", "VmRSS:"), 0 when absent.
inline long statusKib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return 0;
}

// Starts the peak (VmHWM) again from the present resident size.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

class YesPrompter final : public Prompter {
 public:
  void message(QWidget*, const QString& text, const QString&) override {
    std::printf("unexpected message: %s\n", qPrintable(text.left(300)));
  }
  bool question(QWidget*, const QString&, const QString&) override { return true; }
  QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString folder(QWidget*, const QString&, const QString&) override { return {}; }
  std::optional<QColor> colour(QWidget*, const QColor&, const QString&) override { return std::nullopt; }
};

}  // namespace vantor::bench
