#pragma once
// The joined parts of a multi-texture ceiling: the multi-part container
// rebuilt from the drawing's contours and the order's part text (fpoint), the
// parts' names and captions, and the colour fills of the scheme picture and
// the order preview. Headless; the films and colours come through lookups so
// that any catalogue cache can serve them.

#include "construct/vlsconstructunit.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class CMultiFactory;
class CShape;

namespace vls {
class Canvas;
class TextTable;
}  // namespace vls

namespace vls::drawing {

// A film of the catalogue cache as the part captions and the parts grid show it.
struct PartFilm {
  QString displayName;   // name, " (", roll width, ")"
  double rollWidth = 0;  // cm
};

// Lookups into the catalogue cache by id_server; nothing when not cached.
struct FilmLookup {
  std::function<std::optional<PartFilm>(int textureId)> texture;
  std::function<std::optional<QString>(int colourId)> colourName;
};

// Rebuilds the container from the contours (contour 0 the base outline) and
// the container's form text, which the caller sets first: the frame's origin
// is the outline's first vertex and its angle the bearing of the first side
// from the +y axis; every vertex becomes a named contour point and a free
// point. Fewer than two outline vertices leave the container untouched.
// Returns whether it rebuilt.
bool BuildMultiTextureParts(CMultiFactory& parts, const DoubleRows& contourX, const DoubleRows& contourY,
                            bool numberLabels, const vls::TextTable& texts, const FilmLookup& films);

// Names every part ("№1") and writes its caption
// ("Часть№1: T - C  -  7% (6.5%)"; only "Часть№1: " when the film is unknown).
void FillMultiPartsList(CMultiFactory& parts, const vls::TextTable& texts, const FilmLookup& films);

// The colour values (cod, 0x00BBGGRR) of the colour set by id_server.
using ColourCodes = QHash<int, int>;

// The button-face grey behind the drawing views.
inline QColor ButtonFaceColour() { return QColor(240, 240, 240); }

// A fill colour from a colour value: the value when it is 1 or more, else white.
QColor FillOfCode(std::optional<int> code);

// Writes the part's name (its short name) at its caption point.
void DrawPartName(vls::Canvas& canvas, CShape& part, int x0, int y0, double scale);

}  // namespace vls::drawing
