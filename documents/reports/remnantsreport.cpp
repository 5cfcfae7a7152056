// The remnants report: what lies in stock today, free or reserved, with its
// value at the batches' prices, for one store or all: film per texture and
// colour (sheet 1), harpoon (sheet 2) and components (sheet 3).
//
// "Reserved" is what orders hold on a batch (Lprezerv), so the quantity is the
// warehouse window's actual remnant ("Действ. ост."): free plus promised.
// The batch's own safety stock (Lrezerv) is not stock at anyone's disposal.

#include "documents/reports/reports.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportstore.h"
#include "platform/rowset.h"

#include <QHash>
#include <QPair>

namespace vls::documents::reports {

namespace {

// Fills three sheets with current stock: film on the first, one article kind on each of the
// others. Stock statements pass through `sums`, which turns them into a hash keyed by up to two
// ids; the loops look up quantity and value there, write bordered cells and build the totals. The
// cell helper reads the shared `row` and `sheetIndex`, so a section must have both set before it
// writes. context.perRowStatements picks a statement per line instead of grouped ones.
struct Stock {
  double quantity = 0, value = 0;
};

}  // namespace

ReportSheet ReportRemnants(const ReportFilter& filter, ReportContext& context) {
  ReportSheet sheet = NewSheet(ReportKind::Remnants);
  sheet.headingRow = 10;
  sheet.sheetCount = 3;
  // The store is bound; 0 or less is every store.
  const int store = filter.store;
  ReportStore reads(context);
  // The last two columns are quantity and value, and what stands before them is the key. A row of
  // 7, 12.5, 300 gives key {7, 0} with quantity 12.5 and value 300; a row without key columns
  // lands on {0, 0}, where the per-row lookups below expect it.
  auto sums = [&](const RowSet& r) {
    QHash<QPair<int, int>, Stock> out;
    const int keys = r.fieldCount() - 2;
    for (int i = 0; i < r.recordCount(); ++i) {
      const QVariantList& row = r.row(i);
      const QPair<int, int> key{keys > 0 ? variantToInt(row.value(0)) : 0, keys > 1 ? variantToInt(row.value(1)) : 0};
      out.insert(key, Stock{variantToDouble(row.value(keys)), variantToDouble(row.value(keys + 1))});
    }
    return out;
  };
  int sheetIndex = 0;
  int row = 11;
  // Writes at the current `row` without moving it; the caller steps `row` once the line is
  // complete.
  auto cell = [&](int column, const QString& text, bool bold = false) {
    sheet.AddCell(row, column, CreportGenerator::Border | (bold ? CreportGenerator::Bold : 0), CreportGenerator::Text,
                  text, sheetIndex);
  };
  auto number = [](double v) { return CommaFixed(v, 2); };
  const QString today = ReportDate(context.today);
  const QString blank = QStringLiteral(" ");

  // Sheet 1: film.
  sheet.AddCell(4, 1, 0, CreportGenerator::Text, QStringLiteral("на ") + today, 0);
  RowSet links = reads.LiveLinks();
  QHash<QPair<int, int>, Stock> textureStock, colourStock;
  if (!context.perRowStatements && !links.isEmpty()) {
    textureStock = sums(reads.FilmStockByTexture(store));
    colourStock = sums(reads.FilmStockByColour(store));
  }
  // -1 means no texture yet, which keeps the spacer row from being written above the first group.
  int previous = -1;
  int running = 1;
  Stock total;
  double totalArea = 0;
  const int n = links.recordCount();
  for (int i = 0; i < n; ++i) {
    context.Progress(i * 100 / n);
    const int texture = variantToInt(links.row(i).value(0));
    const int colour = variantToInt(links.row(i).value(1));
    const int f = context.catalog.IndexOfFactura(texture);
    // For a texture the catalogue does not know the width stays 0, so its lines show a quantity
    // but zero area and value.
    double width = 0;
    QString textureName, colourName;
    if (f >= 0) {
      width = context.catalog.Factura(f).sfakt;
      textureName = context.catalog.Factura(f).displayname;
      const int c = context.catalog.IndexOfColor(colour);
      if (c >= 0) colourName = context.catalog.Color(c).name;
    }
    // Grouping compares each link with the one before, so LiveLinks must deliver a texture's links
    // next to each other; otherwise the texture would be headed and numbered again.
    if (texture == previous) {
      for (int c = 1; c <= 4; ++c) cell(c, blank);
    } else {
      if (previous != -1) {
        for (int c = 1; c <= 6; ++c) cell(c, blank);
        ++row;
      }
      // A new texture gets a bold line with its own sum, read separately and not added up from the
      // colours; its first colour follows on the next row.
      const Stock s = context.perRowStatements ? sums(reads.FilmStockOfTexture(texture, store)).value({0, 0})
                                               : textureStock.value({texture, 0});
      cell(1, QString::number(running++), true);
      cell(2, textureName, true);
      cell(4, number(s.quantity), true);
      // The same factor gives area and value: with width 400, a quantity of 25 becomes 100 and a
      // value of 5000 becomes 20000.
      cell(5, number(s.quantity * width * 0.01), true);
      cell(6, number(s.value * width * 0.01), true);
      cell(7, blank, true);
      ++row;
      cell(1, blank);
      cell(2, blank);
    }
    previous = texture;
    const Stock s = context.perRowStatements ? sums(reads.FilmStockOfColour(texture, colour, store)).value({0, 0})
                                             : colourStock.value({texture, colour});
    cell(3, colourName);
    cell(4, number(s.quantity));
    cell(5, number(s.quantity * width * 0.01));
    cell(6, number(s.value * width * 0.01));
    cell(7, blank);
    // Only colour lines feed the total; adding the texture lines as well would count the film
    // twice.
    total.quantity += s.quantity;
    totalArea += s.quantity * width * 0.01;
    total.value += s.value * width * 0.01;
    ++row;
  }
  if (n > 0) {
    cell(1, blank, true);
    cell(2, context.text(kTextTotal), true);
    cell(3, blank, true);
    cell(4, number(total.quantity), true);
    cell(5, number(totalArea), true);
    cell(6, number(total.value), true);
    cell(7, blank, true);
  }

  // Sheets 2 and 3: harpoon and component articles.
  auto articles = [&](int kind) {
    // Sheet indexes start at 0 with film, so kind 2 goes to index 1 and kind 3 to index 2. `row`
    // must go back to the first line under the heading, as film has moved it on.
    sheetIndex = kind - 1;
    row = 11;
    sheet.AddCell(4, 1, 0, CreportGenerator::Text, kind == 2 ? QStringLiteral("на ") + today : today, sheetIndex);
    RowSet list = reads.ArticlesOfKind(kind);
    QHash<QPair<int, int>, Stock> byArticle;
    QHash<int, QPair<QString, QString>> units;  // unit and name of the first row of an id_comp
    if (!context.perRowStatements && !list.isEmpty()) {
      byArticle = sums(reads.ArticleStockByArticle(kind, store));
      if (kind == 3) {
        RowSet u = reads.ArticleUnits(kind);
        // Without this test insert would keep an article's last row; the first one is wanted, as
        // in the per-row path, which reads row 0.
        for (int i = 0; i < u.recordCount(); ++i)
          if (!units.contains(variantToInt(u.row(i).value(0))))
            units.insert(variantToInt(u.row(i).value(0)),
                         {variantToString(u.row(i).value(1)), variantToString(u.row(i).value(2))});
      }
    }
    Stock sectionTotal;
    int count = 1;
    const int m = list.recordCount();
    for (int i = 0; i < m; ++i) {
      context.Progress(i * 100 / m);
      const int id = variantToInt(list.row(i).value(0));
      QString name = variantToString(list.row(i).value(1));
      QString unit;
      if (kind == 3) {
        if (context.perRowStatements) {
          RowSet u = reads.ArticleUnit(id);
          if (!u.isEmpty()) units.insert(id, {variantToString(u.row(0).value(0)), variantToString(u.row(0).value(1))});
        }
        unit = units.value(id).first;
        name = units.value(id).second;
      }
      const Stock s = context.perRowStatements ? sums(reads.ArticleStockOf(kind, id, store)).value({0, 0})
                                               : byArticle.value({id, 0});
      cell(1, QString::number(count++));
      cell(2, name);
      // Components have a unit column that harpoon lacks, so quantity and value stand in columns 3
      // and 4 for harpoon but 4 and 5 for components. The total line must shift in the same way.
      int column = 3;
      if (kind == 3) cell(column++, unit);
      cell(column++, number(s.quantity), true);
      cell(column++, number(s.value), true);
      cell(column, blank, true);
      sectionTotal.quantity += s.quantity;
      sectionTotal.value += s.value;
      ++row;
    }
    // With no articles the sheet keeps only its date cell.
    if (m > 0) {
      cell(1, blank, true);
      cell(2, context.text(kTextTotal), true);
      int column = 3;
      if (kind == 3) cell(column++, blank, true);
      cell(column++, number(sectionTotal.quantity), true);
      cell(column++, number(sectionTotal.value), true);
      cell(column, blank, true);
    }
  };
  articles(2);
  articles(3);
  return sheet;
}

}  // namespace vls::documents::reports
