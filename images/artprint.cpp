/*
 * Paints the pictures of a drawing onto its film and measures them. The drawing text is read into
 * elements, each hung on a vertex of the outline or a cut-out; its image is looked up, turned,
 * placed in centimetres and combined by AND, either straight onto a clipped canvas or onto a work
 * bitmap that is masked afterwards. The same pass gathers guide lines, areas and strip lengths, so
 * collecting totals is a paint onto a canvas that is thrown away. Both public entry points need
 * the shared picture source and give an empty result without it.
 */
#include "images/artprint.h"

#include "geometry/geometralg.h"
#include "geometry/lineshape.h"
#include "geometry/multifactory.h"
#include "geometry/recordparser.h"
#include "geometry/shape.h"
#include "images/picturesource.h"
#include "platform/canvas.h"
#include "platform/settings.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <map>
#include <tuple>

Q_LOGGING_CATEGORY(lcArtPrint, "vls.images.artprint")

namespace vls::images {

namespace {

using vls::geo::TruncToInt;
// Kind 16 is looked up by digest or id and measured by its area on the film; kind 54 is looked up
// by server id and measured by its length.
constexpr int ArtKind = 16;
constexpr int ApplyKind = 54;

// One picture element as read from its record.
struct Element {
  // The side is a vertex index counted through all contours, not within one.
  int number = 0, kind = 0, side = 0;
  // Along, across and size are in centimetres and tilt in degrees. Size is the height of the
  // picture, and ratio its width divided by its height.
  double along = 0, across = 0, tilt = 0, size = 0, ratio = 0, pictureId = 0;
  QString digest;
};

std::vector<Element> ReadElements(const QString& text) {
  std::vector<Element> out;
  QStringList records;
  SplitBySemicolon(records, text);
  RecordParser parser;
  // Record 0 is passed over, and so is whatever does not begin with "Form".
  for (qsizetype i = 1; i < records.size(); ++i) {
    const QString record = records.at(i).trimmed();
    if (!record.startsWith(QLatin1StringView("Form"))) continue;
    Element e;
    int v2 = 0, v3 = 0;
    QString value11;
    const int reals = parser.ParseShapeRecordEx(record, e.kind, v2, v3, e.side, e.number, value11);
    if (e.kind != ArtKind && e.kind != ApplyKind) continue;
    const vls::geo::ValueCells& v = parser.RecordValues;
    // One parser serves every record, so a position past this record's own count reads as 0 and
    // the buffer is not consulted. A record with five values gets picture id 0.
    auto at = [&](int k) { return k < reals ? v[std::size_t(k)] : 0.0; };
    e.along = at(0);
    e.across = at(1);
    e.tilt = at(2);
    e.size = at(3);
    e.ratio = at(4);
    e.pictureId = at(5);
    if (e.kind == ArtKind) e.digest = value11.trimmed();
    out.push_back(e);
  }
  return out;
}

// The anchor vertex numbered `side` over all contours and the vertex after it.
bool Anchor(const DoubleRows& xs, const DoubleRows& ys, int side, QPointF& j, QPointF& n) {
  // With an outline of 4 vertices and a cut-out of 3, side 5 is vertex 1 of the cut-out, and side
  // 6 is its last vertex, followed by its vertex 0. A side beyond the last vertex gives false.
  if (side < 0) return false;
  int count = 0;
  for (std::size_t k = 0; k < xs.size() && k < ys.size(); ++k) {
    const std::size_t size = std::min(xs[k].size(), ys[k].size());
    if (side < count + int(size)) {
      const std::size_t i = std::size_t(side - count), next = i + 1 < size ? i + 1 : 0;
      j = {xs[k][i], ys[k][i]};
      n = {xs[k][next], ys[k][next]};
      return true;
    }
    count += int(size);
  }
  return false;
}

// Turns the picture inside the smallest white square that holds its bounding box, the box lying
// against the top left corner. An unturned picture of 200 by 100 gives N = 200 with the lower half
// white; white matters because the later AND leaves the target unchanged there.
QImage TurnedSquare(const QImage& drawn, float c, float s, int& N) {
  const double Wd = drawn.width(), Hd = drawn.height();
  const double xs[4] = {0, -Hd * s, Wd * c - Hd * s, Wd * c};
  const double ys[4] = {0, Hd * c, Wd * s + Hd * c, Wd * s};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    minX = std::min(minX, xs[i]);
    minY = std::min(minY, ys[i]);
    maxX = std::max(maxX, xs[i]);
    maxY = std::max(maxY, ys[i]);
  }
  N = std::max(int(std::ceil(maxX - minX)), int(std::ceil(maxY - minY)));
  QImage square(std::max(N, 1), std::max(N, 1), QImage::Format_RGB32);
  square.fill(Qt::white);
  QPainter p(&square);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The shift by the smallest corner coordinates brings the turned picture back to non-negative
  // pixels; without it, part would fall outside the square.
  p.setTransform(QTransform(c, s, -s, c, -minX, -minY));
  p.drawImage(0, 0, drawn);
  return square;
}

// The picture brought to Wd pixels wide and turned, kept for the next paint:
// views repaint far more often than their pictures or angles change. Keyed by
// the decoded picture (whose data the picture source shares), the width and
// the angle; a few dozen are kept.
QImage CachedTurnedSquare(const QImage& raw, int Wd, float theta, float c, float s, int& N) {
  using Key = std::tuple<qint64, int, float>;
  struct Entry {
    QImage square;
    int N = 0;
  };
  static std::map<Key, Entry> cache;
  const Key key{raw.cacheKey(), Wd, theta};
  if (auto it = cache.find(key); it != cache.end()) {
    // The caller sizes the drawn square from N, so it has to come back with a cached image too.
    N = it->second.N;
    return it->second.square;
  }
  // Only the width is changed, so the pixel height stays that of the source and centimetres per
  // pixel can be derived from it.
  const QImage drawn =
      Wd == raw.width() ? raw : raw.scaled(Wd, raw.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage square = TurnedSquare(drawn, c, s, N);
  // The whole cache is dropped when full rather than its oldest entry; pictures still in use are
  // turned again at the next paint.
  if (cache.size() >= 64) cache.clear();
  cache[key] = {square, N};
  return square;
}

// Sutherland-Hodgman: the polygon clipped by one edge of a convex clip.
std::vector<QPointF> ClipEdge(const std::vector<QPointF>& in, QPointF a, QPointF b, double orientation) {
  // Multiplying by the orientation lets one test serve clips of either winding; points on the edge
  // count as inside.
  auto inside = [&](QPointF p) {
    return orientation * ((b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x())) >= 0;
  };
  auto cross = [&](QPointF p, QPointF q) {
    const double dx = q.x() - p.x(), dy = q.y() - p.y();
    const double ex = b.x() - a.x(), ey = b.y() - a.y();
    const double den = dx * ey - dy * ex;
    // A step parallel to the edge has no single crossing, so its start is returned instead of
    // dividing by zero.
    if (den == 0) return p;
    const double t = ((a.x() - p.x()) * ey - (a.y() - p.y()) * ex) / den;
    return QPointF(p.x() + t * dx, p.y() + t * dy);
  };
  std::vector<QPointF> out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const QPointF cur = in[i], prev = in[(i + in.size() - 1) % in.size()];
    const bool ci = inside(cur), pi = inside(prev);
    // Entering the clip emits the crossing before the point, leaving it emits the crossing alone;
    // this order keeps the result a ring.
    if (ci) {
      if (!pi) out.push_back(cross(prev, cur));
      out.push_back(cur);
    } else if (pi) {
      out.push_back(cross(prev, cur));
    }
  }
  return out;
}

// Signed: positive for a counterclockwise ring with y upwards. The last point is joined to the
// first, and an empty ring gives 0.
double ShoelaceCm2(const std::vector<QPointF>& p) {
  double sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const QPointF a = p[i], b = p[(i + 1) % p.size()];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum / 2;
}

// The general format drops trailing zeros: 1.5 stays "1.5" and 2.004 becomes "2".
QString ShortNumber(double v) { return QString::number(std::round(v * 100) / 100, 'g', 15); }

}  // namespace

