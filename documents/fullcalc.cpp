/*
 * Lays an order's finished estimate out as rows of a spreadsheet document. Print settles the
 * output path and the dialog texts, queues the heading cells, adds the requisites when the order
 * has a server key, then queues one row per print line. Nothing reaches the document until
 * Generate runs, so all queuing comes before it.
 */
#include "documents/fullcalc.h"

#include "calc/estimate.h"
#include "documents/creportgenerator.h"
#include "platform/numtext.h"
#include "documents/textids.h"

#include <QDir>

namespace vls::documents {

namespace {

constexpr TextId kTextPlanDate = txt::ManufDatePlan;
constexpr int kFirstLineRow = 8;

// Writes the fraction with a comma: 12.5 becomes "12,5", which the engine's Text kind still turns
// into a number.
QString NumberText(double v) {
  QString t = FloatToSqlText(v);
  t.replace(u'.', u',');
  return t;
}

}  // namespace

// Index 0 selects the Russian names; any other index falls back to the English ones.
DocumentNames FullCalcNames(int langIndex) {
  if (langIndex == 0)
    return {QStringLiteral("калькуляция"), QStringLiteral("калькуляция2.0.xlsx"), QStringLiteral("калькуляция2.0")};
  return {QStringLiteral("calculation"), QStringLiteral("calculation2.0.xlsx"), QStringLiteral("calculation2.0")};
}

// The estimate is kept by reference, so it must outlive the calls to Print.
CFullCalc::CFullCalc(bool useExcel, const calc::MCalcData& estimate) : m_useExcel(useExcel), m_estimate(estimate) {}

int CFullCalc::Print(Database& db, const FullCalcContext& context, const DocumentServices& services) {
  const DocumentNames names = FullCalcNames(context.langIndex);
  // Named by its template beside the calculation sheets of the order, which
  // share its folder: none overwrites another.
  m_outputFile = OrderDocumentFile(context.dataFolder, names,
                                   names.baseName + u'_' + DocumentFileName(context.displayedNumber), services);

  CreportGenerator engine(m_outputFile, names.templateFile, context.dataFolder, names.baseName, m_useExcel, services);
  SetOrderDocumentDialog(engine, services,
                         DocumentText(services, kTextCalcExists) + QStringLiteral(": ") + context.displayedNumber);

  const int head = CreportGenerator::Border | CreportGenerator::Bold;
  engine.AddCell(0, 3, 1, head, CreportGenerator::Text,
                 DocumentText(services, kTextOrderCaption) + context.displayedNumber);
  engine.AddCell(0, 4, 1, head, CreportGenerator::Text, DocumentText(services, kTextDateCaption) + context.orderDate);
  engine.AddCell(0, 5, 1, head, CreportGenerator::Text, DocumentText(services, kTextPlanDate) + context.planDate);
  // An order that has not received its server identifier leaves the
  // template's requisites block as it is; a customer without a client
  // record is named by the order card's contacts.
  engine.OrderContactsWithoutClient = true;
  if (context.idServer > 0) engine.FillOrderHeader(db, context.idServer, m_estimate.total);

  const QString blank = QStringLiteral(" ");
  // Line n, counted from 0, lands in row 8 + n, so the third line goes to row 10.
  int row = kFirstLineRow;
  // Each branch fills six cells, with a space where a column has nothing to show, so the border
  // runs unbroken across columns 1-6.
  for (const calc::calcPrnt& l : m_estimate.printLines) {
    QStringList cells;
    QList<int> bold;
    switch (l.code) {
      case 0:
        cells = {l.name, blank, blank, blank, blank, blank};
        bold = {1};
        break;
      case 10:
        cells = {blank, blank, blank, l.name, NumberText(l.amount), blank};
        bold = {4, 5};
        break;
      case 5:
      case 6:
        // A fixed sum has no percentage.
        if (l.base == 5)
          cells = {l.name, blank, blank, blank, NumberText(l.amount), blank};
        else
          cells = {l.name, QStringLiteral("%"), blank, NumberText(l.quantity), NumberText(l.amount), blank};
        break;
      default:
        cells = {l.name, l.unit, NumberText(l.price), NumberText(l.quantity), NumberText(l.amount), blank};
    }
    // `cells` counts from 0 but `bold` holds sheet columns from 1: for code 10, indexes 3 and 4
    // become the bold columns 4 and 5.
    for (int c = 0; c < cells.size(); ++c)
      engine.AddCell(0, row, c + 1, CreportGenerator::Border | (bold.contains(c + 1) ? CreportGenerator::Bold : 0),
                     CreportGenerator::Text, cells[c]);
    ++row;
  }
  engine.Generate();
  return engine.ResultCode;
}

}  // namespace vls::documents
