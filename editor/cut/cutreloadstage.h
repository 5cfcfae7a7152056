#pragma once
// Registers the cut layout as a stage of the drawing reload (editor/), so that
// every reload lays the strips, fills the cutting shape list and stores the
// order's cut figures for the order card.
//
// Part of the cutting tab's engine (editor_cut), beside the drawing reload it
// joins; call RegisterCutLayoutStage(reload.Stages(), host) once where the
// main window creates its DrawingReload.

#include "construct/cut/ordercut.h"

#include <memory>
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

// What the main window lends the stage. Beside the database and the
// settings each answer is optional: none means the program does not know it.
class CutReloadHost {
 public:
  virtual ~CutReloadHost() = default;

  virtual vls::Database& Db() = 0;
  virtual const vls::Settings& Settings() const = 0;
  // Roll width of a texture from the catalogue (CDataCatalog::IndexOfFactura).
  virtual std::optional<double> RollWidthOf(qint64 /*idFaktura*/) const { return std::nullopt; }
  // The flag the drawing import sets when a file gave the seam pair as a side
  // number, and its clearing once a layout with a chosen pair looked it up.
  virtual bool SeamSideImported() const { return false; }
  virtual void SeamSideTranslated() {}
  virtual bool NumberLabels() const { return false; }
  // The Apply strips' length (m) and the art-print area (m²) of the drawing
  // just built, for the cut figures.
  virtual std::optional<std::pair<double, double>> PictureFigures(const vls::editor::ReloadContext& /*context*/) {
    return std::nullopt;
  }
  // The run's result for the cutting tab and the order card; a messageText
  // (WrongDataText) is to be shown to the user.
  virtual void OnResult(const CutStageResult& /*result*/) {}
};

// Adds the stage "cutlayout" at the cut layout's rank. It runs when the order
// list has rows and the order's steps hold the bit of value 4; the layout
// itself needs the drawing built (bit 8). The stage keeps `host`.
void RegisterCutLayoutStage(vls::editor::ReloadStages& stages, std::shared_ptr<CutReloadHost> host);

}  // namespace vls::cut