ArtPrintResult PaintPictures(vls::Canvas& canvas, const vls::drawing::PaintView& view, const QString& drawingText,
                             const DoubleRows& outlineX, const DoubleRows& outlineY, const ArtPrintSettings& options) {
  PictureSource* source = SharedPictureSource();
  if (!source) return {};
  ArtPrintInput in;
  in.drawingText = drawingText;
  // Only the addresses are stored, so both outlines must outlive the call that uses them.
  in.outlineX = &outlineX;
  in.outlineY = &outlineY;
  in.settings = options;
  return DrawPhotoPrint(canvas, view, in, *source);
}

CollectedPictures CollectPictures(qint64 order, const QString& drawingText, const DoubleRows& outlineX,
                                  const DoubleRows& outlineY) {
  CollectedPictures kept;
  kept.order = order;
  PictureSource* source = SharedPictureSource();
  // The order number is set before this test, so a drawing without pictures still returns a result
  // tied to its order.
  if (!source || !HasPictureElements(drawingText)) return kept;
  vls::RecordingCanvas nowhere;
  vls::drawing::PaintView view;
  // At scale 1 a pixel stands for a centimetre; the areas and lengths are computed from the
  // element's own values and do not depend on it.
  view.scale = 1;
  view.collect = true;
  ArtPrintInput in;
  in.drawingText = drawingText;
  in.outlineX = &outlineX;
  in.outlineY = &outlineY;
  const ArtPrintResult r = DrawPhotoPrint(nowhere, view, in, *source);
  // The braces fill the structure by position, so a change in the order of its fields must be
  // repeated here.
  kept = {order, r.photoElementNumbers, r.photoElementAreas, r.photoArea, r.applyList, 0};
  return kept;
}

