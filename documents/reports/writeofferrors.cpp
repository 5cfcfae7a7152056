// The write-off errors report: the film, harpoon and component positions of
// orders accepted for production or further that are bound to no stock
// batch, and those bound to a deleted batch.

#include "documents/reports/reports.h"
#include "documents/textids.h"

#include "calc/componentcache.h"
#include "files/ordernumbertext.h"
#include "documents/reports/reportstore.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"

namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

namespace vls::documents::reports {

namespace {

constexpr TextId kTextNoWriteOffErrors = txt::NoWriteOffErrors;  // every position in production has its batch

}  // namespace

ReportSheet ReportWriteOffErrors(const ReportFilter&, ReportContext& context) {
  ReportSheet sheet = NewSheet(ReportKind::WriteOffErrors);
  sheet.headingRow = 1;
  ReportStore store(context);
  RowSet deleted = store.PositionsOnDeletedBatches();
  RowSet unbound = store.PositionsWithoutBatch();
  if (deleted.isEmpty() && unbound.isEmpty()) {
    sheet.produce = false;
    sheet.nothingText = kTextNoWriteOffErrors;
    return sheet;
  }
  // Articles are named as the calculation names them.
  vls::calc::ComponentCache names;
  names.Load(context.db, context.catalog);

  auto cell = [&](int row, int column, const QString& text) {
    sheet.AddCell(row, column, CreportGenerator::Border, CreportGenerator::Text, text);
  };
  // The sheet is the document's own, with the same fixed headings in every language.
  const char* headings[] = {"№", "заказ", "дата", "Артикул"};
  for (int c = 0; c < 4; ++c) cell(1, c + 1, QString::fromUtf8(headings[c]));
  int row = 2;
  auto list = [&](const RowSet& rows) {
    for (int i = 0; i < rows.recordCount(); ++i) {
      auto field = [&](const auto& column) { return column.valueAt(rows, i); };
      const int kind = variantToInt(field(speccomp::typecomp));
      const int k = kind == 1 ? names.IndexOfCompData(variantToInt(field(speccomp::id_fakt)),
                                                      variantToInt(field(speccomp::id_col)), 1)
                              : names.IndexOfCompData(variantToInt(field(speccomp::id_compnm)), 0, kind);
      const QString article = k >= 0 ? names.at(k).name : kind == 2 ? QStringLiteral("гарпун") : QStringLiteral(" ");
      const double day = variantToDouble(field(zakaz::zakdate));
      cell(row, 1, QString::number(i + 1));
      cell(row, 2,
           vls::files::OrderLabel(variantToInt(field(zakaz::fmultfakt)) != 0 ? QStringLiteral("K-") : QString(),
                                  variantToString(field(zakaz::nik)), variantToString(field(zakaz::numzaks)),
                                  QString()));
      cell(row, 3, day > 0 ? ReportDate(vls::dateFromDayNumber(day)) : QString());
      cell(row, 4, article);
      ++row;
    }
  };
  list(unbound);
  if (!deleted.isEmpty()) {
    cell(row, 1, QStringLiteral(" "));
    cell(row, 2, QStringLiteral("Партии удалены"));
    cell(row, 3, QString());
    ++row;
    list(deleted);
  }
  return sheet;
}

}  // namespace vls::documents::reports
