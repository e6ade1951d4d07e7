#include "store/Repair.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ini/CDS_CIni.h"
#include "ini/DataDirectory.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor::repair {

namespace {

void failed(Host& host, const std::string& message) {
  if (host.readOnly) return;  // the first failure has been told
  host.notice(message);
  host.readOnly = true;
}

}  // namespace

int64_t touchAndSize(const std::string& path) {
  // An existing file is opened for reading only: opening it for writing
  // would tell whoever holds it (a lease of our own, another program's
  // watch) that it is about to change. Only a missing file is created.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat st {};
  int64_t size = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) size = st.st_size;
  ::close(fd);
  return size;
}

Outcome Checkinifiles(Host& host) {
  if (host.readOnly) return Outcome::Nothing;
  const std::string dir = datadir::get();
  const int64_t s1 = touchAndSize(dir + "/" + settings::kFile);
  const int64_t s2 = touchAndSize(dir + "/" + gamesdb::kFile);
  // A file we cannot open at all is not "empty": writing it would fail too.
  const bool mainEmpty = s1 == 0;
  const bool gamesEmpty = s2 == 0;
  if (mainEmpty && gamesEmpty) {
    host.setLoadstateCaption(kAllRestored);
    host.showLoadstate();
    Restoremainini(host);
    Restoregamesini(host);
    return Outcome::Both;
  }
  if (mainEmpty) {
    host.showLoadstate();
    Restoremainini(host);
    host.showEmulatorSetup();
    return Outcome::MainOnly;
  }
  if (gamesEmpty) {
    Restoregamesini(host);
    return Outcome::GamesOnly;
  }
  return Outcome::Nothing;
}

void Restoremainini(Host& host) {
  host.notice(kMainMissing);
  if (host.loadstateCaption() != kAllRestored) host.setLoadstateCaption(kMainRestored);
  host.showLoadstate();
  CDS_CIni ini(settings::kFile);
  if (!settings::writeDefaults(ini)) failed(host, kSettingsNotSaved + ini.LastErrorDescription());
}

void Restoregamesini(Host& host) {
  host.notice(kGamesMissing);
  host.setLoadstateCaption(kGamesCreating);
  host.showLoadstate();
  CDS_CIni ini(gamesdb::kFile);
  if (!ini.WriteValue(gamesdb::kMain, gamesdb::kCount, "0"))
    failed(host, kGamesNotSaved + ini.LastErrorDescription());
}

}  // namespace vantor::repair
