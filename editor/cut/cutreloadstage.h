#pragma once
// Registers the cut layout as a stage of the drawing reload (editor/), so that
// every reload lays the strips, fills the cutting shape list and stores the
// order's cut figures for the order card.
//
// Part of the cutting tab's engine (editor_cut), beside the drawing reload it
// joins; call RegisterCutLayoutStage(reload.Stages(), host) once where the
// main window creates its DrawingReload.

#include "construct/cut/ordercut.h"

#include <functional>
#include <optional>
#include <utility>

namespace vls {
class Database;
struct Settings;
}  // namespace vls

namespace vls::editor {
class ReloadStages;
struct ReloadContext;
}  // namespace vls::editor

namespace vls::cut {

// What the main window lends the stage; it must outlive the registration.
struct CutReloadHost {
  vls::Database* db = nullptr;
  const vls::Settings* settings = nullptr;
  // Roll width of a texture from the catalogue (CDataCatalog::IndexOfFactura).
  std::function<std::optional<double>(qint64 idFaktura)> rollWidthOf;
  // The flag the drawing import sets when a file gave the seam pair as a side
  // number, and its clearing once a layout with a chosen pair looked it up.
  std::function<bool()> seamSideImported;
  std::function<void()> seamSideTranslated;
  bool numberLabels = false;
  // The Apply strips' length (m) and the art-print area (m²) of the drawing
  // just built, for the cut figures; unset: none.
  std::function<std::pair<double, double>(const vls::editor::ReloadContext&)> pictureFigures;
  // The run's result for the cutting tab and the order card; a messageText
  // (WrongDataText) is to be shown to the user.
  std::function<void(const CutStageResult&)> onResult;
};

// Adds the stage "cutlayout" at the cut layout's rank. It runs when the order
// list has rows and the order's steps hold the bit of value 4; the layout
// itself needs the drawing built (bit 8).
void RegisterCutLayoutStage(vls::editor::ReloadStages& stages, CutReloadHost host);

}  // namespace vls::cut
