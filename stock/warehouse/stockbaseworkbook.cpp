/*
 * Lays the stock base out as rows of 18 values, writes them to a workbook and applies an edited
 * workbook back to the database. The titles, the exported rows and the import are tied together by
 * column position alone, so a column moved in one has to move in all three. The import runs in two
 * steps: the first writes the changed rows and their balances and commits, the second recomputes
 * the listed batches from what is then stored. Rows are compared with values read before the first
 * write, and a row that matches them is passed over.
 */
#include "stock/warehouse/stockbaseworkbook.h"

#include "platform/records/components.h"
#include "stock/stockbalance.h"
#include "stock/warehouse/torg13import.h"
#include "stock/warehouse/warehousecommands.h"
#include "stock/warehouse/warehousestore.h"

#include "catalog/datacatalog.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/transaction.h"
#include "platform/daytext.h"
#include "platform/records/faktura.h"
#include "platform/records/sclad.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace vls::stock {

namespace components = vls::records::components;
namespace faktura = vls::records::faktura;
namespace sclad = vls::records::sclad;

namespace {

// Gives an empty name when there is no catalog or the catalog does not know the texture; a film
// batch's name relies on this to stay empty as a whole.
QString DisplayName(const CDataCatalog* catalog, int texture) {
  const int i = catalog ? catalog->IndexOfFactura(texture) : -1;
  return i >= 0 ? catalog->Factura(i).displayname : QString();
}

// A day number of zero or below becomes an empty string, not an empty variant, so the value still
// goes to the sheet as text.
QVariant DateText(const QVariant& day) {
  const double d = variantToDouble(day);
  return d > 0 ? QVariant(vls::DayText(dateFromDayNumber(d))) : QVariant(QString());
}

// The percentage is cut to a whole number: row 2 of 3 gives 66. The test on `rows` keeps an empty
// set from dividing by zero.
void Report(const StockBaseProgress& progress, StockBaseStage stage, int row, int rows) {
  if (progress && rows > 0) progress(stage, int(row * 100.0 / rows));
}

// The tolerance is 1e-9 for values up to 1 and grows with `a` beyond that: at 1000 it is 1e-6. A
// length that went through the sheet as text and came back is therefore not taken for an edit over
// its last binary digits.
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-9 * qMax(1.0, std::fabs(a)); }

}  // namespace

// The titles are for the reader only. The import never looks at them, because ReadSheetRecords
// leaves the sheet's first row out.
QStringList StockBaseTitles(int langIndex) {
  if (langIndex == 0)
    return {"Id",
            "Склад",
            "№ партии",
            "Наименование",
            "Цена1",
            "Цена2",
            "Всего,м",
            "Брак,м",
            "Стр.запас,м",
            "Списано,м",
            "Остаток,м",
            "Удалить",
            "Дата поставки",
            "ID партии",
            "ID номенклатура",
            "ID фактура",
            "ID цвет",
            "ТИП"};
  return {"Id",
          "Warehouse",
          "Batch No.",
          "Name",
          "Price1",
          "Price2",
          "Total, m",
          "Marriage, m",
          "Reserve Page, m",
          "Written Off, m",
          "Residual, m",
          "Delete",
          "Delivery Date",
          "Batch ID",
          "ID Nomenclature",
          "ID texture",
          "ID Color",
          "TYPE"};
}

