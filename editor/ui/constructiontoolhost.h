#pragma once

// What the pages and tools of the construction tab need of the tab itself:
// the order it shows, its drawing and measurements, and its guarded writes.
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
  // Runs a write; false when it failed (the tab has told the person).
  virtual bool GuardedWrite(const std::function<void()>& write) = 0;
  // The order row was written: the views are rebuilt from it.
  virtual void AfterWrite() = 0;

 protected:
  ~ConstructionToolHost() = default;
};

}  // namespace vls::editor::ui
