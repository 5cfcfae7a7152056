// Random drawing texts, coordinate texts and measurement matrices for the
// construction engine: no input may crash it, hang it or put a value that is
// not a number into the built contours.
//
// Input: byte 0 chooses the mode and byte 1 the engine's settings; the rest is
// either a drawing text and a coordinate text separated by "|" (even modes)
// or a distance matrix with angles for the solver (odd modes).

#include "construct/vlsconstructunit.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckFinite(const CVLSConstruct& e) {
  for (size_t c = 0; c < e.ContourX.size(); ++c) {
    if (e.ContourX[c].size() != e.ContourY[c].size()) std::abort();
    for (size_t i = 0; i < e.ContourX[c].size(); ++i)
      if (!std::isfinite(e.ContourX[c][i]) || !std::isfinite(e.ContourY[c][i])) std::abort();
  }
}

void BuildFromText(CVLSConstruct& e, uint8_t settings, const uint8_t* data, size_t size) {
  const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype bar = text.indexOf(u'|');
  const QString drawing = bar < 0 ? text : text.left(bar);
  const QString coords = bar < 0 ? QString() : text.mid(bar + 1);
  e.RollWidth = 20.0 + 60.0 * (settings & 0x07);
  e.ShrinkX = 0.04 * ((settings >> 3) & 0x03);
  e.SeamShift = (settings & 0x20) ? 15.0 : 0.0;
  e.SkipKind11 = (settings & 0x40) != 0;
  e.SolveMode = (settings >> 7) & 1;
  const int steps = (settings & 0x10) ? CVLSConstruct::OrthogonalOffsetsBit : 0;
  if (e.BuildDrawing(drawing, QString(), coords, steps, (settings & 0x01) != 0)) CheckFinite(e);
}

void SolveFromBytes(CVLSConstruct& e, uint8_t settings, const uint8_t* data, size_t size) {
  if (size < 1) return;
  const int n = 3 + data[0] % 14;
  ++data;
  --size;
  DoubleRows d(n, std::vector<double>(n, 0.0));
  std::vector<AngleRecord> a(n);
  size_t k = 0;
  // Each measured pair takes three bytes: i, j and a length of 1 to 1020 cm.
  for (; k + 2 < size && k < 3 * 200; k += 3) {
    const int i = data[k] % n, j = data[k + 1] % n;
    const double len = 1.0 + 4.0 * data[k + 2];
    if (i == j) {
      a[i] = {1.0, data[k + 2] * 3.14159 / 128.0};
      continue;
    }
    d[i][j] = d[j][i] = len;
  }
  DoubleRows d2 = d;
  std::vector<int> placed(n, 0);
  std::vector<double> x(n, 0.0), y(n, 0.0);
  double err = 0.0;
  e.SolveMode = settings & 1;
  if (e.SolveCoordinates(d, d2, a, placed, x, y, err, n, (settings & 2) != 0))
    for (int i = 0; i < n; ++i)
      if (!std::isfinite(x[i]) || !std::isfinite(y[i])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // One engine for the whole run, as the main window keeps one: no build may
  // depend on what an earlier one left behind.
  static CVLSConstruct engine;
  if (data[0] % 2 == 0) {
    BuildFromText(engine, data[1], data + 2, size - 2);
  } else {
    SolveFromBytes(engine, data[1], data + 2, size - 2);
  }
  return 0;
}
