#include "finance/invoicedocument.h"

#include "documents/creportgenerator.h"
#include "documents/documentservices.h"
#include "documents/russianwords.h"
#include "platform/numtext.h"

#include <QDir>

namespace vls::finance {

namespace {

// The invoice writes its numbers with a decimal comma.
QString InvoiceNumberText(double value) { return vls::FloatToSqlText(value).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

int CSchetPrint::Print(vls::Database& db, const vls::documents::DocumentServices& services, const QString& dataFolder,
                       int langIndex, bool simplified) {
  const bool russian = langIndex == 0;
  const QString base = russian ? QStringLiteral("счет") : QStringLiteral("invoice");
  const QString folder = vls::documents::DocumentFolder(
      dataFolder, russian ? QStringLiteral("счета") : QStringLiteral("invoices"), services);
  m_outputFile = QDir(folder).filePath(base + QLatin1Char('-') + vls::documents::DocumentFileName(m_data.number) +
                                       QStringLiteral(".xlsx"));
  auto text = [&](int n) { return services.text ? services.text(n) : QString(); };
  vls::documents::CreportGenerator engine(m_outputFile, base + QStringLiteral(".xlsx"), dataFolder, base, m_useExcel,
                                          services);
  engine.ExistsLabel = text(1039) + QStringLiteral(": ") + m_data.number;
  engine.LoadCaption = text(838);
  engine.NewLabel = text(841);
  engine.SheetCount = 2;
  using G = vls::documents::CreportGenerator;
  const QString blank = QStringLiteral(" ");
  auto cell = [&](int sheet, int row, int column, int flags, int kind, const QString& value) {
    engine.AddCell(sheet, row, column, flags, kind, value);
  };
  const QString date = m_data.date.date().toString(QStringLiteral("dd.MM.yyyy")) +
                       (russian ? QStringLiteral(" г.") : QString());
  cell(1, 30, 1, G::Bold, G::Text, m_data.number);
  cell(1, 31, 1, G::Bold, G::Text, date);
  cell(1, 35, 1, G::Bold, G::Text, InvoiceNumberText(m_data.sumPform));
  cell(1, 36, 1, G::Bold, G::Text, InvoiceNumberText(m_data.sumSopl));
  if (m_data.id_zakaz > 0) engine.FillOrderHeader(db, m_data.id_zakaz, m_data.total);

  int r = 19;
  int n = 1;
  const int boxed = G::Border;
  const int boxedBold = G::Border | G::Bold;
  for (const vls::calc::MCalcData& e : m_data.estimates) {
    cell(0, r, 3, boxedBold, G::Text, e.title);
    cell(0, r, 2, boxed, G::Text, simplified ? QString::number(n++) : blank);
    for (int c = 4; c <= 7; ++c) cell(0, r, c, boxed, G::Text, blank);
    ++r;
    for (const vls::calc::calcdataS& line : e.lines) {
      if (line.kind == vls::calc::KindMarkup || line.kind == vls::calc::KindDiscount) {
        const bool fixedSum = line.base == 5;
        cell(0, r, 2, boxed, G::Text, blank);
        cell(0, r, 3, boxed, G::Text, line.name);
        cell(0, r, 4, boxed, G::Text, fixedSum ? blank : QStringLiteral("%"));
        cell(0, r, 5, boxed, G::Text, fixedSum ? blank : InvoiceNumberText(line.quantity));
        cell(0, r, 6, boxed, G::Text, blank);
        cell(0, r, 7, boxed, G::Number, InvoiceNumberText(line.amount));
      } else {
        cell(0, r, 2, boxed, G::Text, QString::number(n++));
        cell(0, r, 3, boxed, G::Text, line.name);
        cell(0, r, 4, boxed, G::Text, line.unit);
        cell(0, r, 5, boxed, G::Number, InvoiceNumberText(line.quantity));
        cell(0, r, 6, boxed, G::Number, InvoiceNumberText(line.price));
        cell(0, r, 7, boxed, G::Number, InvoiceNumberText(line.amount));
      }
      ++r;
    }
    cell(0, r, 3, boxedBold, G::Text, text(1026));
    for (int c : {2, 4, 5, 6}) cell(0, r, c, boxed, G::Text, blank);
    cell(0, r, 7, boxedBold, G::Text, InvoiceNumberText(e.total));
    ++r;
  }
  for (int c = 2; c <= 5; ++c) cell(0, r, c, 0, G::Text, blank);
  cell(0, r, 6, boxedBold, G::Text, text(1213));
  cell(0, r, 7, boxedBold, G::Text, InvoiceNumberText(m_data.total));
  ++r;
  if (russian) {
    cell(0, r, 2, G::Bold, G::Text,
         QStringLiteral("Всего наименований ") + QString::number(n - 1) + QStringLiteral(", на сумму ") +
             InvoiceNumberText(m_data.total) + services.currency);
    cell(0, r + 1, 2, G::Bold, G::Text,
         vls::documents::AmountInWords(m_data.total, services.currency, services.kopeckWord));
    // The signature lines stand on the data sheet, shown live on the first.
    cell(1, 32, 1, 0, G::Text, QStringLiteral("Руководитель _______________"));
    cell(1, 33, 1, 0, G::Text, QStringLiteral("Бухгалтер _______________"));
    cell(0, r + 3, 2, G::Bold, G::Formula, QStringLiteral("=\"\"&Данные!A32"));
    cell(0, r + 4, 2, G::Bold, G::Formula, QStringLiteral("=\"\"&Данные!A33"));
  }
  engine.Generate();
  return engine.ResultCode;
}

}  // namespace vls::finance
