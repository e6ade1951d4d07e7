#include "emulators/Catalogue.h"

namespace vantor::emulators {

const std::vector<std::string>& gameFormats() {
  static const std::vector<std::string> formats = {
      format::kSnes,    format::kNes,      format::kN64,    format::kGameboy,      format::kMasterSystem,
      format::kGameGear, format::kMegadrive, format::kAmiga, format::kPcEngine,     format::kArcade,
      format::kNeoGeoPocket, format::kC64, format::kPc};
  return formats;
}

const std::vector<std::string>& fixedSections() {
  static const std::vector<std::string> sections = [] {
    std::vector<std::string> s = {section::kDefault, section::kEmulators, section::kSnes, section::kNes,
                                  section::kN64,     section::kGb,        section::kMd,   section::kMs,
                                  section::kArcade,  section::kAmiga,     section::kNgp,  section::kLynx,
                                  section::kC64,     section::kPc};
    // The sections of the argument templates are ours too.
    const size_t fixed = s.size();
    for (size_t i = 0; i < fixed; ++i)
      if (s[i] != section::kEmulators) s.push_back(argumentsSection(s[i]));
    return s;
  }();
  return sections;
}

const std::vector<DefaultEntry>& settingsDefaults() {
  static const std::vector<DefaultEntry> entries = [] {
    std::vector<DefaultEntry> e;
    auto add = [&](const char* section, std::initializer_list<const char*> keys, const char* value) {
      for (const char* k : keys) e.push_back({section, k, value});
    };
    const char* empty = "Empty";
    add(section::kDefault, {defaultkey::kSnes, defaultkey::kMd, "Nes", defaultkey::kGb, "Amiga", "Game Gear",
                            "Master System", "Lynx", "C64", defaultkey::kN64},
        empty);
    add(section::kSnes, {"Zsnes", "Snes9x", "Snes9xw"}, empty);
    add(section::kMs, {"Meka", "Massage", "BrSMS"}, empty);
    add(section::kMd, {"Gens", "Genecyst", "Kgen", "Dgen"}, empty);
    add(section::kAmiga, {"WinUAE", "Fellow", "UAE"}, empty);
    add(section::kNgp, {"RAPE"}, empty);
    add(section::kArcade, {"MAME", "MAME 32", "Raine", "Raine 32", "Callus", "Callus 95", "Nebula"}, empty);
    add(section::kGb, {"Visual Boy", "Rew", "GB98", "No$GB", "Boycott", "Dboy", "GB97", "HelloGB", "SMyGB"}, empty);
    add(section::kLynx, {"Handy"}, empty);
    add(section::kNes, {"Nesticle", "Nesticle 95", "NesTen", "FWNES", "Pretendo", "LoopyNES"}, empty);
    add(section::kN64, {"UtraHLE", "Nemu64", "TRwin"}, empty);
    add(section::kC64, {"Coming soon..."}, empty);
    add(section::kEmulators, {regkey::kTotal}, "0");
    return e;
  }();
  return entries;
}

std::string argumentsSection(const std::string& section) {
  const std::string emulators = " Emulators";
  if (section.size() > emulators.size() && section.ends_with(emulators))
    return section.substr(0, section.size() - emulators.size()) + " Arguments";
  return section + " Arguments";
}

const std::vector<Preset>& presets() {
  // Mednafen and FCEUX tell the system from the game file; RetroArch needs
  // the core, MAME the set's name and the folder it lies in.
  static const std::vector<Preset> list = {
      {"SNES", "M E D N A F E N", "MednafenSnes", section::kSnes, "Mednafen", section::kDefault, defaultkey::kSnes,
       "mednafen", "mednafen", nullptr, "{game}", "Mednafen"},
      {"SNES", "R E T R O A R C H  ( b s n e s )", "RetroArchSnes", section::kSnes, "RetroArch", section::kDefault,
       defaultkey::kSnes, "retroarch", "libretro-bsnes-mercury-balanced", "bsnes_mercury_balanced_libretro.so",
       "-L {core} {game}", "RetroArch (bsnes)"},
      {"NES", "F C E U X", "FceuxNes", section::kNes, "FCEUX", section::kDefault, defaultkey::kNes, "fceux", "fceux",
       nullptr, "{game}", "FCEUX"},
      {"NES", "M E D N A F E N", "MednafenNes", section::kNes, "Mednafen", section::kDefault, defaultkey::kNes,
       "mednafen", "mednafen", nullptr, "{game}", "Mednafen"},
      {"NES", "R E T R O A R C H  ( N E S T O P I A )", "RetroArchNes", section::kNes, "RetroArch",
       section::kDefault, defaultkey::kNes, "retroarch", "libretro-nestopia", "nestopia_libretro.so",
       "-L {core} {game}", "RetroArch (Nestopia)"},
      {"Gameboy", "M E D N A F E N", "MednafenGb", section::kGb, "Mednafen", section::kDefault, defaultkey::kGb,
       "mednafen", "mednafen", nullptr, "{game}", "Mednafen"},
      {"Gameboy", "R E T R O A R C H  ( G A M B A T T E )", "RetroArchGb", section::kGb, "RetroArch",
       section::kDefault, defaultkey::kGb, "retroarch", "libretro-gambatte", "gambatte_libretro.so",
       "-L {core} {game}", "RetroArch (Gambatte)"},
      {"Megadrive", "M E D N A F E N", "MednafenMd", section::kMd, "Mednafen", section::kDefault, defaultkey::kMd,
       "mednafen", "mednafen", nullptr, "{game}", "Mednafen"},
      {"Arcade", "M A M E", "MameArcade", section::kArcade, "MAME", section::kArcade, "MAME", "mame", "mame", nullptr,
       "{stem} -rompath {folder}", "MAME"},
      {"PC", "D O S B O X", "DosboxPc", section::kPc, "DOSBox", section::kDefault, defaultkey::kPc, "dosbox",
       "dosbox", nullptr, "{game}", "DOSBox"},
  };
  return list;
}

const std::vector<ArcadeEmulator>& arcadeEmulators() {
  static const std::vector<ArcadeEmulator> arcade = {
      {"MAME", "Mame", "Mamefind", "MAME", "mame.exe", "MAME"},
      {"MAME 32", "Mame 32", "Mame32Find", "MAME 32", "mame32.exe", "Mame 32"},
      {"Callus", "Callus", "Callusfind", "Callus", "callus.exe", "Callus"},
      {"Callus 95", "Callus 95", "Callus95Find", "Callus '95", "callus95.exe", "Callus 95"},
      {"Nebula", "Nebula", "Nebulafind", "Nebula", "nebula.exe", "Nebula"},
      {"Raine", "Raine", "RaineFind", "Raine", "raine.exe", "Raine"},
      {"Raine 32", "Raine 32", "Raine32find", "Raine 32", "raine32.exe", "Raine 32"},
  };
  return arcade;
}

const std::vector<std::string>& arcadeTypes() {
  static const std::vector<std::string> types = {"Callus", "Callus 95", "MAME", "MAME 32",
                                                 "Nebula", "Raine",     "Raine 32"};
  return types;
}

const std::vector<EmulatorRow>& setupRows() {
  using W = ClearWhen;
  static const char* const kErr = "Error";
  static const std::vector<EmulatorRow> rows = {
      {"Temp!", "Z S N E S", "zsfndat", "Command1", "zsCheck", section::kSnes, "Zsnes", defaultkey::kSnes,
       "Zsnes EXE File (*.exe)|*.exe", "ZSNES Batch (*.bat)|*.bat", "Zsnes", {"s9xwCheck", "s9xCheck"}, W::First,
       "Zsnes Windows file not found", kErr},
      {"Temp!", "S N E S 9 X  D O S", "s9xfndat", "Command3", "s9xCheck", section::kSnes, "Snes9x",
       defaultkey::kSnes, "Snes9x EXE File (*.exe)|*.exe", "Snes9x Batch File (*.bat)|*.bat", "Snes9x",
       {"zsCheck", "s9xwCheck"}, W::First, "You need to enter a value to use this", kErr},
      {"Temp!", "S N E S 9 X  W I N D O W S", "s9xwfndat", "Command2", "s9xwCheck", section::kSnes, "Snes9xw",
       defaultkey::kSnes, "Snes9x Windows EXE File (*.exe)|*.exe", "Snes9x Windows Shortcut (*.lnk)|*.lnk",
       "Snes9x Windows", {"zsCheck", "s9xCheck"}, W::First, "Snes9x Windows file not found", kErr},
      {"NES", "N E S T I C L E", "Nestfndat", "Command8", "Nestcheck", section::kNes, "Nesticle", defaultkey::kNes,
       "Nesticle EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "Nesticle", {"Nest95check", "Ntencheck"},
       W::OnSuccess, "Nesticle file not found", kErr},
      {"NES", "N E S T I C L E  9 5", "Nest95fndat", "Command9", "Nest95check", section::kNes, "Nesticle 95",
       defaultkey::kNes, "Nesticle 95 EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "Nesticle 95",
       {"Nestcheck", "Ntencheck"}, W::OnSuccess, "Nesticle 95 file not found", kErr},
      {"NES", "N E S T E N", "Ntenfndat", "Command10", "Ntencheck", section::kNes, "NesTen", defaultkey::kNes,
       "NesTen EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "NesTen", {"Nest95check", "Nestcheck"},
       W::OnSuccess, "NesTen file not found", kErr},
      {"N64", "U L T R A H L E", "Hlefndat", "Command4", "Hlecheck", section::kN64, "UltraHLE", defaultkey::kN64,
       "UltraHLE EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "UltraHLE",
       {"Trwcheck", "nemu64check", "Corncheck"}, W::OnSuccess, "UltraHLE file not found", kErr},
      {"N64", "C O R N", "Cornfndat", "Command5", "Corncheck", section::kN64, "Corn", defaultkey::kN64,
       "Corn EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "Corn", {"Hlecheck", "nemu64check", "Trwcheck"},
       W::OnSuccess, "Corn file not found", kErr},
      {"N64", "N E M U  6 4", "nemu64fndat", "Command6", "nemu64check", section::kN64, "Nemu 64", defaultkey::kN64,
       "Nemu 64 EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "Nemu 64", {"Corncheck", "Hlecheck", "Trwcheck"},
       W::OnSuccess, "Nemu64 file not found", kErr},
      {"N64", "T R W I N  /  G L", "Trwfndat", "Command7", "Trwcheck", section::kN64, "TRwin", defaultkey::kN64,
       "TRwin/gl EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "TRwin", {"Corncheck", "Hlecheck", "nemu64check"},
       W::OnSuccess, "TRwin / TRwin GL file not found", kErr},
      {"Gameboy", "D B O Y", "Dboyfndat", "Command11", "Dboycheck", section::kGb, "Dboy", defaultkey::kGb,
       "Dboy EXE File (*.exe)|*.exe", "Batch File(*.bat)|*.bat", "Dboy", {"Smycheck", "Gb98check", "Vboycheck"},
       W::First, "DBoy file not found", kErr},
      {"Gameboy", "G A M E B O Y  9 8 ", "Gb98fndat", "Command12", "Gb98check", section::kGb, "GB98",
       defaultkey::kGb, "GB98 EXE File (*.exe)|*.exe", "Batch File(*.bat)|*.bat", "GB98",
       {"Smycheck", "Vboycheck", "Dboycheck"}, W::First, "Gameboy 98 file not found", kErr},
      {"Gameboy", "S M Y G B", "Smyfndat", "Command13", "Smycheck", section::kGb, "SMyGB", defaultkey::kGb,
       "SMYGB EXE File (*.exe)|*.exe", "Batch File(*.bat)|*.bat", "SMyGB", {"Vboycheck", "Gb98check", "Dboycheck"},
       W::First, "SMYGB file not found", kErr},
      {"Gameboy", "V I S U A L  B O Y", "Vboyfndat", "Command14", "Vboycheck", section::kGb, "Visual Boy",
       defaultkey::kGb, "Visualboy EXE File (*.exe)|*.exe", "Batch File(*.bat)|*.bat", "Visual Boy",
       {"Smycheck", "Gb98check", "Dboycheck"}, W::First, "Visual Boy file not found", kErr},
      {"Megadrive", "G E N S", "Gensfndat", "Command18", "GensCheck", section::kMd, "Gens", defaultkey::kMd,
       "Gens EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "Gens", {"DgenCheck", "GenecCheck", "KgenCheck"},
       W::OnSuccess, "Gens file not found", kErr},
      {"Megadrive", "D G E N", "Dgenfndat", "Command19", "DgenCheck", section::kMd, "Dgen", defaultkey::kMd,
       "Dgen EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "Dgen", {"GensCheck", "GenecCheck", "KgenCheck"},
       W::OnSuccess, "Dgen file not found", kErr},
      {"Megadrive", "G E N E C Y S T", "Genecfndat", "Command20", "GenecCheck", section::kMd, "Genecyst",
       defaultkey::kMd, "Genecyst EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "Genecyst",
       {"DgenCheck", "GensCheck", "KgenCheck"}, W::OnSuccess, "Genecyst file not found", kErr},
      {"Megadrive", "K G E N", "Kgenfndat", "Command21", "KgenCheck", section::kMd, "Kgen", defaultkey::kMd,
       "Kgen EXE File (*.exe)|*.exe", "Batch (*.bat)|*.bat", "Kgen", {"DgenCheck", "GenecCheck", "GensCheck"},
       W::OnSuccess, "Kgen file not found", kErr},
  };
  return rows;
}

const EmulatorRow* rowByCheckBox(const std::string& checkBox) {
  for (const EmulatorRow& r : setupRows())
    if (checkBox == r.checkBox) return &r;
  return nullptr;
}

const std::vector<std::string>& setupTabs() {
  static const std::vector<std::string> tabs = {"SNES",  "NES",            "N64", "Gameboy",   "Master System",
                                                "Megadrive", "Arcade",     "Amiga", "Neo Geo Pocket", "C64",
                                                "PC Engine", "Scan",       "Temp!", "PC"};
  return tabs;
}

const std::vector<SystemName>& systemNames() {
  static const std::vector<SystemName> names = {
      {"Super Nintendo", "Snes"},
      {"Sega Megadrive / Genesis", "Megadrive"},
      {"Nintendo Gameboy", "Gameboy"},
      {"Nintendo 64", "N64"},
      {"Gameboy Advance", "GBA"},
      {"Sega Master System / Game Gear", "Master System"},
      {"Arcade", "Arcade"},
      {"Commodore Amiga", "Amiga"},
      {"NEC PC Engine", "PC Engine"},
      {"Atari Lynx", "Lynx"},
      {"Commodore 64", "C64"},
  };
  return names;
}

std::string formatCodeFor(const std::string& text) {
  for (const SystemName& s : systemNames())
    if (text == s.displayName) return s.formatCode;
  return text;
}

}  // namespace vantor::emulators
