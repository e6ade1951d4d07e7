#pragma once
// The readers of the three kinds of file. Each turns the bytes of one file
// into games; `file` is where the bytes came from, and relative paths in
// them start at its folder. On a fault a reader fills `problem` with the
// line and gives no games, so a damaged file adds nothing half-read.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <vector>

#include "importer/Collection.h"

namespace vantor::collection {

// EmulationStation's "gamelist.xml": <gameList> with one <game> per game
// (path, name, desc, image, thumbnail, marquee); the folder holding the file
// is the system's folder, and its name the system's.
bool readGamelist(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                  FileProblem& problem);

// Pegasus' "metadata.pegasus.txt": "key: value" lines, values continued by
// indented lines; "collection:" starts a system, "game:" a game of it.
bool readPegasus(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                 FileProblem& problem);

// A RetroArch playlist (".lpl"): JSON with an "items" array of games
// (path, label, core_path, db_name).
bool readPlaylist(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                  FileProblem& problem);

// A path as a front-end's file writes it, made absolute: "~" is the home
// folder, a relative path starts at `base`, a "file://" address is its
// path. Empty for an empty value or an address of another kind.
std::string absolutePath(const QString& value, const QDir& base);

// UTF-8 of a QString, for the core's strings.
std::string utf8(const QString& s);

}  // namespace vantor::collection
