#pragma once
// The whole program started, with one measured room of 400 × 300 cm as its
// current order: what the screen tests of every page start from.

#include "tests/support/mainwindowtest.h"

namespace vls::test {

// False when the program did not start or the order is not listed.
inline bool StartWholeProgramOnARoom(RunningMainWindow& run) {
  if (!run.ConstructWholeProgram() || !run.StartUp()) return false;
  const qint64 order = run.InsertOrder({.client = QStringLiteral("R"),
                                        .bform = QStringLiteral("Last=4;0_1=400;1_2=300;2_3=400;3_0=300;0_2=500;"),
                                        .dkoord = QStringLiteral("0;0;0;300;400;300;400;0;"),
                                        .steps = 31,
                                        .dom = QStringLiteral("0"),
                                        .canupdate = 0});
  return run.RefreshOrders(order);
}

}  // namespace vls::test