QList<QVariantList> StockBaseRows(Database& db, const CDataCatalog* catalog, int langIndex,
                                  const StockBaseProgress& progress) {
  const bool russian = langIndex == 0;
  const QString no = russian ? QStringLiteral("нет") : QStringLiteral("no");
  QList<QVariantList> out;
  RowSet t = LiveTexturesWithPrices(db);
  for (t.first(); !t.eof(); t.next()) {
    Report(progress, StockBaseStage::Textures, t.currentRow(), t.recordCount());
    const int id = faktura::id_server.in(t);
    // The first value is the texture's id_server, while articles and batches are keyed by
    // id_index. The same number can occur in both, so the word in the second column is what tells
    // the import which key it has. Textures hold no lengths, hence the zeros.
    out << QVariantList{id,
                        russian ? QStringLiteral("пленка") : QStringLiteral("texture"),
                        no,
                        DisplayName(catalog, id),
                        faktura::price.value(t),
                        faktura::priced.value(t),
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        QStringLiteral("0"),
                        0,
                        0,
                        id,
                        0,
                        1};
  }
  RowSet a = LiveArticlesWithPrices(db);
  for (a.first(); !a.eof(); a.next()) {
    // Articles report under the same stage as textures, so that stage's percentage runs through
    // twice.
    Report(progress, StockBaseStage::Textures, a.currentRow(), a.recordCount());
    // The prices are passed on as variants, so a price that is null leaves its cell empty in the
    // workbook, which the import then reads as "no change", and not as 0.
    out << QVariantList{int(components::id_index.in(a)),
                        russian ? QStringLiteral("номенклатура") : QStringLiteral("nomenclature"),
                        no,
                        components::namecomp.in(a),
                        components::sprice.value(a),
                        components::sprice1.value(a),
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        QStringLiteral("0"),
                        0,
                        components::id_comp.in(a),
                        0,
                        0,
                        components::typecomp.in(a)};
  }
  // The colour's name, as the film batches' statement names it.
  constexpr records::Column<QString> kColourName{u"colorname"};
  // The order of the kinds fixes the order of the rows: film, harpoon, components.
  for (int kind : {1, 2, 3}) {
    RowSet b = LiveBatchesByStore(db, kind);
    const StockBaseStage stage = kind == 1   ? StockBaseStage::Film
                                 : kind == 2 ? StockBaseStage::Harpoon
                                             : StockBaseStage::Components;
    for (b.first(); !b.eof(); b.next()) {
      Report(progress, stage, b.currentRow(), b.recordCount());
      const int texture = components::id_faktura.in(b);
      // A roll is named by texture and colour, such as "Satin-303". When the texture has no
      // display name the whole name stays empty, so that no bare "-303" appears.
      const QString name = kind == 1 ? DisplayName(catalog, texture).isEmpty()
                                           ? QString()
                                           : DisplayName(catalog, texture) + QLatin1Char('-') + kColourName.in(b)
                                     : components::namecomp.in(b);
      // Both prices are 0 here because the import does not read them for a batch. The remainder is
      // also for reading only: it is worked out again from the three lengths before it. The zero
      // in the "Delete" column means live, so an untouched row asks for no change of state.
      out << QVariantList{int(components::id_index.in(b)),
                          sclad::namesclad.in(b),
                          components::numord.in(b),
                          name,
                          0,
                          0,
                          components::LAll.in(b),
                          components::Lbrak.in(b),
                          components::Lrezerv.in(b),
                          components::Lspisan.in(b),
                          components::LOst.in(b),
                          0,
                          DateText(components::datepost.value(b)),
                          components::id_comp.in(b),
                          kind == 1 ? 0 : components::id_compname.in(b),
                          kind == 1 ? texture : 0,
                          kind == 1 ? components::id_color.in(b) : 0,
                          kind == 2 ? components::typecomp.in(b) : kind};
    }
  }
  return out;
}

