#pragma once
// A window's control by its object name (shared/ControlNames.h), the way
// tests, drivers and screen readers find it from outside: the windows keep
// their controls private.
// A missing control ends the program with its name, instead of a crash at
// the first use of a null pointer.
#include <QAnyStringView>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace vantor::test {

template <typename T = QWidget>
T* findControl(const QObject& window, QAnyStringView name) {
  T* control = window.findChild<T*>(name.toString());
  if (!control) qFatal("%s has no control named %s", qPrintable(window.objectName()), qPrintable(name.toString()));
  return control;
}

}  // namespace vantor::test

namespace vantor {
using test::findControl;
}  // namespace vantor
