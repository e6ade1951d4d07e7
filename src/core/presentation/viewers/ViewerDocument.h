#pragma once
// Reading a document for a text viewer (the walkthrough and What's New
// panels). A rich text box tells rich text from plain text by the content,
// not the name, so a document that starts with "{\rtf" goes through the RTF
// reader whatever it is called; ".htm"/".html" files are shown as HTML and
// everything else as plain text. Text that is not valid UTF-8 is taken as
// Windows-1252: walkthroughs and notes saved by Windows editors use it, and
// reading them so keeps their accents and curly quotes.
#include <cstdint>
#include <string>

#include "common/Error.h"

namespace vantor::viewers {

struct ViewerDocument {
  bool html = false;  // true: `text` is HTML; false: plain text
  std::string text;   // UTF-8
};

// Walkthroughs beyond this size are refused rather than freezing the window.
inline constexpr std::uintmax_t kMaxDocumentBytes = 32u * 1024u * 1024u;
// (the same limit as files::kMaxDocumentBytes)

// Reads `path`; the error gives a short reason when it cannot be read
// (missing, not a regular file, too large, unreadable).
Expected<ViewerDocument> readViewerDocument(const std::string& path);

// True for a name that is shown as HTML (".htm", ".html", any letter case).
bool isHtmlName(const std::string& name);

// The same decision for bytes already in memory; `name` supplies the
// extension.
ViewerDocument makeViewerDocument(const std::string& name, const std::string& bytes);

}  // namespace vantor::viewers
