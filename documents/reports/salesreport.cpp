// The sales report: what went out of stock through the batches the chosen
// orders use: film per texture and colour in square metres, harpoon and
// components per article, with a totals row per section and a grand total.

#include "documents/reports/reports.h"

#include "catalog/datacatalog.h"
#include "documents/reports/reportstore.h"
#include "platform/rowset.h"

#include <QHash>
#include <QPair>

#include <array>

namespace vls::documents::reports {

namespace {

// Builds the sales sheet from top to bottom through one shared row counter: the filter's texts, a
// film section, one section each for harpoon and components, then the grand total. The filter's
// clause picks which names and batches appear, while the sums come per batch and take in all its
// positions. These sums come either from one statement per batch or from hashes read once, as
// context.perRowStatements decides. The small helpers inside the method write at the current row,
// so the order of their calls is the layout of the sheet.
struct Sums {
  double quantity = 0, amount = 0;
};

}  // namespace

ReportSheet ReportSales(const ReportFilter& filter, ReportContext& context) {
  ReportSheet sheet = NewSheet(ReportKind::Sales);
  const FilterTexts texts = ReportFilterSQL(filter, context.Texts());
  sheet.AddCell(3, 1, 0, CreportGenerator::Text, texts.statusText);
  sheet.AddCell(4, 1, 0, CreportGenerator::Text, texts.companyText);
  sheet.AddCell(5, 1, 0, CreportGenerator::Text, texts.periodText);
  ReportStore store(context);
  // The sums of the positions of every batch, by status (0 or 3), whichever
  // order they belong to: read once for all sections.
  std::array<QHash<int, Sums>, 2> allSums;
  // Reads a status's sums on the first call and later returns the filled hash, so harpoon and
  // components reuse what film has read. The reference stays valid because allSums is a fixed
  // array that outlives every section.
  auto batchSums = [&](int status) -> const QHash<int, Sums>& {
    QHash<int, Sums>& out = allSums[status == 0 ? 0 : 1];
    if (!out.isEmpty()) return out;
    RowSet r = store.WrittenOffByBatch(status);
    for (int i = 0; i < r.recordCount(); ++i)
      out.insert(variantToInt(r.row(i).value(0)),
                 Sums{variantToDouble(r.row(i).value(1)), variantToDouble(r.row(i).value(2))});
    return out;
  };
  // A batch without a row counts as zero, just as a missing key does in the hashes.
  auto oneBatch = [&](int id, int status) {
    RowSet r = store.WrittenOffOfBatch(id, status);
    return r.isEmpty() ? Sums{} : Sums{variantToDouble(r.row(0).value(0)), variantToDouble(r.row(0).value(1))};
  };

  int counter = 0;
  int number = 0;  // rows are numbered on across the sections
  // Row 7 is the first table row, below the filter texts in rows 3 to 5. The counter is not moved
  // here, so several cells can share a row.
  auto cell = [&](int column, const QString& text, bool bold = false) {
    sheet.AddCell(counter + 7, column, CreportGenerator::Border | (bold ? CreportGenerator::Bold : 0),
                  CreportGenerator::Text, text);
  };
  auto line = [&](const QString& name, const Sums& s) {
    cell(1, QString::number(++number));
    cell(2, name);
    cell(3, CommaFixed(s.quantity, 2));
    cell(4, CommaFixed(s.amount, 2));
    ++counter;
  };
  // Leaves the counter on the totals row: the caller must advance it before writing more, or the
  // next cells land on the same row.
  auto totals = [&](const Sums& s) {
    cell(1, QString(), true);
    cell(2, context.text(kTextTotal), true);
    cell(3, CommaFixed(s.quantity, 2), true);
    cell(4, CommaFixed(s.amount, 2), true);
  };

  // Film: texture-colour pairs of the batches, with a texture and colour row.
  Sums film;
  RowSet pairs = store.SoldFilmPairs(texts.clause);
  if (!pairs.isEmpty()) {
    context.Progress(0);
    RowSet batches = store.SoldFilmBatches(texts.clause);
    const QHash<int, Sums> live = context.perRowStatements ? QHash<int, Sums>{} : batchSums(0);
    const char* head[] = {"№", "Пленка", "Кол-во, м2", "Сумма"};
    for (int c = 0; c < 4; ++c) cell(c + 1, QString::fromUtf8(head[c]));
    ++counter;
    for (int p = 0; p < pairs.recordCount(); ++p) {
      const int texture = variantToInt(pairs.row(p).value(0));
      const int colour = variantToInt(pairs.row(p).value(1));
      const int f = context.catalog.IndexOfFactura(texture);
      // A texture missing from the catalog keeps width 0, so its sums stay zero and the pair gets
      // no line.
      double width = 0;
      QString name = QStringLiteral(" - ");
      if (f >= 0) {
        width = context.catalog.Factura(f).sfakt;
        const int c = context.catalog.IndexOfColor(colour);
        name = context.catalog.Factura(f).displayname + QStringLiteral(" - ") +
               (c >= 0 ? context.catalog.Color(c).name : QString());
      }
      Sums s;
      // Each matching row adds its batch's whole sum, so a batch listed twice for one pair would
      // count twice.
      for (int b = 0; b < batches.recordCount(); ++b) {
        if (variantToInt(batches.row(b).value(0)) != texture || variantToInt(batches.row(b).value(1)) != colour)
          continue;
        const int id = variantToInt(batches.row(b).value(2));
        const Sums sum = context.perRowStatements ? oneBatch(id, 0) : live.value(id);
        if (sum.quantity > 0) {
          // The width turns length into area: a sum of 50 at sfakt 320 gives 50 * 320 * 0.01 = 160
          // m2. The amount is scaled the same way.
          s.quantity += sum.quantity * width * 0.01;
          s.amount += width * sum.amount * 0.01;
        }
      }
      if (s.quantity > 0) {
        film.quantity += s.quantity;
        film.amount += s.amount;
        line(name, s);
      }
    }
    totals(film);
    // One step passes the totals row, the other leaves a blank row before the next section.
    counter += 2;
  }

  // Harpoon and components: articles by name, live sums less status-3 sums.
  auto articles = [&](int kind, const char* title, const char* unit, Sums& section) {
    // Without names nothing is written and the counter stays put, so an empty section leaves no
    // heading or totals row.
    RowSet names = store.SoldArticleNames(kind, texts.clause);
    if (names.isEmpty()) return false;
    RowSet batches = store.SoldArticleBatches(kind, texts.clause);
    QHash<int, Sums> live, outweighed;
    if (!context.perRowStatements) {
      live = batchSums(0);
      outweighed = batchSums(3);
    }
    cell(1, QString());
    cell(2, QString::fromUtf8(title));
    cell(3, QString::fromUtf8(unit));
    cell(4, QStringLiteral("Стоимость"));
    ++counter;
    for (int i = 0; i < names.recordCount(); ++i) {
      const QString name = variantToString(names.row(i).value(0));
      Sums s;
      for (int b = 0; b < batches.recordCount(); ++b) {
        if (variantToString(batches.row(b).value(1)) != name) continue;
        const int id = variantToInt(batches.row(b).value(0));
        const Sums minus = context.perRowStatements ? oneBatch(id, 3) : outweighed.value(id);
        const Sums plus = context.perRowStatements ? oneBatch(id, 0) : live.value(id);
        // Status-3 sums are taken off only where the batch has a live quantity: 10 live less 4
        // gives 6.
        if (plus.quantity > 0) {
          s.quantity += plus.quantity - minus.quantity;
          s.amount += plus.amount - minus.amount;
        }
      }
      section.quantity += s.quantity;
      section.amount += s.amount;
      if (s.quantity > 0) line(name, s);
    }
    totals(section);
    ++counter;
    return true;
  };
  Sums harpoon, components;
  articles(2, "Гарпун", "Кол-во, м", harpoon);
  // The blank row after harpoon; the components' totals get none, so the grand total follows
  // directly.
  ++counter;
  articles(3, "Комплектующие", "Кол-во", components);

  cell(1, QString(), true);
  cell(2, QString(), true);
  cell(3, QString(), true);
  // Only the amounts are added up, as the sections' quantities are in different units.
  cell(4, CommaFixed(film.amount + harpoon.amount + components.amount, 2), true);
  return sheet;
}

}  // namespace vls::documents::reports
