#pragma once
// Included once by each target that needs widgets: the run's application, on the offscreen
// platform, made before the first input and kept to the end (Qt holds it as its instance).
#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(*argc, *argv);
  return 0;
}
