#pragma once
#include <QString>

namespace vantor {

// The folder holding data/ and snd/: beside the executable in a build tree,
// <prefix>/share/vantor when installed.
QString findResourceDirectory(const QString& executableDir);

}  // namespace vantor
