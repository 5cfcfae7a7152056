/*
 * Looks for the seam position, shrink and texture with the shortest seams, the film area deciding
 * between equals. One Best record runs through both passes; Compare updates it, and the user's
 * answers decide how much of it reaches the outcome. The first pass lays every candidate; a second
 * one follows only when another texture won, and there the piece count is the key. Layouts are
 * made solely through the trial callback.
 */
#include "editor/cut/cutsearch.h"

#include "construct/drawing/progress.h"
#include "platform/prompt.h"
#include "images/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <algorithm>
#include <cmath>

namespace vls::editor::cut {

namespace {

constexpr TextId TextInformation = txt::Information;
constexpr TextId TextTextureChanged = txt::TextureChanged;
constexpr TextId TextBetterTexture = txt::FoundMoreOptimalCutting;
constexpr TextId TextBetterPlacement = txt::FoundMoreOptimalCut;
constexpr TextId TextBetterCut = txt::FoundMoreOptimalNesting;
constexpr TextId TextCheckingCut = txt::CheckingCut;  // "Проверка раскроя"

struct Best {
  double key = 0;
  int position = 0;
  double area = 0;
  double shrinkAcross = 0, shrinkAlong = 0;
  int candidate = 0;
};

// A shorter first key always wins; an equal one only with more than 0.02 m²
// less film.
void Compare(Best& best, double key, double raised, const TrialRun& run, const TrialRequest& at) {
  // A shorter key lifts the area to beat to `raised`, so the test below passes even if the run
  // needs more film. Against a best of 300 cm and 20 m², a run of 250 cm and 25 m² wins; after
  // that an equal 250 cm wins with 24.97 m² but not with 24.99 m².
  if (key < best.key) best.area = raised;
  if (key <= best.key && run.filmAreaUsed + 0.02 < best.area)
    best = {key, at.position, run.filmAreaUsed, at.shrinkAcross, at.shrinkAlong, at.candidate};
}

// The bar as a share of the positions; a drawing without pairs shows it full.
int Bar(int u, int m) { return m > 0 ? u * 100 / m : 100; }

}  // namespace

SearchOutcome SearchCut(const SearchInputs& in, const TrialPass& trial, vls::Prompt& prompt,
                        vls::drawing::BuildProgress* progress, const vls::TextTable& texts) {
  SearchOutcome out;
  // The tab's own values are the fallback for an empty list and for refused questions.
  out.position = in.startPosition;
  out.shrinkAcross = in.startShrinkAcross;
  out.shrinkAlong = in.startShrinkAlong;
  if (in.candidates.empty()) return out;
  auto run = [&](const TrialRequest& r) {
    ++out.trialPasses;
    return trial(r);
  };
  if (progress) {
    progress->SetText(texts.text(TextCheckingCut));
    progress->SetPosition(0);
    progress->Show();
  }
  const int p0 = in.startPosition;
  const TrialRequest start{0, p0, in.startShrinkAcross, in.startShrinkAlong};
  const TrialRun first = run(start);
  // The tab's settings set the mark to beat. The loop below may lay the same position again, but
  // an equal result does not replace the best.
  Best best{first.seamLength, p0, first.filmAreaUsed, in.startShrinkAcross, in.startShrinkAlong, 0};

  // A negative maximum counts as 0, so position 0 is still tried. A maximum of 350 is cut to 200
  // here, while the second pass goes through all 351 positions.
  const int m = std::min(std::max(in.maxPosition, 0), FirstPassPositionLimit);
  const double step = in.shrinkStepPercent * 0.01;
  for (size_t j = 0; j < in.candidates.size(); ++j) {
    const CutCandidate& c = in.candidates[j];
    // The order's texture keeps the shrink on the tab; another texture is
    // laid with its own shrink.
    const double across = j == 0 ? in.startShrinkAcross : c.shrinkAcross;
    const double along = j == 0 ? in.startShrinkAlong : c.shrinkAlong;
    for (int u = 0; u <= m; ++u) {
      if (progress) progress->SetPosition(Bar(u, m));
      const TrialRequest at{static_cast<int>(j), u, across, along};
      const TrialRun r = run(at);
      Compare(best, r.seamLength, 10000000.0, r, at);
      const double rest = std::fabs(r.lastStripFraction);
      // With a step of 2 the limit is 0.02: if another texture with its own shrink of 0.07 fills
      // only 0.015 of the last strip, it is laid again with 0.085 across, which may save that
      // strip. A share of 0 or a step of 0 adds no pass.
      if (in.shrinkStepPercent > 0 && rest > 0 && rest <= step) {
        const TrialRequest raised{static_cast<int>(j), u, c.shrinkAcross + rest, along};
        const TrialRun q = run(raised);
        Compare(best, q.seamLength, 10000000.0, q, raised);
      }
    }
  }
  if (progress) progress->Close();

  auto choose = [&](vls::TextId text) {
    // No question is asked when the best position is already the one on the tab.
    if (best.position == p0) return p0;
    return prompt.question(texts.text(TextInformation), texts.text(text), vls::PromptButtons::YesNo) ==
                   vls::PromptAnswer::Yes
               ? best.position
               : p0;
  };

  if (best.candidate == 0) {
    out.position = choose(TextBetterCut);
    // Refusing the other position keeps the shrink it was found with out.
    if (out.position == best.position) {
      // This also covers a best found at the tab's own position with a raised shrink: it is taken
      // over without a question.
      out.shrinkAcross = best.shrinkAcross;
      out.shrinkAlong = best.shrinkAlong;
    }
    return out;
  }

  // Another texture won.
  int laid = 0;
  // These stand when the new texture is refused; the second pass then still runs, with the order's
  // own texture and the tab's shrink.
  double across = in.startShrinkAcross, along = in.startShrinkAlong;
  if (prompt.question(texts.text(TextInformation), texts.text(TextBetterTexture), vls::PromptButtons::YesNo) ==
      vls::PromptAnswer::Yes) {
    out.position = best.position;
    prompt.information(texts.text(TextInformation), texts.text(TextTextureChanged));
    laid = best.candidate;
    across = best.shrinkAcross;
    along = best.shrinkAlong;
  }
  // Texture and shrink are settled here; the second pass can only move the position.
  out.candidate = laid;
  out.shrinkAcross = across;
  out.shrinkAlong = along;

  // Second pass with the texture now laid: the fewest pieces, then the least film.
  if (progress) {
    progress->SetPosition(0);
    progress->Show();
  }
  const int all = std::max(in.maxPosition, 0);
  for (int u = 0; u <= all; ++u) {
    if (progress) progress->SetPosition(Bar(u, all));
    const TrialRequest at{laid, u, across, along};
    const TrialRun r = run(at);
    Compare(best, r.pieceCount, 100000.0, r, at);
  }
  if (progress) progress->Close();
  out.position = choose(TextBetterPlacement);
  return out;
}

}  // namespace vls::editor::cut
