#pragma once
// The figures of a cut layout that the rest of the system prices and prints:
// area and perimeter of the ceiling, the same in film size, cut-out
// perimeters, the film of the strips or pieces, waste and trimmings, the paid
// remnant, and the values stored in the order row (rounded to two decimals
// with halves to even).

#include "construct/cut/cutcurves.h"
#include "construct/cut/striplayout.h"

#include <optional>

namespace vls::cut {

struct FigureSettings {
  int filmCountMode = 2;          // 2: film counted per piece, otherwise per strip
  double wasteAreaThreshold = 0;  // m²: larger waste parts are waste, smaller ones trimmings
  double unpaidTrimArea = 1.5;    // m²: surplus film up to this is charged by the share below
  double trimPercent = 50;        // percent of that surplus that is charged
};

struct CutFigures {
  // cm and cm²
  double area = 0, shrunkArea = 0;
  double perimeter = 0, shrunkPerimeter = 0;
  double cutoutPerimeter = 0, shrunkCutoutPerimeter = 0;
  double film = 0, fullWidthFilm = 0;
  double paidRemnant = 0;
  // m²
  double wasteArea = 0, trimArea = 0;
  double filmArea = 0, filmAreaFullWidth = 0, filmAreaUsed = 0;
  double payableArea = 0;  // |area + paid remnant|
};

// x, y: the drawing's contours (cm, before the turn); `layout` in ceiling
// size (before ToFilmSize).
CutFigures ComputeCutFigures(const Rows& x, const Rows& y, const CutLayout& layout, const FigureSettings& settings);

// The cut figures as the order row stores them (m and m², two decimals; the
// area to pay `sopl` to the decimals of the lengths, the setting nDigit).
struct StoredCutFigures {
  double sform = 0, pform = 0, pusad = 0, susad = 0, pdug = 0, pcut = 0;
  // Not stored for a ceiling joined from parts (spayk): those keep their values.
  double sopl = 0, dcut = 0, dscut = 0, splen = 0, splenm = 0, lotxod = 0, lobrez = 0, pshov = 0, lpshov = 0;
  int dang = 0, nang = 0;
  double lapply = 0, sfoto = 0;

  bool operator==(const StoredCutFigures&) const = default;
};

// Two decimals, halves to even.
double R2(double v);

// `areaDecimals`: the decimals of the area to pay (nDigit, 1 by default);
// the calculation prices the film from that stored area.
StoredCutFigures StoredFigures(const CutFigures& f, const CutLayout& layout, const CurveResult& curves,
                               int areaDecimals, double appliqueLength = 0, double photoPrintArea = 0);

}  // namespace vls::cut
