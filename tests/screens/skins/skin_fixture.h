#pragma once
// Shared set-up of the skin screen tests: a fresh data directory with the
// default settings, a scripted prompter, and small skin files and pictures.
#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "shared/ScreenContext.h"
#include "ini/CDS_CIni.h"
#include "store/Settings.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDataDir.h"
#include "theme/Theme.h"

namespace vantor::test {

class SkinScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skin applied by an earlier test colours every window of the program
    // until another is applied; each test starts from the designed look.
    theme::use(theme::designed());
    CDS_CIni ini(settings::kFile);
    settings::writeDefaults(ini);
    QDir().mkpath(qs(dir.file("prog/skins")));
    ctx.prompter = &prompter;
    ctx.starter = &starter;
    ctx.resourceDir = qs(dir.file("prog"));
  }

  std::string setting(const char* key) {
    CDS_CIni ini(settings::kFile);
    std::string v;
    ini.ReadValue("Options", key, v);
    return v;
  }
  void setSetting(const char* key, const std::string& value) {
    CDS_CIni ini(settings::kFile);
    ini.WriteValue("Options", key, value);
  }

  // A picture file under the data directory; returns its full path.
  std::string picture(const std::string& name, QColor colour = Qt::red) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(colour);
    const std::string path = dir.file(name);
    img.save(qs(path), "PNG");
    return path;
  }

  // A skin file under the data directory with the given lines; returns its full path.
  std::string skinFile(const std::string& name, const std::string& lines) {
    dir.write(name, lines);
    return dir.file(name);
  }

  TempDataDir dir;
  ScriptedPrompter prompter;
  RecordingStarter starter;
  ScreenContext ctx;
};

}  // namespace vantor::test
