#include <QFileInfo>
#include <QXmlStreamReader>

#include "collection/Readers.h"

namespace vantor::collection {
namespace {

struct GameFields {
  QString path, name, desc, image, thumbnail, marquee;
};

// The children of one <game>: the fields we take, every other element
// (rating, genre, a scraper's own tags) passed over whole.
GameFields readGame(QXmlStreamReader& xml) {
  GameFields g;
  while (xml.readNextStartElement()) {
    const QStringView n = xml.name();
    QString* field = n == u"path"        ? &g.path
                     : n == u"name"      ? &g.name
                     : n == u"desc"      ? &g.desc
                     : n == u"image"     ? &g.image
                     : n == u"thumbnail" ? &g.thumbnail
                     : n == u"marquee"   ? &g.marquee
                                         : nullptr;
    if (field)
      *field = xml.readElementText(QXmlStreamReader::SkipChildElements);
    else
      xml.skipCurrentElement();
  }
  return g;
}

}  // namespace

bool readGamelist(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                  FileProblem& problem) {
  const QDir systemDir = QFileInfo(file).absoluteDir();
  const std::string source = utf8(file);
  const std::string system = utf8(systemDir.dirName());
  std::vector<ForeignGame> read;

  QXmlStreamReader xml(bytes);
  if (xml.readNextStartElement()) {
    if (xml.name() != u"gameList") {
      problem = {source, xml.lineNumber(), "this is not a game list (<gameList>)"};
      return false;
    }
    while (xml.readNextStartElement()) {
      if (xml.name() != u"game") {
        xml.skipCurrentElement();  // <folder> entries, a scraper's <provider>
        continue;
      }
      ForeignGame g;
      g.source = source;
      g.line = xml.lineNumber();
      g.system = system;
      const GameFields f = readGame(xml);
      g.name = utf8(f.name);
      g.description = utf8(f.desc);
      g.path = absolutePath(f.path, systemDir);
      g.titlePicture = absolutePath(f.image, systemDir);
      g.inGamePicture = absolutePath(f.thumbnail.trimmed().isEmpty() ? f.marquee : f.thumbnail, systemDir);
      read.push_back(std::move(g));
    }
  }
  // The end of the root element is not the end of the file: what follows
  // must be well-formed too.
  while (!xml.atEnd() && !xml.hasError()) xml.readNext();
  if (xml.hasError()) {
    problem = {source, xml.lineNumber(), utf8(xml.errorString())};
    return false;
  }
  for (ForeignGame& g : read) games.push_back(std::move(g));
  return true;
}

}  // namespace vantor::collection
