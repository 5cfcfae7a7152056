#pragma once
// The ruler of a drawing view on screen: its tool button ("Линейка"), the
// ruler panel with its memo and "Сброс" button, the mouse clicks and moves
// that lay the lines, and the overlay that paints them. The construction view
// uses it; any view that shows a drawing with an origin and a scale (the
// cutting view) can hook it in the same way.

#include "editor/rulers.h"

#include <QObject>

#include <functional>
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
struct RulerHost {
  std::function<CMultiFactory&()> Container;              // the view's ruler container
  std::function<RulerViewGeometry()> Geometry;            // origin, scale, mirror of the view now
  std::function<bool()> HasOutline;                       // the outline has at least one vertex
  std::function<std::vector<double>()> VertexX, VertexY;  // the vertices a click snaps to
  // Instead of the vertices above: the vertices by contour, each contour
  // snapping in turn from where the one before left the point.
  std::function<std::vector<std::vector<double>>()> ContoursX, ContoursY;
  std::function<std::vector<int>()> ContourSizes;  // vertices per contour (optional): the snap's indices
  std::function<void(bool)> Track;                 // moves reach the view without a pressed button
  std::function<void()> Repaint;
};

class ViewRuler : public QObject {
  Q_OBJECT
 public:
  // The tool button goes on `bar`, the panel into `panelLayout`; names are the
  // object names of button, panel, memo and reset button.
  ViewRuler(int kind, const vls::TextTable& texts, QToolBar* bar, QBoxLayout* panelLayout, const char* buttonName,
            const char* panelName, const char* memoName, const char* resetName, RulerHost host,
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
  RulerHost m_host;
};

}  // namespace vls::editor::ui
