#pragma once
// One parsed copy per INI file, shared by every CDS_CIni of the process.
// Each access first makes sure the file on disk is still the copy's, so a
// change made by anyone, this program or another, is seen by the next read,
// while unchanged files are not parsed again. The proof is the file's change
// notifications (FileWatch: one look at a queue) where the kernel reports
// every change, and otherwise a comparison of the file's signature (size,
// modification and change times to the nanosecond, inode). Writes change the
// copy and replace the file safely in one step.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "common/Error.h"
#include "ini/IniDocument.h"

namespace vantor::inistore {

// The file's content as it is now. A missing file is no error: its content
// is an empty document, and `missing` says the file is not there.
struct Snapshot {
  std::shared_ptr<const IniDocument> doc;
  bool missing = false;
};
// The error says why an existing file could not be read.
// `verify` (for a caller holding the file's lock, about to rewrite it): the
// file is read again and the parsed copy used only if its bytes are unchanged.
Expected<Snapshot> snapshot(const std::string& path, bool verify = false);

// Applies `change` to the current content (empty for a missing file) and
// stores the result. The file is locked (FileLock) from the read to the
// replacement, so a change made meanwhile by another program is never lost.
// On failure the file is left as it was.
Status modify(const std::string& path, const std::function<void(IniDocument&)>& change);
// The same, for a change that may refuse: its error writes nothing and is
// returned as it stands.
Status update(const std::string& path, const std::function<Status(IniDocument&)>& change);

// Stores `doc` as the whole new content of the file.
Status store(const std::string& path, IniDocument doc);

// Takes `bytes`, which the caller has just written to `path` itself while
// holding the file's lock, as the file's content: the next read uses them
// instead of reading and parsing the file again. The file's signature is
// taken now, so a change made after this is seen as usual.
void adopt(const std::string& path, std::string bytes);

// Forgets the parsed copy (tests, and after a file was replaced by a copy).
void forget(const std::string& path);

// Whether change notifications may stand in for the signature check (on by
// default). Turning it off (tests of the fallback) forgets every copy.
void watchForChanges(bool on);
// Files of at least this many bytes are read in place (mapped, see
// MappedFile) where that is safe; smaller ones are copied. Mapping pays
// from about 64 MiB on (start-up at 200,000 games, 103 MB: 0.27-0.29 s
// mapped against 0.28-0.34 s copied; at 100,000 games, 52 MB, the same
// either way, and a re-read then costs less copied). Tests lower it.
// Returns the threshold it replaces.
size_t mapFilesFrom(size_t bytes);
// Whether the copy of `path` is currently proven by change notifications.
bool watched(const std::string& path);

}  // namespace vantor::inistore
