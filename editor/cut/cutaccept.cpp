/*
 * Turns the settings on the cutting tab into an accepted cut in two phases. PrepareAccept reads
 * the order, puts its questions to the user and lets SearchCut try other seam positions and
 * textures; the outcome is gathered in an AcceptResult. StoreAccept then writes that result, and
 * only when its status is Ready. RunTrial links search and layout: each request of the search
 * becomes one run of the layout stage on a copied order row. Both sides name a texture by its
 * index in the candidate list built here, entry 0 being the order's own.
 */
#include "editor/cut/cutaccept.h"

#include "editor/editorstore.h"
#include "construct/cut/seamrecord.h"
#include "construct/drawing/drawingstate.h"
#include "editor/drawingedits.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"
#include "platform/transaction.h"
#include "images/textids.h"
#include "files/accounting/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"
#include "platform/records/faktura.h"
#include "platform/records/mcolor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vls::editor::cut {

namespace faktura = vls::records::faktura;
namespace mcolor = vls::records::mcolor;
namespace zakaz = vls::records::zakaz;

namespace {

constexpr TextId TextAcceptCaption = txt::Information;
constexpr TextId TextNoTexture = txt::TextureNotDefined;  // "фактура не определена"
constexpr TextId TextShrinkOutside = txt::TensionBelow5Above;  // "Задана усадка менее 5% или более 15%!!!\nПродолжить?"
constexpr TextId TextShrinkImpossible = txt::ShrinkMustLeast0;  // "Усадка должна быть не меньше 0 % и меньше 100 %..."

// NaN fails the comparisons and so counts as out of range; 0 passes and 1 does not.
bool IsFraction(double v) { return v >= 0 && v < 1; }

}  // namespace

// PrepareAccept passes a fresh struct, so an order without a texture row enters the search with
// texture key 0 and a shrink of 0.07.
void ReadOrderMaterialKeys(vls::Database& db, qint64 idZakaz, OrderMaterialKeys& keys) {
  const vls::editor::EditorStore store(db);
  const vls::RowSet texture = store.OrderTextureEntry(idZakaz);
  if (!texture.isEmpty()) {
    keys.localTexture = variantToInt(faktura::id_faktura.value(texture));
    keys.textureShrink = faktura::kpr.in(texture);
  }
  const vls::RowSet colour = store.OrderColourEntry(idZakaz);
  if (!colour.isEmpty()) keys.localColour = variantToInt(mcolor::id_color.value(colour));
}

std::vector<CutCandidate> InterchangeableTextures(vls::Database& db, qint64 idFaktura, qint64 idColor,
                                                  int ownLocalTexture) {
  const vls::RowSet rows = vls::editor::EditorStore(db).InterchangeableTextures(idFaktura, idColor);
  // The colour's and the texture's server keys, as the statement names them.
  constexpr vls::records::Column<int> kColour{u"colour"};
  constexpr vls::records::Column<int> kTexture{u"texture"};
  std::vector<CutCandidate> out;
  for (vls::RowSet r = rows; !r.eof(); r.next()) {
    CutCandidate c;
    c.localTexture = vls::variantToInt(faktura::id_faktura.value(r));
    // PrepareAccept lists the order's own texture as entry 0. Let through here, it would be laid a
    // second time as a replacement, and a win of that copy would count as a change of texture.
    if (c.localTexture == ownLocalTexture) continue;
    c.colour = kColour.in(r);
    c.texture = kTexture.in(r);
    c.rollWidth = faktura::sfakt.in(r);
    // The row holds a single shrink, which serves for both directions.
    c.shrinkAcross = c.shrinkAlong = faktura::kpr.in(r);
    out.push_back(c);
  }
  return out;
}

// One direction is enough to ask: 0.10 across with 0.04 along does. The values are fractions, so 5
// % is 0.05.
bool ShrinkNeedsQuestion(double across, double along) {
  return across >= 0.15 || across < 0.05 || along >= 0.15 || along < 0.05;
}