bool ExportStockBase(Database& db, const CDataCatalog* catalog, int langIndex, const QString& path, QString* error,
                     const StockBaseProgress& progress) {
  documents::XlsxWorkbook book = documents::XlsxWorkbook::Create({QStringLiteral("Sheet1")});
  documents::XlsxSheet sheet = book.Sheet(0);
  const QStringList titles = StockBaseTitles(langIndex);
  for (int c = 0; c < titles.size(); ++c) sheet.SetText(1, c + 1, titles[c]);
  const QList<QVariantList> rows = StockBaseRows(db, catalog, langIndex, progress);
  // Sheet rows and columns count from 1 and row 1 holds the titles, so value 0 of data row 0 lands
  // in row 2, column 1.
  for (int r = 0; r < rows.size(); ++r) {
    Report(progress, StockBaseStage::Cells, r, int(rows.size()));
    for (int c = 0; c < rows[r].size(); ++c) {
      const QVariant& v = rows[r][c];
      // A null value gets neither content nor border.
      if (v.isNull()) continue;
      // Only strings are written as text. A batch number such as "007" keeps its zeros this way,
      // while lengths and prices remain numbers the user can calculate with.
      if (v.typeId() == QMetaType::QString)
        sheet.SetText(r + 2, c + 1, v.toString());
      else
        sheet.SetNumber(r + 2, c + 1, variantToDouble(v));
      sheet.SetBorder(r + 2, c + 1);
    }
  }
  sheet.FitColumns();
  book.FitSheetsToPage();
  return book.Save(path, error);
}

