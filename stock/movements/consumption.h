#pragma once

// The material consumption lists ("Расход материалов"): the order positions
// that take a material from stock, with what each order reserves ("На
// заказ") and what was written off ("Списано"), for film (a roll, or a
// texture and colour) and for harpoon and components (a batch, or an
// article), from live and archived orders, newest write-off first; and their
// export into a new workbook.

#include "documents/spreadsheet/xlsxworkbook.h"

#include "platform/rowset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace vls {
class Database;
}

namespace vls::stock {

struct ConsumptionRow {
  bool fmultfakt = false;
  QString name;  // film: texture ["(" width ")"] "-" colour; harpoon and components: the batch's name
  double Lrezerv = 0;
  double Lspisan = 0;
  QVariant datespis;  // day number or null
  QString dvers, nik, numzak, numzaks, proizvnum;
  int status = 0;    // the position's status
  QString verszak;   // the order as the list shows it
  double shown = 0;  // the write-off as the list shows it
};

enum class ConsumptionKind { Film, Article };

// The order of a row as the order list and the documents show it
// (documents::DocumentOrderNumber: the nick, the number text, else the
// number, and the version), with the multi-texture prefix for a
// multi-texture order and "B-" for a returned position of a plain order in
// the article list.
QString ConsumptionOrderText(ConsumptionKind kind, const ConsumptionRow& row, const QString& multiPrefix);

class Consumption {
 public:
  // `multiPrefix`: "К-" for film; text 1217 for the article list.
  Consumption(vls::Database& db, QString multiPrefix) : m_db(db), m_prefix(std::move(multiPrefix)) {}

  // Film: the positions drawing on the roll `batchId` (live and archived
  // orders), named by texture, roll width and colour.
  QList<ConsumptionRow> FilmOfBatch(int batchId);
  // Film: the bound positions of a texture and colour in live and archived
  // orders; `store` 0 for all stores.
  QList<ConsumptionRow> FilmOfMaterial(int texture, int colour, int store);
  // Film: the same in live orders only, named by texture, roll width and
  // colour, as the warehouse's remnants row lists them.
  QList<ConsumptionRow> FilmOfLiveMaterial(int texture, int colour, int store);
  // Harpoon (2) or components (3): the positions, live or returned, of
  // live and returned orders drawing on the batch `batchId`.
  QList<ConsumptionRow> ArticleOfBatch(int typecomp, int batchId);
  // Harpoon (2) or components (3): the bound positions of the article
  // `article` in live orders; `store` 0 for all stores. Harpoon takes live
  // positions of live orders only; components also returned ones.
  QList<ConsumptionRow> ArticleOfArticle(int typecomp, int article, int store);

  // The film window's choices: live textures by name, then by key (id_server
  // and name); the colours of the live links of a texture by colour name.
  struct Choice {
    int id = 0;
    QString name;
  };
  QList<Choice> Textures();
  QList<Choice> ColoursOf(int texture);

  // "Всего: на заказ= R ; списано = S " of a list (the article list
  // subtracts the write-off of a row whose status is not 0); `format`
  // carries the caption of the interface language with %1 and %2.
  static QString TotalsLine(ConsumptionKind kind, const QList<ConsumptionRow>& rows,
                            const QString& format = QStringLiteral("Всего: на заказ= %1 ; списано = %2 "));

 private:
  QList<ConsumptionRow> Read(ConsumptionKind kind, RowSet rows, bool withWidth = false);

  vls::Database& m_db;
  QString m_prefix;
};

// The export: headings in row 1, one row per position (the date of the
// write-off as a date), the total row (row count + 2) with the sums of the
// values as rounded to 2 decimals. `heads` are the five headings; `total` the
// caption of the total row; `sheetName` the name of its one sheet.
documents::XlsxWorkbook ExportConsumption(ConsumptionKind kind, const QList<ConsumptionRow>& rows,
                                          const QStringList& heads, const QString& total, const QString& sheetName);

// The base name of the export's file in the interface language.
QString ConsumptionExportName(int langIndex);

}  // namespace vls::stock
