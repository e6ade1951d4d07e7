#pragma once
// Handed by the opener to every screen: the stand-ins for the outside world
// and the folder of the program's own read-only files (data/, snd/, skins/).
#include <QAnyStringView>
#include <QString>

#include "shared/ProcessStarter.h"
#include "shared/Prompter.h"

namespace vantor {

struct ScreenContext {
  Prompter* prompter = nullptr;
  ProcessStarter* starter = nullptr;
  QString resourceDir;  // never ends in '/'
  // The data directory cannot be written (found at start-up and told once):
  // the collection is shown, and nothing tries to repair the files.
  bool readOnlyData = false;

  // A path of the program's own files, written with either separator
  // ("data\\wndat.dat"), made absolute under resourceDir.
  QString resourcePath(const QString& relative) const;
};

// Converts between the core's UTF-8 std::string and QString.
QString qs(const std::string& s);
std::string ss(const QString& s);

// Gives a new widget its control name (tests find controls by it): one of
// shared/ControlNames.h, or one the emulator catalogue gives.
template <typename W>
W* named(W* w, QAnyStringView name) {
  w->setObjectName(name);
  return w;
}

}  // namespace vantor
