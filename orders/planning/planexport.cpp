/*
 * Writes the lists that the plan statements return into workbooks and saves them under a stamped
 * name. A page is exported by building its workbook, asking for the base name and passing both to
 * the save step, which fits the sheets and writes the file. Cells are placed by running row and
 * column counters, so the order of the write calls is the column layout. Totals are added up from
 * the unrounded figures and rounded once at the end.
 */
#include "orders/planning/planexport.h"

#include "documents/spreadsheet/documentservices.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "catalog/textids.h"
#include "orders/textids.h"

#include <QDateTime>
#include <QDir>

namespace vls::orders::planning {

using documents::DocumentError;
using documents::XlsxSheet;
using documents::XlsxWorkbook;

namespace {

// Rows and columns count from 1 here, while sheets count from 0. The row above the first day row,
// row 3, holds the template's headings.
constexpr int kDayFirstRow = 4;
constexpr int kLoadHeadRow = 3;
constexpr int kAnalysisHeadRow = 2;

void Text(XlsxSheet& s, int row, int column, const QString& value, bool bold = false) {
  s.SetText(row, column, value);
  s.SetStyle(row, column, bold, true);
}

void Number(XlsxSheet& s, int row, int column, double value, bool bold = false) {
  s.SetNumber(row, column, value);
  s.SetStyle(row, column, bold, true);
}

// A date as a date cell (with its time of day when `withTime`); an empty day
// number leaves the cell empty.
void Date(XlsxSheet& s, int row, int column, double dayNumber, bool withTime = false) {
  if (dayNumber > 0) {
    const QDateTime at = fromDayNumber(dayNumber);
    if (withTime)
      s.SetDateTime(row, column, at);
    else
      s.SetDate(row, column, at.date());
  }
  // Styled outside the test, so a cell without a date still matches the rest of its row.
  s.SetStyle(row, column, std::nullopt, true);
}

// Applied to totals and load figures; the area and pay of a single order are written as they are.
double Cents(double value) { return RoundHalfEven(value, 2); }

}  // namespace

// The day export does not write these titles: its headings come from the template, and its sheet
// also has a row number and the planned date in front.
QStringList DayColumnTitles(const TextOf& text) {
  return {text(txt::OrderNumberPlanning),
          text(txt::ProductionNo),
          text(txt::Texture),
          text(txt::ColourMulti),
          text(txt::State),
          text(txt::AreaPlanning),
          text(txt::PayM2),
          text(txt::CommentPlanning)};
}

// The analysis export writes these as its headings, so its twelve cells per order must keep this
// sequence. A column added or moved here also shifts the fixed columns 9 to 11 of the totals row
// there.
QStringList AnalysisColumnTitles(const TextOf& text) {
  return {text(txt::OrderNumberPlanning),
          text(txt::ProductionNo),
          text(txt::Texture),
          text(txt::ColourMulti),
          text(txt::State),
          text(txt::InProduction),
          text(txt::Plan),
          text(txt::Produced),
          text(txt::Shipped),
          text(txt::AreaPlanning),
          text(txt::PayM2),
          text(txt::CommentPlanning)};
}

// The load export writes its four cells in this order and replaces the second title by position.
QStringList LoadColumnTitles(const TextOf& text) {
  return {text(txt::DatePickers), text(txt::AmountCatalog), text(txt::AreaM2Planning), text(txt::PayM2)};
}

XlsxWorkbook DayWorkbook(const PlanConfig& config, const DayList& list, const QString& templatePath,
                         const TextOf& text) {
  XlsxWorkbook book;
  QString why;
  if (!book.Open(templatePath, &why))
    throw DocumentError(text(txt::UnableReadTemplate) + templatePath + QStringLiteral(": ") + why);
  XlsxSheet s = book.Sheet(0);
  double area = 0, pay = 0;
  int row = kDayFirstRow;
  for (int i = 0; i < list.orders.size(); ++i, ++row) {
    const PlanOrder& o = list.orders[i];
    int c = 1;
    Number(s, row, c++, i + 1);
    Date(s, row, c++, o.planDate, true);
    Text(s, row, c++, OrderNumber(config, o));
    Number(s, row, c++, o.proizvnum);
    Text(s, row, c++, o.texture + u' ' + o.colour);
    Number(s, row, c++, o.susad);
    Number(s, row, c++, o.sopl);
    Text(s, row, c++, StateText(config, o, list.day, text));
    // Only the installation plan has these two columns, so the comment lands in column 11 there
    // and in column 9 for production. The columns before this point are the same for both, which
    // lets the totals use fixed numbers.
    if (config.installedState) {
      Text(s, row, c++, o.dost);
      Text(s, row, c++, o.zakulica);
    }
    Text(s, row, c++, o.prim);
    area += o.susad;
    pay += o.sopl;
  }
  // The row counter already stands below the last order: three orders fill rows 4 to 6 and the
  // totals go to row 7. Without orders the template is returned with no totals.
  if (!list.orders.isEmpty()) {
    Text(s, row, 5, text(txt::TotalPlanning), true);
    Number(s, row, 6, Cents(area), true);
    Number(s, row, 7, Cents(pay), true);
    // A long day prints the template's headings atop every page.
    if (!book.TitleRows(0)) book.SetTitleRows(0, kDayFirstRow - 1, kDayFirstRow - 1);
  }
  return book;
}

XlsxWorkbook LoadWorkbook(const QList<LoadRow>& rows, const TextOf& text) {
  XlsxWorkbook book = XlsxWorkbook::Create({vls::documents::NewSheetName(text)});
  XlsxSheet s = book.Sheet(0);
  // An empty period gives a workbook with one blank sheet, without heads.
  if (rows.isEmpty()) return book;
  // The grid's heads, with the count's shorter "Кол-во".
  QStringList heads = LoadColumnTitles(text);
  heads[1] = text(txt::Amount);
  for (int c = 0; c < heads.size(); ++c) Text(s, kLoadHeadRow, c + 1, heads[c]);
  int row = kLoadHeadRow + 1;
  for (const LoadRow& r : rows) {
    // A day's key is a date; a month's ("03.2024") stays its text.
    s.SetTyped(row, 1, r.key);
    s.SetStyle(row, 1, false, true);
    Number(s, row, 2, r.count);
    Number(s, row, 3, Cents(r.area));
    Number(s, row, 4, Cents(r.pay));
    ++row;
  }
  s.FitColumns();
  book.SetTitleRows(0, kLoadHeadRow, kLoadHeadRow);
  return book;
}

XlsxWorkbook AnalysisWorkbook(const PlanConfig& config, const DayList& list, const TextOf& text) {
  XlsxWorkbook book = XlsxWorkbook::Create({vls::documents::NewSheetName(text)});
  XlsxSheet s = book.Sheet(0);
  // A day without orders gives a blank sheet, with neither heads nor totals.
  if (list.orders.isEmpty()) return book;
  const QStringList heads = AnalysisColumnTitles(text);
  for (int c = 0; c < heads.size(); ++c) Text(s, kAnalysisHeadRow, c + 1, heads[c]);
  double area = 0, pay = 0;
  int row = kAnalysisHeadRow + 1;
  for (const PlanOrder& o : list.orders) {
    int c = 1;
    Text(s, row, c++, OrderNumber(config, o));
    Number(s, row, c++, o.proizvnum);
    Text(s, row, c++, o.texture);
    Text(s, row, c++, o.colour);
    Text(s, row, c++, StateText(config, o, list.day, text));
    Date(s, row, c++, o.dateproiz);
    // The planned date is the one date here that keeps its time of day; the others are written as
    // plain dates.
    Date(s, row, c++, o.planDate, true);
    Date(s, row, c++, o.dateizg);
    Date(s, row, c++, o.dateotgr);
    Number(s, row, c++, o.susad);
    Number(s, row, c++, o.sopl);
    Text(s, row, c++, NoteText(o, text));
    area += o.susad;
    pay += o.sopl;
    ++row;
  }
  // The label stands under the shipping date, the ninth column, directly left of the area and pay
  // totals.
  Text(s, row, 9, text(txt::TotalPlanning));
  Number(s, row, 10, Cents(area));
  Number(s, row, 11, Cents(pay));
  s.FitColumns();
  book.SetTitleRows(0, kAnalysisHeadRow, kAnalysisHeadRow);
  return book;
}

// Only the day page's name tells the two plans apart; the load pages have the same base name in
// both.
QString ExportBaseName(const PlanConfig& config, ExportPage page, int langIndex) {
  const bool russian = langIndex == 0;
  const bool installation = config.kind == PlanKind::Mounting;
  switch (page) {
    case ExportPage::Day:
      if (installation) return russian ? QStringLiteral("план_монтажа") : QStringLiteral("installation_plan");
      return russian ? QStringLiteral("план_производства") : QStringLiteral("production_plan");
    case ExportPage::PlannedLoad:
      return russian ? QStringLiteral("загрузка_план") : QStringLiteral("planned_load");
    case ExportPage::ActualLoad:
      return russian ? QStringLiteral("загрузка_факт") : QStringLiteral("actual_load");
    case ExportPage::Analysis:
      return russian ? QStringLiteral("анализ_дня") : QStringLiteral("day_analysis");
  }
  return {};
}

QString SaveExport(XlsxWorkbook book, const QString& folder, const QString& baseName, const TextOf& text) {
  documents::DocumentServices services;
  services.text = text;
  // The returned folder, not the one asked for, is used for the path. The text source is handed
  // over so that a failure there can be worded in the interface language.
  const QString made = documents::DocumentFolder(folder, QString(), services);
  const QString path = documents::StampedFileName(made, baseName, QDateTime::currentDateTime());
  QString why;
  // Must come before the save, or the written file would lack the page fitting.
  book.FitSheetsToPage();
  if (!book.Save(path, &why)) throw DocumentError(text(txt::UnableSaveDocument) + path + QStringLiteral(": ") + why);
  return path;
}

}  // namespace vls::orders::planning
