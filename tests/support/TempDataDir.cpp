/*
 * Creates a uniquely named folder under the system temp directory and makes it the data directory;
 * read, write and exists join names onto that path, and the destructor deletes the folder.
 */
#include "support/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ini/DataDirectory.h"

namespace vantor::test {

TempDataDir::TempDataDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vantor-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
  datadir::set(path_);
}

TempDataDir::~TempDataDir() {
  std::error_code ec;
  // Owner permissions are restored first so that remove_all can enter folders a test locked;
  // errors go to ec because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDataDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void TempDataDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool TempDataDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

}  // namespace vantor::test
