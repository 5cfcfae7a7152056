#pragma once

// What the pages and tools of the construction tab need of the tab itself:
// the order it shows, its drawing and measurements, its guarded reads and
// its edits, each one action on the current order.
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

class ConstructionToolHost {
 public:
  virtual qint64 Order() const = 0;
  virtual DrawingReload& Reload() = 0;
  virtual DrawingEdits& Edits() = 0;
  virtual const MeasureState& Measures() const = 0;
  virtual vls::Database& Database() = 0;
  // Runs a read of the order for a command; false when it failed (the tab
  // has told the person).
  virtual bool GuardedRead(const std::function<void()>& read) = 0;
  // One edit of the shown order's drawing as one action of the current
  // order: `write` (false: it stored nothing) and the drawing's reload that
  // follows it, with the figures the reload stores, in one transaction, then
  // one notice. False when nothing was stored or the action failed (told,
  // and the drawing shown as stored).
  virtual bool StoreEdit(const std::function<bool(qint64 order)>& write) = 0;

 protected:
  ~ConstructionToolHost() = default;
};

}  // namespace vls::editor::ui
