#pragma once
// The whole program in the interface language of a text slot (the test's
// parameter), on a desktop that speaks that language: for the tests that
// look at every window and page as a user of each language meets them.

#include "tests/support/mainwindowtest.h"
#include "texts/languagefill.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace vls::test {

// The window is registered and started by the test (ConstructWholeProgram,
// StartUp): a test may look at it in between.
class ProgramInSlot : public ::testing::TestWithParam<int> {
 protected:
  ProgramInSlot() : run(vls::LanguageOfSlot(GetParam())) {
    run.inst.writeIni("interface_lang=" + QByteArray::number(GetParam()) + '\n');
  }

  RunningMainWindow run;
  TFormMain& window = run.window;
};

}  // namespace vls::test
