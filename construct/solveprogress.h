#pragma once
// What a long solve of the vertex coordinates tells its caller while it runs,
// and how the caller stops it. The engine polls it from its own thread (it runs
// on the caller's) many times a second on any room, so an implementation that
// shows a window handles that window's input here, and keeps each call cheap.

namespace vls::construct {

class SolveProgress {
 public:
  virtual ~SolveProgress() = default;
  /// `done`: the share of the solve run so far, 0 to 1 (it only grows).
  /// Returns false to stop the solve: SolveCoordinates then fails, accepts
  /// nothing and says so in CVLSConstruct::SolveCancelled.
  virtual bool Continue(double done) = 0;
};

}  // namespace vls::construct
