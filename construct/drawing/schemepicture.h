#pragma once
// The small scheme picture of the built drawing (ImageBmp): every contour
// filled, the outline in the order's film colour; for a ceiling joined from
// parts, the parts in their own colours. Then the rebuild of the joined parts
// that every later view of the drawing reads.

#include "construct/drawing/drawingstate.h"
#include "construct/drawing/multiparts.h"

#include <optional>

namespace vls {
class Canvas;
class TextTable;
}  // namespace vls

namespace vls::drawing {

// The order's side of the scheme.
struct SchemeOrder {
  std::optional<int> colourCode;  // cod of the order's colour in the catalogue cache; nothing when absent
  bool spayk = false;             // the ceiling is joined from parts
  QString fpoint;                 // the part text
  bool joined() const { return spayk && !fpoint.isEmpty(); }
};

// Paints the scheme picture of width x height pixels with the drawing's
// scheme scale. A joined ceiling shows the parts the container holds now
// (as the previous rebuild left them) over a white picture.
void PaintSchemePicture(vls::Canvas& canvas, int width, int height, const DrawingState& drawing,
                        const SchemeOrder& order, const ColourCodes& colours);

// For a joined ceiling: the container takes the shapes view's scale, the part
// text and the mirror flag, is rebuilt with its parts named and their shared
// sides found, and in a mirrored view its parts are mirrored about the
// shapes view's width. Nothing happens for any other order.
void RebuildSchemeParts(DrawingState& drawing, const SchemeOrder& order, bool mirrored, bool numberLabels,
                        const vls::TextTable& texts, const FilmLookup& films);

}  // namespace vls::drawing
