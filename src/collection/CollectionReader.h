#pragma once
// Reads every collection file another front-end keeps under a folder and
// its subfolders: EmulationStation's "gamelist.xml", Pegasus'
// "metadata.pegasus.txt" and RetroArch's playlists (".lpl"). A file that
// cannot be read is reported with its line and passed over; the games of
// the others come back with their files checked (importer/Collection).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "importer/Collection.h"

namespace vantor::collection {

enum class FileKind { None, Gamelist, Pegasus, Playlist };
FileKind kindOf(const QString& fileName);

// Where the front-ends' system-wide files are looked for: "/" on a real
// machine (EmulationStation's /etc/emulationstation/es_systems.cfg), a
// folder of the tests' own in the tests.
struct Places {
  QString systemRoot = QStringLiteral("/");
};

// Larger files are reported, not read (no real list comes near it).
inline constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

struct ReadResult {
  std::vector<ForeignGame> games;  // in the order of the files' paths, then of each file
  std::vector<FileProblem> problems;
  int64_t files = 0;  // collection files found
  bool cancelled = false;
};

// The collection files under `folder`, in path order. Links to folders are
// not followed, so a link back up cannot make the walk endless. `keepGoing`
// can stop a long walk (then the list is empty).
QStringList collectionFiles(const QString& folder, const std::function<bool()>& keepGoing = {});

// Reads the folder; a stopped reading comes back with `cancelled` set.
// Progress comes in two rounds, each with its own count and a label ready to
// be shown: each collection file ("Reading <file> (2 of 5)"), then each game
// ("Checking the files of <game> (7 of 40)"), closed by a report of all the
// games with no label. While the files are being looked for there is no
// report, but `progress` is asked whether to stop.
ReadResult readCollection(const QString& folder, Progress& progress = Progress::none(), const Places& places = {});

// Reads one collection file (its kind by its name).
bool readCollectionFile(const QString& file, std::vector<ForeignGame>& games, FileProblem& problem,
                        const Places& places = {});

}  // namespace vantor::collection
