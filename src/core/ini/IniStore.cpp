#include "ini/IniStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <list>
#include <mutex>
#include <utility>

#include "ini/FileLock.h"
#include "ini/FileWatch.h"
#include "ini/MappedFile.h"
#include "ini/SafeFile.h"

namespace vantor::inistore {

namespace {
struct Signature {
  off_t size = -1;
  struct timespec mtime {};
  struct timespec ctime {};
  ino_t inode = 0;
  dev_t device = 0;
  bool operator==(const Signature& o) const {
    return size == o.size && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
           ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec && inode == o.inode &&
           device == o.device;
  }
};

struct Entry {
  std::string path;
  Signature sig;
  std::shared_ptr<IniDocument> doc;
  int watch = -1;  // FileWatch handle, -1: the file is checked by its signature
};

constexpr size_t kMaxCached = 8;
size_t mapFrom = size_t{64} << 20;  // see mapFilesFrom()
std::mutex storeMutex;
std::list<Entry> cache;  // most recently used first
bool watching = true;

// Never destroyed: a copy dropped while the program ends still finds it.
FileWatch& watcher() {
  static FileWatch* w = new FileWatch;
  return *w;
}

// A watch placed before the file is read: whatever changes it later is
// reported.
int watchFile(const std::string& path) { return watching ? watcher().add(path) : -1; }

void drop(std::list<Entry>::iterator it) {
  watcher().remove(it->watch);
  cache.erase(it);
}

Signature signatureOf(const struct stat& st) {
  Signature s;
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  s.ctime = st.st_ctim;
  s.inode = st.st_ino;
  s.device = st.st_dev;
  return s;
}

std::list<Entry>::iterator find(const std::string& path) {
  for (auto it = cache.begin(); it != cache.end(); ++it)
    if (it->path == path) return it;
  return cache.end();
}

void remember(const std::string& path, const Signature& sig, std::shared_ptr<IniDocument> doc, int watch) {
  auto it = find(path);
  if (it != cache.end()) drop(it);
  cache.push_front({path, sig, std::move(doc), watch});
  while (cache.size() > kMaxCached) drop(std::prev(cache.end()));
}

// The content load() found: a missing file is an empty document.
struct Loaded {
  std::shared_ptr<IniDocument> doc;
  bool missing = false;
};

// Must be called with storeMutex held.
// `verify`: the copy is trusted only if the file's bytes are still its text.
// Under a write lock this is the rule, since the signature alone can match a
// different file: a replaced file's inode number is soon used again, and
// file times move in steps of several milliseconds.
//
// A watched copy needs no stat: no notification since the watch was placed
// (before the file was read) proves the file unchanged, more surely than its
// signature could. Any notification drops the copy, except the file being
// closed after it was opened for writing with nothing else reported (a lock
// taken on it does that): then its signature decides, and the watch stays.
Expected<Loaded> load(const std::string& path, bool verify = false) {
  if (auto it = find(path); it != cache.end() && it->watch >= 0) {
    watcher().poll();
    if (watcher().changed(it->watch)) {
      drop(it);
    } else if (!verify && !watcher().takeClosedAfterWrite(it->watch)) {
      if (it != cache.begin()) cache.splice(cache.begin(), cache, it);
      return Loaded{it->doc};
    }
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    int err = errno;
    auto it = find(path);
    if (it != cache.end()) drop(it);
    if (err == ENOENT || err == ENOTDIR) return Loaded{std::make_shared<IniDocument>(), true};
    return Error{std::strerror(err), err};
  }
  if (!S_ISREG(st.st_mode)) return Error{safefile::notRegularMessage(path)};
  const Signature sig = signatureOf(st);
  auto it = find(path);
  std::string bytes;
  if (it != cache.end() && it->sig == sig) {
    if (verify) {
      Expected<std::string> now = safefile::readWhole(path);
      if (!now) return now.error();
      bytes = std::move(*now);
      if (bytes != it->doc->text()) it->sig.size = -1;
    }
    if (it->sig == sig) {
      if (it != cache.begin()) cache.splice(cache.begin(), cache, it);
      return Loaded{it->doc};
    }
  }
  if (it != cache.end()) drop(it);
  const int watch = bytes.empty() ? watchFile(path) : -1;
  std::shared_ptr<IniDocument> doc;
  // A large file is read in place where that is safe (see MappedFile).
  if (bytes.empty()) {
    if (auto mapped = MappedFile::open(path, mapFrom, safefile::kIniLimit))
      doc = std::make_shared<IniDocument>(IniDocument::parse(std::move(mapped)));
  }
  if (!doc && bytes.empty()) {
    Expected<std::string> read = safefile::readWhole(path);
    if (!read) {
      watcher().remove(watch);
      return read.error();
    }
    bytes = std::move(*read);
  }
  if (!doc) doc = std::make_shared<IniDocument>(IniDocument::parse(std::move(bytes)));
  // Take the signature again: if the file changed while it was read, the
  // next access reads it once more.
  struct stat after {};
  Signature stored = sig;
  if (::stat(path.c_str(), &after) != 0 || !(signatureOf(after) == sig)) stored.size = -1;
  remember(path, stored, doc, stored.size < 0 ? -1 : watch);
  if (stored.size < 0) watcher().remove(watch);
  return Loaded{std::move(doc)};
}

// After a write of our own under the file's lock: the notifications of that
// write are read first (they concern the copy being replaced), then the new
// file is watched and its signature taken.
void rememberWritten(const std::string& path, std::shared_ptr<IniDocument> doc) {
  watcher().poll();
  auto it = find(path);
  if (it != cache.end()) drop(it);
  const int watch = watchFile(path);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) != doc->text().size()) {
    watcher().remove(watch);
    return;
  }
  remember(path, signatureOf(st), std::move(doc), watch);
}

