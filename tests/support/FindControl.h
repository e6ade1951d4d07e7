#pragma once
// A window's control by its object name, the way tests, drivers and screen
// readers find it from outside: the windows keep their controls private.
// A missing control ends the program with its name, instead of a crash at
// the first use of a null pointer.
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace vantor::test {

template <typename T = QWidget>
T* findControl(const QObject& window, const char* name) {
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (!control) qFatal("%s has no control named %s", qPrintable(window.objectName()), name);
  return control;
}

}  // namespace vantor::test

namespace vantor {
using test::findControl;
}  // namespace vantor
