// Random drawing texts, coordinate texts and measurement matrices for the
// construction engine: no input may crash it, hang it or put a value that is
// not a number into the built contours. The engine the main window keeps is
// reused from one drawing to the next, so every input also runs on a fresh
// engine and both must give the same result.
//
// Input: byte 0 chooses the mode and byte 1 the engine's settings; the rest is
// a drawing text and a coordinate text separated by "|", a distance matrix
// with angles for the solver, or element records of every figure kind made
// from the bytes.

#include "construct/cut/cutcurves.h"
#include "construct/cut/cutfigures.h"
#include "construct/cut/seamrecord.h"
#include "construct/cut/striplayout.h"
#include "construct/vlsconstructunit.h"
#include "platform/schema/ordersteps.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstdlib>

namespace {

void CheckFinite(const CVLSConstruct& e) {
  for (size_t c = 0; c < e.ContourX.size(); ++c) {
    if (e.ContourX[c].size() != e.ContourY[c].size()) std::abort();
    for (size_t i = 0; i < e.ContourX[c].size(); ++i)
      if (!std::isfinite(e.ContourX[c][i]) || !std::isfinite(e.ContourY[c][i])) std::abort();
  }
}

bool BuildFromText(CVLSConstruct& e, uint8_t settings, const uint8_t* data, size_t size) {
  const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype bar = text.indexOf(u'|');
  const QString drawing = bar < 0 ? text : text.left(bar);
  const QString coords = bar < 0 ? QString() : text.mid(bar + 1);
  e.RollWidth = 20.0 + 60.0 * (settings & 0x07);
  e.ShrinkX = 0.04 * ((settings >> 3) & 0x03);
  e.SeamShift = (settings & 0x20) ? 15.0 : 0.0;
  e.SkipKind11 = (settings & 0x40) != 0;
  e.SolveMode = (settings >> 7) & 1;
  const int steps = (settings & 0x10) ? vls::OrderSteps::OrthogonalOffsets : 0;
  const bool built = e.BuildDrawing(drawing, QString(), coords, steps, (settings & 0x01) != 0);
  if (built) CheckFinite(e);
  return built;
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

/// A value for a figure record from two bytes: mostly ordinary lengths, now
/// and then zero, negative, fractional or far too large.
QString FigureValue(uint8_t a, uint8_t b) {
  switch (a % 8) {
    case 0:
      return QStringLiteral("0");
    case 1:
      return QString::number(-static_cast<int>(b));
    case 2:
      return QString::number(b) + QStringLiteral(".5");
    case 3:
      return QStringLiteral("1e%1").arg(b % 40 * 10);
    case 4:
      return QString::number(555);
    default:
      return QString::number(static_cast<int>(b) * (a % 8 - 3));
  }
}

/// Element records of every figure kind, built from the bytes, applied to a
/// room outline given by its coordinates.
bool BuildFromRecords(CVLSConstruct& e, uint8_t settings, const uint8_t* data, size_t size) {
  static const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 50, 51, 52, 56, 57};
  static const char* rooms[] = {"0;0;0;300;400;300;400;0;", "0;0;0;100;0;100;50;200;300;100;", "0;0;0;300;259.8;150;",
                                "0;0;0;500;150;500;150;300;350;300;350;500;500;500;500;0;"};
  const char* room = rooms[settings % 4];
  QString text = QStringLiteral("Last=%1;").arg(QString::fromLatin1(room).count(u';') / 2);
  size_t k = 0;
  for (int record = 0; record < 12 && k + 5 <= size; ++record) {
    const int kind = kinds[data[k] % (sizeof kinds / sizeof kinds[0])];
    const int t2 = data[k + 1] % 4;
    const int t3 = data[k + 2] % 9;
    const int t4 = static_cast<int>(data[k + 3] % 40) - 2;
    const int values = data[k + 4] % 26;
    k += 5;
    text += QStringLiteral("Form%1(%2,%3,%4,%5").arg(record + 1).arg(kind).arg(t2).arg(t3).arg(t4);
    for (int v = 0; v < values && k + 2 <= size; ++v, k += 2) text += u',' + FigureValue(data[k], data[k + 1]);
    text += QStringLiteral(");");
  }
  text += QStringLiteral("Shov(%1,%2,%3,1,0,10);").arg(settings & 1).arg(settings % 7).arg(settings % 11);
  e.RollWidth = 150.0;
  e.ShrinkX = 0.0;
  e.SeamShift = 0.0;
  e.SolveMode = 0;
  e.SkipKind11 = (settings & 0x40) != 0;
  const int steps = (settings & 0x10) ? vls::OrderSteps::OrthogonalOffsets : 0;
  const bool built = e.BuildDrawing(text, QString(), QString::fromLatin1(room), steps, true);
  if (built) CheckFinite(e);
  return built;
}

// Whether a drawing was built (the solver's mode gives no drawing: false).
bool Run(CVLSConstruct& e, const uint8_t* data, size_t size) {
  switch (data[0] % 3) {
    case 0:
      return BuildFromText(e, data[1], data + 2, size - 2);
    case 1:
      SolveFromBytes(e, data[1], data + 2, size - 2);
      return false;
    default:
      return BuildFromRecords(e, data[1], data + 2, size - 2);
  }
}

// The same contours, value for value (NaN never gets this far: CheckFinite).
bool SameContours(const CVLSConstruct& a, const CVLSConstruct& b) {
  return a.ContourX == b.ContourX && a.ContourY == b.ContourY;
}

/// The cut layout from bytes: a seam record text read, rewritten and read
/// back, then an outline (and a cut-out) of byte coordinates laid in strips
/// with byte settings, its curves and figures. Every layout must stay within
/// its strip bound and give finite figures.
void CutFromBytes(uint8_t settings, const uint8_t* data, size_t size) {
  const size_t textSize = size > 0 ? std::min<size_t>(data[0], size - 1) : 0;
  const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(textSize));
  vls::cut::SeamSettings seam = vls::cut::SeamSettingsOfText(text);
  const QString rewritten = vls::cut::WithSeamRecord(text, vls::cut::SeamRecordText(seam));
  const vls::cut::SeamSettings again = vls::cut::SeamSettingsOfText(QStringLiteral("Last=3;") + rewritten);
  if (again.layout != (seam.layout == 0 ? 0 : 1) || again.pair != seam.pair) std::abort();
  data += 1 + textSize;
  size -= std::min(size, 1 + textSize);

