#include "common/WalkthroughDocument.h"

#include <QTextCharFormat>
#include <QTextCursor>

#include "common/ScreenContext.h"
#include "presentation/files/RegularFile.h"
#include "presentation/rtf/RtfReader.h"
#include "presentation/viewers/ViewerDocument.h"

namespace vantor {

namespace {

// Appends text to a document through one cursor, holding text of the same
// formatting back so the document is written in few, large pieces.
class BlockWriter {
 public:
  explicit BlockWriter(QTextDocument& doc) : cursor_(&doc) {}

  void text(const QString& s, bool bold, bool italic) {
    if (s.isEmpty()) return;
    if (bold != bold_ || italic != italic_) {
      flush();
      bold_ = bold;
      italic_ = italic;
    }
    pending_ += s;
  }

  // A new line: a line separator, or a new block every kLinesPerBlock lines.
  void lineBreak() {
    if (++lines_ < kLinesPerBlock) {
      pending_ += QChar(QChar::LineSeparator);
      return;
    }
    flush();
    cursor_.insertBlock();
    lines_ = 0;
  }

  void finish() { flush(); }

 private:
  void flush() {
    if (pending_.isEmpty()) return;
    QTextCharFormat format;
    format.setFontWeight(bold_ ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic_);
    cursor_.insertText(pending_, format);
    pending_.clear();
  }

  QTextCursor cursor_;
  QString pending_;
  bool bold_ = false;
  bool italic_ = false;
  int lines_ = 0;
};

void buildRichText(QTextDocument& doc, std::string_view bytes) {
  BlockWriter out(doc);
  bool first = true;
  rtf::parse(bytes, [&](rtf::Paragraph&& paragraph) {
    if (!first) out.lineBreak();
    first = false;
    for (const rtf::Run& run : paragraph) {
      // A line break inside a paragraph (\line) is a line like any other.
      size_t from = 0;
      for (size_t nl = run.text.find('\n'); nl != std::string::npos; nl = run.text.find('\n', from)) {
        out.text(qs(run.text.substr(from, nl - from)), run.bold, run.italic);
        out.lineBreak();
        from = nl + 1;
      }
      out.text(qs(run.text.substr(from)), run.bold, run.italic);
    }
  });
  out.finish();
}

void buildPlainText(QTextDocument& doc, const std::string& text) {
  BlockWriter out(doc);
  size_t from = 0;
  for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', from)) {
    size_t end = nl;
    if (end > from && text[end - 1] == '\r') --end;
    out.text(qs(text.substr(from, end - from)), false, false);
    out.lineBreak();
    from = nl + 1;
  }
  out.text(qs(text.substr(from)), false, false);
  out.finish();
}

}  // namespace

WalkthroughBuild buildWalkthroughDocument(const std::string& path) {
  WalkthroughBuild build;
  std::string bytes;
  std::string error;
  if (!files::readRegular(path, files::kMaxDocumentBytes, bytes, error)) {
    build.error = qs(error);
    return build;
  }
  auto doc = std::make_unique<QTextDocument>();
  doc->setUndoRedoEnabled(false);
  if (rtf::looksLikeRtf(bytes)) {
    buildRichText(*doc, bytes);
  } else {
    viewers::ViewerDocument text = viewers::makeViewerDocument(path, bytes);
    bytes = std::string();
    if (text.html) doc->setHtml(qs(text.text));
    else buildPlainText(*doc, text.text);
  }
  build.document = std::move(doc);
  return build;
}

}  // namespace vantor
