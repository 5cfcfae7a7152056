/*
 * Lays out the upper part of the fax sheet and supplies the text helpers it is built from.
 * DrawSheetTitle works from top to bottom with one running y in centimetres: a row is drawn at y,
 * then y moves on by the line height, so the order of the statements is the order on paper.
 * Positions pass through the geometry's MapX and MapY, while text widths come back from the canvas
 * in pixels and depend on the font set at that moment. Font, style and pen are therefore shared
 * state that must be set before measuring or drawing.
 */
#include "print/titleblock.h"

#include "platform/canvas.h"
#include "platform/numtext.h"
#include "platform/schema/ordersteps.h"
#include "print/barcodes.h"
#include "print/dealerblock.h"
#include "print/sheetdata.h"
#include "texts/languagefill.h"
#include "construct/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "print/textids.h"
#include "texts/texttable.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace vls::print {

QString SheetNumber(double value, int digits) { return vls::FloatToSqlTextF(value, digits, 16); }

double CodeWidthEstimate(int kind, const QString& text) {
  if (kind == Code39) return 0.6 * text.size();
  if (kind == Code128) return 0.4 * text.size();
  return 3.0;
}

QString ShrinkLine(const vls::TextTable& texts, double across, double along) {
  return texts.text(txt::TensionsFactor) + CaptionColon(texts.slot()) + u' ' + texts.text(txt::Transversal) + u' ' +
         SheetNumber(across * 100, 2) + QStringLiteral(" %, ") + texts.text(txt::LongitudinalPrint) + u' ' +
         SheetNumber(along * 100, 2) + QStringLiteral(" %");
}

QString OrderShrinkLine(const vls::TextTable& texts, const SheetData& d) {
  return d.spayk ? QString() : ShrinkLine(texts, d.kusad, d.kusady);
}

QString OrderCodeText(const SheetData& d) { return d.options.codeIndex == 1 ? d.serverIdText : d.number; }

// On the right the code ends at 19 cm by estimate: eight characters of Code 39 take 4.8 cm, so the
// left edge stands at 14.2.
double OrderCodeLeft(const SheetData& d, int kind, const QString& text) {
  return d.options.printCodeRight == 1 ? 19.0 - CodeWidthEstimate(kind, text) : 1.0;
}

// The width is tested only at a separator, after the word has been added, so a line may pass the
// limit by part of its last word. With a limit of 10 and one unit a character, "aaaa bbbbbb cc"
// gives "aaaa bbbbbb" and "cc".
QStringList WrapComment(const QString& text, const std::function<int(const QString&)>& width, double limit) {
  QStringList lines;
  QString line;
  for (const QChar c : text) {
    if (c == u' ' || c == u'\n') {
      if (width(line) > limit) {
        lines << line;
        line.clear();
      } else {
        line += u' ';
      }
    } else {
      line += c;
    }
  }
  // Added even when empty, so the result has at least one line.
  lines << line;
  return lines;
}

QStringList CommentLines(const QString& text) {
  // Needed because splitting an empty string yields one empty line, which would make the caller
  // draw an empty comment box.
  if (text.isEmpty()) return {};
  QStringList lines = text.split(u'\n');
  for (QString& l : lines)
    if (l.endsWith(u'\r')) l.chop(1);
  return lines;
}

// Unlike WrapComment, this tests the width before a word is added: with a limit of 10 and one unit
// a character, "aaaa bbbbbb cc" gives "aaaa" and "bbbbbb cc". An empty paragraph stays as an empty
// line, and runs of blanks shrink to one.
QStringList FitCommentLines(const QString& text, const std::function<int(const QString&)>& width, int limit) {
  QStringList lines;
  for (const QString& paragraph : CommentLines(text)) {
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
      const QString longer = line.isEmpty() ? word : line + u' ' + word;
      // The test for an empty line keeps an overlong first word from putting an empty line before
      // itself.
      if (!line.isEmpty() && width(longer) > limit) {
        lines << line;
        line = word;
      } else {
        line = longer;
      }
    }
    lines << line;
  }
  return lines;
}

