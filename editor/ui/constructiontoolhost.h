#pragma once

// What the pages and tools of the construction tab are handed by the tab
// that owns them: the order it shows, its drawing and measurements, its
// guarded reads and its edits, each one action on the current order. Each is
// a callback the tab sets when it makes the page or tool, so that the calls
// run one way: the tab knows its pages and tools, they know only these.
// The angles page and the outline tools each add their own needs to it.

#include <QtGlobal>

#include <functional>

namespace vls {
class Database;
}  // namespace vls

namespace vls::editor {
class DrawingEdits;
class DrawingReload;
struct MeasureState;
}  // namespace vls::editor

namespace vls::editor::ui {

struct ConstructionToolHost {
  std::function<qint64()> Order;
  std::function<DrawingReload&()> Reload;
  std::function<DrawingEdits&()> Edits;
  std::function<const MeasureState&()> Measures;
  std::function<vls::Database&()> Database;
  // Runs a read of the order for a command; false when it failed (the tab
  // has told the person).
  std::function<bool(const std::function<void()>& read)> GuardedRead;
  // One edit of the shown order's drawing as one action of the current
  // order: `write` (false: it stored nothing) and the drawing's reload that
  // follows it, with the figures the reload stores, in one transaction, then
  // one notice. False when nothing was stored or the action failed (told,
  // and the drawing shown as stored).
  std::function<bool(const std::function<bool(qint64 order)>& write)> StoreEdit;
};

}  // namespace vls::editor::ui