namespace {

StockBaseImport ApplyStockBase(Database& db, const QString& path, int stockBlocked, QString* error,
                               const StockBaseProgress& progress) {
  StockBaseImport result;
  QList<QStringList> records;
  // Returns before any transaction is opened, with `readable` still false and the reason in
  // `sheetFailure`.
  if (!ReadSheetRecords(path, &records, &result.sheetFailure)) {
    result.tooLarge = result.sheetFailure.kind == SheetReadFailure::Kind::TooLarge;
    if (error) *error = result.sheetFailure.detail;
    return result;
  }
  int columns = 0;
  for (const QStringList& r : records) columns = qMax(columns, int(r.size()));
  // A sheet needs three records, the widest of at least six columns, which is as far as the second
  // price. A smaller one also returns with `readable` false, but `sheetFailure.kind` is then None,
  // which tells this case from a failed read.
  if (records.size() < 3 || columns < 6) return result;
  result.readable = true;

  struct Texture {
    QVariant price, priced;
  };
  // The stored prices by id_server, read once before the loop. They are not updated as rows are
  // written, so a key that occurs twice is compared with the same old prices both times.
  QHash<int, Texture> textures;
  RowSet t = LiveTexturePrices(db);
  for (t.first(); !t.eof(); t.next())
    textures.insert(faktura::id_server.in(t), {faktura::price.value(t), faktura::priced.value(t)});
  RowSet rows = StockBaseStoredRows(db);
  // Maps id_index to the position in `rows`, so each record finds its stored values without
  // another query.
  QHash<int, int> rowOf;
  for (int i = 0; i < rows.recordCount(); ++i) rowOf.insert(components::id_index.valueAt(rows, i).toInt(), i);

  // A price cell that holds no number leaves the price as it was.
  auto price = [](const QString& text, const QVariant& stored) {
    const std::optional<double> v = ParseNumberText(text);
    return v ? QVariant(*v) : stored;
  };
  // Null and 0 are different here: a 0 typed where no price was stored counts as a change, while
  // two nulls do not.
  auto differs = [](const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() != b.isNull();
    return !Same(variantToDouble(a), variantToDouble(b));
  };
  // A set, so a batch listed twice in the sheet is balanced once and counted once.
  QSet<int> changedBatches;
  Transaction tx(db);
  for (int r = 0; r < records.size(); ++r) {
    Report(progress, StockBaseStage::Loading, r, int(records.size()));
    const QStringList& record = records[r];
    const QString keyText = record.value(0);
    // Rows without a key are passed over. `value()` gives an empty string past a record's end, so
    // short records need no length check here or below.
    if (keyText.trimmed().isEmpty()) continue;
    const int key = LeadingInt(keyText);
    const QString kind = record.value(1);
    // Both words are accepted whatever the current language, so a workbook exported in one can be
    // loaded in the other.
    if (kind == QStringLiteral("пленка") || kind == QStringLiteral("texture")) {
      const auto it = textures.constFind(key);
      if (it == textures.constEnd()) continue;
      const QVariant p = price(record.value(4), it->price);
      const QVariant pd = price(record.value(5), it->priced);
      if (!differs(p, it->price) && !differs(pd, it->priced)) continue;
      SetTexturePrices(db, key, p, pd);
      ++result.texturesChanged;
      continue;
    }
    const auto found = rowOf.constFind(key);
    if (found == rowOf.constEnd()) continue;
    const int i = *found;
    auto stored = [&](const auto& column) { return column.valueAt(rows, i); };
    // Articles and batches share one key range; the stored status 5 marks an article. The sheet's
    // own second and last columns have no say in this.
    if (stored(components::status).toInt() == 5) {
      const QString name = record.value(3);
      const QVariant p = price(record.value(4), stored(components::sprice));
      const QVariant p1 = price(record.value(5), stored(components::sprice1));
      const bool renamed = name != variantToString(stored(components::namecomp));
      if (!renamed && !differs(p, stored(components::sprice)) && !differs(p1, stored(components::sprice1))) continue;
      SetArticleNameAndPrices(db, key, name, p, p1);
      // The article's batches carry its name; they refer to it by its id_comp.
      const int article = stored(components::id_comp).toInt();
      if (renamed && article > 0) RenameArticleBatches(db, article, name);
      ++result.articlesChanged;
      continue;
    }
    // Fractions are cut off, so 1.7 gives 1. A number outside 0 to 2, such as 7, falls back to 0
    // below.
    const int typedStatus = int(std::trunc(TypedNumber(record.value(11).trimmed())));
    // Only live, deleted and written-off are states a batch can be given.
    const int status = typedStatus >= 0 && typedStatus <= 2 ? typedStatus : 0;
    // TypedNumber takes a decimal comma as well as a point: "12,5" is 12.5.
    const double all = TypedNumber(record.value(6).trimmed());
    const double brak = TypedNumber(record.value(7).trimmed());
    const double rezerv = TypedNumber(record.value(8).trimmed());
    // A row is skipped only when it asks for state 0 and all three lengths match. State 1 or 2 is
    // written even with unchanged lengths, because the state itself is the edit.
    if (status == 0 && Same(all, variantToDouble(stored(components::LAll))) &&
        Same(brak, variantToDouble(stored(components::Lbrak))) &&
        Same(rezerv, variantToDouble(stored(components::Lrezerv))))
      continue;
    SetBatchQuantities(db, key, status, all, brak, rezerv);
    AddressBatchByKey(db, key);
    changedBatches.insert(key);
  }
  // The balances are worked out after all quantities are written and before the commit, so new
  // lengths and their remainders are stored together.
  StockBalance rule(db, stockBlocked);
  for (int key : changedBatches) {
    // The sheet knows a batch by its id_index, the balance rule by its id_comp, so the key is
    // translated first.
    const int id = BatchIdOfRow(db, key);
    if (id > 0) rule.UpdateComponentBalance(id);
  }
  result.batchesChanged = int(changedBatches.size());
  tx.commit();
  return result;
}

}  // namespace

// The counts returned are those of the sheet's rows alone; batches changed by the recomputation
// are not added to them.
StockBaseImport ImportStockBase(Database& db, const QString& path, int stockBlocked,
                                const QList<PageQuery>& receiptLists, QString* error,
                                const StockBaseProgress& progress) {
  // This has to come first: it commits the typed quantities, and the recomputation then starts
  // from them in a transaction of its own.
  const StockBaseImport result = ApplyStockBase(db, path, stockBlocked, error, progress);
  // Every batch the receipt pages list gets its balances from its positions,
  // whatever the workbook held: lengths typed in a sheet are only the start.
  RecomputeListed(db, receiptLists, [&progress](int percent) {
    // The wrapper passed on is itself never empty, so an absent callback has to be tested for
    // here.
    if (progress) progress(StockBaseStage::Recomputing, percent);
  });
  return result;
}

}  // namespace vls::stock
