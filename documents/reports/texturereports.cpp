// The texture summary and the textures-by-dealer reports: the same texture
// list and area sums, one ranked with colour lines, one as a dealer table.

#include "documents/reports/reports.h"
#include "clients/textids.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportstore.h"
#include "platform/rowreader.h"
#include "platform/rowset.h"

#include <QHash>
#include <QPair>

namespace vls::documents::reports {

namespace {

constexpr TextId kTextDealer = txt::Dealer;

struct Figures {
  double f[4] = {0, 0, 0, 0};
};

Figures FiguresOf(const QVariantList& row, int first) {
  Figures out;
  for (int i = 0; i < 4; ++i) out.f[i] = variantToDouble(row.value(first + i));
  return out;
}

struct TextureItem {
  int id = 0;
  QString name;
};

// The textures of the filtered orders that have a texture row, by identifier.
QList<TextureItem> TextureList(const QString& clause, ReportContext& context) {
  RowSet rows = ReportStore(context).OrderTextures(clause);
  QList<TextureItem> out;
  for (int i = 0; i < rows.recordCount(); ++i) {
    TextureItem t;
    t.id = variantToInt(rows.row(i).value(0));
    const int k = context.catalog.IndexOfFactura(t.id);
    t.name = k >= 0 ? context.catalog.Factura(k).displayname : QString();
    out << t;
  }
  return out;
}

// The four sums of the filtered orders of every texture (grouped form) or of
// one texture (`perTexture`).
QHash<int, Figures> TextureSums(const QString& clause, const QList<TextureItem>& textures, ReportContext& context) {
  QHash<int, Figures> out;
  ReportStore store(context);
  if (context.perRowStatements) {
    for (const TextureItem& t : textures) {
      RowSet r = store.TextureSumsOf(clause, t.id);
      out.insert(t.id, r.isEmpty() ? Figures{} : FiguresOf(r.row(0), 0));
    }
    return out;
  }
  RowSet r = store.TextureSums(clause);
  for (int i = 0; i < r.recordCount(); ++i) out.insert(variantToInt(r.row(i).value(0)), FiguresOf(r.row(i), 1));
  return out;
}

QString FigureText(double v) { return CommaFixed(v, 1); }

}  // namespace

void AddFilterHeading(ReportSheet& sheet, const FilterTexts& texts, int flags) {
  sheet.AddCell(3, 1, flags, CreportGenerator::Text, texts.statusText);
  sheet.AddCell(4, 1, flags, CreportGenerator::Text, texts.companyText);
  sheet.AddCell(5, 1, flags, CreportGenerator::Text, texts.periodText);
}

ReportSheet ReportTextures(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::Textures, filter, context, texts);
  const QString& w = texts.clause;

  const QList<TextureItem> textures = TextureList(w, context);
  if (textures.isEmpty()) return sheet;
  const int n = int(textures.size());
  context.Progress(0);
  const QHash<int, Figures> sums = TextureSums(w, textures, context);

  // Largest area charged first; equal areas keep the list's order.
  QList<int> rank(n);
  for (int i = 0; i < n; ++i) rank[i] = i;
  std::stable_sort(rank.begin(), rank.end(),
                   [&](int a, int b) { return sums.value(textures[a].id).f[0] > sums.value(textures[b].id).f[0]; });

  // Colour lines: the colours of a texture's orders that have a colour row
  // and a live link to the texture, by colour name.
  struct ColourLine {
    int id;
    QString name;
  };
  QHash<int, QList<ColourLine>> colours;
  QHash<QPair<int, int>, Figures> colourSums;
  ReportStore store(context);
  if (!context.perRowStatements) {
    RowSet list = store.LinkedOrderColours(w);
    for (int i = 0; i < list.recordCount(); ++i)
      colours[variantToInt(list.row(i).value(0))].append(
          ColourLine{variantToInt(list.row(i).value(1)), variantToString(list.row(i).value(2))});
    RowSet s = store.ColourSums(w);
    for (int i = 0; i < s.recordCount(); ++i)
      colourSums.insert({variantToInt(s.row(i).value(0)), variantToInt(s.row(i).value(1))}, FiguresOf(s.row(i), 2));
  }

