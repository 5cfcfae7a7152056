/*
 * Builds the cells of two receipt documents, the invoice of a single batch and the sheet of a
 * whole delivery, and hands them to CreportGenerator over one shared template. The invoice goes
 * through PrintReceiptInvoice, which queues its cells and leaves the rest to Generate. The
 * delivery sheet starts with IntakeLines reading the batches from the database; PrintIntakeSheet
 * then runs the engine step by step, because the template's rows must be multiplied before the
 * cells are written. Both layouts put the first line on row 11 and take their amounts from
 * ReceiptAmount.
 */
#include "stock/warehouse/receiptinvoice.h"
#include "platform/records/components.h"
#include "stock/warehouse/warehousestore.h"
#include "stock/textids.h"
#include "stock/warehouse/textids.h"

#include "documents/russianwords.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/daytext.h"

#include <QDir>

namespace vls::stock {

namespace components = vls::records::components;

namespace {

// Works on its own copy of the text and changes every point, so it is meant for numbers and not
// for names.
QString WithComma(QString text) { return text.replace(QLatin1Char('.'), QLatin1Char(',')); }

// The template question of a receipt document named after `number` (a batch
// number or a delivery date).
void AskReceiptTemplate(documents::CreportGenerator& engine, const QString& number,
                        const documents::DocumentServices& services) {
  // The text service may be unset; the captions are then empty strings.
  auto text = [&](vls::TextId n) { return services.text ? services.text(n) : QString(); };
  const QString exists = text(txt::ReceiptInvoiceAlreadyCreated);
  // Qt's arg() warns when the text has no place marker, so a translation without %1 is used as it
  // stands.
  engine.ExistsLabel = exists.contains(QStringLiteral("%1")) ? exists.arg(number) : exists;
  engine.LoadCaption = text(txt::Load);
  engine.NewLabel = text(txt::ChooseTemplateInvoice);
}

}  // namespace

// The factor 0.01 turns centimetres into metres: price 200, quantity 10 and width 320 give 200 *
// 10 * 3.2 = 6400. A width of 100 gives a factor of 1, which leaves price times quantity.
double ReceiptAmount(double price, double quantity, double width) { return price * quantity * width * 0.01; }

QList<documents::celldata> ReceiptInvoiceCells(const ReceiptLine& line, const QString& currency,
                                               const QString& kopeckWord) {
  const double amount = line.amount();
  // Without a delivery day the text is empty, so the title ends after "от".
  const QString date =
      line.delivered > 0 ? vls::DayText(dateFromDayNumber(line.delivered)) + QStringLiteral(" г.") : QString();
  const QString total = FloatToSqlTextF(amount, 2);
  auto cell = [](int row, int column, const QString& text) {
    return documents::celldata{0, row, column, 0, documents::CreportGenerator::Text, text};
  };
  // Rows and columns are fixed positions in the template. They equal those of IntakeSheetCells for
  // one line: total on row 13, count on 16, words on 17.
  return {
      cell(3, 2, QStringLiteral("Приходная накладная №") + line.number + QStringLiteral(" от ") + date),
      cell(5, 7, line.supplier),
      cell(11, 2, QStringLiteral("1")),
      cell(11, 4, line.name),
      cell(11, 22, WithComma(FloatToSqlText(line.quantity))),
      cell(11, 25, line.unit),
      cell(11, 27, WithComma(FloatToSqlTextF(line.price, 2))),
      cell(11, 30, WithComma(total)),
      cell(16, 2, QStringLiteral("Всего наименований 1 на сумму ") + total + QStringLiteral(" руб")),
      cell(17, 2, documents::AmountInWords(amount, currency, kopeckWord)),
      cell(13, 30, total),
  };
}

QString ReceiptInvoiceFileName(const QString& number) {
  return kReceiptBaseName + QLatin1Char('-') + documents::DocumentFileName(number) + QStringLiteral(".xlsx");
}

int PrintReceiptInvoice(const std::optional<ReceiptLine>& line, const QString& dataFolder,
                        const documents::DocumentServices& services) {
  const QString number = line ? line->number : QString();
  const QString folder = documents::DocumentFolder(dataFolder, kReceiptFolder, services);
  documents::CreportGenerator engine(QDir(folder).filePath(ReceiptInvoiceFileName(number)), kReceiptTemplate,
                                     dataFolder, kReceiptBaseName, true, services);
  AskReceiptTemplate(engine, number, services);
  // The cells have to be queued before Generate runs; without a batch none are added.
  if (line)
    for (const documents::celldata& c : ReceiptInvoiceCells(*line, services.KopeckCurrency(), services.kopeckWord))
      engine.AddCell(c.sheet, c.row, c.column, c.flags, c.kind, c.text);
  engine.Generate();
  return engine.ResultCode;
}

QList<IntakeLine> IntakeLines(Database& db, int kind, int store, std::optional<int> supplier, const QDate& day) {
  // The film's texture, colour and roll width, as the statement names them.
  constexpr records::Column<QString> kTexture{u"texture"};
  constexpr records::Column<QString> kColour{u"colour"};
  constexpr records::Column<double> kWidth{u"width"};
  RowSet rows = DeliveredBatches(db, kind, store, supplier, day);
  QList<IntakeLine> lines;
  for (rows.first(); !rows.eof(); rows.next()) {
    IntakeLine l;
    // Kind 1 has no single name field here, so its name is joined from texture and colour with a
    // hyphen; other kinds use namecomp.
    l.name = kind == 1 ? kTexture.in(rows) + QLatin1Char('-') + kColour.in(rows) : components::namecomp.in(rows);
    l.unit = components::edizmer.in(rows);
    l.quantity = components::LAll.in(rows);
    l.price = components::sprice2.in(rows);
    // Kinds other than 1 get 100, so that the width drops out of the amount.
    l.width = kind == 1 ? kWidth.in(rows) : 100;
    lines << l;
  }
  return lines;
}

QList<documents::celldata> IntakeSheetCells(const QList<IntakeLine>& lines, const QDate& day, const QString& supplier,
                                            const QString& currency, const QString& kopeckWord) {
  auto cell = [](int row, int column, const QString& text) {
    return documents::celldata{0, row, column, 0, documents::CreportGenerator::Text, text};
  };
  QList<documents::celldata> cells{
      cell(3, 2, QStringLiteral("Приходная накладная № от ") + vls::DayText(day) + QStringLiteral(" г.")),
      cell(5, 7, supplier)};
  double total = 0;
  const int n = int(lines.size());
  for (int k = 1; k <= n; ++k) {
    const IntakeLine& l = lines[k - 1];
    const int row = 10 + k;
    // The sum uses the amounts themselves, not their printed texts.
    total += l.amount();
    cells << cell(row, 2, QString::number(k)) << cell(row, 4, l.name)
          << cell(row, 22, WithComma(FloatToSqlText(l.quantity))) << cell(row, 25, l.unit)
          << cell(row, 27, WithComma(FloatToSqlTextF(l.price, 2)))
          << cell(row, 30, WithComma(FloatToSqlTextF(l.amount(), 2)));
  }
  const QString totalText = FloatToSqlTextF(total, 2);
  // The totals move down with the number of lines: three lines fill rows 11 to 13, the total goes
  // to row 15, the count to 18 and the words to 19.
  cells << cell(12 + n, 30, totalText)
        << cell(15 + n, 2,
                QStringLiteral("Всего наименований ") + QString::number(n) + QStringLiteral(" на сумму ") + totalText +
                    QStringLiteral(" руб"))
        << cell(16 + n, 2, documents::AmountInWords(total, currency, kopeckWord));
  return cells;
}

int PrintIntakeSheet(const QList<IntakeLine>& lines, const QDate& day, const QString& supplier,
                     const QString& dataFolder, const documents::DocumentServices& services) {
  const QString folder = documents::DocumentFolder(dataFolder, kReceiptFolder, services);
  // The day alone goes into the name, neither supplier nor store.
  const QString name = day.toString(QStringLiteral("dd.MM.yyyy"));
  documents::CreportGenerator engine(QDir(folder).filePath(ReceiptInvoiceFileName(name)), kReceiptTemplate, dataFolder,
                                     kReceiptBaseName, true, services);
  AskReceiptTemplate(engine, name, services);
  for (const documents::celldata& c :
       IntakeSheetCells(lines, day, supplier, services.KopeckCurrency(), services.kopeckWord))
    engine.AddCell(c.sheet, c.row, c.column, c.flags, c.kind, c.text);
  try {
    if (engine.OpenTemplate() == 0) {
      // A reopened sheet is shown as it was saved.
      if (engine.FillCells) {
        // The template's line row, repeated for every further line.
        documents::XlsxSheet sheet = engine.Workbook().Sheet(0);
        // The template already holds the first line row, so three lines need two copies and one
        // line needs none. The copies come before WriteCells because the queued cells are
        // addressed for the lengthened sheet.
        for (int k = 1; k < lines.size(); ++k) sheet.CopyRows(11, 1, 12);
        engine.WriteCells();
      }
      engine.Show();
    }
  } catch (...) {
    // Releases the engine on the failure path too, then passes the same exception on to the
    // caller.
    engine.Release();
    throw;
  }
  engine.Release();
  // Also reached when OpenTemplate returned non-zero and nothing was written or shown; the
  // engine's code tells the caller which case it was.
  return engine.ResultCode;
}

}  // namespace vls::stock
