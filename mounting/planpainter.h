#pragma once
// The mounting plan: the room's contours with their vertex marks and labels,
// the grid, the auxiliary lines and every mounting element of the drawing
// text with its number, painted through the canvas adapter from a snapshot of
// what the tab knows. The painter keeps nothing between calls; the tab keeps
// what it returns (scale, list lines, list-to-record map, side items).
//
// The plan works on its own copy of the contours moved into the plan frame
// (smallest x and y at 0); absolute element positions are in that frame.

#include "mounting/mountelements.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vls {
class Canvas;
}

namespace vls::mounting {

// What a painting asks of the program: the texts, and the art print laid
// under the elements (origin pixel, scale), none unless the program paints one.
class PlanHost : public MountTexts {
 public:
  virtual void PaintArtPrint(vls::Canvas& /*canvas*/, QPointF /*origin*/, double /*scale*/) const {}
};

// What one painting reads.
struct PlanInput {
  bool orderLoaded = true;
  QString drawingText;  // the order's bform
  Rows contourX, contourY;
  int vertexCount = 0;  // "Last=" of the drawing; element records count only from 1
  bool spayk = false;   // draw the joined-side polylines
  Rows joinedX, joinedY, extraX, extraY, rulerX, rulerY;
  int photoPrintCount = 0, applyPictureCount = 0;
  int coordDigits = 1;
  bool gridShown = false;
  QString gridStepText;            // the grid step field; not a positive integer: automatic
  QSize imageSize;                 // of the plan image
  const PlanHost* host = nullptr;  // none: empty texts and no art print
  LabelFn label;                   // vertex names (letters when empty)
};

// One side of the drawing as the three wall check lists show it.
struct PlanSideItem {
  QString name;
  bool loose = false, tiled = false, gypsum = false;  // ticked by a record
};

struct PlanResult {
  bool painted = false;  // false: no order or no contour, nothing was touched
  double scale = 0;      // pixels per cm; 0 when the image is too small to fit
  double widthCm = 0, heightCm = 0;
  int formRecordCount = 0;
  QStringList lines;                // the element list
  std::vector<int> elementNumbers;  // element number of each list line
  std::vector<int> elementKinds;    // kind of each list line
  std::vector<int> recordIndices;   // place of each list line's record in the split text
  std::vector<PlanSideItem> sides;
  Rows planX, planY;  // the contours in the plan frame
  // The grid, when shown: its step, counts and the automatic step's text.
  double gridStep = 0;
  int gridColumns = 0, gridRows = 0;
  bool gridStepTextSet = false;
  QString gridStepText;
  // Metres of the sides of the last tiled-walls record painted; nothing when
  // the drawing has none (the length of an earlier painting then stays).
  std::optional<double> tiledWallLength;
};

// The smallest image the plan is fitted into (100 pixels of margins + 1).
inline constexpr int MinPlanImage = 101;

// The fit: (m - 100) / the larger extent, m the smaller image side; 1.0 for a
// plan without extent; 0 for an image below MinPlanImage.
double FitScale(double widthCm, double heightCm, QSize image);

// The grid step: a positive integer field, else automatic (p * ceil(D / p) *
// 0.05 of the larger extent D, its text handed back; 1 for no extent), raised
// to at least 1.
struct GridStep {
  double step = 1;
  bool automatic = false;
  QString text;  // the automatic step's text for the field
};
GridStep GridStepOf(const QString& field, double widthCm, double heightCm);

// Plan centimetres to a pixel: (50 + trunc(S x), H - 50 - trunc(S y)).
QPoint PlanPixel(double x, double y, double scale, int imageHeight);

// Paints the plan onto the canvas of an image of input.imageSize.
PlanResult PaintPlan(const PlanInput& input, vls::Canvas& canvas);
// Paints onto `image` (resized to input.imageSize when it differs).
PlanResult PaintPlanImage(const PlanInput& input, QImage& image);

// The zoom of the plan image relative to its scroll box: any positive zoom up
// to 800 % (the image and its bitmap grow with it).
inline constexpr double MaxZoom = 8.0;
// A typed zoom ("150%", "250"): the leading number as percent; nothing for a
// text that is no positive number or lies above 800 % (the last zoom stays).
std::optional<double> ZoomOfText(const QString& text);
// Image and bitmap sizes for a scroll box at a zoom: trunc(box * z) - 5 and trunc(box * z).
QSize ZoomedImageSize(QSize box, double zoom);
QSize ZoomedBitmapSize(QSize box, double zoom);

// The four pictures of the plan marks.
enum class MarkPicture { Fan, Beacon, Transformer, Speaker };
const QImage& MarkImage(MarkPicture picture);

}  // namespace vls::mounting
