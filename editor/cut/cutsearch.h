#pragma once
// The search for a better cut when a cut is accepted: every seam position of
// the order's texture and of the textures that may replace it, the shrink
// across raised by the unused share of a nearly empty last strip, then every
// position again with the chosen texture for the fewest pieces. A plain
// function over a trial pass: it runs no SQL and stores nothing; its progress
// and its questions go through the progress window and the prompt, so tests
// drive it headless.

#include <functional>
#include <vector>

namespace vls {
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::drawing {
class BuildProgress;
}

namespace vls::editor::cut {

// What a trial pass of the cut layout gives the search.
struct TrialRun {
  double seamLength = 0;    // cm
  double filmAreaUsed = 0;  // m², counted at the full roll width
  int pieceCount = 0;
  double lastStripFraction = 0;  // share of the last strip's width in use
};

// A texture the search may lay: entry 0 is the order's own.
struct CutCandidate {
  int localTexture = 0;                      // faktura.id_faktura
  int colour = 0;                            // mcolor.id_server
  int texture = 0;                           // faktura.id_server
  double rollWidth = 0;                      // cm
  double shrinkAcross = 0, shrinkAlong = 0;  // the texture's own shrink (kpr)
};

// One trial pass: the layout of candidate `candidate` at seam position
// `position` with the given shrink.
struct TrialRequest {
  int candidate = 0;
  int position = 0;
  double shrinkAcross = 0;
  double shrinkAlong = 0;
};
using TrialPass = std::function<TrialRun(const TrialRequest&)>;

struct SearchInputs {
  std::vector<CutCandidate> candidates;  // at least entry 0
  int startPosition = 0;                 // the position on the tab
  double startShrinkAcross = 0, startShrinkAlong = 0;
  int maxPosition = 0;        // the last pair position (0: the order is not built)
  int shrinkStepPercent = 2;  // 0..2: how much shrink a last strip may add
};

struct SearchOutcome {
  int position = 0;
  double shrinkAcross = 0, shrinkAlong = 0;
  int candidate = 0;  // the texture laid from now on (0: the order's own)
  int trialPasses = 0;
};

// Most positions of the first pass.
inline constexpr int FirstPassPositionLimit = 200;

// Runs the search; `progress` may be null. Questions: texts 1556 (another
// position of the same texture), 1554 (another texture; Yes shows 1553) and
// 1555 (another position after the texture question).
SearchOutcome SearchCut(const SearchInputs& in, const TrialPass& trial, vls::Prompt& prompt,
                        vls::drawing::BuildProgress* progress, const vls::TextTable& texts);

}  // namespace vls::editor::cut
