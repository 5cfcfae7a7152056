// Writes the shipped document templates from the compact descriptions below.
// Run by the build: maketemplates <output folder>; each template is written
// under its file name there (the program's resources give them their names).
//
// A description lists, per sheet, the cells ("B2", text; a text beginning
// with "=" is a formula), the merged ranges, the column widths, and the line
// block the row runs copy (the defined name "Lines"). The second sheet of an
// order document is its data column: column A, rows 1-26, filled by the
// document; the first sheet shows those values through formulas.

#include "documents/spreadsheet/xlsxworkbook.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

using namespace vls::documents;

namespace {

// Fit: a text too long for its merge prints smaller and whole (a buyer's
// long company name), not cut at the page's edge.
enum : unsigned { Plain = 0, Bold = 1, Boxed = 2, Fit = 4 };

struct CellSpec {
  const char* ref;
  const char* value;
  unsigned format = Plain;
};

struct Widths {
  int first, last;
  double width;
};

// A sheet beyond the first: the first of them replaces the data column as the
// second sheet, the others follow it (prototype rows a document copies).
struct SheetSpec {
  const char* name;
  std::vector<CellSpec> cells;
  bool hidden = false;     // rows the document copies from: not for the reader
  bool ownWidths = false;  // keeps the default column widths (the data column)
};

struct TemplateSpec {
  const char* file;
  std::vector<Widths> widths;
  std::vector<CellSpec> cells;
  std::vector<const char*> merges;
  const char* lines;  // the line block, "A10:AN11"
  std::vector<int> boxedLineColumns;
  std::vector<SheetSpec> sheets = {};
  // Every shown sheet prints fitted to one page across, portrait unless
  // this is set (the wide forms and lists).
  bool landscape = false;
  // What the first sheets print, when not everything they hold
  // ("A1:E17"; rows inserted into it make it grow).
  std::vector<const char*> printAreas = {};
  // The name of the sheet the reader sees, in the template's language.
  const char* firstSheet = "Лист1";
};

const char* const kDataSheet = "Данные";

// A template written in English: its shown sheet is named in English too
// (a Russian "Лист1" tab stood under every English document). The data
// column keeps its one name, hidden, which the formulas of every template
// and the documents' own formulas address.
TemplateSpec English(TemplateSpec spec) {
  spec.firstSheet = "Sheet1";
  return spec;
}

// The buyer of an order document and his address, rows 40 and 41 of its
// data column (documents/orderbuyer.h): the name, then ", " and the
// address where both are given.
const char* const kBuyer = "=\"\"&Данные!A40";
const char* const kBuyerAddress = "=\"\"&Данные!A41";
const char* const kBuyerLine = "=Данные!A40&IF(AND(Данные!A40<>\"\",Данные!A41<>\"\"),\", \",\"\")&Данные!A41";

// The delivery note of ceilings or of components: two rows a line from row 10,
// the totals from row 13 (the line block at start row 9 + 1).
TemplateSpec DeliveryNote(const char* file, const char* title) {
  return TemplateSpec{
      file,
      // Narrow enough that the note prints on a portrait page at nearly full
      // size; the name block (D:W) wide enough for a ceiling's name.
      {{1, 1, 1.5}, {2, 3, 2.0}, {4, 23, 2.4}, {24, 40, 2.0}},
      {
          {"B2", title, Bold},
          {"B4", "Поставщик:"},
          {"B5", "Заказ:"},
          {"H5", "=\"\"&Данные!A1", Fit},
          {"B6", "Покупатель:"},
          {"H6", "", Fit},  // the buyer, written by the document
          {"B7", "Адрес:"},
          {"H7", kBuyerAddress, Fit},
          {"B9", "№", Bold | Boxed},
          {"D9", "Наименование", Bold | Boxed},
          {"X9", "Кол-во", Bold | Boxed},
          {"AA9", "Ед.", Bold | Boxed},
          {"AD9", "Цена", Bold | Boxed},
          {"AI9", "Сумма", Bold | Boxed},
          {"AD13", "Итого:", Bold},
          {"AI14", "=SUM(AI10:AI11)"},
          {"AD14", "Проверка:"},
          {"B19", "Отпустил _______________"},
          {"X19", "Получил _______________"},
      },
      {"B2:AN2",    "H4:AN4",    "H5:AN5",    "H6:AN6",    "H7:AN7",    "B9:C9",    "D9:W9",
       "X9:Z9",     "AA9:AC9",   "AD9:AH9",   "AI9:AN9",   "B10:C11",   "D10:W11",  "X10:Z11",
       "AA10:AC11", "AD10:AH11", "AI10:AN11", "AI13:AN13", "AI14:AN14", "B16:AN16", "B17:AN17"},
      "A10:AN11",
      {2, 3, 4, 23, 24, 26, 27, 29, 30, 34, 35, 40},
  };
}

// The work order: requisites from the data column (rows 1-28), the line
// table's prototype row 13 (number, name, unit, quantity, price, amount).
struct WorkOrderCaptions {
  const char *file, *title, *client, *address, *phone, *delivery, *number, *name, *unit, *quantity, *price, *amount,
      *total, *master, *customer;
};

TemplateSpec WorkOrder(const WorkOrderCaptions& c) {
  return TemplateSpec{
      c.file,
      // Sixty-two narrow columns, narrow enough for a portrait page: the name
      // takes the most of them, the figures' columns are wider ("Кол-во").
      {{1, 4, 1.3}, {5, 40, 1.0}, {41, 62, 1.8}},
      {
          {"A1", c.title, Bold},
          {"Q1", "=\"\"&Данные!A1", Bold | Fit},
          {"A3", c.client},
          {"Q3", kBuyer, Fit},
          {"A4", c.address},
          {"Q4", kBuyerAddress, Fit},
          {"A5", c.phone},
          {"Q5", "=\"\"&Данные!A11"},
          {"A6", c.delivery},
          {"Q6", "=\"\"&Данные!A9"},
          {"A12", c.number, Bold | Boxed},
          {"E12", c.name, Bold | Boxed},
          {"AO12", c.unit, Bold | Boxed},
          {"AT12", c.quantity, Bold | Boxed},
          {"AY12", c.price, Bold | Boxed},
          {"BE12", c.amount, Bold | Boxed},
          {"AO15", c.total, Bold},
          {"BE15", "=Данные!A7", Bold},
          {"A16", "=\"\"&Данные!A8"},
          {"A19", c.master},
          {"AE19", c.customer},
      },
      {"A1:P1",     "Q1:BJ1",    "Q3:BJ3",    "Q4:BJ4",    "Q5:BJ5",    "Q6:BJ6",    "A12:D12",
       "E12:AN12",  "AO12:AS12", "AT12:AX12", "AY12:BD12", "BE12:BJ12", "A13:D13",   "E13:AN13",
       "AO13:AS13", "AT13:AX13", "AY13:BD13", "BE13:BJ13", "AO15:BD15", "BE15:BJ15", "A16:BJ16"},
      "A13:BJ13",
      {1, 62},
  };
}

// The full calculation: the heading in rows 3-5, the estimate's print lines
// from row 8 in columns A-F, the requisites on the data sheet.
// The customer: the buyer of the data column (his company, else his name,
// else his nick); his city and street; his phone and mobile.
TemplateSpec FullCalc(const char* file, const char* title, const char* const heads[6], const char* customer,
                      const char* address, const char* phone) {
  // Widths that keep the six columns on one portrait page, the totals'
  // captions in the quantity column whole ("Total for Installation") and
  // each heading inside its column.
  return TemplateSpec{
      file,
      {{1, 1, 32}, {2, 2, 8}, {3, 3, 9}, {4, 4, 26}, {5, 5, 10}, {6, 6, 12}},
      {
          {"A1", title, Bold},
          {"A7", heads[0], Bold | Boxed},
          {"B7", heads[1], Bold | Boxed},
          {"C7", heads[2], Bold | Boxed},
          {"D7", heads[3], Bold | Boxed},
          {"E7", heads[4], Bold | Boxed},
          {"F7", heads[5], Bold | Boxed},
          {"C1", customer},
          {"D1", kBuyer, Fit},
          {"C2", address},
          {"D2",
           "=IF(Данные!A13<>\"\",IF(Данные!A14<>\"\",Данные!A13&\", \"&Данные!A14,\"\"&Данные!A13),\"\"&Данные!A14)"},
          {"C3", phone},
          {"D3", "=TRIM(Данные!A17&\" \"&Данные!A18)"},
      },
      {"D1:F1", "D2:F2", "D3:F3"},
      "A8:F8",
      {},
  };
}

// A sale document (act of acceptance, warranty, contract): a title and
// captioned values of the data column; `clientRow` is the row of the
// client's company name, which differs between the act and the others.
TemplateSpec SaleDocumentTemplate(const char* file, const char* title, const char* const captions[5], int clientRow,
                                  const char* signatures) {
  static std::deque<std::string> formulas;  // keeps each text in place for its CellSpec
  // The company and the name, with no blank before a name that has no company.
  formulas.push_back("=TRIM(Данные!A" + std::to_string(clientRow) + "&\" \"&Данные!A" + std::to_string(clientRow + 1) +
                     ")");
  return TemplateSpec{
      file,
      {{1, 1, 24}, {2, 8, 11}},
      {
          {"A1", title, Bold},
          {"E1", "=\"\"&Данные!A1", Bold | Fit},
          {"A3", captions[0]},
          {"C3", "=\"\"&Данные!A3"},
          {"A4", captions[1]},
          {"C4", kBuyer, Fit},
          {"A5", captions[2]},
          {"C5", kBuyerAddress, Fit},
          {"A6", captions[3]},
          {"C6", formulas.back().c_str(), Fit},
          {"A8", captions[4]},
          {"C8", "=Данные!A7"},
          {"D8", "=\"\"&Данные!A8"},
          {"A12", signatures},
      },
      {"A1:D1", "E1:H1", "C3:H3", "C4:H4", "C5:H5", "C6:H6", "D8:H8", "A12:H12"},
      "A10:H10",
      {},
  };
}

// Calculation sheet: the prices on the first sheet, the second prices on the
// second; the film line's prototype row 8, the totals in row 17 and row 9;
// the prototype rows of the perimeter, corner, curve and cut lines in rows
// 9-12 of the third sheet (for the first) and the fourth (for the second).
// Those lines take their prices from the price block beside the table
// (G3:H6 of each calculation sheet), which the dealer fills once in his own
// copy of the template or in the document; the block is not printed.
struct CalcSheetCaptions {
  const char *file, *title, *second, *heads[5], *total, *lines[4], *units[4], *prices;
};

TemplateSpec CalcSheet(const CalcSheetCaptions& c) {
  static std::deque<std::string> texts;  // keeps each text in place for its CellSpec
  std::vector<CellSpec> prices = {
      {"A1", c.title, Bold},
      {"A7", c.heads[0], Bold | Boxed},
      {"B7", c.heads[1], Bold | Boxed},
      {"C7", c.heads[2], Bold | Boxed},
      {"D7", c.heads[3], Bold | Boxed},
      {"E7", c.heads[4], Bold | Boxed},
      {"E8", "=C8*D8", Boxed},
      {"D17", c.total, Bold},
      {"E17", "=SUM(E8:E16)", Bold},
  };
  std::vector<CellSpec> block = {{"G2", c.prices, Bold}};
  for (int k = 0; k < 4; ++k) {
    texts.push_back("G" + std::to_string(3 + k));
    const char* name = texts.back().c_str();
    texts.push_back(std::string(c.lines[k]) + ", " + c.units[k]);
    block.push_back({name, texts.back().c_str(), Boxed});
    texts.push_back("H" + std::to_string(3 + k));
    block.push_back({texts.back().c_str(), "", Boxed});
  }
  prices.insert(prices.end(), block.begin(), block.end());
  std::vector<CellSpec> seconds = {
      {"A1", c.second, Bold},
      {"A7", c.heads[0], Bold | Boxed},
      {"B7", c.heads[1], Bold | Boxed},
      {"C7", c.heads[2], Bold | Boxed},
      {"D7", c.heads[3], Bold | Boxed},
      {"E7", c.heads[4], Bold | Boxed},
      {"A8", "", Boxed},
      {"B8", "", Boxed},
      {"C8", "", Boxed},
      {"D8", "", Boxed},
      {"E8", "=C8*D8", Boxed},
      {"D9", c.total, Bold},
      {"E9", "=SUM(E8:E8)", Bold},
  };
  seconds.insert(seconds.end(), block.begin(), block.end());
  static const char* const rowRefs[4][5] = {{"A9", "B9", "C9", "D9", "E9"},
                                            {"A10", "B10", "C10", "D10", "E10"},
                                            {"A11", "B11", "C11", "D11", "E11"},
                                            {"A12", "B12", "C12", "D12", "E12"}};
  static const char* const amounts[4] = {"=C9*D9", "=C10*D10", "=C11*D11", "=C12*D12"};
  // The price of the sheet the line is copied into.
  static const char* const blockPrices[4] = {"=$H$3", "=$H$4", "=$H$5", "=$H$6"};
  std::vector<CellSpec> prototypes;
  for (int k = 0; k < 4; ++k) {
    prototypes.push_back({rowRefs[k][0], c.lines[k], Boxed});
    prototypes.push_back({rowRefs[k][1], c.units[k], Boxed});
    prototypes.push_back({rowRefs[k][2], blockPrices[k], Boxed});
    prototypes.push_back({rowRefs[k][3], "", Boxed});
    prototypes.push_back({rowRefs[k][4], amounts[k], Boxed});
  }
  TemplateSpec spec{
      c.file,
      {{1, 1, 40}, {2, 5, 12}, {6, 6, 3}, {7, 7, 34}, {8, 8, 10}},
      prices,
      {},
      "A8:E8",
      {1, 5},
      {{c.second, seconds}, {"Строки 1", prototypes, true}, {"Строки 2", prototypes, true}},
  };
  spec.printAreas = {"A1:E17", "A1:E9"};
  return spec;
}

// A cash document: a form over the data column (second sheet, column A).
TemplateSpec CashForm(const char* file, const std::vector<CellSpec>& cells,
                      const std::vector<const char*>& merges = {}) {
  return TemplateSpec{file, {{1, 1, 30}, {2, 6, 14}}, cells, merges, "A30:F30", {}};
}

// The materials work order: requisites, the line table from row 19 (number,
// name, unit, quantity, price, amount in columns B-G).
TemplateSpec MaterialsOrder(const char* file, const char* const captions[12]) {
  return TemplateSpec{
      file,
      {{1, 1, 2}, {2, 2, 6}, {3, 3, 48}, {4, 7, 12}},
      {
          {"B1", captions[0], Bold},
          // The order's number text (up to 50 characters) and the date in
          // one merge, printed smaller where long, never cut by the date.
          {"D1", "=\"№ \"&Данные!A30&\"  \"&Данные!A31", Bold | Fit},
          {"B3", captions[1]},
          {"D3", "=\"\"&Данные!A1", Fit},
          {"B4", captions[2]},
          {"D4", kBuyer, Fit},
          {"B5", captions[3]},
          {"D5", kBuyerAddress, Fit},
          {"B18", captions[4], Bold | Boxed},
          {"C18", captions[5], Bold | Boxed},
          {"D18", captions[6], Bold | Boxed},
          {"E18", captions[7], Bold | Boxed},
          {"F18", captions[8], Bold | Boxed},
          {"G18", captions[9], Bold | Boxed},
          {"F21", captions[10], Bold},
          {"G21", "=Данные!A7", Bold},
          {"B24", captions[11]},
      },
      {"D1:G1", "D3:G3", "D4:G4", "D5:G5"},
      "B19:G19",
      {2, 7},
  };
}

// The reconciliation act: title, column heads in row 3, the act's rows from
// row 4 down (columns B to G), written by the act printer.
TemplateSpec ReconciliationActTemplate(const char* file, const char* title, const char* const heads[6]) {
  return TemplateSpec{
      file,
      // Narrow enough that the six columns print on one portrait page width;
      // the dates' column holds the closing rows' captions ("Начальное
      // сальдо", "Beginning balance") inside its borders.
      {{1, 1, 2}, {2, 2, 18}, {3, 3, 14}, {4, 5, 12}, {6, 6, 14}, {7, 7, 15}},
      {
          {"B1", title, Bold},
          {"B3", heads[0], Bold | Boxed},
          {"C3", heads[1], Bold | Boxed},
          {"D3", heads[2], Bold | Boxed},
          {"E3", heads[3], Bold | Boxed},
          {"F3", heads[4], Bold | Boxed},
          {"G3", heads[5], Bold | Boxed},
      },
      {"B1:G1"},
      "A4:G4",
      {2, 7},
  };
}

// The invoice and the shipment specification: the buyer's and the order's
// lines from the data sheet, the column heads in row 18 and the orders from
// row 19 down, written by their printers. The data sheet's rows 32 and 33
// hold the signature lines that the Russian documents' last two rows show.
TemplateSpec InvoiceTemplate(const char* file, const char* title, const char* dated, const char* seller,
                             const char* buyer, const char* order, const char* const heads[6],
                             const char* const signatures[2]) {
  // The number, the word for "dated" and the date ("Счет № 12 от 05.03.2024 г.").
  static std::deque<std::string> headings;  // keeps each formula in place for its CellSpec
  headings.push_back(std::string("=\"\"&Данные!A30&\"") + dated + "\"&Данные!A31");
  return TemplateSpec{
      file,
      // Column B holds the title and the captions beside the values of C
      // ("Спецификация №", "Покупатель:"), wide enough that they print whole.
      {{1, 1, 2}, {2, 2, 18}, {3, 3, 46}, {4, 4, 8}, {5, 7, 12}},
      {
          {"B5", title, Bold},
          {"C5", headings.back().c_str(), Bold},
          {"B8", seller},
          {"B10", buyer},
          {"C10", kBuyerLine, Fit},
          {"B12", order},
          {"C12", "=\"\"&Данные!A1", Fit},
          {"B18", heads[0], Bold | Boxed},
          {"C18", heads[1], Bold | Boxed},
          {"D18", heads[2], Bold | Boxed},
          {"E18", heads[3], Bold | Boxed},
          {"F18", heads[4], Bold | Boxed},
          {"G18", heads[5], Bold | Boxed},
      },
      // The buyer and the order run on over the columns of the table.
      {"C10:G10", "C12:G12"},
      "A19:G19",
      {2, 7},
      {SheetSpec{kDataSheet, {{"A32", signatures[0]}, {"A33", signatures[1]}}, false, true}},
  };
}

// The receipt invoice of one stock batch: title, supplier, one line, totals.
TemplateSpec ReceiptInvoiceTemplate() {
  return TemplateSpec{
      "накладная_приход.xlsx",
      // Narrow enough that the table ends within one portrait page.
      {{1, 1, 1.5}, {2, 34, 2.4}},
      {
          {"B5", "Поставщик:"},
          {"B10", "№", Bold | Boxed},
          {"D10", "Наименование", Bold | Boxed},
          {"V10", "Кол-во", Bold | Boxed},
          {"Y10", "Ед.", Bold | Boxed},
          {"AA10", "Цена", Bold | Boxed},
          {"AD10", "Сумма", Bold | Boxed},
          {"AA13", "Итого:", Bold},
          {"B20", "Принял _______________"},
          {"V20", "Сдал _______________"},
      },
      {"B3:AH3", "G5:AH5", "D10:U10", "V10:X10", "Y10:Z10", "AA10:AC10", "AD10:AH10", "D11:U11", "V11:X11", "Y11:Z11",
       "AA11:AC11", "AD11:AH11", "B16:AH16", "B17:AH17"},
      "A11:AH11",
      {2, 3, 4, 21, 22, 24, 25, 26, 27, 29, 30, 34},
  };
}

// The day list of a plan window: a title, the heads in row 3 (the
// installation plan has delivery and address columns before the note).
TemplateSpec PlanTemplate(const char* file, const char* title, bool installation) {
  static const char* const heads[] = {"№",         "Дата",         "Номер заказа", "Произв. номер", "Фактура, цвет",
                                      "Площадь",   "К оплате, м2", "Состояние",    "Доставка",      "Адрес",
                                      "Примечания"};
  static const char* const refs[] = {"A3", "B3", "C3", "D3", "E3", "F3", "G3", "H3", "I3", "J3", "K3"};
  std::vector<CellSpec> cells = {{"A1", title, Bold}};
  int column = 0;
  for (int i = 0; i < 11; ++i) {
    if (!installation && (i == 8 || i == 9)) continue;
    cells.push_back({refs[column++], heads[i], Bold | Boxed});
  }
  return TemplateSpec{file,
                      {{1, 1, 5}, {2, 4, 14}, {5, 5, 30}, {6, 8, 12}, {9, 11, 24}},
                      cells,
                      {installation ? "A1:K1" : "A1:I1"},
                      installation ? "A4:K4" : "A4:I4",
                      {}};
}

// An order list of "Аналитика": a title, the column headings in `headRow`
// and the records below them, written by the list's export.
TemplateSpec OrderListTemplate(const char* file, const char* title, const std::vector<const char*>& heads,
                               int headRow) {
  static std::deque<std::string> refs;  // keeps each reference in place for its CellSpec
  TemplateSpec spec{file, {{1, int(heads.empty() ? 21 : heads.size()), 14}}, {{"A1", title, Bold}}, {}, nullptr, {}};
  spec.landscape = true;
  for (std::size_t i = 0; i < heads.size(); ++i) {
    refs.push_back(ColumnLetters(int(i) + 1).toStdString() + std::to_string(headRow));
    spec.cells.push_back({refs.back().c_str(), heads[i], Bold | Boxed});
  }
  const int last = heads.empty() ? 21 : int(heads.size());
  refs.push_back("A" + std::to_string(headRow + 1) + ":" + ColumnLetters(last).toStdString() +
                 std::to_string(headRow + 1));
  spec.lines = refs.back().c_str();
  return spec;
}

std::vector<TemplateSpec> Templates() {
  std::vector<TemplateSpec> out;
  out.push_back(WorkOrder({"наряд_заказ.xlsx", "Наряд-заказ", "Заказчик:", "Адрес:", "Телефон:", "Дата доставки:", "№",
                           "Наименование", "Ед.", "Кол-во", "Цена", "Сумма", "Сумма заказа:", "Мастер _______________",
                           "Заказчик _______________"}));
  out.push_back(English(WorkOrder(
      {"work_order.xlsx", "Work order", "Customer:", "Address:", "Phone:", "Delivery date:", "No.", "Name", "Unit",
       "Qty", "Price", "Amount", "Order amount:", "Foreman _______________", "Customer _______________"})));
  static const char* const ruHeads[6] = {"Наименование", "Ед.", "Цена", "Кол-во", "Сумма", "Примечание"};
  static const char* const enHeads[6] = {"Name", "Unit", "Price", "Qty", "Amount", "Note"};
  out.push_back(FullCalc("калькуляция2.0.xlsx", "Калькуляция", ruHeads, "Заказчик:", "Адрес:", "Телефон:"));
  out.push_back(English(FullCalc("calculation2.0.xlsx", "Calculation", enHeads, "Customer:", "Address:", "Phone:")));
  static const char* const ruSale[5] = {"Договор №:", "Заказчик:", "Адрес:", "Клиент:", "Сумма:"};
  static const char* const enSale[5] = {"Contract No.:", "Customer:", "Address:", "Client:", "Amount:"};
  const char* ruSigns = "Исполнитель _______________        Заказчик _______________";
  const char* enSigns = "Contractor _______________        Customer _______________";
  out.push_back(
      SaleDocumentTemplate("акт_сдачи_приемки.xlsx", "Акт сдачи/приемки работ по заказу", ruSale, 14, ruSigns));
  out.push_back(English(SaleDocumentTemplate("act_acceptance.xlsx", "Act of acceptance, order", enSale, 14, enSigns)));
  out.push_back(SaleDocumentTemplate("гарантия.xlsx", "Гарантийный талон к заказу", ruSale, 11, ruSigns));
  out.push_back(English(SaleDocumentTemplate("warranty.xlsx", "Warranty, order", enSale, 11, enSigns)));
  out.push_back(SaleDocumentTemplate("договор.xlsx", "Договор к заказу", ruSale, 11, ruSigns));
  out.push_back(English(SaleDocumentTemplate("contract.xlsx", "Contract, order", enSale, 11, enSigns)));
  out.push_back(DeliveryNote("накладная_потолок.xlsx", "Расходная накладная"));
  out.push_back(DeliveryNote("накладная_комплектующие.xlsx", "Расходная накладная на комплектующие"));
  out.push_back(TemplateSpec{
      "счет_фактура.xlsx",
      // Each column as wide as its heading, which stands beside the next one.
      {{1, 1, 40}, {2, 4, 13}, {5, 5, 21}, {6, 6, 13}, {7, 7, 17}, {8, 8, 14}, {9, 9, 20}},
      {
          {"A5", "Счет-фактура №", Bold},
          {"C5", "от", Bold},
          {"A7", "Продавец:"},
          {"A9", "К заказу:"},
          {"B9", "=\"\"&Данные!A1", Fit},
          {"A11", "Покупатель:"},
          {"A13", "Грузополучатель:"},
          {"A15", "Адрес:"},
          {"B15", kBuyerAddress, Fit},
          {"A19", "Наименование товара", Bold | Boxed},
          {"B19", "Ед. изм.", Bold | Boxed},
          {"C19", "Количество", Bold | Boxed},
          {"D19", "Цена", Bold | Boxed},
          {"E19", "Стоимость без налога", Bold | Boxed},
          {"F19", "Акциз", Bold | Boxed},
          {"G19", "Налоговая ставка", Bold | Boxed},
          {"H19", "Сумма налога", Bold | Boxed},
          {"I19", "Стоимость с налогом", Bold | Boxed},
          {"A24", "Руководитель _______________"},
          {"E24", "Главный бухгалтер _______________"},
      },
      {"B11:I11", "B13:I13", "B9:I9", "B15:I15", "A21:H21"},
      "A20:I20",
      {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9},
  });
  out.back().landscape = true;
  out.push_back(TemplateSpec{
      "торг12.xlsx",
      // The captions of B:C beside the values from D, the goods' names (C:G)
      // and the number and date headings (K:R) printed whole.
      {{1, 1, 1.5}, {2, 2, 5}, {3, 7, 10}, {8, 10, 2.8}, {11, 18, 4.2}, {19, 40, 2.8}},
      {
          {"B8", "Грузополучатель"},
          {"B10", "Поставщик"},
          {"B12", "Плательщик"},
          {"B14", "Основание"},
          {"D14", "=\"Заказ \"&Данные!A1"},
          {"K16", "Номер документа", Bold},
          {"O16", "Дата составления", Bold},
          {"C17", "ТОВАРНАЯ НАКЛАДНАЯ", Bold},
          {"B22", "№", Bold | Boxed},
          {"C22", "Товар", Bold | Boxed},
          {"H22", "Ед. изм.", Bold | Boxed},
          {"Q22", "Количество", Bold | Boxed},
          {"X22", "Цена", Bold | Boxed},
          {"Z22", "Сумма без НДС", Bold | Boxed},
          {"AE22", "НДС", Bold | Boxed},
          {"AK22", "Сумма с НДС", Bold | Boxed},
          {"Q24", "Итого", Bold},
          {"Q25", "Всего по накладной", Bold},
          {"B27", "Содержит"},
          {"N27", "порядковых номеров записей"},
          {"B36", "Всего отпущено на сумму"},
          {"B39", "Отпуск груза произвел _______________"},
          {"X39", "Груз получил _______________"},
      },
      {"B8:C8",     "B10:C10",   "B12:C12",   "B14:C14",   "Q24:Y24",  "Q25:Y25",   "D8:AN8",  "D10:AN10", "D12:AN12",
       "D14:AN14",  "K16:N16",   "O16:R16",   "K17:N17",   "O17:R17",  "C17:I17",   "C22:G22", "H22:P22",  "Q22:W22",
       "X22:Y22",   "Z22:AD22",  "AE22:AJ22", "AK22:AN22", "C23:G23",  "H23:P23",   "Q23:W23", "X23:Y23",  "Z23:AD23",
       "AE23:AJ23", "AK23:AN23", "Z24:AD24",  "AK24:AN24", "Z25:AD25", "AK25:AN25", "F27:M27", "B37:AN37"},
      "A23:AN23",
      {2, 2, 3, 7, 8, 16, 17, 23, 24, 25, 26, 30, 31, 36, 37, 40},
  });
  out.back().landscape = true;
  // Calculation sheets, cash documents and the materials work order
  out.push_back(CalcSheet({"калькуляция.xlsx",
                           "Калькуляция",
                           "Калькуляция (вторая цена)",
                           {"Наименование", "Ед.", "Цена", "Кол-во", "Сумма"},
                           "Итого:",
                           {"Периметр (багет)", "Углы сверх включенных", "Криволинейный участок", "Обвод / вырез"},
                           {"м", "шт", "м", "шт"},
                           "Цены строк"}));
  out.push_back(English(CalcSheet({"calculation.xlsx",
                                   "Calculation",
                                   "Calculation (second price)",
                                   {"Name", "Unit", "Price", "Qty", "Amount"},
                                   "Total:",
                                   {"Perimeter (profile)", "Corners beyond the included", "Curved length", "Cut-outs"},
                                   {"m", "pcs", "m", "pcs"},
                                   "Line prices"})));
  out.push_back(TemplateSpec{"calc_sclad.xlsx",
                             // The two long headings beside their neighbours printed whole.
                             {{1, 10, 12}, {11, 11, 15}, {12, 33, 12}, {34, 34, 24}, {35, 40, 12}},
                             {{"B1", "Тип", Bold},
                              {"C1", "Группа", Bold},
                              {"E1", "Наименование", Bold},
                              {"H1", "Единица измерения", Bold},
                              {"K1", "Весовой товар", Bold},
                              {"L1", "Цена продажи", Bold},
                              {"AA1", "Количество", Bold},
                              {"AH1", "Алкогольная продукция", Bold},
                              {"AI1", "Маркированная продукция", Bold}},
                             {},
                             "A2:AI2",
                             {}});
  out.back().landscape = true;
  out.push_back(CashForm("ордер.xlsx",
                         {{"A1", "Расходный кассовый ордер", Bold},
                          {"C1", "=\"\"&Данные!A1", Bold},
                          {"A3", "Выдать:"},
                          {"C3", kBuyer, Fit},
                          {"A4", "Адрес:"},
                          {"C4", kBuyerAddress, Fit},
                          {"A5", "Договор №:"},
                          {"C5", "=\"\"&Данные!A3&\" \"&Данные!A4"},
                          {"A7", "Сумма:"},
                          {"C7", "=Данные!A7"},
                          {"A8", "=\"\"&Данные!A8"},
                          {"A9", "=\"\"&Данные!A26"},
                          {"A12", "Выдал _______________        Получил _______________"}},
                         {"C3:F3", "C4:F4"}));
  out.push_back(English(CashForm("check_order.xlsx",
                                 {{"A1", "Cash order", Bold},
                                  {"C1", "=\"\"&Данные!A1", Bold},
                                  {"A3", "Pay to:"},
                                  {"C3", kBuyer, Fit},
                                  {"A4", "Address:"},
                                  {"C4", kBuyerAddress, Fit},
                                  {"A5", "Contract No.:"},
                                  {"C5", "=\"\"&Данные!A3&\" \"&Данные!A4"},
                                  {"A7", "Amount:"},
                                  {"C7", "=Данные!A7"},
                                  {"A8", "=\"\"&Данные!A8"},
                                  {"A9", "=\"\"&Данные!A26"},
                                  {"A12", "Paid by _______________        Received by _______________"}},
                                 {"C3:F3", "C4:F4"})));
  out.push_back(CashForm("чек.xlsx", {{"A1", "Товарный чек", Bold},
                                      {"A3", "Договор №:"},
                                      {"C3", "=\"\"&Данные!A1&\" \"&Данные!A8"},
                                      {"A4", "Заказы:"},
                                      {"C4", "=\"\"&Данные!A2"},
                                      {"A5", "Форма оплаты:"},
                                      {"C5", "=\"\"&Данные!A3"},
                                      {"A6", "Адрес:"},
                                      {"C6", "=\"\"&Данные!A9"},
                                      {"A7", "Дата доставки:"},
                                      {"C7", "=\"\"&Данные!A7"},
                                      {"A9", "Сумма:"},
                                      {"C9", "=Данные!A4"},
                                      {"A10", "=\"\"&Данные!A5"},
                                      {"A13", "=\"\"&Данные!A6"}}));
  out.push_back(English(CashForm("check.xlsx", {{"A1", "Sales receipt", Bold},
                                                {"A3", "Contract No.:"},
                                                {"C3", "=\"\"&Данные!A1&\" \"&Данные!A8"},
                                                {"A4", "Orders:"},
                                                {"C4", "=\"\"&Данные!A2"},
                                                {"A5", "Payment form:"},
                                                {"C5", "=\"\"&Данные!A3"},
                                                {"A6", "Address:"},
                                                {"C6", "=\"\"&Данные!A9"},
                                                {"A7", "Delivery date:"},
                                                {"C7", "=\"\"&Данные!A7"},
                                                {"A9", "Amount:"},
                                                {"C9", "=Данные!A4"},
                                                {"A10", "=\"\"&Данные!A5"},
                                                {"A13", "=\"\"&Данные!A6"}})));
  static const char* const ruMaterials[12] = {"Ведомость материалов",
                                              "Заказ:",
                                              "Заказчик:",
                                              "Адрес:",
                                              "№",
                                              "Наименование",
                                              "Ед.",
                                              "Кол-во",
                                              "Цена",
                                              "Сумма",
                                              "Итого:",
                                              "Выдал _______________        Получил _______________"};
  static const char* const enMaterials[12] = {"Materials statement",
                                              "Order:",
                                              "Customer:",
                                              "Address:",
                                              "No.",
                                              "Name",
                                              "Unit",
                                              "Qty",
                                              "Price",
                                              "Amount",
                                              "Total:",
                                              "Issued by _______________        Received by _______________"};
  out.push_back(MaterialsOrder("материалы_комплектующие.xlsx", ruMaterials));
  out.push_back(English(MaterialsOrder("data_order.xlsx", enMaterials)));
  // Invoice, payment and shipping documents
  const char* const ruActHeads[6] = {"Дата", "Документ", "Счет", "Приход", "Оплата счета", "Примечание"};
  const char* const enActHeads[6] = {"Date", "Document", "Invoice", "Received", "Paid on invoice", "Note"};
  out.push_back(ReconciliationActTemplate("акт.xlsx", "Акт сверки", ruActHeads));
  out.push_back(English(ReconciliationActTemplate("payreport.xlsx", "Payment report", enActHeads)));
  const char* const ruInvoiceHeads[6] = {"№", "Наименование", "Ед.", "Кол-во", "Цена", "Сумма"};
  const char* const enInvoiceHeads[6] = {"No.", "Description", "Unit", "Quantity", "Price", "Amount"};
  const char* const ruSignatures[2] = {"Руководитель _______________", "Бухгалтер _______________"};
  const char* const enSignatures[2] = {"Director _______________", "Accountant _______________"};
  out.push_back(InvoiceTemplate("счет.xlsx", "Счет №", " от ", "Поставщик:", "Покупатель:", "Заказ:", ruInvoiceHeads,
                                ruSignatures));
  out.push_back(English(InvoiceTemplate("invoice.xlsx", "Invoice No.", " dated ",
                                        "Supplier:", "Customer:", "Order:", enInvoiceHeads, enSignatures)));
  out.push_back(InvoiceTemplate("спецификация.xlsx", "Спецификация №", " от ",
                                "Поставщик:", "Покупатель:", "Заказ:", ruInvoiceHeads, ruSignatures));
  out.push_back(English(InvoiceTemplate("shipment.xlsx", "Shipment No.", " dated ",
                                        "Supplier:", "Customer:", "Order:", enInvoiceHeads, enSignatures)));
  // Warehouse documents
  out.push_back(ReceiptInvoiceTemplate());
  // Plan windows: the day's orders from row 4 under the heads of row 3
  out.push_back(PlanTemplate("montage.xlsx", "План монтажа", true));
  out.back().landscape = true;
  out.push_back(PlanTemplate("планирование.xlsx", "План производства", false));
  out.back().landscape = true;
  // Order lists of "Аналитика"
  out.push_back(OrderListTemplate(
      "брак.xlsx", "Инспекция брака",
      {"Дата брака", "Номер заказа", "Площадь, м.кв.", "Фактура", "Цвет", "Причины брака", "Ответственный"}, 2));
  out.push_back(OrderListTemplate("accounts.xlsx", "Контроль договоров", {}, 2));
  out.push_back(OrderListTemplate(
      "заказы.xlsx", "Состояние заказов",
      {"Заказ", "Город", "Произв.№", "Дата", "Менеджер", "Площадь", "Периметр", "Углы", "Фактура", "Цвет", "В пр-во",
       "Способ оплаты", "Счет", "Сумма", "Оплата", "Отгрузка", "Факт", "План", "Примечание"},
      4));
  out.push_back(English(OrderListTemplate(
      "orders.xlsx", "Orders states",
      {"Order", "City", "Manuf. No.", "Date", "Manager", "Area", "Perimeter", "Angles", "Texture", "Colour", "Startup",
       "Type of Payment", "Invoice", "Amount", "Payment", "Shipment", "Fact", "Planned", "Comments"},
      4)));
  return out;
}

bool WriteCells(XlsxSheet s, const std::vector<CellSpec>& cells) {
  for (const CellSpec& c : cells) {
    const auto a = ParseCellName(QString::fromLatin1(c.ref));
    if (!a) return false;
    const QString value = QString::fromUtf8(c.value);
    if (value.startsWith(u'='))
      s.SetFormula(a->row, a->column, value);
    else
      s.SetText(a->row, a->column, value);
    s.SetStyle(a->row, a->column, (c.format & Bold) != 0, (c.format & Boxed) != 0);
    if (c.format & Fit) s.SetShrinkToFit(a->row, a->column);
  }
  return true;
}

bool Write(const TemplateSpec& spec, const QString& folder) {
  QStringList sheetNames = {QString::fromUtf8(spec.firstSheet), QString::fromUtf8(kDataSheet)};
  for (std::size_t i = 0; i < spec.sheets.size(); ++i) {
    if (i == 0)
      sheetNames[1] = QString::fromUtf8(spec.sheets[i].name);
    else
      sheetNames << QString::fromUtf8(spec.sheets[i].name);
  }
  XlsxWorkbook book = XlsxWorkbook::Create(sheetNames);
  XlsxSheet s = book.Sheet(0);
  for (const Widths& w : spec.widths)
    for (int c = w.first; c <= w.last; ++c) s.SetColumnWidth(c, w.width);
  if (!WriteCells(s, spec.cells)) return false;
  for (std::size_t i = 0; i < spec.sheets.size(); ++i) {
    XlsxSheet extra = book.Sheet(int(i) + 1);
    for (const Widths& w : spec.widths)
      for (int c = w.first; c <= w.last && !spec.sheets[i].ownWidths; ++c) extra.SetColumnWidth(c, w.width);
    if (!WriteCells(extra, spec.sheets[i].cells)) return false;
    book.SetSheetHidden(int(i) + 1, spec.sheets[i].hidden);
  }
  // The data column feeds the formulas of the first sheet: the reader sees
  // and prints the document, not its requisites.
  if (book.SheetName(1) == QString::fromUtf8(kDataSheet)) book.SetSheetHidden(1, true);
  for (int i = 0; i < book.SheetCount(); ++i)
    if (!book.SheetHidden(i)) book.Sheet(i).SetPageSetup(PageSetup{spec.landscape, 1, 0});
  for (std::size_t i = 0; i < spec.printAreas.size(); ++i)
    if (auto area = ParseRange(QString::fromLatin1(spec.printAreas[i]))) book.SetPrintArea(int(i), *area);
  for (const char* m : spec.merges)
    if (auto r = ParseRange(QString::fromLatin1(m))) s.Merge(*r);
  const auto lines = ParseRange(QString::fromLatin1(spec.lines));
  if (!lines) return false;
  // The line block is boxed over the columns its values take.
  for (std::size_t i = 0; i + 1 < spec.boxedLineColumns.size(); i += 2)
    for (int r = lines->firstRow; r <= lines->lastRow; ++r)
      for (int c = spec.boxedLineColumns[i]; c <= spec.boxedLineColumns[i + 1]; ++c) s.SetBorder(r, c);
  book.SetDefinedName(QStringLiteral("Lines"), QStringLiteral("'%1'!$%2$%3:$%4$%5")
                                                   .arg(book.SheetName(0))
                                                   .arg(ColumnLetters(lines->firstColumn))
                                                   .arg(lines->firstRow)
                                                   .arg(ColumnLetters(lines->lastColumn))
                                                   .arg(lines->lastRow));
  // The data column is wide enough to read its requisites; a second sheet of
  // another kind (the calculation's second prices) keeps its widths.
  if (book.SheetName(1) == QString::fromUtf8(kDataSheet)) book.Sheet(1).SetColumnWidth(1, 60);
  QString error;
  if (!book.Save(QDir(folder).filePath(QString::fromUtf8(spec.file)), &error)) {
    std::fprintf(stderr, "maketemplates: %s: %s\n", spec.file, qPrintable(error));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: maketemplates <output folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  for (const TemplateSpec& spec : Templates())
    if (!Write(spec, folder)) return 1;
  return 0;
}
