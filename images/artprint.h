#pragma once
// The art-print renderer: lays every picture element of a drawing (art
// prints, kind 16, and Apply strips, kind 54) into a view or sheet, turned by
// its angle plus the bearing of its side, scaled to its height in cm, centred
// at its offsets from that side and combined with the canvas by AND, so that
// white parts of a picture leave the drawing visible. A picture shows on the
// film only: inside the outline (contour 0) and outside every cut-out (the
// other contours), whether it is drawn straight onto the view (clipped) or
// gathered on a work bitmap (whitened off the film), and its area counts the
// film's part only. What a call gathers (frame points, guide lines, art-print areas,
// handles, the apply list, the painted area) is returned for the caller to
// keep. Mirrored views work on the unmirrored outline and mirror the results.

#include "construct/drawing/drawingstate.h"
#include "images/pictureimage.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <vector>

class CMultiFactory;

namespace vls {
class Canvas;
struct Settings;
}  // namespace vls

namespace vls::images {

class PictureSource;

struct ArtPrintSettings {
  bool mirrored = false;          // the view shows the drawing mirrored left to right
  int showImageShift = 0;         // 1: offset lines from the anchor vertex
  bool autoMeasure = false;       // measure lines to the nearest walls
  bool autoMeasureFrame = false;  // ... from the middles of the frame edges
};

// One Apply strip of the drawing, for the cut layout, the calculation and the export.
struct ApplyEntry {
  QString filname;
  int id_server = 0;
  double kl = 0, lmin = 0, deltamin = 0;
  double length = 0;             // m
  double width = 0;              // m
  double along = 0, across = 0;  // cm
  double angle = 0;              // the element's own angle, radians
};

struct ArtPrintResult {
  FramePoints framePoints{};  // of the last element drawn (plan view)
  std::vector<QLineF> lines;  // offset and measure lines, cm, unmirrored (plan view)
  // Collected (plan view with `collect`):
  QList<int> photoElementNumbers;
  QList<double> photoElementAreas;  // m² inside the first contour
  double photoArea = 0;
  std::array<QPointF, 9> handles{};  // of the last art print collected
  std::vector<ApplyEntry> applyList;
  // Cut view: the painted art-print area, m².
  double photoPaintArea = 0;
  int elementsDrawn = 0;
};

struct ArtPrintInput {
  QString drawingText;                   // the order's `bform`
  const DoubleRows* outlineX = nullptr;  // plan or cut outline, unmirrored
  const DoubleRows* outlineY = nullptr;
  ArtPrintSettings settings;
};

// Paints the picture elements of `in.drawingText` on `canvas` through `view`.
ArtPrintResult DrawPhotoPrint(vls::Canvas& canvas, const vls::drawing::PaintView& view, const ArtPrintInput& in,
                              PictureSource& source);

// The renderer as the running program's painters call it: through the shared
// picture source; a view without a source or without picture elements is
// left as it is.
ArtPrintResult PaintPictures(vls::Canvas& canvas, const vls::drawing::PaintView& view, const QString& drawingText,
                             const DoubleRows& outlineX, const DoubleRows& outlineY, const ArtPrintSettings& options);
// The picture options of the user's settings.
ArtPrintSettings PictureOptions(const vls::Settings& settings, bool mirrored);

// Whether a drawing text holds any picture element (views without pay nothing).
bool HasPictureElements(const QString& drawingText);

// A tilt beyond ±180 brought back once: 200 gives -160, -190 gives 170, 540 gives 180.
double NormaliseTilt(double tilt);
// Bearing of the side from (xj, yj) to (xn, yn), from +y towards +x; 0 for a point.
double SideBearing(double xj, double yj, double xn, double yn);
// Area in m² of the part of the polygon (cm) inside the convex quadrilateral `clip` (cm).
double AreaInside(const std::vector<QPointF>& polygon, const std::array<QPointF, 4>& clip);

// The two labels of the calculation tab: "<caption>: <area>" and
// "<caption>(P): <painted>", both empty when the area is not above 0;
// `colon` is the interface language's colon after a caption.
std::pair<QString, QString> PhotoLabels(const QString& caption, double photoArea, double paintArea,
                                        const QString& colon = QStringLiteral(":"));

// Replaces the lines of `container` by `lines` (cm), each a line of two points.
void KeepPictureLines(CMultiFactory& container, const std::vector<QLineF>& lines);

// What a collecting pass gathered for an order, kept with the order's built
// drawing (LoadedDrawing) for the calculation and the cutting figures.
struct CollectedPictures {
  qint64 order = 0;
  QList<int> photoElementNumbers;
  QList<double> photoElementAreas;
  double photoArea = 0;
  std::vector<ApplyEntry> applyList;
  double photoPaintArea = 0;  // measured by the last cut view painted of the order, m²
};

// A collecting pass without a view (nothing is painted): the art-print areas
// and the Apply list of a drawing, through the shared picture source.
CollectedPictures CollectPictures(qint64 order, const QString& drawingText, const DoubleRows& outlineX,
                                  const DoubleRows& outlineY);
// The Apply strips' length for the cut figures: each strip's length times its k, m.
double ApplyLength(const std::vector<ApplyEntry>& list);

}  // namespace vls::images
