#pragma once
// What the tabs that show the current order's drawing (cutting, shapes,
// mounting) need of the main window alike: the current order and its list,
// the construction tab's built drawing, undo history and reload, and the
// order list's reloads after a write.

#include "construct/vlsconstructunit.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

class CDataCatalog;

namespace vls::drawing {
struct DrawingState;
}
namespace vls::orders {
class CurrentOrder;
}

namespace vls::editor {
class DrawingEdits;
}

namespace vls::editor::ui {

class ConstructionTab;
struct EditorTabs;

class DrawingTabHost {
 public:
  virtual ~DrawingTabHost() = default;

  // The current order: a tab's write of the drawing runs through it (one
  // transaction, one notice on which card, list row and caption follow).
  virtual vls::orders::CurrentOrder& Order() = 0;
  virtual qint64 CurrentOrder() const = 0;
  virtual bool OrderListHasRows() const = 0;
  // The built drawing of the current order; null while the construction tab
  // is not made.
  virtual vls::drawing::DrawingState* Drawing() = 0;
  // The undo history shared with the construction tab (null as above).
  virtual vls::editor::DrawingEdits* Edits() = 0;
  virtual void LoadOrderDrawing() = 0;  // the drawing reload
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  virtual void ReopenOrderList() = 0;  // recovery after a failed write
  // Runs `write`, a change of the current order's drawing text to `bform`,
  // keeping a divided ceiling's parts in step (ConstructionTab::WriteKeepingParts).
  virtual bool WriteOutline(const QString& bform, const std::function<bool()>& write) = 0;
  // The contours the current order's drawing would have with the drawing
  // text `bform`, built and thrown away (nothing is written); nothing when
  // it does not build or no construction tab is there to build it.
  virtual std::optional<std::pair<DoubleRows, DoubleRows>> PreviewContours(const QString& bform) {
    Q_UNUSED(bform);
    return std::nullopt;
  }
};

// The answers of a DrawingTabHost in the running program: the current order,
// and the construction tab of `tabs` as it is when asked (not made yet: the
// drawing calls do nothing, and a write runs alone).
class DrawingTabLink {
 public:
  DrawingTabLink(vls::orders::CurrentOrder& current, const EditorTabs& tabs) : m_current(current), m_tabs(tabs) {}

  vls::orders::CurrentOrder& Order() const { return m_current; }
  qint64 CurrentOrder() const;
  bool OrderListHasRows() const;
  vls::drawing::DrawingState* Drawing() const;
  vls::editor::DrawingEdits* Edits() const;
  void LoadOrderDrawing() const;
  void Undo() const;
  void Redo() const;
  void ReopenOrderList() const;
  bool WriteOutline(const QString& bform, const std::function<bool()>& write) const;
  std::optional<std::pair<DoubleRows, DoubleRows>> PreviewContours(const QString& bform) const;

 private:
  ConstructionTab* Construction() const;

  vls::orders::CurrentOrder& m_current;
  const EditorTabs& m_tabs;
};

// A tab's host (`Host` derives from DrawingTabHost) whose drawing-tab part
// answers through a DrawingTabLink; the registration derives its named host
// from it and adds what its tab needs besides.
template <class Host>
class LinkedDrawingTabHost : public Host {
 public:
  LinkedDrawingTabHost(vls::orders::CurrentOrder& current, const EditorTabs& tabs) : m_link(current, tabs) {}

  vls::orders::CurrentOrder& Order() override { return m_link.Order(); }
  qint64 CurrentOrder() const override { return m_link.CurrentOrder(); }
  bool OrderListHasRows() const override { return m_link.OrderListHasRows(); }
  vls::drawing::DrawingState* Drawing() override { return m_link.Drawing(); }
  vls::editor::DrawingEdits* Edits() override { return m_link.Edits(); }
  void LoadOrderDrawing() override { m_link.LoadOrderDrawing(); }
  void Undo() override { m_link.Undo(); }
  void Redo() override { m_link.Redo(); }
  void ReopenOrderList() override { m_link.ReopenOrderList(); }
  bool WriteOutline(const QString& bform, const std::function<bool()>& write) override {
    return m_link.WriteOutline(bform, write);
  }
  std::optional<std::pair<DoubleRows, DoubleRows>> PreviewContours(const QString& bform) override {
    return m_link.PreviewContours(bform);
  }

 protected:
  const DrawingTabLink& Link() const { return m_link; }

 private:
  DrawingTabLink m_link;
};

// The roll width (cm) of texture `texture` in the catalogue; nothing when
// the catalogue does not hold the texture.
std::optional<double> RollWidthOf(const CDataCatalog& catalogue, qint64 texture);

}  // namespace vls::editor::ui
