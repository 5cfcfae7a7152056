#include "print/mountingsheet.h"
#include "print/textids.h"

#include "images/artprint.h"

#include "mounting/planpainter.h"
#include "platform/canvas.h"
#include "geometry/labelplacer.h"
#include "print/dealerblock.h"
#include "print/memolines.h"
#include "print/mountsymbols.h"
#include "print/sheetpainters.h"
#include "print/titleblock.h"
#include "texts/languagefill.h"
#include "texts/texttable.h"
#include "texts/valuewords.h"

#include <QRect>

#include <algorithm>
#include <optional>
#include <cmath>
#include <stdexcept>

namespace vls::print {

namespace {

namespace mt = vls::mounting;

constexpr vls::TextId TextTitle{215}, TextClient{427}, TextNumber{457}, TextMakerNumber{922}, TextCustomer{923},
    TextAddress{429}, TextPhone{188}, TextContact{1626}, TextContactPhone{1627}, TextTexture{189},
    TextMultiTexture{190}, TextHarpoon{191}, TextHarpoonKinds{413}, TextAngles{195}, TextArea{196}, TextPerimeter{197},
    TextSquareMetres{445}, TextMetres{446}, TextCoordinates{496}, TextElements{949}, TextLight{40}, TextRelative{41},
    TextLightGroup{341};
constexpr vls::TextId TextTableGoesOn = txt::ContinuedOnNextPage;

constexpr QRgb GridColour = 0xffc8c8c8;

int Trunc(double v) { return mt::ClampedTrunc(v, -MaxSheetPixel, MaxSheetPixel); }

// The pen of a print parameters line width in millimetres.
int LinePen(const SheetGeometry& g, double mm, int floor) {
  const int w = Trunc(mm * g.PixelsPerCmY * 0.1);
  return w >= 1 ? w : floor;
}

void PaintLight(ElementPass& p, const mt::MountElement& e, const mt::ElementFrame& frame) {
  const std::vector<QPointF> lights = mt::LightPositions(e, frame);
  p.elements << LightLines(
      e, lights, p.number, [&p](vls::TextId n) { return p.T(n); }, p.Label(e.corner), p.in.data.options.decimalDigits);
  const double r = e.value(2);
  const auto disc = [&p, r](QPointF c) {
    return QRect(QPoint(p.map.X(c.x() - r), p.map.Y(c.y() - r)), QPoint(p.map.X(c.x() + r), p.map.Y(c.y() + r)))
        .normalized();
  };
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const QPointF c = lights[i];
    p.canvas.Ellipse(p.map.X(c.x() - r), p.map.Y(c.y() - r), p.map.X(c.x() + r), p.map.Y(c.y() + r));
    p.Take(disc(c).topLeft(), disc(c).bottomRight());
    if (i == 0) continue;
    const QPoint a = p.Anchor(c);
    p.Number(a, QStringLiteral("%1(%2)").arg(p.number).arg(i + 1), disc(c));
  }
  const bool group = mt::LightGroupOf(e).group();
  p.canvas.Font.Bold = true;
  const QPoint a = p.Anchor(lights.front());
  p.Number(a, group ? QStringLiteral("%1(1)").arg(p.number) : QString::number(p.number), disc(lights.front()));
  SetStyle(p.canvas, false, false);
}

// Where an element stands: absolute, or from its corner when the record holds
// both offsets (else at the ceiling origin with the side along x).
mt::ElementFrame ElementFrameOf(const mt::MountElement& e, const mt::Rows& x, const mt::Rows& y) {
  if (!e.absolute() && e.valueCount() < 2) {
    mt::ElementFrame f;
    f.absolute = false;
    return f;
  }
  return mt::FrameOf(e, x, y);
}

QString ColumnSample(int digits) {
  switch (digits) {
    case 2:
      return QStringLiteral("000.00");
    case 3:
      return QStringLiteral("000.000");
    case 4:
      return QStringLiteral("000.0000");
    default:
      return QStringLiteral("000.0");
  }
}

}  // namespace

QRect SheetLogoBox(const SheetGeometry& g, int w, int h) {
  const double ratio = 2.0 * w / h;
  const double widthCm = ratio < 4 ? ratio : 4.0;
  const double heightCm = ratio < 4 ? 2.0 : 4.0 * h / w;
  const double left = 2.4 * g.Scale * g.PixelsPerCmX - g.OriginX;
  const double top = 0.7 * g.Scale * g.PixelsPerCmY - g.OriginY;
  const int right = Trunc(left + widthCm * g.Scale * g.PixelsPerCmX);
  const int bottom = Trunc(top + heightCm * g.Scale * g.PixelsPerCmY);
  return QRect(QPoint(Trunc(left), Trunc(top)), QPoint(right, bottom));
}

