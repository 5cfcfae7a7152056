/*
 * Builds two spreadsheets from one estimate: a priced calculation sheet and a flat table of
 * positions. Both Print methods take the same path: choose names by language, form the output
 * path, hand cells or lines to a CreportGenerator, then start the engine, which asks, fills, saves
 * and shows. The estimate is held by reference, so it must outlive the printing object. The result
 * is the engine's code: 2 after a cancelled dialog, 1 when saving or showing failed.
 */
#include "documents/calcsheet.h"

#include "calc/estimate.h"
#include "documents/creportgenerator.h"
#include "platform/numtext.h"
#include "orders/textids.h"

#include <QDir>

namespace vls::documents {

namespace {

// The template's prototype row. The engine inserts the lines from here, so three lines take rows 8
// to 10 and push the prototype down to row 11.
constexpr int kCalcStartRow = 8;
constexpr TextId kTextClientCaption = txt::ClientClients;  // "Клиент"

QString TwoDecimals(double v) {
  QString t = QString::number(v, 'f', 2);
  t.replace(u'.', u',');
  return t;
}

// The shortest decimal form with a decimal comma (12.5 gives "12,5").
QString GeneralText(double v) {
  QString t = FloatToSqlText(v);
  t.replace(u'.', u',');
  return t;
}

// "The calculation for the order exists already: <number>".
QString CalcExistsLabel(const DocumentServices& services, const QString& number) {
  return DocumentText(services, kTextCalcExists) + QStringLiteral(": ") + number;
}

}  // namespace

DocumentNames CalcSheetNames(int langIndex) {
  if (langIndex == 0)
    return {QStringLiteral("калькуляция"), QStringLiteral("калькуляция.xlsx"), QStringLiteral("калькуляция")};
  return {QStringLiteral("calculation"), QStringLiteral("calculation.xlsx"), QStringLiteral("calculation")};
}

DocumentNames StockCalcSheetNames(int langIndex) {
  return {langIndex == 0 ? QStringLiteral("калькуляция") : QStringLiteral("calculation"),
          QStringLiteral("calc_sclad.xlsx"), QStringLiteral("calc_sclad")};
}

QList<QStringList> CalculationRows(const calc::MCalcData& estimate) {
  QList<QStringList> rows;
  for (const calc::calcdataS& l : estimate.lines) {
    // The manual estimate keeps the texture's second price as the workshop rate.
    const double second = l.rateWorkshop;
    // The engine reads these fields by position: 2 is the first sheet's price, 5 the second
    // sheet's. The kind stays a plain integer because the engine parses it with toInt: "1,00"
    // would give 0 and drop the line. Products are rounded after multiplying: 1.004 x 100 gives
    // "100,40" beside a price of "1,00".
    rows.append({l.name, l.unit, TwoDecimals(l.price), TwoDecimals(l.quantity), QString::number(l.kind),
                 TwoDecimals(second), TwoDecimals(l.quantity * l.price), TwoDecimals(l.quantity * second)});
  }
  return rows;
}

int CEasyCalc::Print(const CalcSheetContext& context, const DocumentServices& services) {
  const DocumentNames names = CalcSheetNames(context.langIndex);
  QString id = DocumentFileName(context.displayedNumber);
  if (id.isEmpty()) id = QStringLiteral("temp");
  m_outputFile = OrderDocumentFile(context.dataFolder, names, id, services);

  CreportGenerator engine(m_outputFile, names.templateFile, context.dataFolder, names.baseName, m_useExcel, services);
  SetOrderDocumentDialog(engine, services, CalcExistsLabel(services, context.displayedNumber));
  for (int sheet : {0, 1}) {
    engine.AddCell(sheet, 3, 1, CreportGenerator::Bold, CreportGenerator::Text,
                   DocumentText(services, kTextOrderCaption) + context.displayedNumber);
    engine.AddCell(sheet, 4, 1, CreportGenerator::Bold, CreportGenerator::Text,
                   DocumentText(services, kTextDateCaption) + context.orderDate);
    // A blank client queues nothing, so row 5 keeps what the template has there. Literal stores
    // the name as it is; Text would put it through the typed-entry reading.
    if (!context.client.trimmed().isEmpty())
      engine.AddCell(sheet, 5, 1, CreportGenerator::Bold, CreportGenerator::Literal,
                     DocumentText(services, kTextClientCaption) + QStringLiteral(": ") + context.client.trimmed());
  }
  engine.Lines = CalculationRows(m_estimate);
  // Runs the whole engine from dialog to display, so Generate is not called as well. Lines and the
  // heading cells must be in place by now.
  engine.ExpandCalculationRows(kCalcStartRow);
  return engine.ResultCode;
}

int CScladCalc::Print(const CalcSheetContext& context, const DocumentServices& services) {
  const DocumentNames names = StockCalcSheetNames(context.langIndex);
  // Beside the calculation sheet of the order, under a name of its own: the
  // one never overwrites the other.
  QString id = DocumentFileName(context.displayedNumber);
  if (id.isEmpty()) id = QStringLiteral("temp");
  m_outputFile = OrderDocumentFile(context.dataFolder, names, names.baseName + u'_' + id, services);

  CreportGenerator engine(m_outputFile, names.templateFile, context.dataFolder, names.baseName, m_useExcel, services);
  SetOrderDocumentDialog(engine, services, CalcExistsLabel(services, context.displayedNumber));
  const QString no = QStringLiteral("нет");
  int row = 2;
  for (const calc::calcPrnt& l : m_estimate.printLines) {
    // A skipped line uses up no row, since the counter moves after the cells are queued: codes 1,
    // 5, 2 fill rows 2 and 3 without a gap.
    if (l.code == 0 || l.code == 10 || l.code == 5 || l.code == 6) continue;
    const QList<QPair<int, QString>> cells = {
        {2, QStringLiteral("Услуга")}, {3, QStringLiteral("ПОЛОТНА")}, {5, l.name}, {8, l.unit}, {11, no},
        {12, GeneralText(l.price)},    {27, GeneralText(l.quantity)},  {34, no},    {35, no},
    };
    for (const auto& [column, value] : cells) engine.AddCell(0, row, column, 0, CreportGenerator::Text, value);
    ++row;
  }
  engine.Generate();
  return engine.ResultCode;
}

}  // namespace vls::documents
