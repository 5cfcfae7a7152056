#pragma once
// What the print tab reads of the drawing tabs: one object for the running
// program (parts.hooks.of<PrintHooks>().drawingTabs), which each drawing
// tab's registration joins with what it has. A tab whose registration did not
// join answers as the print tab expects of a tab that is not there.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vls::shell {
struct ShellParts;
}

namespace vls::editor::ui {

// The multi-texture page's parts grid, handed in by that page's registration
// (a subsystem above this one).
class PrintPartsGrid {
 public:
  virtual ~PrintPartsGrid() = default;
  // The cells as the grid shows them (the page made first when it waits).
  virtual QList<QStringList> Cells() = 0;
};

// The construction tab: the reloads the print tab follows (in the stage
// `reloadStage` of each), the mirrored view they share and the reload of the
// current order's drawing.
void JoinPrintToConstruction(const vls::shell::ShellParts& parts, const QString& reloadStage);
// The cutting tab: its cut layout and the caption of its seam.
void JoinPrintToCut(const vls::shell::ShellParts& parts);
// The mounting tab: its pending notes, its grid switch and step field.
void JoinPrintToMounting(const vls::shell::ShellParts& parts);
void JoinPrintToPartsGrid(const vls::shell::ShellParts& parts, std::shared_ptr<PrintPartsGrid> grid);

}  // namespace vls::editor::ui
