#include "stock/movements/consumption.h"
#include "platform/records/components.h"
#include "platform/records/speccomp.h"
#include "platform/records/zakaz.h"

#include "documents/excelcell.h"
#include "documents/orderbuyer.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/faktura.h"

namespace vls::stock {

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;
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
constexpr records::Column<int> kColourId{u"cid"};
constexpr records::Column<QString> kColourName{u"cname"};

QList<ConsumptionRow> Consumption::Read(ConsumptionKind kind, const QString& sql, const QVariantList& params,
                                        bool withWidth) {
  RowSet rows = m_db.query(sql, params);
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

namespace {

// Newest write-off first; a position only reserved, without a write-off
// date, after every written-off one on both backends, as SQLite sorts it.
QString NewestWriteOffFirst(const QString& column) {
  return QStringLiteral(" order by %1 desc nulls last").arg(column);
}

// The film positions of one order table, `orders` being zakaz or zakar.
QString FilmPart(const QString& orders, const QString& condition) {
  return QStringLiteral(
             "select %1.fmultfakt as fmultfakt,faktura.name as fname,faktura.sfakt as fwidth,mcolor.name as cname,"
             "speccomp.Lrezerv as Lrezerv,"
             "speccomp.Lspisan as Lspisan,speccomp.datespis as datespis,%1.dvers as dvers,%1.nik as nik,"
             "%1.numzak as numzak,%1.numzaks as numzaks,%1.proizvnum as proizvnum,speccomp.status as status from "
             "speccomp "
             "inner join %1 on speccomp.id_zakaz=%1.id_zakaz "
             "inner join faktura on faktura.id_server=speccomp.id_fakt "
             "inner join mcolor on mcolor.id_server=speccomp.id_col where ")
             .arg(orders) +
         condition;
}

}  // namespace

QList<ConsumptionRow> Consumption::FilmOfBatch(int batchId) {
  const QString condition = QStringLiteral("speccomp.id_comp=? and speccomp.status=0");
  return Read(ConsumptionKind::Film,
              FilmPart(QStringLiteral("zakaz"), condition) + QStringLiteral(" union all ") +
                  FilmPart(QStringLiteral("zakar"), condition) + NewestWriteOffFirst(QStringLiteral("datespis")),
              {batchId, batchId}, true);
}

QList<ConsumptionRow> Consumption::FilmOfMaterial(int texture, int colour, int store) {
  QString condition =
      QStringLiteral("speccomp.id_comp>0 and speccomp.status=0 and speccomp.id_fakt=? and speccomp.id_col=?");
  QVariantList params{texture, colour};
  if (store > 0) {
    condition += QStringLiteral(" and speccomp.id_sclad=?");
    params << store;
  }
  const QVariantList both = params + params;
  return Read(ConsumptionKind::Film,
              FilmPart(QStringLiteral("zakaz"), condition) + QStringLiteral(" union all ") +
                  FilmPart(QStringLiteral("zakar"), condition) + NewestWriteOffFirst(QStringLiteral("datespis")),
              both);
}

QList<ConsumptionRow> Consumption::FilmOfLiveMaterial(int texture, int colour, int store) {
  QString condition =
      QStringLiteral("speccomp.id_comp>0 and speccomp.status=0 and speccomp.id_fakt=? and speccomp.id_col=?");
  QVariantList params{texture, colour};
  if (store > 0) {
    condition += QStringLiteral(" and speccomp.id_sclad=?");
    params << store;
  }
  return Read(ConsumptionKind::Film,
              FilmPart(QStringLiteral("zakaz"), condition) + NewestWriteOffFirst(QStringLiteral("datespis")), params,
              true);
}

// The harpoon and component positions of live orders with their batch's name.
const char* const ConsumptionArticleSelect =
    "select components.namecomp as namecomp,speccomp.Lrezerv as Lrezerv,"
    "speccomp.Lspisan as Lspisan,speccomp.datespis as datespis,zakaz.fmultfakt as fmultfakt,"
    "zakaz.dvers as dvers,zakaz.nik as nik,zakaz.numzak as numzak,zakaz.numzaks as numzaks,zakaz.proizvnum as "
    "proizvnum,"
    "speccomp.status as status from speccomp "
    "inner join zakaz on speccomp.id_zakaz=zakaz.id_zakaz "
    "inner join components on components.id_comp=speccomp.id_comp ";

QList<ConsumptionRow> Consumption::ArticleOfBatch(int typecomp, int batchId) {
  return Read(ConsumptionKind::Article,
              QString::fromUtf8(ConsumptionArticleSelect) +
                  QStringLiteral("where speccomp.typecomp=? and speccomp.id_comp=? and speccomp.status in (0,3) "
                                 "and zakaz.status in (0,4)") +
                  NewestWriteOffFirst(QStringLiteral("speccomp.datespis")),
              {typecomp, batchId});
}

QList<ConsumptionRow> Consumption::ArticleOfArticle(int typecomp, int article, int store) {
  QString condition = typecomp == 2 ? QStringLiteral("speccomp.status=0 and zakaz.status=0")
                                    : QStringLiteral("speccomp.status in (0,3) and zakaz.status in (0,4)");
  QVariantList params{typecomp, article};
  if (store > 0) {
    condition += QStringLiteral(" and speccomp.id_sclad=?");
    params << store;
  }
  return Read(ConsumptionKind::Article,
              QString::fromUtf8(ConsumptionArticleSelect) +
                  QStringLiteral("where speccomp.id_comp>0 and speccomp.typecomp=? and speccomp.id_compnm=? and ") +
                  condition + NewestWriteOffFirst(QStringLiteral("speccomp.datespis")),
              params);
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
  RowSet rows =
      m_db.query(QStringLiteral("select id_server,name from faktura where status=0 order by name,id_faktura"));
  QList<Choice> out;
  for (rows.first(); !rows.eof(); rows.next()) out.append({faktura::id_server.in(rows), faktura::name.in(rows)});
  return out;
}

QList<Consumption::Choice> Consumption::ColoursOf(int texture) {
  RowSet rows = m_db.query(QStringLiteral("select mcolor.id_server as cid,mcolor.name as cname from faktwc "
                                          "inner join mcolor on mcolor.id_server=faktwc.id_color "
                                          "where faktwc.status=0 and faktwc.id_faktura=? order by mcolor.name"),
                           {texture});
  QList<Choice> out;
  for (rows.first(); !rows.eof(); rows.next()) out.append({kColourId.in(rows), kColourName.in(rows)});
  return out;
}

}  // namespace vls::stock
