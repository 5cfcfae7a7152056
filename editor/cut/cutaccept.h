#pragma once
// Acceptance of the cut of the current order: the checks (a texture, a
// plausible shrink), the optional search for a better cut, then one recorded
// edit that stores the seam record, the shrink, the seam allowance, the
// trimming figures, the panel view and the accepted bit (32) of `steps`, and,
// when the user took another texture, that texture with its colour, catalogue
// and shrink - all in one transaction, marked for upload, with one undo step.
// The caller reloads the drawing afterwards, which stores the cut figures of
// the accepted settings and opens the tabs that follow the cut.

#include "construct/cut/ordercut.h"
#include "editor/cut/cutsearch.h"
#include "editor/cut/cutsettings.h"

#include <optional>

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::drawing {
struct DrawingState;
class BuildProgress;
}  // namespace vls::drawing

namespace vls::editor {
class DrawingEdits;
}

namespace vls::editor::cut {

// The local keys of an order's texture and colour and the texture's shrink;
// each stays as given when its row is not found.
struct OrderMaterialKeys {
  int localTexture = 0;
  double textureShrink = 0.07;
  int localColour = 0;
};
void ReadOrderMaterialKeys(vls::Database& db, qint64 idZakaz, OrderMaterialKeys& keys);

// The live textures that may replace the order's texture in its colour
// (members of the same interchangeability list), without the order's own.
std::vector<CutCandidate> InterchangeableTextures(vls::Database& db, qint64 idFaktura, qint64 idColor,
                                                  int ownLocalTexture);

struct AcceptOptions {
  bool optimise = true;       // "set_optimized_cut"
  int shrinkStepPercent = 2;  // "step_usad", 0..2
};

// What the accept asks of the program beside the database; each answers
// "unknown" unless the program knows better.
class AcceptHost {
 public:
  virtual ~AcceptHost() = default;
  // Roll width of a texture by its identifier (faktura.id_server).
  virtual std::optional<double> RollWidthOf(qint64 /*texture*/) const { return std::nullopt; }
  // Catalogue of a texture (0 unknown).
  virtual int CatalogOf(int /*texture*/) const { return 0; }
  // Told when a trial pass starts (true) and ends (false).
  virtual void TrialRunning(bool /*running*/) {}
};

struct AcceptInputs {
  qint64 orderId = 0;
  CutSettingsState settings;  // as the tab shows them
  int maxPosition = 0;        // the last seam pair position of the drawing
  const vls::drawing::DrawingState* drawing = nullptr;
  vls::cut::CutStageSettings stage;
  AcceptHost* host = nullptr;  // none: nothing is known beside the database
};

enum class AcceptStatus {
  NoTexture,         // text 124 shown, nothing changed
  ShrinkRefused,     // the shrink question answered No
  ShrinkImpossible,  // a shrink below 0 % or of 100 % and more: told, nothing changed
  NoDrawingText,     // nothing to store; the totals are still recomputed
  Ready,             // asked and searched: StoreAccept stores it
  Accepted,
};

struct AcceptResult {
  AcceptStatus status = AcceptStatus::NoTexture;
  CutSettingsState settings;  // as stored (or as they stand)
  SearchOutcome search;
  bool textureChanged = false;
  CutCandidate texture;  // the texture taken instead of the order's
  int steps = 0;
  QString bform;  // the drawing text with the accepted seam record (Ready, Accepted)
};

// The shrink question is asked outside [0.05, 0.15).
bool ShrinkNeedsQuestion(double across, double along);

// The layout of one trial pass, no SQL: the order row with the trial's shrink
// and seam position laid on the candidate's roll.
TrialRun RunTrial(const vls::cut::CutOrderRow& row, const vls::drawing::DrawingState& drawing,
                  const vls::cut::CutStageSettings& stage, const CutSettingsState& settings,
                  const CutCandidate& candidate, const TrialRequest& request);

// The command's questions and search, before anything is written: reads,
// asks (the shrink) and searches the layout with `progress`; Ready when there
// is something to store. Database errors propagate (vls::DatabaseError).
AcceptResult PrepareAccept(vls::Database& db, const AcceptInputs& in, const AcceptOptions& options, vls::Prompt& prompt,
                           vls::drawing::BuildProgress* progress, const vls::TextTable& texts);
// Its writes, for a Ready result, in one transaction (inside the caller's
// when one is open), as an undoable step: Accepted then.
void StoreAccept(vls::Database& db, vls::editor::DrawingEdits& edits, const AcceptInputs& in, AcceptResult& out);

// Both at once. Database errors propagate (vls::DatabaseError); nothing is
// written then.
AcceptResult AcceptCut(vls::Database& db, vls::editor::DrawingEdits& edits, const AcceptInputs& in,
                       const AcceptOptions& options, vls::Prompt& prompt, vls::drawing::BuildProgress* progress,
                       const vls::TextTable& texts);

}  // namespace vls::editor::cut
