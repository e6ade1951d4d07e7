#pragma once
// Shared set-up of the emulator screen tests: the default settings file, an
// empty games list, and a scripted prompter and starter.
#include <gtest/gtest.h>

#include "shared/ScreenContext.h"
#include "support/DefaultSettings.h"
#include "support/ScriptedPrompter.h"

namespace vantor::test {

class EmulatorScreenTest : public ::testing::Test, protected DefaultSettings {
 protected:
  EmulatorScreenTest() {
    dir.write("vtrgames.ini", "[main]\r\nLG no=0\r\n");
    ctx.prompter = &prompter;
    ctx.starter = &starter;
  }

  ScriptedPrompter prompter;
  RecordingStarter starter;
  ScreenContext ctx;
};

}  // namespace vantor::test