TrialRun RunTrial(const vls::cut::CutOrderRow& row, const vls::drawing::DrawingState& drawing,
                  const vls::cut::CutStageSettings& stage, const CutSettingsState& settings,
                  const CutCandidate& candidate, const TrialRequest& request) {
  // Working on a copy keeps the trial's shrink, allowance and trimming out of the caller's row,
  // from which the next pass starts again.
  vls::cut::CutOrderRow trial = row;
  trial.kusad = request.shrinkAcross;
  trial.kusady = request.shrinkAlong;
  trial.shovshift = settings.seamAllowance;
  trial.sobr = settings.unpaidTrimArea;
  trial.ksobr = settings.trimPercent;
  vls::cut::CutStageInputs inputs;
  inputs.mode = vls::cut::CutRunMode::Trial;
  const double width = candidate.rollWidth;
  // The lookup ignores the key it is asked for: the trial row still names the order's texture,
  // while the width has to be the candidate's. A width of 0 means unknown and is passed on as no
  // value, not as a roll without width.
  inputs.rollWidthOf = [width](qint64) -> std::optional<double> {
    if (width > 0) return width;
    return std::nullopt;
  };
  // The tab's seam settings with just the pair swapped for the position under trial; the row's
  // drawing text stays as it was read.
  vls::cut::SeamSettings seam = settings.seam;
  seam.pair = request.position;
  inputs.seamOverride = seam;
  const vls::cut::CutStageResult r = vls::cut::ComputeOrderCut(trial, drawing, stage, inputs);
  if (!r.ran) {
    // A layout that could not be made never wins.
    constexpr double never = std::numeric_limits<double>::infinity();
    // In SearchCut an infinite key loses to a finite one, and a start position that failed is
    // beaten by the first layout that runs. The last strip's share of 0 also keeps the search from
    // trying a raised shrink here.
    return {never, never, std::numeric_limits<int>::max(), 0};
  }
  return {r.layout.seamLength, r.figures.filmAreaUsed, static_cast<int>(r.layout.pieces.size()),
          r.layout.lastStripFraction};
}

AcceptResult PrepareAccept(vls::Database& db, const AcceptInputs& in, const AcceptOptions& options, vls::Prompt& prompt,
                           vls::drawing::BuildProgress* progress, const vls::TextTable& texts) {
  AcceptResult out;
  // Starting from the tab's settings lets every early return hand back what the user entered.
  out.settings = in.settings;
  const auto row = vls::cut::ReadCutOrderRow(db, in.orderId, in.stage.clientTrimDefaults);
  // A missing order row and an order without a texture end alike, with the status left at its
  // default, NoTexture.
  if (!row || row->id_faktura == 0) {
    prompt.warning(texts.text(TextAcceptCaption), texts.text(TextNoTexture));
    return out;
  }
  CutSettingsState& s = out.settings;
  // A shrink of 100 % or more (or below 0) is no film anyone can stretch: it
  // is corrected by the user, never replaced behind the question below.
  if (!IsFraction(s.shrinkAcross) || !IsFraction(s.shrinkAlong)) {
    prompt.warning(texts.text(TextAcceptCaption), texts.text(TextShrinkImpossible));
    out.status = AcceptStatus::ShrinkImpossible;
    return out;
  }
  // Any answer but Yes counts as a refusal.
  if (ShrinkNeedsQuestion(s.shrinkAcross, s.shrinkAlong) &&
      prompt.question(texts.text(TextAcceptCaption), texts.text(TextShrinkOutside), vls::PromptButtons::YesNo) !=
          vls::PromptAnswer::Yes) {
    out.status = AcceptStatus::ShrinkRefused;
    return out;
  }

  // Without a drawing, or with the search switched off, the settings are accepted as they stand
  // and out.search keeps its defaults.
  if (options.optimise && in.drawing) {
    OrderMaterialKeys keys;
    ReadOrderMaterialKeys(db, in.orderId, keys);
    SearchInputs search;
    // The own texture's colour stays 0, since only a candidate above 0 is copied into the result
    // and stored. Its roll width stays 0 when the host is absent or does not know it.
    CutCandidate own;
    own.localTexture = keys.localTexture;
    own.texture = static_cast<int>(row->id_faktura);
    own.shrinkAcross = own.shrinkAlong = keys.textureShrink;
    if (in.host)
      if (const auto w = in.host->RollWidthOf(row->id_faktura)) own.rollWidth = *w;
    search.candidates.push_back(own);
    const qint64 idColor = vls::editor::EditorStore(db).OrderColour(in.orderId);
    for (const CutCandidate& c : InterchangeableTextures(db, row->id_faktura, idColor, keys.localTexture))
      search.candidates.push_back(c);
    search.startPosition = s.seam.pair;
    search.startShrinkAcross = s.shrinkAcross;
    search.startShrinkAlong = s.shrinkAlong;
    search.maxPosition = in.maxPosition;
    // An option of 5 becomes 2 and one of -1 becomes 0, so a raised pass adds at most 0.02 to the
    // shrink.
    search.shrinkStepPercent = std::clamp(options.shrinkStepPercent, 0, 2);
    // The callback reads s and search.candidates by reference, so neither may change while
    // SearchCut runs; the values found are put into s only afterwards.
    const TrialPass trial = [&](const TrialRequest& r) {
      if (in.host) in.host->TrialRunning(true);
      const TrialRun run =
          RunTrial(*row, *in.drawing, in.stage, s, search.candidates[static_cast<size_t>(r.candidate)], r);
      if (in.host) in.host->TrialRunning(false);
      return run;
    };
    out.search = SearchCut(search, trial, prompt, progress, texts);
    s.seam.pair = out.search.position;
    s.shrinkAcross = out.search.shrinkAcross;
    s.shrinkAlong = out.search.shrinkAlong;
    if (out.search.candidate > 0) {
      out.textureChanged = true;
      out.texture = search.candidates[static_cast<size_t>(out.search.candidate)];
    }
  }

  // Tested after the search, so the caller still gets the settings found, although there is no
  // text to take the seam record.
  if (row->bform.isEmpty()) {
    out.status = AcceptStatus::NoDrawingText;
    return out;
  }
  // Must precede SeamRecordText, so that the record gets the offset in one number format: a typed
  // "12,5" is read as 12.5 and written anew.
  s.seam.offsetText = vls::FloatToSqlText(FieldNumber(s.seam.offsetText));
  // StoreAccept writes the whole value, so the bits already set are carried over from the row: 12
  // becomes 44.
  out.steps = row->steps | OrderSteps::CutAccepted;
  out.bform = vls::cut::WithSeamRecord(row->bform, vls::cut::SeamRecordText(s.seam));
  out.status = AcceptStatus::Ready;
  return out;
}

