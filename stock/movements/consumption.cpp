#include "stock/movements/consumption.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"

#include "documents/excelcell.h"
#include "documents/orderbuyer.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "stock/movements/movementstore.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace speccomp = vls::records::speccomp;
namespace zakaz = vls::records::zakaz;

QString ConsumptionOrderText(ConsumptionKind kind, const ConsumptionRow& row, const QString& multiPrefix) {
  QString prefix;
  if (row.fmultfakt)
    prefix = multiPrefix;
  else if (kind == ConsumptionKind::Article && row.status == 3)
    prefix = QStringLiteral("B-");
  return documents::DocumentOrderNumber(prefix, row.nik, row.numzaks, row.numzak, row.dvers);
}

// The film's texture, roll width and colour, as the film statements name
// them (the colours of a texture name theirs alike).
constexpr records::Column<QString> kTextureName{u"fname"};
constexpr records::Column<double> kTextureWidth{u"fwidth"};
constexpr records::Column<QString> kColourName{u"cname"};

QList<ConsumptionRow> Consumption::Read(ConsumptionKind kind, RowSet rows, bool withWidth) {
  QList<ConsumptionRow> out;
  for (rows.first(); !rows.eof(); rows.next()) {
    ConsumptionRow r;
    r.fmultfakt = variantToInt(zakaz::fmultfakt.value(rows)) != 0;
    if (kind == ConsumptionKind::Film) {
      r.name = kTextureName.in(rows);
      if (withWidth) r.name += QLatin1Char('(') + FloatToSqlText(kTextureWidth.in(rows)) + QLatin1Char(')');
      r.name += QLatin1Char('-') + kColourName.in(rows);
    } else {
      r.name = components::namecomp.in(rows);
    }
    r.Lrezerv = speccomp::Lrezerv.in(rows);
    r.Lspisan = speccomp::Lspisan.in(rows);
    r.datespis = speccomp::datespis.value(rows);
    r.dvers = zakaz::dvers.in(rows);
    r.nik = zakaz::nik.in(rows);
    r.numzak = variantToString(zakaz::numzak.value(rows));
    r.numzaks = zakaz::numzaks.in(rows);
    r.proizvnum = variantToString(zakaz::proizvnum.value(rows));
    r.status = speccomp::status.in(rows);
    r.verszak = ConsumptionOrderText(kind, r, m_prefix);
    r.shown = kind == ConsumptionKind::Article && !r.fmultfakt && r.status == 3 ? -r.Lspisan : r.Lspisan;
    out.append(r);
  }
  return out;
}

QList<ConsumptionRow> Consumption::FilmOfBatch(int batchId) {
  return Read(ConsumptionKind::Film, FilmConsumptionOfBatch(m_db, batchId), true);
}

QList<ConsumptionRow> Consumption::FilmOfMaterial(int texture, int colour, int store) {
  return Read(ConsumptionKind::Film, FilmConsumptionOfMaterial(m_db, texture, colour, store));
}

QList<ConsumptionRow> Consumption::FilmOfLiveMaterial(int texture, int colour, int store) {
  return Read(ConsumptionKind::Film, LiveFilmConsumptionOfMaterial(m_db, texture, colour, store), true);
}

QList<ConsumptionRow> Consumption::ArticleOfBatch(int typecomp, int batchId) {
  return Read(ConsumptionKind::Article, ArticleConsumptionOfBatch(m_db, typecomp, batchId));
}

QList<ConsumptionRow> Consumption::ArticleOfArticle(int typecomp, int article, int store) {
  return Read(ConsumptionKind::Article, ArticleConsumptionOfArticle(m_db, typecomp, article, store));
}

QString Consumption::TotalsLine(ConsumptionKind kind, const QList<ConsumptionRow>& rows, const QString& format) {
  double reserved = 0;
  double written = 0;
  for (const ConsumptionRow& r : rows) {
    reserved += r.Lrezerv;
    written += kind == ConsumptionKind::Article && r.status != 0 ? -r.Lspisan : r.Lspisan;
  }
  return format.arg(FloatToSqlTextF(reserved, 2), FloatToSqlTextF(written, 2));
}

QString ConsumptionExportName(int langIndex) {
  return langIndex == 0 ? QStringLiteral("расход_материалов") : QStringLiteral("material_consumption");
}

documents::XlsxWorkbook ExportConsumption(ConsumptionKind kind, const QList<ConsumptionRow>& rows,
                                          const QStringList& heads, const QString& total, const QString& sheetName) {
  documents::XlsxWorkbook book = documents::XlsxWorkbook::Create({sheetName});
  documents::XlsxSheet sheet = book.Sheet(0);
  for (int c = 0; c < heads.size() && c < 5; ++c) {
    sheet.SetText(1, c + 1, heads.at(c));
    sheet.SetStyle(1, c + 1, false, true);
  }
  double reserved = 0;
  double written = 0;
  int r = 2;
  for (const ConsumptionRow& row : rows) {
    // The order stays its text whatever it looks like; the production
    // number is a number, as the plan exports write it; the date is a date.
    sheet.SetText(r, 1, row.verszak);
    sheet.SetStyle(r, 1, false, true);
    sheet.SetTyped(r, 2, row.proizvnum);
    sheet.SetStyle(r, 2, false, true);
    // Day numbers below 5001 stand for no date, as the window shows them.
    if (!row.datespis.isNull() && row.datespis.toDouble() >= 5001)
      sheet.SetDate(r, 3, fromDayNumber(row.datespis.toDouble()).date());
    sheet.SetStyle(r, 3, false, true);
    const double rez = RoundHalfEven(row.Lrezerv, 2);
    double spis = RoundHalfEven(row.Lspisan, 2);
    if (kind == ConsumptionKind::Article && row.status != 0) spis = -spis;
    sheet.SetNumber(r, 4, rez);
    sheet.SetStyle(r, 4, false, true);
    sheet.SetNumber(r, 5, spis);
    sheet.SetStyle(r, 5, false, true);
    reserved += rez;
    written += spis;
    ++r;
  }
  const int last = int(rows.size()) + 2;
  documents::SetExcelCell(sheet, total, last, true, 2, false);
  sheet.SetNumber(last, 4, RoundHalfEven(reserved, 2));
  sheet.SetStyle(last, 4, false, true);
  sheet.SetNumber(last, 5, RoundHalfEven(written, 2));
  sheet.SetStyle(last, 5, false, true);
  sheet.FitColumns();
  book.SetTitleRows(0, 1, 1);
  book.FitSheetsToPage();
  return book;
}

QList<Consumption::Choice> Consumption::Textures() {
  QList<Choice> out;
  for (const NamedId& t : LiveTextures(m_db)) out.append({t.id, t.name});
  return out;
}

QList<Consumption::Choice> Consumption::ColoursOf(int texture) {
  QList<Choice> out;
  for (const NamedId& c : TextureColours(m_db, texture)) out.append({c.id, c.name});
  return out;
}

}  // namespace vls::stock
