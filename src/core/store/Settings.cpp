#include "store/Settings.h"

#include <memory>

#include "ini/DataDirectory.h"
#include "ini/IniStore.h"

namespace vantor::settings {

const std::vector<Entry>& defaults() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e;
    auto add = [&](const char* section, std::initializer_list<const char*> keys, const char* value) {
      for (const char* k : keys) e.push_back({section, k, value});
    };
    add("Options", {"Skin"}, "Empty");
    add("Options", {"Startup"}, "snd\\startup.wav");
    add("Options", {"Screen"}, "0");
    add("Options", {"ROMS Dir", "Pictures Dir", "Music Dir", "EmDir"}, "Empty");
    add("Default", {"Snes", "MD", "Nes", "GB", "Amiga", "Game Gear", "Master System", "Lynx", "C64", "N64"},
        "Empty");
    add("SNES Emulators", {"Zsnes", "Snes9x", "Snes9xw"}, "Empty");
    add("MS Emulators", {"Meka", "Massage", "BrSMS"}, "Empty");
    add("MD Emulators", {"Gens", "Genecyst", "Kgen", "Dgen"}, "Empty");
    add("AMI Emulators", {"WinUAE", "Fellow", "UAE"}, "Empty");
    add("NGP Emulators", {"RAPE"}, "Empty");
    add("ARCADE Emulators", {"MAME", "MAME 32", "Raine", "Raine 32", "Callus", "Callus 95", "Nebula"}, "Empty");
    add("GB Emulators", {"Visual Boy", "Rew", "GB98", "No$GB", "Boycott", "Dboy", "GB97", "HelloGB", "SMyGB"},
        "Empty");
    add("LYNX Emulators", {"Handy"}, "Empty");
    add("NES Emulators", {"Nesticle", "Nesticle 95", "NesTen", "FWNES", "Pretendo", "LoopyNES"}, "Empty");
    add("N64 Emulators", {"UtraHLE", "Nemu64", "TRwin"}, "Empty");
    add("C64 Emulators", {"Coming soon..."}, "Empty");
    add("Emulators", {"Total"}, "0");
    return e;
  }();
  return entries;
}

bool writeDefaults(CDS_CIni& ini) {
  std::vector<CDS_CIni::Write> writes;
  for (const Entry& e : defaults()) writes.push_back({e.section, e.key, e.value});
  return ini.WriteValues(writes);
}

std::string unreadableNotice() {
  std::shared_ptr<const IniDocument> doc;
  std::string error;
  if (inistore::snapshot(datadir::resolve(kFile), doc, error) != inistore::Status::Failed) return {};
  return std::string("The settings file ") + kFile + " cannot be read: " + error +
         ". Vantor goes on without its settings; put a regular settings file in its place (or remove the item named " +
         kFile + " from the data folder to start with the default settings) and start Vantor again.";
}

}  // namespace vantor::settings
