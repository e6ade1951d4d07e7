#include "presentation/viewers/ViewerDocument.h"

#include <filesystem>
#include <system_error>

#include "ini/SafeFile.h"
#include "ini/Text.h"
#include "presentation/rtf/RtfReader.h"

namespace vantor::viewers {

namespace {

bool hasHtmlExtension(const std::string& name) {
  const std::string ext = text::foldCase(std::filesystem::path(name).extension().string());
  return ext == ".htm" || ext == ".html";
}

std::string decode(const std::string& bytes) {
  std::string_view body = bytes;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  return text::isValidUtf8(body) ? std::string(body) : text::cp1252ToUtf8(body);
}

}  // namespace

ViewerDocument makeViewerDocument(const std::string& name, const std::string& bytes) {
  ViewerDocument doc;
  if (rtf::looksLikeRtf(bytes)) {
    doc.html = true;
    doc.text = rtf::toHtml(rtf::parse(bytes));
  } else {
    doc.html = hasHtmlExtension(name);
    doc.text = decode(bytes);
  }
  return doc;
}

bool readViewerDocument(const std::string& path, ViewerDocument& out, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) {
    error = "the file does not exist";
    return false;
  }
  if (!fs::is_regular_file(st)) {
    error = "not a regular file";
    return false;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > kMaxDocumentBytes) {
    error = "the file is too large to show";
    return false;
  }
  std::string bytes;
  if (!safefile::readWhole(path, bytes, error)) return false;
  out = makeViewerDocument(path, bytes);
  return true;
}

}  // namespace vantor::viewers
