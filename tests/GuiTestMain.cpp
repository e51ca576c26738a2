// Entry of the GUI tests: one QApplication on the offscreen platform for all of them. A
// film that a test has made is drawn by the program itself, never by the tests.
#include "desktop/FilmProcess.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  window::FilmProgram = VENUSBAHN_PROGRAM;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