QImage SheetLogo(const SheetData& d) {
  const ClientRow* own = d.FindClient(1);
  if (!own || own->datalogo.toUtf8().size() < 4 || !d.loadLogo) return {};
  const QImage logo = d.loadLogo(own->datalogo);
  return d.options.bwDraft == 1 ? GreyLogo(logo) : logo;
}

int ParSize(int points) { return points > 0 ? points : 10; }

double DrawingBoxSide(double y0) {
  double s = 14.0;
  if (y0 > 13.0) s = 28.0 - y0;
  if (s < 0) s = 1.0;
  return s;
}

DrawingMap FitDrawing(const SheetGeometry& g, double y0, double w, double h) {
  DrawingMap m;
  m.y0 = y0;
  m.W = w;
  m.H = h;
  const double s = DrawingBoxSide(y0);
  if (w > h && w > 0)
    m.D = s * g.PixelsPerCmX / w;
  else if (h > 0)
    m.D = s * g.PixelsPerCmY / h;
  m.Hs = g.PixelsPerCmY > 0 ? m.D * std::max(h, 0.0) / g.PixelsPerCmY : 0;
  m.OX = (m.x0 + 1) * g.Scale * g.PixelsPerCmX - g.OriginX;
  m.OY = (y0 + m.Hs) * g.Scale * g.PixelsPerCmY - g.OriginY;
  return m;
}

QPoint VertexLabelOffset(QPointF prev, QPointF v, QPointF next, int w, int h) {
  const bool a = v.x() - prev.x() < 0, b = next.x() - v.x() < 0, c = v.y() - prev.y() < 0, d = next.y() - v.y() < 0;
  switch ((a << 3) | (b << 2) | (c << 1) | int(d)) {
    case 0b0000:
      return {-w, -h};
    case 0b1000:
      return {Trunc(-1.2 * w), -h / 2};
    case 0b0100:
      return {0, 0};
    case 0b0010:
      return {-w / 2, 0};
    case 0b0001:
      return {-w, -h};
    case 0b1100:
      return {-w, 0};
    case 0b1010:
      return {Trunc(-1.2 * w), Trunc(-0.5 * h)};
    case 0b1001:
      return {Trunc(-1.2 * w), Trunc(-1.2 * h)};
    case 0b0110:
      return {0, 0};
    case 0b0101:
      return {0, -h};
    case 0b0011:
      return {0, -h};
    case 0b0111:
      return {0, 0};
    case 0b1011:
      return {Trunc(-1.2 * (w + 1)), Trunc(-0.5 * h)};
    case 0b1101:
      return {Trunc(-0.5 * (w + 1)), -h};
    default:
      return {0, 0};
  }
}

QStringList LightLines(const mt::MountElement& e, const std::vector<QPointF>& lights, int number,
                       const std::function<QString(vls::TextId)>& text, const QString& label, int digits) {
  const auto num = [digits](double v) { return mt::CaptionNumber(v, digits); };
  const mt::LightGroup group = mt::LightGroupOf(e);
  const QString head = QString::number(number) + QStringLiteral(": ");
  const auto t = [&](vls::TextId n) { return text ? text(n) : QString(); };
  const QString groupTail = u',' + t(vls::TextValueCount) + u'=' + QString::number(group.count) +
                            QStringLiteral(",DX=") + num(group.dx) + QStringLiteral(",DY=") + num(group.dy) + u',' +
                            t(vls::TextValueArc) + u'=' + num(group.rho) + u']';
  const QString xy = QStringLiteral("X=") + num(e.value(0)) + QStringLiteral(",Y=") + num(e.value(1));
  const QString r = QStringLiteral("R=") + num(e.value(2));
  QString caption;
  if (e.absolute())
    caption = group.group() ? head + text(TextLightGroup) + QStringLiteral(" =[") + xy + u',' + r + groupTail
                            : head + text(TextLight) + QStringLiteral(" =[") + xy + u',' + r + u']';
  else
    caption = group.group() ? head + text(TextLightGroup) + QStringLiteral(" =[") + text(TextRelative) + u' ' + label +
                                  u' ' + r + groupTail
                            : head + text(TextLight) + QStringLiteral(" =[") + text(TextRelative) + u' ' + label +
                                  u' ' + xy + u',' + r + u']';
  QStringList lines{caption};
  if (!group.group()) return lines;
  for (std::size_t i = 0; i < lights.size(); ++i)
    lines << u' ' + text(TextLight) + u' ' + QString::number(i + 1) + QStringLiteral(": X=") + num(lights[i].x()) +
                 QStringLiteral(",Y=") + num(lights[i].y());
  return lines;
}