  vls::cut::Rows x(1), y(1);
  size_t k = 0;
  for (; k + 1 < size && x[0].size() < 40; k += 2) {
    x[0].push_back(data[k] * 7.5 - 100.0);
    y[0].push_back(data[k + 1] * 5.0);
  }
  if (x[0].size() < 3) return;
  if (settings & 0x80) {
    x.push_back({10, 10, 60, 60});
    y.push_back({10, 60, 60, 10});
  }
  std::vector<vls::cut::SeamRefRow> rows;
  for (size_t c = 0; c < x.size(); ++c)
    for (size_t i = 0; i < x[c].size(); ++i)
      rows.push_back({static_cast<int>(rows.size()), {static_cast<int>(c), static_cast<int>(i)}});
  vls::cut::StripSettings st;
  st.rollWidth = 10.0 + 40.0 * (settings & 0x07);
  st.shrinkAcross = 0.05 * ((settings >> 3) & 0x03);
  st.seamAllowance = (settings & 0x20) ? seam.offset() : 2.5;
  st.textureKnown = (settings & 0x40) == 0;
  st.perpendicular = seam.perpendicular();
  st.reference = seam.reference;
  st.offsetSide = seam.side;
  st.offset = seam.offset();
  const vls::cut::SeamChoice choice = vls::cut::ChooseSeamPair(rows, x, y, seam.pair, st.perpendicular, false);
  vls::cut::CutLayout layout = vls::cut::LayStrips(x, y, static_cast<int>(x.size()), choice, st);
  if (layout.seamCount > vls::cut::MaxStrips) std::abort();
  if (layout.refused) return;
  vls::cut::CurveSettings cs;
  cs.detect = (settings & 0x01) != 0;
  cs.chosenSides = text;
  const vls::cut::CurveResult curves = vls::cut::CountCurves(layout.cutX, layout.cutY, layout.sx, layout.sy, cs);
  const vls::cut::CutFigures f = vls::cut::ComputeCutFigures(x, y, layout, {});
  const vls::cut::StoredCutFigures stored = vls::cut::StoredFigures(f, layout, curves, 1);
  for (double v : {stored.sform, stored.splen, stored.splenm, stored.lotxod, stored.lobrez, stored.sopl})
    if (!std::isfinite(v)) std::abort();
  vls::cut::ToFilmSize(layout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // One engine for the whole run, as the main window keeps one: no build may
  // depend on what an earlier one left behind, so a fresh engine must agree.
  static CVLSConstruct engine;
  if (data[0] >= 252) {
    CutFromBytes(data[1], data + 2, size - 2);
    return 0;
  }
  // The seam settings are the one thing a build hands on to the next (a short
  // seam record keeps them), so the fresh engine starts from the same ones.
  CVLSConstruct fresh;
  fresh.SeamDirection = engine.SeamDirection;
  fresh.SeamReference = engine.SeamReference;
  fresh.SeamPairNumber = engine.SeamPairNumber;
  fresh.SeamSide = engine.SeamSide;
  fresh.SeamOffset = engine.SeamOffset;
  const bool built = Run(engine, data, size);
  const bool freshBuilt = Run(fresh, data, size);
  if (data[0] % 3 != 1 && (built != freshBuilt || (built && !SameContours(engine, fresh)))) std::abort();
  return 0;
}
