#pragma once
// The ruler of a drawing view on screen: its tool button ("Линейка"), the
// ruler panel with its memo and "Сброс" button, the mouse clicks and moves
// that lay the lines, and the overlay that paints them. The construction view
// uses it; any view that shows a drawing with an origin and a scale (the
// cutting view) can hook it in the same way.

#include "editor/rulers.h"

#include <QObject>

#include <memory>
#include <vector>

class CMultiFactory;
class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace vls {
class Canvas;
class TextTable;
}  // namespace vls

namespace vls::editor::ui {

// What the view gives the ruler.
class RulerHost {
 public:
  virtual ~RulerHost() = default;

  virtual CMultiFactory& Container() = 0;           // the view's ruler container
  virtual RulerViewGeometry Geometry() const = 0;   // origin, scale, mirror of the view now
  virtual bool HasOutline() const { return true; }  // the outline has at least one vertex
  // The vertices a click snaps to.
  virtual std::vector<double> VertexX() const { return {}; }
  virtual std::vector<double> VertexY() const { return {}; }
  virtual std::vector<int> ContourSizes() const { return {}; }  // vertices per contour: the snap's indices
  // Instead of the vertices above: the vertices by contour, each contour
  // snapping in turn from where the one before left the point.
  virtual bool SnapsByContour() const { return false; }
  virtual std::vector<std::vector<double>> ContoursX() const { return {}; }
  virtual std::vector<std::vector<double>> ContoursY() const { return {}; }
  virtual void Track(bool on) { Q_UNUSED(on); }  // moves reach the view without a pressed button
  virtual void Repaint() {}
};

class ViewRuler : public QObject {
  Q_OBJECT
 public:
  // The tool button goes on `bar`, the panel into `panelLayout`; names are the
  // object names of button, panel, memo and reset button.
  ViewRuler(int kind, const vls::TextTable& texts, QToolBar* bar, QBoxLayout* panelLayout, const char* buttonName,
            const char* panelName, const char* memoName, const char* resetName, std::unique_ptr<RulerHost> host,
            QObject* parent = nullptr);

  RulerTool Tool;
  QToolButton* Button;
  QWidget* Panel;
  QPlainTextEdit* Memo;
  QPushButton* Reset;

  // The ruler button.
  void ButtonClick();
  // The reset button: the memo cleared and the view repainted.
  void ResetClick();

  // Mouse events of the view in pixels; false when the ruler is off and the
  // view handles the event itself.
  bool MousePress(int x, int y);
  bool MouseMove(int x, int y);

  // Draws the lines over the view's picture (nothing while the ruler is off).
  void Paint(vls::Canvas& canvas);

  // Another order: the records and lines are forgotten.
  void OrderChanged();
  // The container was rebuilt from the records: no line is being drawn.
  void Rebuilt() { Tool.Forget(); }

 private:
  std::unique_ptr<RulerHost> m_host;
};

}  // namespace vls::editor::ui
