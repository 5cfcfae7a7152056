#pragma once
// The design picture of the multi-texture window without a widget: the
// mapping between pixels and centimetres, the zoom, the mouse as a state
// machine fed by plain events, the full painting (kept as the backdrop), the
// overlay painted over a copy of the backdrop on every pointer move, and the
// grid picture. Every painter works on any canvas.

#include "editor/multi/multieditor.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace vls {
class Canvas;
}

namespace vls::editor::multi {

// One pointer event on the picture, in pixels.
struct PointerEvent {
  int x = 0, y = 0;
  bool left = true;
};

// What a pointer event asks of the window.
enum class Repaint { None, Overlay, Full };

struct PointerResult {
  Repaint repaint = Repaint::None;
  Refusal message{};  // a text to show (a refused change)
  QString hint;       // coordinates written beside the cursor ("x=... ,y=...")
};

// The zoom factor of a zoom text ("200%" is 2); not above 0 gives 1.
double ZoomFactor(const QString& text);
// The zoom text after one wheel step: five percentage points up or down,
// kept within 25 % and 1000 %; a text without a number counts as 100 %.
QString WheelZoomText(const QString& text, bool up);
// The picture's size for a scroll box of `box` at a zoom text.
QSize PictureSize(QSize box, const QString& zoom);

// The grid's step in cm: the typed whole number when above 0, else a step
// that follows the larger side of the drawing.
double GridStepOf(const QString& typed, double width, double height);
// The grid of the drawing: its step and the steps across and up.
struct GridLayout {
  double step = 0;
  int cols = 0, rows = 0;
};
GridLayout GridOf(const QString& typed, double width, double height);
// A typed grid step redraws the grid when it reads above 1.
bool GridStepRedraws(const QString& typed);

class MultiDesign {
 public:
  MultiDesign(MultiEditor& editor, const QString& arcWord, const QString& splineWord);

  MultiEditor& Editor() { return m_e; }
  int OriginX = 50, OriginY = 0;
  QImage Backdrop;   // the last full painting
  QImage Net;        // the grid picture
  QString GridText;  // EditNet
  GridLayout Grid;

  // The picture was sized (resize or zoom): origin, fit.
  void Resized(QSize picture, bool keepOriginX);
  double Scale() const;
  QPoint ToScreen(double x, double y) const;
  // Drawing point of a pixel; unsnapped.
  void ToDrawing(int px, int py, double& x, double& y) const;

  // The mouse of the picture.
  PointerResult Down(const PointerEvent& e);
  PointerResult Move(const PointerEvent& e);
  PointerResult Up(const PointerEvent& e);
  // Ruler on and off (all ruler lines go with the rebuild).
  void ToggleRuler();

  // The whole picture; the result is kept as the backdrop.
  void PaintDesign(QImage& picture);
  void PaintDesign(vls::Canvas& canvas, int width, int height);
  // The backdrop, then the overlay of the mode at the pointer.
  void PaintOverlay(vls::Canvas& canvas, int x, int y);
  // The grid picture of the picture's size.
  void DrawGrid(vls::Canvas& canvas, int width, int height);
  void DrawGrid(QSize size);

  // The list rows as the window shows them.
  QStringList DotTexts() const;
  QStringList ArcTexts() const;
  QStringList SplineTexts() const;

 private:
  double Reach() const;
  // Snaps the drawing point to the first shape point within √10 pixels.
  void Snap(int px, int py, double& x, double& y) const;
  void Grab(int row);
  void ShowArcMeasures(const CArcShape& arc);

  MultiEditor& m_e;
  QString m_arcWord, m_splineWord;
  QSize m_size;
};

}  // namespace vls::editor::multi