// Each length in metres is weighted by its factor: 2.5 with a kl of 2 adds 5.
double ApplyLength(const std::vector<ApplyEntry>& list) {
  double sum = 0;
  for (const ApplyEntry& a : list) sum += a.length * a.kl;
  return sum;
}

ArtPrintSettings PictureOptions(const vls::Settings& settings, bool mirrored) {
  ArtPrintSettings options;
  options.mirrored = mirrored;
  options.showImageShift = settings.vis_image_shift;
  options.autoMeasure = settings.fl_automeasure;
  options.autoMeasureFrame = settings.fl_automeasure_frame;
  return options;
}

// Parses the complete text, so it costs as much as reading the elements for painting.
bool HasPictureElements(const QString& drawingText) { return !ReadElements(drawingText).empty(); }

// Takes off or adds one turn only: 270 becomes -90, -200 becomes 160, and 180 stays. Input beyond
// ±540 remains outside ±180.
double NormaliseTilt(double tilt) {
  if (std::abs(tilt) > 180) tilt += tilt > 0 ? -360 : 360;
  return tilt;
}

// The angle is measured from the y axis towards the x axis, hence the swapped arguments: a side
// going straight up gives 0 and one going right gives π/2. The unit vector along the side is
// therefore (sin a, cos a).
double SideBearing(double xj, double yj, double xn, double yn) {
  if (xj == xn && yj == yn) return 0;
  return std::atan2(xn - xj, yn - yj);
}

// The clip corners must be given in ring order, in either winding. A 100 by 100 cm polygon half
// covered by the clip leaves 5000 cm², returned as 0.5 m².
double AreaInside(const std::vector<QPointF>& polygon, const std::array<QPointF, 4>& clip) {
  if (polygon.size() < 3) return 0;
  std::vector<QPointF> quad(clip.begin(), clip.end());
  const double orientation = ShoelaceCm2(quad) >= 0 ? 1 : -1;
  std::vector<QPointF> out = polygon;
  for (int i = 0; i < 4 && !out.empty(); ++i) out = ClipEdge(out, clip[i], clip[(i + 1) % 4], orientation);
  return out.size() < 3 ? 0 : std::abs(ShoelaceCm2(out)) * 1e-4;
}

std::pair<QString, QString> PhotoLabels(const QString& caption, double photoArea, double paintArea,
                                        const QString& colon) {
  // Zero, negative and NaN areas all give two empty labels. Otherwise the caption "Art" with ":"
  // and areas 1.5 and 1.62 gives "Art: 1.5" and "Art(P): 1.62".
  if (!(photoArea > 0)) return {};
  return {caption + colon + u' ' + ShortNumber(photoArea),
          caption + QStringLiteral("(P)") + colon + u' ' + ShortNumber(paintArea)};
}