namespace {

// One painting of the mounting sheet: the page, what it shows and where the
// pen stands, shared by the drawing steps below in the order they run.
struct MountingPainter {
  MountingPainter(SheetPage& page, const MountingSheetInput& in, const TextTable& texts, MountingResult& result)
      : page(page),
        in(in),
        texts(texts),
        result(result),
        d(in.data),
        c(*page.canvas),
        g(page.geometry),
        digits(d.options.decimalDigits),
        fs1(ParSize(d.par.fstyle[0])),
        fs2(ParSize(d.par.fstyle[1])),
        fs3(ParSize(d.par.fstyle[2])) {}

  SheetPage& page;
  const MountingSheetInput& in;
  const TextTable& texts;
  MountingResult& result;
  const SheetData& d;
  Canvas& c;
  const SheetGeometry& g;
  const int digits;
  const int fs1, fs2, fs3;

  // The title block's pen: its left edge, the line it writes and the line height.
  const double x = 2.0;
  double y = 0;
  double L = 0;
  double y0 = 0;  // the top of the drawing area, below the title block
  mt::PlanFrame plan;
  DrawingMap map;
  double Sx = 0, Sy = 0;  // device pixels per cm at the sheet's scale

  // The captions of the drawing and the marks of the elements, which the
  // element numbers keep clear of.
  vls::geo::LabelPlacer places;

  QString T(vls::TextId id) const { return texts.text(id); }
  void at(double px, double py, const QString& s) const { c.TextOut(g.MapX(px), g.MapY(py), s); }
  // A caption of the drawing written at (x, y): no number covers it.
  void caption(int x, int y, const QString& s) {
    c.TextOut(x, y, s);
    places.Take(QRect(x, y, c.TextWidth(s), c.TextHeight(s)));
  }
  void size(int points) const { c.Font.Size = Trunc(points * g.Scale); }

  void DrawHeading();
  void DrawOrderLines();
  void DrawNotes();
  void DrawSummary();
  void FitPlan();
  void DrawGrid();
  void DrawArtPrints();
  void DrawOutline();
  void DrawAxes();
  void DrawElements();
  void DrawCoordinateTable();
  void DrawElementList();
  void DrawTableOnFurtherPages();

