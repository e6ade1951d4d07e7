#include "presentation/viewers/ViewerDocument.h"

#include <filesystem>
#include <system_error>

#include "ini/Text.h"
#include "presentation/files/RegularFile.h"
#include "presentation/rtf/RtfReader.h"

namespace vantor::viewers {

namespace {

std::string decode(const std::string& bytes) {
  std::string_view body = bytes;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  return text::isValidUtf8(body) ? std::string(body) : text::cp1252ToUtf8(body);
}

}  // namespace

bool isHtmlName(const std::string& name) {
  const std::string ext = text::foldCase(std::filesystem::path(name).extension().string());
  return ext == ".htm" || ext == ".html";
}

ViewerDocument makeViewerDocument(const std::string& name, const std::string& bytes) {
  ViewerDocument doc;
  if (rtf::looksLikeRtf(bytes)) {
    doc.html = true;
    doc.text = rtf::toHtml(rtf::parse(bytes));
  } else {
    doc.html = isHtmlName(name);
    doc.text = decode(bytes);
  }
  return doc;
}

Expected<ViewerDocument> readViewerDocument(const std::string& path) {
  const Expected<std::string> bytes = files::readRegular(path, kMaxDocumentBytes);
  if (!bytes) return bytes.error();
  return makeViewerDocument(path, *bytes);
}

}  // namespace vantor::viewers