void KeepPictureLines(CMultiFactory& container, const std::vector<QLineF>& lines) {
  // The list holds raw pointers, so the shapes are deleted before it is cleared. This removes
  // every shape the container held, not just earlier picture lines.
  for (CShape* shape : container.Shapes) delete shape;
  container.Shapes.clear();
  for (const QLineF& l : lines) {
    container.AddLine();
    // Relies on AddLine having appended its new shape at the end of the list.
    CShape* line = container.Shapes.last();
    line->AddPoint(QStringLiteral(" "), l.x1(), l.y1());
    line->AddPoint(QStringLiteral(" "), l.x2(), l.y2());
    line->FormText(container.OriginX, container.OriginY, container.Angle);
  }
}

ArtPrintResult DrawPhotoPrint(vls::Canvas& canvas, const vls::drawing::PaintView& view, const ArtPrintInput& in,
                              PictureSource& source) {
  ArtPrintResult result;
  const std::vector<Element> elements = ReadElements(in.drawingText);
  if (elements.empty() || !in.outlineX || !in.outlineY) {
    // The copy mode is set on this early way out too, so the caller finds the same mode whichever
    // way the function ends.
    canvas.ImageMode = vls::CopyMode::SrcCopy;
    return result;
  }
  const DoubleRows& ox = *in.outlineX;
  const DoubleRows& oy = *in.outlineY;
  const bool mirrored = in.settings.mirrored;
  const bool cut = view.cutView;
  // A cut view never collects; its one measurement is the painted area counted from the bitmap at
  // the end.
  const bool collect = view.collect && !cut;
  const double scale = view.scale;
  const double ew = view.extentWidth;
  // The cut view needs the bitmap even when the caller did not ask for one, because its dark
  // pixels are counted.
  const bool toBitmap = view.viaBitmap || cut;

  QImage work;
  if (toBitmap) {
    // Each dimension is at least one pixel, so a tiny scale or an empty extent still gives an
    // image that can be painted on.
    work = QImage(std::max(1, TruncToInt(scale * view.extentWidth)), std::max(1, TruncToInt(scale * view.extentHeight)),
                  QImage::Format_RGB32);
    work.fill(Qt::white);
  }
  const int Hp = work.height();
  QList<QList<double>> sweepX, sweepY;
  if (!cut && in.settings.autoMeasure)
    for (std::size_t k = 0; k < ox.size() && k < oy.size(); ++k) {
      sweepX.append(QList<double>(ox[k].begin(), ox[k].end()));
      sweepY.append(QList<double>(oy[k].begin(), oy[k].end()));
    }
  Cgeometralg geometry;

  // Drawn straight onto the view, the pictures are clipped to the film as the
  // work bitmap's mask clips them on the sheets: inside the outline and
  // outside every cut-out, never across a wall nor over a hole.
  QList<QList<QPoint>> film;
  // Without an outer contour of at least three points no clip is built, and the pictures are drawn
  // unclipped.
  if (!toBitmap && !ox.empty() && !oy.empty() && std::min(ox[0].size(), oy[0].size()) >= 3)
    for (std::size_t k = 0; k < ox.size() && k < oy.size(); ++k) {
      QList<QPoint> contour;
      for (std::size_t i = 0; i < std::min(ox[k].size(), oy[k].size()); ++i) {
        const double x = mirrored ? ew - ox[k][i] : ox[k][i];
        // Truncates the scaled coordinate before adding the origin, the same mapping the shapes
        // use, so the clip edge falls on the pixels of the drawn contour.
        contour << QPoint(TruncToInt(TruncToInt(scale * x) + view.originX),
                          TruncToInt(view.originY - TruncToInt(scale * oy[k][i])));
      }
      if (contour.size() >= 3) film << contour;
    }
  bool clipped = false;

  for (const Element& e : elements) {
    QPointF j, n;
    // An element whose vertex no longer exists is skipped and not counted as drawn.
    if (!Anchor(ox, oy, e.side, j, n)) continue;
    const double a = SideBearing(j.x(), j.y(), n.x(), n.y());

    // The picture.
    QImage raw;
    std::optional<ApplyPicture> apply;
    if (e.kind == ArtKind) {
      std::optional<int> id;
      // A digest of five or more characters decides alone: when it is not found, the placeholder
      // is shown and the numeric id is not tried.
      if (e.digest.size() >= 5)
        id = source.ArtIdByDigest(e.digest);
      else
        id = int(e.pictureId);
      std::optional<ArtPicture> art;
      if (id) art = source.ArtById(*id);
      raw = art && art->hasSource ? art->image : PlaceholderPicture();
    } else {
      apply = source.ApplyByServer(int(e.pictureId));
      raw = apply && apply->hasBytes && !apply->image.isNull() ? apply->image : PlaceholderPicture();
    }
    if (raw.width() < 1 || raw.height() < 1) continue;
    FramePoints frame = result.framePoints;
    if (!cut) FindPictureBounds(raw, true, 0, 0, frame);

    const int Hd = raw.height();
    const int Wd = TruncToInt(e.ratio * Hd);
    // Also stops a zero, negative or NaN ratio, since the truncation turns NaN into 0.
    if (Wd < 1) continue;
    const double tilt = NormaliseTilt(e.tilt);
    // The tilt is added to the bearing of the side, so at tilt 0 the picture's upright edges run
    // parallel to its anchor side.
    const float theta = cut ? float(tilt * M_PI / 180 + a) : float(std::fmod(tilt, 360.0) * M_PI / 180 + a);
    const float c = std::cos(theta), s = std::sin(theta);
    int N = 0;
    const QImage square = CachedTurnedSquare(raw, Wd, theta, c, s, N);
    // Centimetres per pixel: a picture 100 cm high with 400 pixel rows gives 0.25.
    const double cpp = e.size / Hd;
    const double boxW = std::abs(e.size * s) + std::abs(Wd * e.size * c / Hd);
    const double boxH = std::abs(e.size * c) + std::abs(Wd * e.size * s / Hd);
    const double sx = cut ? view.stretchX : 1.0, sy = cut ? view.stretchY : 1.0;
    // Goes along the side and then at right angles to its right. From (0, 0) towards (0, 100),
    // along 30 and across 40 put the centre at (40, 30). A cut view stretches the vertex but not
    // the two offsets.
    const QPointF Q(j.x() * sx + e.along * std::sin(a) + e.across * std::cos(a),
                    j.y() * sy + e.along * std::cos(a) - e.across * std::sin(a));
    // X and Y are the top left corner of the turned picture's box, centred on Q. The square begins
    // at the same corner and its white remainder extends right and down, so placing it needs no
    // correction.
    double X = Q.x() - boxW / 2;
    const double Y = Q.y() + boxH / 2;
    const double side = N * cpp;
    // The whole square is reflected, remainder included, which is why its side is subtracted and
    // the image is flipped as well.
    if (mirrored) X = ew - X - side;
    const QImage shown = mirrored ? square.mirrored(true, false) : square;

    if (!cut) {
      // Frame points, in drawing coordinates of the unmirrored drawing.
      const int cx = TruncToInt(std::abs(c) * Wd / 2.0 + std::abs(s) * Hd / 2.0);
      const int cy = TruncToInt(std::abs(c) * Hd / 2.0 + std::abs(s) * Wd / 2.0);
      FindPictureBounds(square, false, cx, cy, frame);
      const double W = raw.width(), H = raw.height();
      for (int i = 0; i < 4; ++i) {
        // These points are in pixels of the turned square, built from a picture Wd wide; the later
        // four use the width of the source image instead, so the two divisors must not be
        // exchanged.
        frame[i].x = frame[i].sx * (e.ratio * e.size / Wd) + Q.x();
        frame[i].y = frame[i].sy * (e.size / H) + Q.y();
      }
      for (int i = 6; i < 10; ++i) {
        const double u = frame[i].sx * (e.ratio * e.size / W), v = frame[i].sy * (e.size / H);
        // These four are measured on the upright picture, so they are turned here before being
        // moved to the centre.
        frame[i].x = c * u + s * v + Q.x();
        frame[i].y = c * v - s * u + Q.y();
      }
      // Each element overwrites the last, so the caller gets the frame of the last one that
      // reached this point.
      result.framePoints = frame;
      if (in.settings.showImageShift == 1) {
        // One line runs from the centre straight to the anchor side, the other parallel to it. For
        // the centre (40, 30) above they end at (0, 30) and (40, 0).
        result.lines.emplace_back(Q, QPointF(j.x() + e.along * std::sin(a), j.y() + e.along * std::cos(a)));
        result.lines.emplace_back(Q, QPointF(j.x() + e.across * std::cos(a), j.y() - e.across * std::sin(a)));
      }
      if (in.settings.autoMeasure) {
        const double up = M_PI / 2, left = M_PI, right = 0, down = 3 * M_PI / 2;
        std::vector<std::pair<QPointF, double>> rays;
        auto mid = [&](int p, int q) { return QPointF((frame[p].x + frame[q].x) / 2, (frame[p].y + frame[q].y) / 2); };
        if (in.settings.autoMeasureFrame) {
          const QPointF top = mid(6, 9), lft = mid(6, 7), bottom = mid(7, 8), rgt = mid(8, 9);
          double g = std::fmod(tilt, 360.0);
          if (g > 180) g -= 360;
          if (g < -180) g += 360;
          QPointF u, l, r, d;
          // Chooses the frame side each ray starts from by the quarter the tilt falls in; at 90
          // the upward ray starts from the left side. Lower bounds are included, so -45 belongs to
          // the first case and 45 to the third.
          if (g >= -45 && g < 45)
            u = top, l = lft, r = rgt, d = bottom;
          else if (g >= -135 && g < -45)
            u = rgt, l = top, r = bottom, d = lft;
          else if (g >= 45 && g < 135)
            u = lft, l = bottom, r = top, d = rgt;
          else
            u = bottom, l = rgt, r = lft, d = top;
          rays = {{u, up}, {l, left}, {r, right}, {d, down}};
        } else {
          auto pt = [&](int i) { return QPointF(frame[i].x, frame[i].y); };
          rays = {{pt(0), left}, {pt(1), right}, {pt(3), up}, {pt(2), down}};
        }
        for (const auto& [start, direction] : rays) {
          Cgeometralg::Point hit;
          // A ray that meets no contour adds no line.
          if (geometry.SweepPolylines(sweepX, sweepY, {start.x(), start.y()}, hit, direction))
            result.lines.emplace_back(start, QPointF(hit.x, hit.y));
        }
      }
    }

    // The picture onto the work bitmap or the target, combined by AND.
    if (toBitmap) {
      // The rows are flipped because y grows upwards in the drawing. One pixel is taken off
      // because a rectangle built from two points includes both.
      const QRect r(QPoint(TruncToInt(scale * X), Hp - TruncToInt(scale * Y)),
                    QPoint(TruncToInt(scale * side + scale * X), TruncToInt(Hp - (Y - side) * scale)) - QPoint(1, 1));
      QPainter p(&work);
      p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(r, shown);
    } else {
      const int left = TruncToInt(TruncToInt(scale * X) + view.originX);
      const int top = TruncToInt(view.originY - TruncToInt(scale * Y));
      const int right = TruncToInt(scale * X + view.originX + scale * side);
      const int bottom = TruncToInt(view.originY - (Y - side) * scale);
      canvas.ImageMode = vls::CopyMode::SrcAnd;
      // The clip is set once, before the first picture drawn, and stays for the rest; the flag
      // makes sure it is reset only when it was set.
      if (!film.isEmpty() && !clipped) {
        canvas.SetClipPolygons(film);
        clipped = true;
      }
      canvas.StretchDraw(left, top, right, bottom, shown);
    }
    ++result.elementsDrawn;

    // A plain paint ends here for each element; what follows only measures.
    if (!collect) continue;
    const double w = e.ratio * e.size, h = e.size;
    if (e.kind == ApplyKind) {
      ApplyEntry entry;
      if (apply) {
        entry.filname = apply->filname;
        entry.id_server = apply->id_server;
        entry.kl = apply->kl;
        entry.lmin = apply->lmin;
        entry.deltamin = apply->deltamin;
      } else {
        // A strip whose picture is not in the catalogue counts by its own size.
        entry.id_server = int(e.pictureId);
        // A factor of 1 lets the weighted sum count the plain length.
        entry.kl = 1;
        qCWarning(lcArtPrint) << "Apply element" << e.number << "names picture" << entry.id_server
                              << "which is not in the catalogue";
      }
      entry.length = e.size * 0.01;
      entry.width = w * 0.01;
      entry.along = e.along;
      entry.across = e.across;
      entry.angle = tilt * M_PI / 180;
      result.applyList.push_back(entry);
      // Strips go into their own list and leave the handles, areas and photo total untouched.
      continue;
    }
    // Handle 0 is the centre, the odd ones are the corners in ring order and the even ones the
    // midpoints between them. The order matters because the odd ones serve as the clip below. The
    // array keeps the last photo element only.
    std::array<QPointF, 9>& hd = result.handles;
    hd[0] = Q;
    hd[1] = QPointF(Q.x() - (w * c - h * s) / 2, Q.y() - (w * s + h * c) / 2);
    hd[2] = hd[1] + QPointF(-h * s / 2, h * c / 2);
    hd[3] = hd[1] + QPointF(-h * s, h * c);
    hd[4] = hd[3] + QPointF(w * c / 2, w * s / 2);
    hd[5] = hd[3] + QPointF(w * c, w * s);
    hd[6] = hd[5] + QPointF(h * s / 2, -h * c / 2);
    hd[7] = hd[5] + QPointF(h * s, -h * c);
    hd[8] = hd[7] - QPointF(w * c / 2, w * s / 2);
    // The print's area on the film: inside the outline less what the cut-outs take.
    double area = 0;
    for (std::size_t k = 0; k < ox.size() && k < oy.size(); ++k) {
      std::vector<QPointF> contour;
      for (std::size_t i = 0; i < std::min(ox[k].size(), oy[k].size()); ++i) contour.emplace_back(ox[k][i], oy[k][i]);
      const double inside = AreaInside(contour, {hd[1], hd[3], hd[5], hd[7]});
      // Contour 0 adds and every later one subtracts: 2.0 m² within the outline and 0.3 within a
      // cut-out leave 1.7.
      area += k == 0 ? inside : -inside;
    }
    // Cut-outs that overlap or reach past the outline could take away more than there is, so the
    // area stops at 0.
    area = std::max(area, 0.0);
    result.photoElementNumbers.append(e.number);
    result.photoElementAreas.append(area);
    result.photoArea += area;
  }

  if (clipped) canvas.ResetClip();
  if (toBitmap) {
    if (!ox.empty() && !oy.empty()) {
      // White off the film (outside the outline and inside every cut-out), so
      // the AND shows the pictures on the film only.
      QImage mask(work.size(), QImage::Format_RGB32);
      mask.fill(Qt::white);
      QPainterPath filmPath;
      // With this rule a cut-out inside the outline is left unfilled whatever the winding of
      // either contour.
      filmPath.setFillRule(Qt::OddEvenFill);
      for (std::size_t k = 0; k < ox.size() && k < oy.size(); ++k) {
        QPolygon polygon;
        for (std::size_t i = 0; i < std::min(ox[k].size(), oy[k].size()); ++i) {
          const double stretched = ox[k][i] * view.stretchX;
          const double x = mirrored ? ew - stretched : stretched;
          polygon << QPoint(TruncToInt(x * scale),
                            TruncToInt(scale * view.extentHeight - oy[k][i] * scale * view.stretchY));
        }
        if (polygon.size() >= 3) filmPath.addPolygon(QPolygonF(polygon));
      }
      {
        // The inner scope ends this painter before the mask is used as a source.
        QPainter p(&mask);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(filmPath);
      }
      QPainter p(&work);
      // OR with white gives white and OR with black keeps the picture, so only the black film area
      // survives.
      p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
      p.drawImage(0, 0, mask);
    }
    // Dividing twice by the scale turns pixels into cm². At scale 2, 40000 dark pixels are 10000
    // cm², or 1 m².
    if (cut && scale > 0) result.photoPaintArea = CountDarkPixels(work, 200) / scale / scale * 1e-4;
    // The white parts of the bitmap leave what is already on the canvas visible.
    canvas.ImageMode = vls::CopyMode::SrcAnd;
    canvas.Draw(TruncToInt(view.originX), TruncToInt(view.originY), work);
  }
  canvas.ImageMode = vls::CopyMode::SrcCopy;
  return result;
}

}  // namespace vls::images
