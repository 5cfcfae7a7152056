#pragma once
// Another order's drawing rebuilt from the texts stored in its row, for the
// pickers' previews: the same vertices and the same figure stage as the
// drawing build, run on a copy of the texts. Nothing is written to the
// database and the main window's drawing is not touched (the reader keeps an
// engine and a record reader of its own).
//
// The vertices are the stored coordinate text as the build reads it ("," is a
// decimal separator too), as many as the drawing text declares; an order
// without usable stored coordinates (one saved by the contour editor, a child
// order, a combined ceiling) is solved from its measurements and put into
// the standard position as the build does. The element records are applied
// when the construction state says the drawing has them (DrawingBuilt), every
// kind the order's own drawing shows included.
//
// The preview then turns the outline so that its first side points along +y,
// moves it so that its lowest x and y are 0, and paints it scaled into the
// picture through the canvas adapter.

#include "construct/vlsconstructunit.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class RecordParser;

namespace vls {
class Canvas;
class TextTable;
}  // namespace vls

namespace vls::drawing {

// The columns of an order row that its drawing is rebuilt from.
struct StoredDrawingTexts {
  QString dkoord;  // coordinate text; empty when the row holds none (NULL)
  QString bform;   // drawing text
  int steps = 0;   // construction state
};

struct StoredDrawing {
  DoubleRows ContourX{{}}, ContourY{{}};  // contour 0 the outline (cm), then the cut-outs
  bool solved = false;                    // the vertices were solved from the measurements
};

class StoredDrawingReader {
 public:
  // crossCheck: the solve refuses layouts whose outline crosses itself (setting f_Peres).
  explicit StoredDrawingReader(bool crossCheck = false);
  ~StoredDrawingReader();
  StoredDrawingReader(const StoredDrawingReader&) = delete;
  StoredDrawingReader& operator=(const StoredDrawingReader&) = delete;

  // The drawing of the texts. No outline (contour 0 empty) when the texts give
  // fewer than two vertices; a drawing whose figures overflow keeps its outline
  // alone, as the build shows it.
  StoredDrawing Rebuild(const StoredDrawingTexts& texts);

 private:
  bool PlaceVertices(const StoredDrawingTexts& texts, std::vector<double>& x, std::vector<double>& y, bool& solved);

  std::unique_ptr<CVLSConstruct> m_engine;
  std::unique_ptr<RecordParser> m_parser;
  bool m_crossCheck = false;
};

// The outline in the preview's frame: its width and height (cm) after the
// turn and the move.
struct PreviewExtent {
  double width = 0;
  double height = 0;
};

// Turns the outline so that the side from point 0 to point 1 points along +y
// (not when the two coincide) and moves it so that its lowest x and y are 0.
// Fewer than two points are left as they are, with no extent.
PreviewExtent ToPreviewFrame(std::vector<double>& x, std::vector<double>& y);

// Pixels per cm that fit the extent into a picture: the smaller side of the
// picture less 10 pixels over the larger extent; 1 when the extent is 0.
double PreviewScale(const PreviewExtent& extent, int pictureWidth, int pictureHeight);

// The preview picture: cleared to the button face; an outline of two points
// or more drawn as one closed polygon, 2-pixel pen (blue unless `pen` says
// otherwise), white fill, 5 pixels
// in from the left and bottom edges; a point (x, y) lands on
// (trunc(x * scale) + 5, height - trunc(y * scale) - 5). The outline must be
// in the preview frame already. Returns whether it painted an outline.
bool PaintPreview(vls::Canvas& canvas, int pictureWidth, int pictureHeight, const std::vector<double>& x,
                  const std::vector<double>& y, double scale, QColor pen = QColor(0xff0000ff));

// "Ширина=300.00 см" and "Высота=400.00 см" in the current language.
QString PreviewWidthText(const vls::TextTable& texts, double width);
QString PreviewHeightText(const vls::TextTable& texts, double height);

}  // namespace vls::drawing
