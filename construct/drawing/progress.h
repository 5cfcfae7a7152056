#pragma once
// The progress window the drawing build shows while it solves a large outline
// or refines a layout (SolveProgressDialog on screen; nothing, or a recorder,
// in tests).
//
// While the engine solves an outline of 21 vertices or more it polls the
// window through Continue (the engine's SolveProgress); a window that returns
// false there stops the solve, and the build then ends leaving the previous
// drawing as it was. A window that offers no way to stop keeps the default,
// which always goes on.

#include "construct/solveprogress.h"

#include <QString>

namespace vls::drawing {

class BuildProgress : public vls::construct::SolveProgress {
 public:
  ~BuildProgress() override = default;
  virtual void SetText(const QString& text) = 0;
  // Sets the bar (0..100) and repaints the window at once: the build does not
  // return to the event loop while it runs.
  virtual void SetPosition(int position) = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
  // Whether the step now running can be stopped (the solve can, the
  // refinement and the figure stage cannot): a window with a way to stop
  // offers it only while this is on.
  virtual void AllowCancel(bool allow) { (void)allow; }
  // SolveProgress: polled by the engine while it solves; `done` 0..1.
  bool Continue(double done) override {
    (void)done;
    return true;
  }
};

}  // namespace vls::drawing