double DrawSheetTitle(Canvas& c, const SheetGeometry& g, const SheetData& d, const TextTable& texts) {
  const double z = g.Scale;
  const SheetOptions& o = d.options;
  auto T = [&texts](vls::TextId n) { return texts.text(n); };
  auto at = [&](double x, double y, const QString& s) { c.TextOut(g.MapX(x), g.MapY(y), s); };

  QImage logo = PrepareDealerLogo(d);

  const QString code = OrderCodeText(d);
  const int kind = d.par.fstyle[4];
  DrawCode(c, g, code, 1.2, OrderCodeLeft(d, kind, code), kind);

  c.Font.Name = d.par.namefont;
  c.Font.Size = int(32 * z);
  SetStyle(c, true, true);
  if (o.nikFax == 1) {
    c.Font.Size = int(18 * z);
    // Pixels are turned into centimetres to centre the number on x = 10: a text 4 cm wide starts
    // at 8. The font size must be set before this.
    const double w = c.TextWidth(d.number) / g.PixelsPerCmX;
    at(10.0 - w / 2, 1.0, d.number);
  } else {
    at(8.0, 1.0, T(txt::Fax));
  }

  const int dataSize = int(d.par.fstyle[1] * z);
  c.Font.Size = dataSize;
  double y = 3.1;
  DealerBlockLayout layout;
  layout.right = o.printCodeRight != 1;
  y = DrawDealerBlock(c, g, layout, d, logo);
  DrawDealerDetailsBlock(c, g, layout, d);

  c.Pen.Width = RulePen(g, 0.04, 1);
  y += 0.05;
  c.MoveTo(g.MapX(1.0), g.MapY(y));
  c.LineTo(g.MapX(20.0), g.MapY(y));

  c.Font.Size = dataSize;
  SetStyle(c, true, false);
  // Measured once the data font is set, and used as the row pitch from here on, also where a
  // smaller font is drawn.
  const double lh = LineHeightCm(c, g);
  y += lh;

  // The customer's rows come from the order's own client, never from another
  // client's row.
  const SheetCustomer customer = ClientRowsOf(d);

  auto row = [&](const QString& caption, bool cb, bool ci, const QString& value, bool vb, bool vi) {
    SetStyle(c, cb, ci);
    at(2.0, y, caption);
    SetStyle(c, vb, vi);
    at(6.5, y, value);
  };
  row(T(txt::ClientClients) + CaptionColon(texts.slot()), false, true, d.client, true, false);
  // The date follows the name: half a centimetre on as ever, and never over
  // the end of a long name, which is drawn bold and so wider than measured plain.
  const int nameEnd = g.MapX(6.5) + c.TextWidth(d.client);
  // The row call above left the bold style on, which the width in nameEnd relies on; the width
  // measured below needs the plain style, so this switch stands between them.
  SetStyle(c, false, false);
  const int dateAt = std::max(g.MapX(7.0) + c.TextWidth(d.client), nameEnd);
  c.TextOut(dateAt, g.MapY(y), QStringLiteral("  <") + d.orderDate + u'>');
  y += lh;
  row(T(txt::Number) + CaptionColon(texts.slot()), false, true, d.number, true, false);
  y += lh;
  row(T(txt::CompanyDocuments), false, true, customer.company, false, true);
  y += lh;
  row(T(txt::City), true, false, customer.city, true, false);
  y += lh;
  row(T(txt::AddressPrint), false, true, customer.street, false, true);
  y += lh;
  row(T(txt::MontageAddress), false, true, d.zakulica, false, true);
  y += lh;
  row(T(txt::PhonePrint), false, true, customer.phone, false, true);
  y += lh;
  if (o.showClientTel == 1) {
    row(T(txt::ClientsName), false, true, d.name, false, true);
    y += lh;
    row(T(txt::MountPhone), false, true, d.tel, false, true);
    y += lh;
  }
  SetStyle(c, true, true);
  at(2.0, y, T(txt::TextureColor));
  c.Font.Size = dataSize;
  SetStyle(c, true, false);
  at(6.5, y, d.spayk ? T(txt::Multitextures) : d.texture + QStringLiteral(" / ") + d.colour);
  y += lh;
  if (o.disUsadFaks == 0) {
    SetStyle(c, false, false);
    at(2.0, y, OrderShrinkLine(texts, d));
    y += lh;
  }
  SetStyle(c, false, true);
  at(2.0, y, T(txt::Harpoon));
  SetStyle(c, false, false);
  // Index 0 leaves the value blank; index 1 shows text 414, index 2 text 415.
  at(6.5, y, d.harpoonIndex ? T(vls::TextId::FromNumber(413 + d.harpoonIndex)) : QString());

  const QStringList lines = CommentLines(d.comment);
  const double bottom = y + lines.size() * 0.5 + 0.1;
  if (o.printPrimOneLine == 1) {
    y += lh;
    SetStyle(c, false, false);
    at(2.0, y, T(txt::Comment) + CaptionColon(texts.slot()) + u' ');
    SetStyle(c, true, false);
    const QStringList wrapped = WrapComment(
        d.comment, [&c](const QString& s) { return c.TextWidth(s); }, 13.0 * z * g.PixelsPerCmX);
    for (int i = 0; i < wrapped.size(); ++i) {
      at(6.5, y, wrapped[i]);
      // No step after the last line: y stays on it, and the step of two line heights below starts
      // from there.
      if (i + 1 < wrapped.size()) y += lh;
    }
  } else if (!lines.isEmpty()) {
    c.Pen.Width = RulePen(g, 0.06, 2);
    c.Font.Size = int(8 * z);
    int widest = 0;
    for (int i = 0; i < lines.size(); ++i) {
      at(10.0, y + 0.5 + i * lh, lines[i]);
      widest = std::max(widest, c.TextWidth(lines[i]));
    }
    // The text starts at 10.0 cm, so the frame leaves 0.2 cm on both sides; widest is already in
    // pixels and is added after the mapping.
    const int left = g.MapX(9.8), right = g.MapX(10.2) + widest;
    const int top = g.MapY(y + 0.5), low = g.MapY(y + 0.5 + lines.size() * lh + 0.1);
    c.MoveTo(left, top);
    c.LineTo(right, top);
    c.LineTo(right, low);
    c.LineTo(left, low);
    c.LineTo(left, top);
    // Puts back the data font size and the thin pen, which the rows below expect.
    c.Font.Size = dataSize;
    c.Pen.Width = RulePen(g, 0.04, 1);
  }

  y += 2 * lh;
  at(2.0, y, T(txt::ConstructionError) + u' ' + SheetNumber(d.deltaform, o.decimalDigits) + QStringLiteral(" %"));
  y += 2 * lh;

  const int n = d.vertexCount;
  // Starts from the n sides and adds the measured diagonals. For four points the loops visit 0-2,
  // 0-3 and 1-3; 0-3 is the closing side and is skipped, so two measured diagonals make 6.
  int measuredCount = n;
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j)
      if (!(i == 0 && j == n - 1) && d.Measured(i, j) > 0) ++measuredCount;
  if (o.printPrimOneLine != 1 && bottom > y) y = bottom;

  SetStyle(c, true, true);
  at(2.0, y,
     T(txt::Measurements) + QString::number(measuredCount) + QStringLiteral("][") + d.PointLabel(n - 1) +
         QStringLiteral("]:"));
  c.Font.Size = dataSize;
  SetStyle(c, false, false);
  y += lh;

  const bool solved = (d.steps & OrderSteps::CoordinatesKept) != 0;
  // Once the coordinates are kept, lengths are computed from them, otherwise the measured value is
  // printed. Only vertexX is checked for its size, so vertexY must be as long.
  auto length = [&](int i, int j) {
    if (solved && std::size_t(i) < d.vertexX.size() && std::size_t(j) < d.vertexX.size())
      return std::hypot(d.vertexX[std::size_t(i)] - d.vertexX[std::size_t(j)],
                        d.vertexY[std::size_t(i)] - d.vertexY[std::size_t(j)]);
    return d.Measured(i, j);
  };
  const double wrapAt = 16.0 * z * g.PixelsPerCmX;
  QString line;
  // Holds entries back until the next one would pass the limit, so the caller has to draw the
  // remainder itself.
  auto add = [&](const QString& entry) {
    const QString grown = line + entry;
    if (!line.isEmpty() && c.TextWidth(grown) > wrapAt) {
      at(4.5, y, line);
      y += lh;
      line = entry;
    } else {
      line = grown;
    }
  };
  for (int i = 0; i < n; ++i) {
    const int j = i + 1 < n ? i + 1 : 0;
    // The closing side is looked up as 0 and n - 1, smaller index first like the other pairs,
    // though its label names the last point first.
    const double len = i + 1 < n ? length(i, j) : length(0, n - 1);
    add(d.PointLabel(i) + d.PointLabel(j) + u'=' + SheetNumber(len, o.decimalDigits) + QStringLiteral("; "));
  }
  at(4.5, y, line);
  y += lh;
  // The diagonals reuse this buffer; without clearing it the last sides would be printed again.
  line.clear();
  for (int i = 0; i < n; ++i)
    for (int j = i + 2; j < n; ++j) {
      // The same filter as in the count above, so the number in the heading matches the entries
      // listed.
      if ((i == 0 && j == n - 1) || d.Measured(i, j) <= 0) continue;
      add(d.PointLabel(i) + d.PointLabel(j) + u'=' + SheetNumber(length(i, j), o.decimalDigits) + QStringLiteral("; "));
    }
  at(4.5, y, line);
  c.Pen.Width = RulePen(g, 0.04, 1);
  y += lh;

  if (!d.figures.isEmpty()) {
    SetStyle(c, true, true);
    at(2.0, y, T(txt::AddInsPrint) + QString::number(d.figures.size()) + QStringLiteral("):"));
    c.Font.Size = dataSize;
    SetStyle(c, false, false);
    y += lh;
    for (const QString& figure : d.figures) {
      QString gathered;
      for (const QChar ch : figure) {
        gathered += ch;
        // Breaks fall only after a comma, once the text has passed 15 cm, so a figure's entries
        // are not cut in the middle.
        if (ch == u',' && c.TextWidth(gathered) > 15.0 * g.PixelsPerCmX) {
          at(4.5, y, gathered);
          y += lh;
          gathered.clear();
        }
      }
      at(4.5, y, gathered);
      y += lh;
    }
  }

  SetStyle(c, true, true);
  at(2.0, y, T(txt::Production) + CaptionColon(texts.slot()));
  c.Font.Size = dataSize;
  SetStyle(c, false, false);
  y += lh;
  at(4.5, y, T(txt::AnglesPrint));
  at(7.5, y, QString::number(d.cornerCount));
  y += lh;
  SetStyle(c, true, false);
  at(4.5, y, T(txt::AreaPrint));
  at(7.5, y, SheetNumber(d.sopl, o.decimalDigits) + T(txt::M2));
  SetStyle(c, false, false);
  y += lh;
  at(4.5, y, T(txt::PerimeterPrint));
  at(7.5, y, SheetNumber(d.perimeter, o.decimalDigits) + T(txt::M));
  y += lh;
  at(4.5, y, u'*' + T(txt::Cutting));
  at(7.5, y, d.spayk ? T(txt::Multitextures) : d.cutting);
  return y + 2 * lh + 1.0;
}

}  // namespace vls::print