Status commit(const std::string& path, std::shared_ptr<IniDocument> doc) {
  if (Status written = safefile::replace(path, doc->text()); !written) {
    auto it = find(path);
    if (it != cache.end()) drop(it);
    return written;
  }
  rememberWritten(path, std::move(doc));
  return {};
}
}  // namespace

Expected<Snapshot> snapshot(const std::string& path, bool verify) {
  std::lock_guard lock(storeMutex);
  Expected<Loaded> loaded = load(path, verify);
  if (!loaded) return loaded.error();
  return Snapshot{std::move(loaded->doc), loaded->missing};
}

Status modify(const std::string& path, const std::function<void(IniDocument&)>& change) {
  return update(path, [&](IniDocument& doc) {
    change(doc);
    return Status();
  });
}

Status update(const std::string& path, const std::function<Status(IniDocument&)>& change) {
  // The file lock first, then the content as it is now under that lock.
  FileLock fileLock;
  if (Status locked = fileLock.acquire(path); !locked) return locked;
  std::lock_guard lock(storeMutex);
  Expected<Loaded> loaded = load(path, true);
  if (!loaded) return loaded.error();
  std::shared_ptr<IniDocument> doc = std::move(loaded->doc);
  // Copy on write: readers may still hold the current copy.
  std::shared_ptr<IniDocument> mine = doc;
  if (doc.use_count() > 3)  // someone besides the cache and us holds it
    mine = std::make_shared<IniDocument>(IniDocument::parse(std::string(doc->text())));
  doc.reset();
  if (Status changed = change(*mine); !changed) {
    auto it = find(path);  // the copy may be changed halfway
    if (it != cache.end() && it->doc == mine) drop(it);
    return changed;
  }
  return commit(path, std::move(mine));
}

Status store(const std::string& path, IniDocument doc) {
  FileLock fileLock;
  if (Status locked = fileLock.acquire(path); !locked) return locked;
  std::lock_guard lock(storeMutex);
  return commit(path, std::make_shared<IniDocument>(std::move(doc)));
}

void adopt(const std::string& path, std::string bytes) {
  std::lock_guard lock(storeMutex);
  rememberWritten(path, std::make_shared<IniDocument>(IniDocument::parse(std::move(bytes))));
}

void forget(const std::string& path) {
  std::lock_guard lock(storeMutex);
  auto it = find(path);
  if (it != cache.end()) drop(it);
}

void watchForChanges(bool on) {
  std::lock_guard lock(storeMutex);
  watching = on;
  for (auto it = cache.begin(); it != cache.end();) drop(it++);
}

size_t mapFilesFrom(size_t bytes) {
  std::lock_guard lock(storeMutex);
  return std::exchange(mapFrom, bytes);
}

bool watched(const std::string& path) {
  std::lock_guard lock(storeMutex);
  auto it = find(path);
  return it != cache.end() && it->watch >= 0;
}

}  // namespace vantor::inistore
