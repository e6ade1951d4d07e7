#pragma once
// The readers of the three kinds of file. Each turns the bytes of one file
// into games; `file` is where the bytes came from, and relative paths in
// them start at its folder. On a fault a reader fills `problem` with the
// line and gives no games, so a damaged file adds nothing half-read.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

#include "collection/CollectionReader.h"
#include "importer/Collection.h"

namespace vantor::collection {

// EmulationStation's "gamelist.xml": <gameList> with one <game> per game
// (path, name, desc, image, thumbnail, marquee); the folder holding the file
// is named after the system. Paths start at the system's game folder: the
// list's own folder, or, for the lists EmulationStation and ES-DE keep in
// their gamelists/ folder, the folder their settings give.
// The bytes are parsed where they lie (a list of 200,000 games is some 60 MB
// that need not be there twice), so they are taken by value.
bool readGamelist(const QString& file, QByteArray bytes, std::vector<ForeignGame>& games, FileProblem& problem,
                  const Places& places = {});

// The game lists to read of those found: ES-DE with its
// LegacyGamelistFileLocation setting on reads a system's list in the
// system's game folder, where there is one, in place of its own
// gamelists/<system>/gamelist.xml, and the lists in the game folders of
// other systems too. The lists so replaced are added to `passedOver`.
QStringList gamelistsEsdeReads(const QStringList& files, const Places& places, std::vector<FileProblem>& passedOver);

// Pegasus' metadata files ("metadata.pegasus.txt", "metadata.txt" and
// "<name>.metadata[.pegasus].txt"): "key: value" lines, values continued by
// indented lines; "collection:" starts a system, whose "files:" are games,
// "game:" a game of it.
bool readPegasus(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                 FileProblem& problem);

// A RetroArch playlist (".lpl"): JSON with an "items" array of games
// (path, label, core_path, db_name), or the older six lines per game. The
// histories of pictures, music and videos are passed over.
bool readPlaylist(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                  FileProblem& problem);

// A path as a front-end's file writes it, made absolute: "~" is the home
// folder, a relative path starts at `base`, a "file://" address is its
// path. Empty for an empty value or an address of another kind.
std::string absolutePath(const QString& value, const QDir& base, const QString& home = QDir::homePath());

// True for a value that names no file: "virtual:...", "steam:123", a web
// address ("file://" addresses and Windows drive letters are paths).
bool isAddress(const QString& value);

// A field's bytes as UTF-8. Bytes that are not UTF-8 become U+FFFD, as the
// front-ends that wrote them show them, and the game gets a note that its
// `what` held such bytes.
std::string field(std::string_view bytes, ForeignGame& game, const char* what);

// UTF-8 of a QString, for the core's strings.
std::string utf8(const QString& s);

}  // namespace vantor::collection