  // The coordinate table: its rows, row height and column width (cm), and
  // the first row no column of the first page holds.
  struct Row {
    QString label, x, y;
  };
  std::vector<Row> rows;
  double rh = 0, cw = 0;
  std::size_t rowsLeft = 0;
  double lastColumnDown = 0;
  std::size_t lastColumnRows = 0;
  // The pixels a column at tx, its heading at the sheet's `top`, holding
  // `count` rows from `first`, covers; the column written there.
  QRect ColumnBox(double tx, double top, std::size_t first, std::size_t count) const;
  void DrawColumn(double tx, double top, std::size_t first, std::size_t count);
};

void MountingPainter::DrawHeading() {
  // --- title block
  const QString client = in.listedClient.value_or(d.client);
  c.Font.Name = d.par.namefont;
  size(24);
  SetStyle(c, true, true);
  const double lt = LineHeightCm(c, g);
  at(8, 1, T(TextTitle));
  y = 1.0 + lt;
  size(fs3);
  if (const QImage logo = SheetLogo(d); logo.width() >= 1 && logo.height() >= 1) {
    const QRect box = SheetLogoBox(g, logo.width(), logo.height());
    c.StretchDraw(box.left(), box.top(), box.right(), box.bottom(), logo);
  }
  c.Pen.Width = RulePen(g, 0.04, 1);
  c.Pen.Color = QColor(vcl::Black);
  size(fs3);
  SetStyle(c, true, false);
  L = LineHeightCm(c, g);
  y += 3 * L;
  SetStyle(c, false, false);
  at(x, y, T(TextClient) + CaptionColon(texts.slot()));
  size(fs2);
  SetStyle(c, true, false);
  at(x + 4.5, y, client + QStringLiteral("      <") + d.orderDate + u'>');
  SetStyle(c, false, false);
  y += L;
}

void MountingPainter::DrawOrderLines() {
  const QString number = in.listedNumber.value_or(in.verszak);
  const SheetCustomer customer = CustomerOf(d);
  const QString& company = customer.company;
  const QString& phone = customer.phone;
  // The installers go to the mounting address; without one, to the
  // customer's, which the line names as his: it is no mounting address typed.
  const QString address = !d.zakulica.trimmed().isEmpty() || customer.Address().trimmed().isEmpty()
                              ? d.zakulica
                              : T(txt::CustomersAddressNoMounting).arg(customer.Address());
  const auto line = [&](const QString& label, int labelSize, bool labelItalic, const QString& value, int valueSize,
                        bool valueBold, bool valueItalic) {
    size(labelSize);
    SetStyle(c, false, labelItalic);
    at(x, y, label);
    size(valueSize);
    SetStyle(c, valueBold, valueItalic);
    at(x + 4.5, y, value);
  };
  line(T(TextNumber) + CaptionColon(texts.slot()), fs2, true,
       NumberWithMakerNumber(number, T(TextMakerNumber), d.proizvnum), fs2, true, false);
  y += L;
  line(T(TextCustomer), fs2, true, company, fs2, false, true);
  y += L;
  line(T(TextAddress), fs2, true, address, fs2, false, true);
  y += L;
  line(T(TextPhone), fs2, true, phone, fs2, false, true);
  y += L;
  if (d.options.showClientTel == 1) {
    line(T(TextContact), fs2, true, d.name, fs2, false, true);
    y += L;
    line(T(TextContactPhone), fs2, true, d.tel, fs2, false, true);
    y += L;
  }
  line(T(TextTexture), fs2, true, d.spayk ? T(TextMultiTexture) : d.texture + QStringLiteral(" / ") + d.colour, fs3,
       false, false);
  y += L;
  size(fs3);
  SetStyle(c, false, false);
  at(x, y, OrderShrinkLine(texts, d));
  y += L;
  line(T(TextHarpoon), fs3, true,
       d.harpoonIndex ? T(vls::TextId::FromNumber(TextHarpoonKinds.number() + d.harpoonIndex)) : QString(), fs3, false,
       false);
}

void MountingPainter::DrawNotes() {
  const QStringList notes = MemoLines(in.notes, NotesBoxWidth);
  if (!notes.isEmpty()) {
    const int wide = Trunc(0.06 * g.PixelsPerCmY);
    c.Pen.Width = wide >= 1 ? wide : 2;
    size(8);
    SetStyle(c, false, false);
    int w = 0;
    for (qsizetype i = 0; i < notes.size(); ++i) {
      at(x + 8, y + 0.5 + double(i) * L, notes[i]);
      w = std::max(w, c.TextWidth(notes[i]));
    }
    const double k = double(notes.size());
    c.MoveTo(g.MapX(x + 7.8), g.MapY(y + 0.5));
    c.LineTo(g.MapX(x + 8.2) + w, g.MapY(y + 0.5));
    c.LineTo(g.MapX(x + 8.2) + w, g.MapY(y + 0.6 + k * L));
    c.LineTo(g.MapX(x + 7.8), g.MapY(y + 0.6 + k * L));
    c.LineTo(g.MapX(x + 7.8), g.MapY(y + 0.5));
    size(10);
    c.Pen.Width = RulePen(g, 0.04, 1);
  }
}

void MountingPainter::DrawSummary() {
  y += L;
  size(fs3);
  SetStyle(c, false, false);
  y += L;
  int points = 0;
  for (const auto& contour : d.contourX) points += int(contour.size());
  const auto summary = [&](const QString& label, const QString& value) {
    at(x, y, label);
    at(x + 3, y, value);
    y += L;
  };
  summary(T(TextAngles), QString::number(points - in.curvePointCount));
  summary(T(TextArea), SheetNumber(d.sopl, digits) + T(TextSquareMetres));
  summary(T(TextPerimeter), SheetNumber(d.perimeter, digits) + T(TextMetres));
  y += L + 2.0;
  y0 = y;
  result.titleBottom = y0;
}

void MountingPainter::FitPlan() {
  // --- drawing area, in the plan frame
  plan = mt::ToPlanFrame(d.contourX, d.contourY);
  double maxX = 0, maxY = 0, minX = 0, minY = 0;
  if (!plan.x.empty() && !plan.x[0].empty()) {
    minX = maxX = plan.x[0][0];
    minY = maxY = plan.y[0].empty() ? 0 : plan.y[0][0];
    for (std::size_t i = 0; i < plan.x[0].size(); ++i) {
      const double px = plan.x[0][i], py = i < plan.y[0].size() ? plan.y[0][i] : 0;
      minX = std::min(minX, px);
      maxX = std::max(maxX, px);
      minY = std::min(minY, py);
      maxY = std::max(maxY, py);
    }
  }
  map = FitDrawing(g, y0, maxX - minX, maxY - minY);
  result.map = map;
  Sx = g.Scale * g.PixelsPerCmX;
  Sy = g.Scale * g.PixelsPerCmY;
}

void MountingPainter::DrawGrid() {
  if (in.gridOn) {
    c.Pen.Color = QColor(GridColour);
    if (page.printing) {
      c.Pen.Width = std::max(1, Trunc(0.03 * g.PixelsPerCmY));
      c.Pen.Style = PenStyle::Solid;
    } else {
      c.Pen.Width = 1;
      c.Pen.Style = PenStyle::Dot;
    }
    c.Font.Size = 7;
    c.Font.Color = QColor(vcl::Black);
    const double W = std::max(map.W, 0.0), H = std::max(map.H, 0.0);
    const double s = mt::GridStepOf(in.gridStepText, W, H).step;
    result.gridStep = s;
    const int rows = Trunc(std::ceil(H / s)), columns = Trunc(std::ceil(W / s));
    const auto label = [](double v) { return QString::number(v, 'f', 0); };
    const int yb = Trunc(map.OY), yt = Trunc(map.OY - Trunc(rows * map.D * s));
    const int labelY = Trunc((y0 + 0.5 + map.Hs) * Sy - g.OriginY);
    for (int i = 0; i <= columns; ++i) {
      const int X = Trunc(map.OX + i * s * map.D);
      if (page.printing) {
        c.MoveTo(X, yb);
        bool down = true;
        for (double t = 0; t <= rows * s; t += 0.1 * s) {
          const int Y = Trunc(map.OY - Trunc(map.D * t));
          if (down)
            c.LineTo(X, Y);
          else
            c.MoveTo(X, Y);
          down = !down;
        }
        c.LineTo(X, yt);
      } else {
        c.MoveTo(X, yt);
        c.LineTo(X, yb);
      }
      caption(X, labelY, label(i * s));
    }
    const int xl = Trunc(map.OX), xr = Trunc(map.OX + columns * s * map.D);
    for (int j = 0; j <= rows; ++j) {
      const int Y = Trunc(map.OY - Trunc(j * map.D * s));
      if (page.printing) {
        c.MoveTo(xl, Y);
        bool down = true;
        for (double t = 0; t <= columns * s; t += 0.1 * s) {
          const int X = Trunc(map.OX + map.D * t);
          if (down)
            c.LineTo(X, Y);
          else
            c.MoveTo(X, Y);
          down = !down;
        }
        c.LineTo(xr, Y);
      } else {
        c.MoveTo(xl, Y);
        c.LineTo(xr, Y);
      }
      caption(Trunc(map.x0 * Sx - g.OriginX), Y, label(j * s));
    }
    result.gridLinesX = columns + 1;
    result.gridLinesY = rows + 1;
    c.Pen.Style = PenStyle::Solid;
    c.Pen.Color = QColor(vcl::Black);
    c.Font.Color = QColor(vcl::Black);
  }
}

void MountingPainter::DrawArtPrints() {
  c.Pen.Width = LinePen(g, d.par.line[1], 1);
  // The drawing's art prints and Apply strips, cut to the room's outline;
  // painted first so the outline and its labels stay visible over them.
  if (!plan.x.empty()) {
    const CanvasBrush markerBrush = c.Brush;
    vls::drawing::PaintView view;
    view.viaBitmap = true;
    view.scale = map.D;
    view.extentWidth = plan.widthCm;
    view.extentHeight = plan.heightCm;
    view.originX = map.OX;
    view.originY = map.OY - Trunc(map.D * plan.heightCm);
    vls::images::PaintPictures(c, view, in.drawingText, plan.x, plan.y, vls::images::ArtPrintSettings{});
    c.Brush = markerBrush;
  }
}

void MountingPainter::DrawOutline() {
  c.Pen.Width = LinePen(g, d.par.line[1], 1);
  c.Pen.Color = QColor(vcl::Black);
  size(fs1);
  int running = 0;
  for (std::size_t ci = 0; ci < plan.x.size(); ++ci) {
    const auto& cx = plan.x[ci];
    const auto& cy = ci < plan.y.size() ? plan.y[ci] : std::vector<double>{};
    const std::size_t n = std::min(cx.size(), cy.size());
    if (n > 0) {
      if (ci > 0) {
        c.Pen.Width = LinePen(g, d.par.line[0], 2);
        size(fs1);
        c.Pen.Color = QColor(vcl::Black);
      }
      for (std::size_t i = 0; i < n; ++i) {
        const QPointF v(cx[i], cy[i]);
        const QPointF prev(cx[(i + n - 1) % n], cy[(i + n - 1) % n]), next(cx[(i + 1) % n], cy[(i + 1) % n]);
        const QPoint p = map.Map(v);
        c.Ellipse(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2);
        const QString name = d.PointLabel(running + int(i));
        const QPoint off = VertexLabelOffset(prev, v, next, c.TextWidth(name), c.TextHeight(name));
        // A letter on a letter (the close points of a curve) is left out:
        // the coordinate table names every point.
        if (places.IsFree(QRect(p + off, QSize(c.TextWidth(name), c.TextHeight(name)))))
          caption(p.x() + off.x(), p.y() + off.y(), name);
      }
      if (ci == 0) c.Pen.Width = LinePen(g, d.par.line[0], 2);
      const QPoint first = map.Map({cx[0], cy[0]});
      c.MoveTo(first.x(), first.y());
      for (std::size_t i = 1; i < n; ++i) {
        const QPoint p = map.Map({cx[i], cy[i]});
        c.LineTo(p.x(), p.y());
      }
      c.LineTo(first.x(), first.y());
    }
    running += int(cx.size());
    c.Font.Color = QColor(vcl::Black);
  }
  c.Pen.Width = 1;
  c.Pen.Color = QColor(vcl::Black);
  c.Pen.Style = PenStyle::Solid;
}

void MountingPainter::DrawAxes() {
  // The axes at the ceiling origin.
  const double bottom = y0 + map.Hs;
  const auto line2 = [&](double ax, double ay, double bx, double by) {
    c.MoveTo(g.MapX(map.x0 + ax), g.MapY(bottom + ay));
    c.LineTo(g.MapX(map.x0 + bx), g.MapY(bottom + by));
  };
  SetStyle(c, false, false);
  size(fs1);
  c.Pen.Width = LinePen(g, d.par.line[0], 2);
  line2(1, 0, 3, 0);
  c.LineTo(g.MapX(map.x0 + 2.5), g.MapY(bottom + 0.2));
  line2(3, 0, 2.5, -0.2);
  line2(1, 0, 1, -2);
  c.LineTo(g.MapX(map.x0 + 1.2), g.MapY(bottom - 1.5));
  line2(1, -2, 0.8, -1.5);
  SetStyle(c, true, false);
  c.Font.Size = 12;
  caption(g.MapX(map.x0 + 3.2), g.MapY(bottom), QStringLiteral("X"));
  caption(g.MapX(map.x0 + 0.5), g.MapY(bottom - 2.5), QStringLiteral("Y"));
  SetStyle(c, false, false);
  size(fs1);
}

void MountingPainter::DrawElements() {
  // --- element pass
  const mt::DrawingRecords records = mt::ReadDrawingRecords(in.drawingText);
  const bool outline = mt::VertexTotal(plan.x) >= 1;
  result.formCount = !records.records.isEmpty() && outline ? int(records.forms.size()) : 0;
  c.Pen.Width = LinePen(g, d.par.line[0], 2);
  c.Brush.Color = QColor(d.options.bwDraft != 0 ? vcl::Black : vcl::Green);
  c.Brush.Style = BrushStyle::Solid;
  c.Pen.Color = QColor(vcl::Black);
  c.Pen.Style = PenStyle::Solid;
  c.ImageMode = CopyMode::SrcCopy;
  // Every element starts from this state, so a kind that sets its own pen or
  // style leaves the elements after it as they would be without it.
  const CanvasPen elementPen = c.Pen;
  const CanvasBrush elementBrush = c.Brush;
  const CanvasFont elementFont = c.Font;
  std::vector<PendingNumber> numbers;
  ElementPass pass{c, g, map, in, texts, plan.x, plan.y, result.elements, 1, {}, &numbers, &places};
  for (const mt::DrawingRecords::Entry& entry : records.forms) {
    const mt::MountElement& e = entry.element;
    const KindPaint paint = e.kind == mt::KindLight ? PaintLight : SymbolPainter(e.kind);
    if (!paint) {
      result.numbers.push_back(0);
      continue;
    }
    const bool numbered = e.kind != mt::KindDimension;
    result.numbers.push_back(numbered ? pass.number : 0);
    c.Pen = elementPen;
    c.Brush = elementBrush;
    c.Font = elementFont;
    c.ImageMode = CopyMode::SrcCopy;
    pass.record = records.records.at(entry.recordIndex);
    paint(pass, e, ElementFrameOf(e, plan.x, plan.y));
    if (numbered) ++pass.number;
  }
  c.ImageMode = CopyMode::SrcCopy;
  // The numbers go on last, so that no mark drawn after a number covers it,
  // each where it covers no caption, mark or number before it.
  const CanvasFont font = c.Font;
  c.Pen = elementPen;
  c.Pen.Width = LinePen(g, d.par.line[1], 1);
  c.Brush.Style = BrushStyle::Clear;
  for (const PendingNumber& n : numbers) {
    c.Font = n.font;
    const vls::geo::PlacedLabel place = places.Place(n.at, QSize(c.TextWidth(n.text), c.TextHeight(n.text)), n.mark);
    vls::geo::DrawLeader(c, place);
    c.TextOut(place.box.x(), place.box.y(), n.text);
  }
  c.Font = font;
  c.Pen = elementPen;
  c.Brush = elementBrush;
}

void MountingPainter::DrawCoordinateTable() {
  // --- coordinate table beside the drawing
  c.Brush.Color = QColor(vcl::White);
  c.Brush.Style = BrushStyle::Solid;
  c.Font.Size = 8;
  rh = c.TextHeight(QStringLiteral("Ap")) * 1.2 / Sy;
  cw = c.TextWidth(ColumnSample(digits)) * 1.2 / Sx;
  const double ty = y0 - 3;
  at(17.0 + 1, ty + 1, T(TextCoordinates));
  QPointF reference(0, 0);
  if (in.referenceVertex >= 0 && !plan.x.empty() && !plan.x[0].empty())
    if (const auto v = mt::FindVertex(plan.x, in.referenceVertex))
      reference = QPointF(plan.x[std::size_t(v->contour)][std::size_t(v->index)],
                          plan.y[std::size_t(v->contour)][std::size_t(v->index)]);
  // The rows in running order, and how many of them a column holds.
  for (std::size_t ci = 0; ci < plan.x.size(); ++ci)
    for (std::size_t i = 0; i < plan.x[ci].size(); ++i) {
      const double vy = ci < plan.y.size() && i < plan.y[ci].size() ? plan.y[ci][i] : 0;
      rows.push_back({d.PointLabel(int(rows.size())), SheetNumber(plan.x[ci][i] - reference.x(), digits),
                      SheetNumber(vy - reference.y(), digits)});
    }
  int perColumn = 1;
  while (ty + 1.6 + (perColumn + 2) * rh <= MountingPageBottomCm) ++perColumn;
  // What the drawing covers on the sheet, its grid numbers round it: a
  // further column writes over none of it, lines and art prints included.
  const QRect drawing = QRect(QPoint(map.X(0), map.Y(map.H)), QPoint(map.X(map.W), map.Y(0)))
                            .normalized()
                            .adjusted(-Trunc(0.6 * Sx), -Trunc(0.6 * Sy), Trunc(0.6 * Sx), Trunc(0.6 * Sy));
  // Within the page's margins, and above the element list under the drawing.
  const QRect margins(QPoint(g.MapX(0.5), g.MapY(0)), QPoint(g.MapX(20.5), g.MapY(y0 + map.Hs + 0.9)));
  const auto clear = [&](const QRect& box) {
    return margins.contains(box) && !box.intersects(drawing) && places.IsFree(box);
  };
  // A table longer than the page continues in further columns on the left,
  // each where it covers nothing of the drawing: level with the first column
  // and as near to the column before it as that is, else as little lower as
  // it takes. A column that finds no clear place whole is shortened, down to
  // a few rows, and the rows it leaves start the next column; the rows that
  // find no clear place on the page continue on the next one.
  constexpr std::size_t FewestRows = 4;
  const double columnStep = 2 * cw + 1.5;
  double tx = 17.0;
  for (std::size_t first = 0, count = 0; first < rows.size(); first += count) {
    count = std::min(rows.size() - first, std::size_t(perColumn));
    double down = 0;
    if (first > 0) {
      const double beside = tx - columnStep;
      // Left of the column before first, then between it and the first column.
      const auto freePlace = [&](std::size_t n) -> std::optional<QPointF> {
        for (double lower = 0; ty + 1.6 + lower + double(n + 1) * rh <= MountingPageBottomCm; lower += 0.25) {
          for (double left = beside; left >= 0; left -= 0.25)
            if (clear(ColumnBox(left, ty + 1.6 + lower, first, n))) return QPointF(left, lower);
          for (double left = 17.0 - columnStep; left > beside; left -= 0.25)
            if (clear(ColumnBox(left, ty + 1.6 + lower, first, n))) return QPointF(left, lower);
        }
        return std::nullopt;
      };
      std::optional<QPointF> place = freePlace(count);
      while (!place && count > FewestRows) {
        count = std::max(FewestRows, count / 2);
        place = freePlace(count);
      }
      if (!place && page.printing && !page.NextPage) {
        // One picture (the mounting sheet kept in one image) has no page to
        // continue on: the rest stands whole beside the column before it,
        // over the drawing if need be, rather than missing from the sheet.
        count = std::min(rows.size() - first, std::size_t(perColumn));
        place = QPointF(std::max(0.0, beside), 0);
      }
      if (!place) {
        rowsLeft = first;
        // Told under the column before, where the reader's eye ends.
        const double below = ty + 1.6 + lastColumnDown + double(lastColumnRows + 1) * rh + 0.2;
        // Ending with the column's right edge, so that it stays on the page.
        const QString note = T(TextTableGoesOn);
        c.TextOut(Trunc((tx + 1 + 2 * cw) * Sx - g.OriginX - c.TextWidth(note)), g.MapY(below), note);
        return;
      }
      tx = place->x();
      down = place->y();
    }
    DrawColumn(tx, ty + 1.6 + down, first, count);
    lastColumnDown = down;
    lastColumnRows = count;
  }
  rowsLeft = rows.size();
}

QRect MountingPainter::ColumnBox(double tx, double top, std::size_t first, std::size_t count) const {
  int labelWidth = 0;
  for (std::size_t k = first; k < first + count && k < rows.size(); ++k)
    labelWidth = std::max(labelWidth, c.TextWidth(rows[k].label));
  const QPoint topLeft(Trunc((tx + 1) * Sx - g.OriginX) - labelWidth, g.MapY(top));
  const QPoint bottomRight(Trunc((tx + 1 + 2 * cw) * Sx - g.OriginX),
                           g.MapY(top + double(count) * rh) + c.TextHeight(QStringLiteral("Ap")));
  return QRect(topLeft, bottomRight);
}

void MountingPainter::DrawColumn(double tx, double top, std::size_t first, std::size_t count) {
  const auto rightAligned = [&](double sx, double sy, const QString& s) {
    c.TextOut(Trunc(sx * Sx - g.OriginX - c.TextWidth(s)), g.MapY(sy), s);
  };
  places.Take(ColumnBox(tx, top, first, count));
  at(tx + 1 + cw - 0.4, top, QStringLiteral("x"));
  at(tx + 1 + 2 * cw - 0.4, top, QStringLiteral("y"));
  for (std::size_t k = 0; k < count; ++k) {
    const double rowTop = top + double(k + 1) * rh;
    const Row& row = rows[first + k];
    rightAligned(tx + 1, rowTop, row.label);
    rightAligned(tx + 1 + cw, rowTop, row.x);
    rightAligned(tx + 1 + 2 * cw, rowTop, row.y);
  }
}

void MountingPainter::DrawTableOnFurtherPages() {
  // --- the rows the first page had no clear place for, in columns from the
  // top of each further page
  if (rowsLeft >= rows.size() || !page.printing || !page.NextPage) return;
  c.Brush.Color = QColor(vcl::White);
  c.Brush.Style = BrushStyle::Solid;
  c.Font.Size = 8;
  const double top = MountingContinueTopCm;
  int perColumn = 1;
  while (top + (perColumn + 2) * rh <= MountingPageBottomCm) ++perColumn;
  const double columnStep = 2 * cw + 1.5;
  bool newPage = true;
  double tx = 1.0;
  for (std::size_t first = rowsLeft; first < rows.size();) {
    if (newPage) {
      if (!page.NextPage()) throw std::runtime_error(T(TextNoFurtherPage).toStdString());
      ++result.pagesBroken;
      places = vls::geo::LabelPlacer();
      at(2, top, T(TextCoordinates));
      tx = 1.0;
      newPage = false;
    }
    const std::size_t count = std::min(rows.size() - first, std::size_t(perColumn));
    DrawColumn(tx, top + 0.6, first, count);
    first += count;
    tx += columnStep;
    newPage = tx + 1 + 2 * cw > 20.0;
  }
}

void MountingPainter::DrawElementList() {
  // --- element list under the drawing, continued on further pages
  y = y0 + map.Hs + 1;
  size(fs2);
  const double listL = LineHeightCm(c, g);
  at(2, y, T(TextElements) + CaptionColon(texts.slot()));
  if (!result.elements.isEmpty()) y += listL;
  for (qsizetype i = 0; i < result.elements.size(); ++i) {
    at(2, y, result.elements[i]);
    y += listL;
    const bool more = i + 1 < result.elements.size();
    if (!(y > MountingPageBottomCm && page.printing && more)) continue;
    // A single picture ends with its page: nothing is written over the top.
    if (!page.NextPage) break;
    if (!page.NextPage()) throw std::runtime_error(T(TextNoFurtherPage).toStdString());
    ++result.pagesBroken;
    y = MountingContinueTopCm;
  }
}

}  // namespace

MountingResult DrawMountingSheet(SheetPage& page, const MountingSheetInput& in, const TextTable& texts) {
  MountingResult result;
  const SheetData& d = in.data;
  if (!d.drawingBuilt || !page.canvas) return result;
  result.painted = true;
  MountingPainter painter(page, in, texts, result);
  painter.DrawHeading();
  painter.DrawOrderLines();
  painter.DrawNotes();
  painter.DrawSummary();
  painter.FitPlan();
  painter.DrawGrid();
  painter.DrawArtPrints();
  painter.DrawOutline();
  painter.DrawAxes();
  painter.DrawElements();
  painter.DrawCoordinateTable();
  painter.DrawElementList();
  painter.DrawTableOnFurtherPages();
  return result;
}

}  // namespace vls::print