  for (int t = 0; t < n; ++t) {
    context.Progress(t * 100 / n);
    const TextureItem& texture = textures[rank[t]];
    const Figures f = sums.value(texture.id);
    sheet.AppendRow(QVariantList{QString::number(t + 1), texture.name, QStringLiteral(" "), FigureText(f.f[0]),
                                 FigureText(f.f[1]), FigureText(f.f[2]), FigureText(f.f[3]), QStringLiteral(" ")});
    QList<ColourLine> lines;
    if (context.perRowStatements) {
      RowSet list = store.OrderColoursOfTexture(w, texture.id);
      for (int i = 0; i < list.recordCount(); ++i) {
        const int colour = variantToInt(list.row(i).value(0));
        RowSet link = store.LiveLink(texture.id, colour);
        if (link.isEmpty()) continue;
        RowSet s = store.ColourSumsOf(w, texture.id, colour);
        colourSums.insert({texture.id, colour}, s.isEmpty() ? Figures{} : FiguresOf(s.row(0), 0));
        lines.append(ColourLine{colour, variantToString(list.row(i).value(1))});
      }
    } else {
      lines = colours.value(texture.id);
    }
    for (const ColourLine& c : lines) {
      const Figures cf = colourSums.value({texture.id, c.id});
      sheet.AppendRow(QVariantList{QStringLiteral(" "), QStringLiteral(" "), c.name, FigureText(cf.f[0]),
                                   FigureText(cf.f[1]), FigureText(cf.f[2]), FigureText(cf.f[3]), QStringLiteral(" ")});
    }
  }
  return sheet;
}

ReportSheet ReportTexturesDealer(const ReportFilter& filter, ReportContext& context) {
  FilterTexts texts;
  ReportSheet sheet = NewSheet(ReportKind::TexturesDealer, filter, context, texts);
  // The block's first row names the textures.
  sheet.headingRow = sheet.blockRow;
  const QString& w = texts.clause;

  const QList<TextureItem> textures = TextureList(w, context);
  // Orders without a nick make one dealer line with an empty name.
  ReportStore store(context);
  RowSet dealerRows = store.OrderNicks(w);
  if (textures.isEmpty()) return sheet;
  context.Progress(0);
  QStringList dealers;
  for (int i = 0; i < dealerRows.recordCount(); ++i) dealers << variantToString(dealerRows.row(i).value(0));
  const int d = int(dealers.size());
  const int t = int(textures.size());
  // The grid is filled texture by texture, then handed on row by row.
  QList<QVariantList> grid(d + 2, QVariantList(t + 2));
  grid[0][0] = QStringLiteral("#");
  grid[0][1] = context.text(kTextDealer);
  for (int i = 0; i < d; ++i) {
    grid[i + 1][0] = QString::number(i + 1);
    grid[i + 1][1] = dealers[i];
  }
  const QHash<int, Figures> sums = TextureSums(w, textures, context);
  // The grouped form: the area per texture by the dealers' places in the
  // list, each dealer's name looked up once.
  QHash<QString, int> placeOf;
  for (int k = d - 1; k >= 0; --k) placeOf.insert(dealers[k], k);
  QList<int> place(d);
  for (int k = 0; k < d; ++k) place[k] = placeOf.value(dealers[k]);
  QHash<int, QList<double>> areaOf;  // texture -> area by dealer place
  if (!context.perRowStatements) {
    store.EachNickTextureArea(w, [&](const RowReader& row) {
      const auto at = placeOf.constFind(row.textAt(1));
      if (at == placeOf.cend()) return;
      QList<double>& areas = areaOf[row.intAt(0)];
      if (areas.isEmpty()) areas.resize(d);
      areas[*at] = row.doubleAt(2);
    });
  }
  for (int j = 0; j < t; ++j) {
    context.Progress(j * 100 / t);
    const TextureItem& texture = textures[j];
    grid[0][j + 2] = texture.name;
    if (sums.value(texture.id).f[0] <= 0) continue;
    const QList<double> areas = areaOf.value(texture.id);
    double total = 0;
    for (int k = 0; k < d; ++k) {
      double f1 = 0;
      if (context.perRowStatements) {
        RowSet r = store.NickTextureSums(w, dealers[k], texture.id);
        f1 = r.isEmpty() ? 0 : variantToDouble(r.row(0).value(0));
      } else {
        f1 = areas.value(place[k]);
      }
      if (f1 > 0) {
        grid[k + 1][j + 2] = CommaFixed(f1, 2);
        total += f1;
      } else {
        grid[k + 1][j + 2] = QStringLiteral(" ");
      }
    }
    grid[d + 1][j + 2] = CommaFixed(total, 2);
  }
  for (QVariantList& row : grid) sheet.AppendRow(std::move(row));
  return sheet;
}

}  // namespace vls::documents::reports
