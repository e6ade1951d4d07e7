#pragma once
// A fresh data directory holding the default "vantor.ini", an accessor on it
// and a reader of single values. Mixed into test fixtures.
#include <string>

#include "ini/CDS_CIni.h"
#include "store/Settings.h"
#include "support/TempDataDir.h"

namespace vantor::test {

struct DefaultSettings {
  DefaultSettings() { settings::writeDefaults(ini); }
  // The stored value, "" when it is missing.
  std::string value(const std::string& section, const std::string& key) {
    std::string v;
    ini.ReadValue(section, key, v);
    return v;
  }

  TempDataDir dir;
  CDS_CIni ini{settings::kFile};
};

}  // namespace vantor::test
