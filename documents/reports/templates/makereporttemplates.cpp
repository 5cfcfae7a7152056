// Writes the shipped templates of the analytical reports: one sheet with the
// report's title in row 1, its column headings in the row above the block
// (or in the rows the report leaves free), and the rows and block area the
// report fills left empty. Run by the build: makereporttemplates <folder>.

#include "documents/spreadsheet/xlsxworkbook.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <vector>

using namespace vls::documents;

namespace {

// One entry of the template table: the file to write, its first sheet and any further ones. The
// pointers are not owned; they refer to string literals, which last as long as the program. An
// entry that leaves out the two trailing lists gives a workbook with a single sheet.
struct ReportTemplate {
  const char* file;
  const char* sheet;
  const char* title;
  // Rows count from 1, and the further sheets use the same row. A 0 must go with empty heading
  // lists, those of the further sheets included, because Write would otherwise put headings into
  // row 0.
  int headingRow;  // 0: no column headings (the report writes its own)
  // The place in the list decides the column, the first entry going to column 1. An entry added in
  // the middle therefore moves all later headings away from the values the report puts under them.
  std::vector<const char*> headings;
  // Further sheets, each with its title only.
  std::vector<const char*> moreSheets = {};
  // The column headings of the further sheets, in the same heading row.
  std::vector<std::vector<const char*>> moreHeadings = {};
};

// The column headings of the materials for a period report, per sheet.
const std::vector<const char*> kMaterialsFilmRu = {"№",
                                                   "Фактура",
                                                   "Цвет",
                                                   "Остаток, м",
                                                   "Остаток, м²",
                                                   "Приход, м",
                                                   "Приход, м²",
                                                   "Резерв, м",
                                                   "Резерв, м²",
                                                   "Списано, м",
                                                   "Списано, м²",
                                                   "Остаток, м",
                                                   "Остаток, м²",
                                                   "Списание в месяц, среднее, м",
                                                   "Среднее, м²",
                                                   "Списание в месяц, наибольшее, м",
                                                   "Наибольшее, м²",
                                                   "Остаток к среднему, %",
                                                   "Остаток к наибольшему, %",
                                                   ""};
// Keeps the twenty places of the Russian list, so a change to one list needs the same change in
// the other. Balance stands in columns 4 and 5 and again in 12 and 13, told apart only by place.
const std::vector<const char*> kMaterialsFilmEn = {"No.",
                                                   "Texture",
                                                   "Colour",
                                                   "Balance, m",
                                                   "Balance, m²",
                                                   "Incoming, m",
                                                   "Incoming, m²",
                                                   "Reserved, m",
                                                   "Reserved, m²",
                                                   "Written off, m",
                                                   "Written off, m²",
                                                   "Balance, m",
                                                   "Balance, m²",
                                                   "Monthly write-off, average, m",
                                                   "Average, m²",
                                                   "Monthly write-off, largest, m",
                                                   "Largest, m²",
                                                   "Balance to average, %",
                                                   "Balance to largest, %",
                                                   ""};
// One inner list for each further sheet, in the order of moreSheets: the first, with 8 columns,
// belongs to the harpoon sheet and the second, with 12, to the components sheet. Changing one
// order without the other puts headings on the wrong sheet.
const std::vector<std::vector<const char*>> kMaterialsArticlesRu = {
    {"", "Наименование", "Остаток", "Приход", "Резерв", "Списано", "Остаток", ""},
    {"№", "Наименование", "Остаток", "Приход", "Резерв", "Списано", "Остаток", "Списание в месяц, среднее",
     "Списание в месяц, наибольшее", "Остаток к среднему, %", "Остаток к наибольшему, %", ""}};
const std::vector<std::vector<const char*>> kMaterialsArticlesEn = {
    {"", "Name", "Balance", "Incoming", "Reserved", "Written off", "Balance", ""},
    {"No.", "Name", "Balance", "Incoming", "Reserved", "Written off", "Balance", "Monthly write-off, average",
     "Monthly write-off, largest", "Balance to average, %", "Balance to largest, %", ""}};

// The table is built once, at the first call. That call comes from main, when the heading
// constants above are already initialised and can be copied into the entries.
const std::vector<ReportTemplate>& Templates() {
  // The Russian and English files of a report are separate entries and need the same columns in
  // the same order, since a report such as the textures summary fills its cells by place. The two
  // need not be neighbours: заказы_дилеры.xlsx has its English form, order_dealers.xlsx, at the
  // end of the table. The textures by dealer entries have no headings because that report names
  // the textures itself in the first row of its block.
  static const std::vector<ReportTemplate> list = {
      {"заказы_спецификации.xlsx",
       "Отчёт",
       "Заказы со спецификациями",
       8,
       {"№",
        "Дата заказа",
        "Заказ",
        "Дата пр-ва",
        "Дата отгрузки",
        "Полотно",
        "Площадь, м²",
        "Требуется",
        "Списано",
        "Списано, м²",
        "Обрезки",
        "Отходы",
        "Себестоимость",
        "Цена",
        "Наценка, %",
        "Скидка, %",
        "Итого полотно",
        "Гарпун",
        "Цена",
        "Себестоимость",
        "Требуется",
        "Списано",
        "",
        "Доп. работы",
        "Количество",
        "Цена",
        "Наценка, %",
        "Скидка, %",
        "Итого полотно и работы",
        "Затраты",
        "Комплектующие",
        "Цена",
        "Себестоимость",
        "Количество",
        "Списано",
        "Наценка, %",
        "Скидка, %",
        "Итого материалы",
        "Монтажные работы",
        "Количество",
        "Цена",
        "Наценка, %",
        "Скидка, %",
        "Итого монтаж",
        "Затраты на исп.",
        "Наценка, %",
        "Скидка, %",
        "Надбавки и скидки",
        "Итого",
        "Себестоимость",
        "Прибыль",
        "Заказов"}},
      {"orders_specification.xlsx",
       "Report",
       "Orders with specifications",
       8,
       {"No.",
        "Order date",
        "Order",
        "Production date",
        "Shipping date",
        "Film",
        "Area, m²",
        "Required",
        "Written off",
        "Written off, m²",
        "Offcut",
        "Waste",
        "Cost",
        "Price",
        "Markup, %",
        "Discount, %",
        "Film total",
        "Harpoon",
        "Price",
        "Cost",
        "Required",
        "Written off",
        "",
        "Extra works",
        "Quantity",
        "Price",
        "Markup, %",
        "Discount, %",
        "Film and works total",
        "Expenses",
        "Components",
        "Price",
        "Cost",
        "Quantity",
        "Written off",
        "Markup, %",
        "Discount, %",
        "Materials total",
        "Mounting works",
        "Quantity",
        "Price",
        "Markup, %",
        "Discount, %",
        "Mounting total",
        "Execution costs",
        "Markup, %",
        "Discount, %",
        "Fixed markups and discounts",
        "Total",
        "Cost",
        "Margin",
        "Orders"}},
      {"фактуры.xlsx",
       "Отчёт",
       "Сводный отчёт по фактурам",
       10,
       {"Место", "Фактура", "Цвет", "Площадь по заказу, м²", "Площадь с усадкой, м²", "Разница полотен, м²",
        "Полотно без усадки, м²", ""}},
      {"textures.xlsx",
       "Report",
       "Textures summary",
       10,
       {"Rank", "Texture", "Colour", "Area charged, m²", "Area after shrink, m²", "Film difference, m²",
        "Film less shrink, m²", ""}},
      {"фактура_дилер.xlsx", "Отчёт", "Фактуры по дилерам, площадь по заказу, м²", 0, {}},
      {"textures_dealer.xlsx", "Report", "Textures by dealer, area charged, m²", 0, {}},
      {"комплектующие.xlsx",
       "Отчёт",
       "Отчёт по комплектующим",
       7,
       {"№", "Наименование", "Ед. изм.", "Количество", "По цене партий", "По цене продажи", "Разница", ""}},
      {"components.xlsx",
       "Report",
       "Components summary",
       7,
       {"No.", "Name", "Unit", "Quantity", "At batch prices", "At sale prices", "Difference", ""}},
      {"заказы_дилеры.xlsx",
       "Отчёт",
       "Потолки дилеров",
       8,
       {"Дилер", "№", "Дата", "Заказ", "Фактура", "Цвет", "Площадь по заказу, м²", "Площадь полотна, м²",
        "Площадь с усадкой, м²", "Гарпун, м", "Углов", "Себестоимость", "Цена", "Оплата", "Прибыль", ""}},
      {"материалы_заказы.xlsx",
       "Отчёт",
       "Материалы из заказов",
       8,
       {"Фактура", "Цвет", "№", "Дата", "Заказ", "Площадь по заказу, м²", "Площадь полотна, м²",
        "Площадь с усадкой, м²", "Гарпун, м", "Углов", "Себестоимость", "Цена", "Оплата", "Прибыль", ""}},
      {"material_orders.xlsx",
       "Report",
       "Materials from orders",
       8,
       {"Texture", "Colour", "No.", "Date", "Order", "Area charged, m²", "Film area, m²", "Area after shrink, m²",
        "Harpoon, m", "Corners", "Cost", "Price", "Payment", "Margin", ""}},
      {"заказы_зп.xlsx",
       "Отчёт",
       "Зарплата по заказам",
       8,
       {"№",       "Дата",      "Заказ",      "Гарпунщик", "Гарпун", "Углы",  "Швы",      "Вырезы",
        "Площадь", "Вырезы 2",  "Раскройщик", "Площадь",   "Вырезы", "Углы",  "Вырезы 2", "Сварщик",
        "Швы",     "Монтажник", "Монтаж",     "Замерщик",  "Замер",  "Итого", ""}},
      {"заказы_зп1.xlsx", "Отчёт", "Дневная зарплата", 8, {"№", "Дата", "Площадь, м²"}},
      {"отгрузки.xlsx", "Отчёт", "", 3, {"", "Дата отгрузки", "Клиент", "Накладная", "Сумма", "Примечание"}},
      {"оплаты.xlsx",
       "Отчёт",
       "",
       3,
       {"", "Клиент", "Компания", "Сальдо на начало", "Сальдо на конец", "Выставлено", "Оплачено", "Дата",
        "Форма оплаты", "Счёт", "Оплата", "Примечание"}},
      {"payments.xlsx",
       "Report",
       "",
       3,
       {"", "Client", "Company", "Opening balance", "Closing balance", "Invoiced", "Paid", "Date", "Form of payment",
        "Invoice", "Payment", "Note"}},
      {"продажа.xlsx", "Отчёт", "Отчёт о продаже", 0, {}},
      {"sales.xlsx", "Report", "Sales report", 0, {}},
      {"остатки.xlsx",
       "Плёнка",
       "Остатки плёнки",
       10,
       {"№", "Фактура", "Цвет", "Количество, м", "Площадь, м²", "Стоимость", ""},
       {"Гарпун", "Комплектующие"},
       {{"№", "Наименование", "Количество, м", "Стоимость", ""},
        {"№", "Наименование", "Ед. изм.", "Количество", "Стоимость", ""}}},
      {"remnants.xlsx",
       "Film",
       "Film in stock",
       10,
       {"No.", "Texture", "Colour", "Quantity, m", "Area, m²", "Value", ""},
       {"Harpoon", "Components"},
       {{"No.", "Name", "Quantity, m", "Value", ""}, {"No.", "Name", "Unit", "Quantity", "Value", ""}}},
      {"материалы_период.xlsx",
       "Плёнка",
       "Расход материалов за период",
       10,
       kMaterialsFilmRu,
       {"Гарпун", "Комплектующие"},
       kMaterialsArticlesRu},
      {"material_reports.xlsx",
       "Film",
       "Consumption of materials for the period",
       10,
       kMaterialsFilmEn,
       {"Harpoon", "Components"},
       kMaterialsArticlesEn},
      {"материалы.xlsx", "Отчёт", "Закупка и продажа материалов", 0, {}},
      {"materials.xlsx", "Report", "Purchase and sale of materials", 0, {}},
      {"order_dealers.xlsx",
       "Report",
       "Dealer ceilings",
       8,
       {"Dealer", "No.", "Date", "Order", "Texture", "Colour", "Area charged, m²", "Film area, m²",
        "Area after shrink, m²", "Harpoon, m", "Corners", "Cost", "Price", "Payment", "Margin", ""}},
  };
  return list;
}

// Fills the further sheets first and sheet 0 last, then saves the workbook under the entry's file
// name. A failed save is reported on stderr and returned as false, which ends the run in main.
bool Write(const ReportTemplate& t, const QString& folder) {
  // The place in this list is the index given to book.Sheet below: 0 for the entry's own sheet, 1
  // and up for the further ones. Table texts are decoded as UTF-8, so the compiled literals must
  // be in UTF-8 or the Cyrillic names come out garbled.
  QStringList sheets{QString::fromUtf8(t.sheet)};
  for (const char* more : t.moreSheets) sheets << QString::fromUtf8(more);
  XlsxWorkbook book = XlsxWorkbook::Create(sheets);
  for (int i = 1; i < sheets.size(); ++i) {
    XlsxSheet more = book.Sheet(i);
    // The table holds no separate title for a further sheet, so its tab name serves as one. In
    // remnants.xlsx the second sheet is both named and titled Harpoon, while the first is named
    // Film and titled Film in stock.
    more.SetText(1, 1, sheets[i]);
    more.SetBold(1, 1, true);
    // Sheet i takes list i - 1, as sheet 0 has its headings elsewhere. With two further sheets but
    // one list, 2 > 1 holds for the second sheet and it keeps its title only; without this test
    // the index would run past the end.
    if (size_t(i) > t.moreHeadings.size()) continue;
    const std::vector<const char*>& headings = t.moreHeadings[size_t(i) - 1];
    for (int c = 0; c < int(headings.size()); ++c) {
      more.SetText(t.headingRow, c + 1, QString::fromUtf8(headings[size_t(c)]));
      more.SetStyle(t.headingRow, c + 1, true, true);
    }
  }
  XlsxSheet s = book.Sheet(0);
  s.SetText(1, 1, QString::fromUtf8(t.title));
  s.SetBold(1, 1, true);
  // List places count from 0 and sheet columns from 1. In заказы_зп.xlsx the entry at place 10
  // lands in column 11, which is nameColumn 10 of the second role in StaffRoles, also counted from
  // 0. With an empty list the loop does not run, so a headingRow of 0 is not used.
  for (int c = 0; c < int(t.headings.size()); ++c) {
    s.SetText(t.headingRow, c + 1, QString::fromUtf8(t.headings[size_t(c)]));
    s.SetStyle(t.headingRow, c + 1, true, true);
  }
  s.SetColumnWidth(1, 8);
  // Widths are set on sheet 0 alone. Eight headings give a width of 16 to columns 2 to 8; with no
  // headings the lower bound of 2 still sets column 2.
  for (int c = 2; c <= std::max(2, int(t.headings.size())); ++c) s.SetColumnWidth(c, 16);
  QString error;
  if (!book.Save(QDir(folder).filePath(QString::fromUtf8(t.file)), &error)) {
    std::fprintf(stderr, "makereporttemplates: %s: %s\n", t.file, qPrintable(error));
    return false;
  }
  return true;
}

}  // namespace

// The exit code tells the build what happened: 2 for a wrong number of arguments, 1 when a
// template could not be saved, 0 when the whole table was written.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: makereporttemplates <output folder>\n");
    return 2;
  }
  // The argument arrives in the system's local encoding, unlike the UTF-8 texts of the table,
  // hence the different conversion.
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // Creates missing parent folders as well and accepts a folder that already exists, so the tool
  // can be run again on the same one.
  QDir().mkpath(folder);
  // Stops at the first failure. Templates saved before it stay in the folder, so an exit code of 1
  // can leave a partial set behind.
  for (const ReportTemplate& t : Templates())
    if (!Write(t, folder)) return 1;
  return 0;
}
