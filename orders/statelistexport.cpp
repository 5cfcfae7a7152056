#include "orders/statelistexport.h"

#include "documents/spreadsheet/documentservices.h"
#include "documents/spreadsheet/xlsxworkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace vls::orders {

namespace {

constexpr vls::TextId kTemplateMissing{1078};
constexpr vls::TextId kCannotCreateFile{259};
// Rows a long export keeps in memory before they go to the file.
constexpr int kRowWindow = 256;

QString TextOf(const vls::documents::DocumentServices& services, vls::TextId id, const char* english) {
  const QString text = services.text ? services.text(id) : QString();
  return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// A total as the window shows it (two decimals) read back as a number.
double ShownTotal(double value) { return std::round(value * 100.0) / 100.0; }

bool ZeroWhenEmpty(const StateListConfig& config, const StateListColumn& column) {
  return config.kind == StateListKind::OrdersState &&
         (column.field == QLatin1String("sopl") || column.field == QLatin1String("pform") ||
          column.field == QLatin1String("allprice"));
}

// Values keep their kind: the lists read numbers and dates as such, and their
// texts (order numbers, invoice numbers, names) stay texts.
void WriteValue(vls::documents::XlsxSheet& sheet, int row, int col, const QVariant& value) {
  if (value.isNull()) return;
  switch (value.typeId()) {
    case QMetaType::QDate:
      sheet.SetDate(row, col, value.toDate());
      return;
    case QMetaType::QDateTime:
      sheet.SetDateTime(row, col, value.toDateTime());
      return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      sheet.SetNumber(row, col, value.toDouble());
      return;
    default: {
      const QString text = value.toString();
      if (!text.isEmpty()) sheet.SetText(row, col, text);
    }
  }
}

}  // namespace

QString StateListTemplate(const StateListConfig& config, int langIndex) {
  return langIndex == 0 ? config.templateRu : config.templateOther;
}

QString StateListExportName(const StateListConfig& config, int langIndex) {
  const bool russian = langIndex == 0;
  switch (config.kind) {
    case StateListKind::OrdersState:
      return russian ? QStringLiteral("заказы") : QStringLiteral("orders");
    case StateListKind::Contracts:
      return russian ? QStringLiteral("договоры") : QStringLiteral("contracts");
    case StateListKind::Defects:
      return russian ? QStringLiteral("брак") : QStringLiteral("defects");
  }
  return {};
}

QList<int> ExportedColumns(const StateListConfig& config, const QList<int>& chosen) {
  switch (config.kind) {
    case StateListKind::Defects:
      // date, number, area, texture, colour, causes, responsible
      return {0, 1, 4, 2, 3, 5, 6};
    case StateListKind::OrdersState: {
      // the actual shipping date before the planned one
      QList<int> out;
      for (int c = 0; c < 19; ++c) out << c;
      out[16] = 17;
      out[17] = 16;
      return out;
    }
    case StateListKind::Contracts:
      break;
  }
  QList<int> out;
  for (int c : chosen)
    if (c >= 0 && c < config.columns.size()) out << c;
  std::sort(out.begin(), out.end());
  return out;
}

QString WriteStateListExport(const StateListExportInput& input, const vls::documents::DocumentServices& services) {
  using vls::documents::DocumentError;
  const StateListConfig& config = *input.config;
  const QString templatePath = vls::documents::TemplatePath(services, StateListTemplate(config, input.langIndex));
  vls::documents::XlsxWorkbook book;
  QString error;
  if (!QFileInfo::exists(templatePath) || !book.Open(templatePath, &error))
    throw DocumentError(TextOf(services, kTemplateMissing, "Template not found: ") + templatePath +
                        (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')')));

  vls::documents::XlsxSheet sheet = book.Sheet(0);
  const QList<int> columns = ExportedColumns(config, input.chosenColumns);
  const int first = config.firstDataRow;
  const bool titles = config.chooseColumns;
  int n = 0;
  bool stopped = false;
  // Thrown out of the row loop, which the reading of rows does not know to
  // leave otherwise; caught below.
  struct StoppedByCancel {};
  const auto write = [&](const StateListRow& row) {
    // The titles over the first record: a list without records has none.
    if (n == 0 && titles)
      for (int i = 0; i < columns.size(); ++i) {
        const StateListColumn& c = config.columns[columns[i]];
        sheet.SetText(first - 1, i + 1, services.text ? services.text(vls::TextId::FromNumber(c.title)) : c.field);
        sheet.SetBorder(first - 1, i + 1);
      }
    for (int i = 0; i < columns.size(); ++i) {
      const StateListColumn& c = config.columns[columns[i]];
      QVariant v = row.values.value(columns[i]);
      if (v.isNull() && ZeroWhenEmpty(config, c)) v = 0.0;
      WriteValue(sheet, first + n, i + 1, v);
      sheet.SetBorder(first + n, i + 1);
    }
    ++n;
    // A whole history goes out of memory as it is written, a window of
    // rows at a time.
    if (n % kRowWindow == 0) {
      if (input.stream && input.stream->Cancelled()) throw StoppedByCancel();
      if (input.stream && input.totals.count > 0)
        input.stream->Progress(int(std::min<qint64>(100, qint64(n) * 100 / input.totals.count)));
      QString why;
      if (!sheet.WriteOutRowsBefore(first + n, &why))
        throw DocumentError(TextOf(services, kCannotCreateFile, "Unable to create file ") + why);
    }
  };
  if (!columns.isEmpty()) {
    try {
      if (input.stream && input.stream->Cancelled()) throw StoppedByCancel();
      if (input.stream)
        input.stream->EachRow(write);
      else
        for (const StateListRow& row : input.rows) write(row);
    } catch (const StoppedByCancel&) {
      stopped = true;
    }
  }
  if (stopped || (input.stream && input.stream->Cancelled())) return {};
  if (input.stream) input.stream->Progress(100);
  if (n > 0 && !columns.isEmpty()) {
    int last = first + n - 1;
    if (config.totalsRow) {
      ++last;
      for (int i = 0; i < columns.size(); ++i) {
        const QString& field = config.columns[columns[i]].field;
        if (field == QLatin1String("sopl"))
          sheet.SetNumber(last, i + 1, ShownTotal(input.totals.area));
        else if (field == QLatin1String("pform"))
          sheet.SetNumber(last, i + 1, ShownTotal(input.totals.perimeter));
        else if (field == QLatin1String("allprice"))
          sheet.SetNumber(last, i + 1, ShownTotal(input.totals.sum));
      }
    }
    if (config.totalsRow)
      for (int i = 1; i <= columns.size(); ++i) sheet.SetBorder(last, i);
    // Each column as wide as what it shows: the list fits its page better.
    sheet.FitColumns();
    // A long list prints its headings atop every page.
    if (!book.TitleRows(0)) book.SetTitleRows(0, first - 1, first - 1);
  }

  const QString folder = vls::documents::DocumentFolder(input.dataFolder, QStringLiteral("exports"), services);
  const QString path =
      vls::documents::StampedFileName(folder, StateListExportName(config, input.langIndex),
                                      input.stamp.isValid() ? input.stamp : QDateTime::currentDateTime());
  book.FitSheetsToPage();
  if (!book.Save(path, &error))
    throw DocumentError(TextOf(services, kCannotCreateFile, "Unable to create file ") + path +
                        (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')')));
  return path;
}

}  // namespace vls::orders