// The status is the gate: a refused result passes through untouched, and a second call with the
// same result does nothing, because it is Accepted by then.
void StoreAccept(vls::Database& db, vls::editor::DrawingEdits& edits, const AcceptInputs& in, AcceptResult& out) {
  if (out.status != AcceptStatus::Ready) return;
  const CutSettingsState& s = out.settings;
  edits.RecordedEdit(in.orderId, [&] {
    // Texture and acceptance share this transaction, so an order does not end up with the new
    // texture beside the old shrink and seam record.
    vls::Transaction tx(db);
    vls::orders::OrderStore orders(db);
    if (out.textureChanged) {
      const int catalog = in.host ? in.host->CatalogOf(out.texture.texture) : 0;
      orders.SetTexture(in.orderId, out.texture.texture, out.texture.colour, catalog);
    }
    vls::orders::OrderStore::CutAcceptance accepted;
    accepted.panelsFromBelow = s.panelsFromBelow;
    accepted.unpaidTrimArea = s.unpaidTrimArea;
    accepted.trimPercent = s.trimPercent;
    accepted.seamAllowance = s.seamAllowance;
    accepted.shrinkAcross = s.shrinkAcross;
    accepted.shrinkAlong = s.shrinkAlong;
    accepted.steps = out.steps;
    accepted.bform = out.bform;
    orders.SetCutAcceptance(in.orderId, accepted);
    tx.commit();
  });
  // Reached only after RecordedEdit has returned; if a database error passes through it, the
  // settings stay pending and the status stays Ready.
  out.settings.pending = false;
  out.status = AcceptStatus::Accepted;
}

// PrepareAccept ends before StoreAccept opens its transaction, so that transaction is not held
// while the user answers or the search runs.
AcceptResult AcceptCut(vls::Database& db, vls::editor::DrawingEdits& edits, const AcceptInputs& in,
                       const AcceptOptions& options, vls::Prompt& prompt, vls::drawing::BuildProgress* progress,
                       const vls::TextTable& texts) {
  AcceptResult out = PrepareAccept(db, in, options, prompt, progress, texts);
  StoreAccept(db, edits, in, out);
  return out;
}

}  // namespace vls::editor::cut
