#pragma once
// The walkthrough viewer's document, built straight from the file: rich text
// through the RTF reader paragraph by paragraph, HTML as HTML, anything else
// as plain text. Lines are gathered into blocks of kLinesPerBlock joined by
// line separators -- they look the same as paragraphs without margins, and a
// document of millions of short lines then costs the text widget a small
// number of blocks instead of one each. Building touches no widget, so it
// can run on a worker thread; the document is created on the calling thread.
#include <QString>
#include <QTextDocument>
#include <memory>
#include <string>

namespace vantor {

inline constexpr int kLinesPerBlock = 64;

struct WalkthroughBuild {
  std::unique_ptr<QTextDocument> document;  // null when the file could not be read
  QString error;
};

WalkthroughBuild buildWalkthroughDocument(const std::string& path);

}  // namespace vantor
