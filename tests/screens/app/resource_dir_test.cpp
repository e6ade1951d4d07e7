#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "shared/ResourceDirectory.h"

namespace vantor {
namespace {

// The program's files lie beside the executable in a build tree and in
// <prefix>/share/vantor when installed.
TEST(ResourceDirectory, FoundInBuildTreeAndInstallTree) {
  QTemporaryDir tmp;
  const QString root = QDir(tmp.path()).canonicalPath();
  QDir().mkpath(root + QStringLiteral("/build/bin/data"));
  QDir().mkpath(root + QStringLiteral("/usr/bin"));
  QDir().mkpath(root + QStringLiteral("/usr/share/vantor/data"));
  EXPECT_EQ(findResourceDirectory(root + QStringLiteral("/build/bin")), root + QStringLiteral("/build/bin"));
  EXPECT_EQ(findResourceDirectory(root + QStringLiteral("/usr/bin")), root + QStringLiteral("/usr/share/vantor"));
}

}  // namespace
}  // namespace vantor
