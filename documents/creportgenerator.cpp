#include "documents/creportgenerator.h"

#include "documents/documentstore.h"
#include "documents/orderbuyer.h"
#include "documents/russianwords.h"
#include "documents/spreadsheet/typedentry.h"
#include "platform/numtext.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QVarLengthArray>
#include <QFile>
#include <QFileInfo>

namespace vls::documents {

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

namespace {

// Texts of the text table the engine uses.
constexpr vls::TextId kCannotCreateFile{259};
constexpr vls::TextId kNoProgramToShow{1746};
constexpr vls::TextId kSheetMissing{1747};
constexpr vls::TextId kTemplateUnreadable{1748};
constexpr vls::TextId kCannotSaveDocument{1749};

// A number text with "," or "." as its decimal separator.
std::optional<double> NumberOf(QString text) {
  text = text.trimmed();
  text.replace(u',', u'.');
  text.remove(u' ');
  text.remove(QChar(0xA0));
  bool ok = false;
  const double v = QLocale::c().toDouble(text, &ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

CreportGenerator::CreportGenerator(const QString& outputFile, const QString& templateFile,
                                   const QString& templateFolder, const QString& baseName, bool useExcel,
                                   const DocumentServices& services)
    : TemplateFile(templateFile),
      OutputFile(outputFile),
      TemplateFolder(templateFolder),
      BaseName(baseName),
      UseExcel(useExcel),
      m_services(services) {}

QString CreportGenerator::TextOf(vls::TextId id, const QString& fallback) const {
  const QString t = m_services.text ? m_services.text(id) : QString();
  return t.isEmpty() ? fallback : t;
}

void CreportGenerator::Report(const QString& message) {
  Problems.append(message);
  if (m_services.teller) m_services.teller->report(message);
}

void CreportGenerator::AddCell(int sheet, int row, int column, int flags, int kind, const QString& value) {
  Cells.append(celldata{sheet, row, column, flags, kind, value});
}

void CreportGenerator::QueueBuyer(const DocumentBuyer& buyer) {
  AddCell(1, kBuyerRow, 1, 0, Literal, buyer.name);
  AddCell(1, kBuyerAddressRow, 1, 0, Literal, buyer.address);
}

void CreportGenerator::Generate() {
  if (OpenTemplate() == 0) {
    if (FillCells) WriteCells();
    Show();
  }
  Release();
}

QByteArray CreportGenerator::ReadTemplate() {
  const QString path = TemplatePath(m_services, TemplateFile);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    Release();
    throw DocumentError(TextOf(kTemplateUnreadable, QStringLiteral("Unable to read the template ")) + path);
  }
  return f.readAll();
}

int CreportGenerator::OpenTemplate() {
  TemplateQuestion q;
  q.templates = TemplateNames(m_services, BaseName);
  q.documentExists = QFileInfo::exists(OutputFile);
  q.label = q.documentExists ? ExistsLabel : NewLabel;
  q.reopenCaption = LoadCaption;
  const TemplateAnswer a =
      m_services.dialog ? m_services.dialog->Ask(q) : TemplateAnswer{TemplateAnswer::Choice::Fill, 0};
  if (a.choice == TemplateAnswer::Choice::Cancel) {
    Release();
    ResultCode = 2;
    // The document's folder was made for it: cancelled, it leaves none
    // behind (a folder holding anything stays).
    if (!q.documentExists) QDir().rmdir(QFileInfo(OutputFile).absolutePath());
    return 2;
  }
  const bool refill = a.choice == TemplateAnswer::Choice::Reopen && q.documentExists;
  if (refill && !ReopenFills) {
    FillCells = false;
    return 0;
  }
  if (refill)
    TemplateFile = QFileInfo(OutputFile).absoluteFilePath();
  else if (!q.templates.isEmpty())
    TemplateFile = q.templates.value(a.selected, q.templates.first());
  const QByteArray bytes = ReadTemplate();
  QString why;
  if (!m_book.Load(bytes, &why)) {
    Release();
    throw DocumentError(TextOf(kTemplateUnreadable, QStringLiteral("Unable to read the template ")) +
                        TemplatePath(m_services, TemplateFile) + QStringLiteral(": ") + why);
  }
  QFile out(OutputFile);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
    Release();
    throw DocumentError(TextOf(kCannotCreateFile, QStringLiteral("Unable to create file")) + OutputFile);
  }
  out.close();
  m_open = true;
  return 0;
}

void CreportGenerator::SetCell(int sheet, const QString& value, int row, int column, int flags, int kind) {
  XlsxSheet s = m_book.Sheet(sheet);
  switch (kind) {
    case Text:
      s.SetTyped(row, column, value, m_services.currency);
      break;
    case Literal:
      s.SetText(row, column, value);
      break;
    case Number:
      // A number text the reader cannot take stays visible as text.
      if (const TypedEntry typed = ReadTypedEntry(value); typed.kind == TypedEntry::Kind::Number)
        s.SetNumber(row, column, typed.value, typed.format);
      else if (const auto v = NumberOf(value))
        s.SetNumber(row, column, *v);
      else
        s.SetText(row, column, value);
      break;
    case Formula:
      if (value.isEmpty())
        s.Clear(row, column);
      else
        s.SetFormula(row, column, value);
      break;
    default:
      break;
  }
  s.SetStyle(row, column, (flags & Bold) != 0, (flags & Border) != 0);
}

void CreportGenerator::WriteCells() {
  if (!m_open) return;
  if (m_services.teller) m_services.teller->progress(0);
  WriteCellsFrom(0);
  if (m_services.teller) m_services.teller->progress(100);
}

void CreportGenerator::WriteCellsFrom(qsizetype first) {
  if (!m_open) return;
  const qsizetype total = Cells.size();
  const bool told = first == 0;  // the progress of a whole run of cells
  for (int i = 0; i < SheetCount; ++i) {
    qsizetype threshold = 20;
    bool missingReported = false;
    for (qsizetype c = first; c < total; ++c) {
      if (told && c > threshold) {
        if (m_services.teller) m_services.teller->progress(int(c * 100 / total));
        threshold += 20;
      }
      const celldata& cell = Cells[c];
      if (cell.sheet != i) continue;
      if (i >= m_book.SheetCount()) {
        // The template lacks the sheet: say so once, write the others.
        if (!missingReported && !m_missingTold.contains(i))
          Report(TextOf(kSheetMissing, QStringLiteral("The template has no sheet %1: its cells were not written"))
                     .arg(i + 1));
        missingReported = true;
        m_missingTold.insert(i);
        continue;
      }
      if (cell.row < 1 || cell.column < 1) continue;
      SetCell(i, cell.text, cell.row, cell.column, cell.flags, cell.kind);
    }
  }
  m_cellsWritten = total;
}

void CreportGenerator::Show() {
  if (ResultCode != 0) return;
  if (m_open && FillCells) {
    QString why;
    if (HeadingRow > 0)
      for (int i = 0; i < std::min(SheetCount, m_book.SheetCount()); ++i)
        if (!m_book.TitleRows(i)) m_book.SetTitleRows(i, HeadingRow, HeadingRow);
    m_book.FitSheetsToPage();
    if (!m_book.Save(OutputFile, &why)) {
      ResultCode = 1;
      Report(TextOf(kCannotSaveDocument, QStringLiteral("Unable to save the document ")) + OutputFile +
             QStringLiteral(": ") + why);
      return;
    }
  }
  if (!ShowSaved) return;
  if (!m_services.desktop || !m_services.desktop->OpenDocument(OutputFile)) {
    ResultCode = 1;
    Problems.append(TextOf(kNoProgramToShow, QStringLiteral("No program could open the document ")) + OutputFile);
    if (m_services.teller && !m_services.teller->notOpened(OutputFile)) m_services.teller->report(Problems.last());
  }
}

void CreportGenerator::Release() { m_open = false; }

int CreportGenerator::OpenWorkingCopy() {
  const QByteArray bytes = ReadTemplate();
  QString why;
  if (!m_book.Load(bytes, &why)) {
    Release();
    throw DocumentError(TextOf(kTemplateUnreadable, QStringLiteral("Unable to read the template ")) +
                        TemplatePath(m_services, TemplateFile) + QStringLiteral(": ") + why);
  }
  if (!ReportFile.isEmpty()) {
    // The report's file appears only when it is whole (saved through a
    // temporary file and renamed): a report stopped or failed half-way
    // leaves nothing where the user looks for it. It never replaces a file.
    if (!QDir().mkpath(QFileInfo(ReportFile).absolutePath()) || QFileInfo::exists(ReportFile)) {
      Release();
      throw DocumentError(TextOf(kCannotCreateFile, QStringLiteral("Unable to create file")) + ReportFile);
    }
    OutputFile = ReportFile;
    m_open = true;
    return 0;
  }
  QDir().mkpath(TemplateFolder);
  const QDir folder(TemplateFolder);
  for (int n = 1; n <= 99; ++n) {
    const QString name = QStringLiteral("temp%1.xlsx").arg(n);
    // A working copy still open in the spreadsheet program keeps its name:
    // the program's lock file beside it says so.
    if (QFileInfo::exists(folder.filePath(QStringLiteral(".~lock.") + name + u'#'))) continue;
    QFile f(folder.filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) continue;
    f.write(bytes);
    f.close();
    OutputFile = f.fileName();
    m_open = true;
    return 0;
  }
  Release();
  throw DocumentError(TextOf(kCannotCreateFile, QStringLiteral("Unable to create file")) +
                      folder.filePath(QStringLiteral("temp99.xlsx")));
}

void CreportGenerator::WriteBlock(int firstRow) {
  try {
    if (BeginBlock(firstRow)) {
      for (const QVariantList& values : std::as_const(Block)) AppendBlockRow(values);
      EndBlock();
    }
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

bool CreportGenerator::BeginBlock(int firstRow) {
  if (OpenWorkingCopy() != 0) return false;
  m_blockFirstRow = firstRow;
  m_blockRows = 0;
  m_blockColumns = -1;
  m_cellsWritten = 0;
  WriteCells();
  return true;
}

void CreportGenerator::AppendBlockRow(const QVariantList& values) {
  if (!m_open) return;
  // Cells queued since the last row (a total's formulas) are in place
  // before the rows they fall on are written out.
  if (m_cellsWritten < Cells.size()) WriteCellsFrom(m_cellsWritten);
  const int sheet = std::max(0, SheetCount - 1);
  if (sheet >= m_book.SheetCount()) return;
  XlsxSheet s = m_book.Sheet(sheet);
  // The block is as wide as its first row; a shorter row leaves its last
  // cells empty.
  if (m_blockColumns < 0) m_blockColumns = int(values.size());
  const int row = m_blockFirstRow + m_blockRows++;
  if (m_lastTyped.size() < std::size_t(m_blockColumns)) m_lastTyped.resize(std::size_t(m_blockColumns));
  // The row's cells go in at once, each with its lines.
  QVarLengthArray<XlsxSheet::RowValue, 64> cells(m_blockColumns);
  for (int c = 0; c < m_blockColumns; ++c) {
    XlsxSheet::RowValue& cell = cells[c];
    cell.border = true;
    // An empty value keeps what a queued cell wrote there (a formula).
    if (c >= values.size() || !values[c].isValid()) continue;
    const QVariant& v = values[c];
    switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Double:
      case QMetaType::Float:
        cell.kind = XlsxSheet::RowValue::Kind::Number;
        cell.number = v.toDouble();
        break;
      case QMetaType::QDate:
        cell.kind = XlsxSheet::RowValue::Kind::Date;
        cell.number = XlsxSheet::SerialOf(v.toDate());
        break;
      case QMetaType::QDateTime:
        XlsxSheet::SetMoment(cell, v.toDateTime());
        break;
      default: {
        TypedText& last = m_lastTyped[std::size_t(c)];
        // A text value as it is, without the conversion machinery.
        QString text = v.typeId() == QMetaType::QString ? v.value<QString>() : v.toString();
        if (!last.read || last.text != text) {
          last.entry = ReadTypedEntry(text, m_services.currency);
          last.text = std::move(text);
          last.read = true;
        }
        cell.kind = XlsxSheet::RowValue::Kind::Typed;
        cell.text = &last.text;
        cell.entry = &last.entry;
      }
    }
  }
  s.FillRow(row, cells.constData(), m_blockColumns);
  // A long block goes out of memory as it is written, a window of rows
  // behind the last one: cells queued for a row just written still find it.
  if (BlockWindow > 0 && m_blockRows % BlockWindow == 0) {
    QString why;
    if (!s.WriteOutRowsBefore(row - BlockWindow + 1, &why))
      throw DocumentError(TextOf(kCannotSaveDocument, QStringLiteral("Unable to save the document ")) + OutputFile +
                          QStringLiteral(": ") + why);
  }
}

void CreportGenerator::EndBlock() {
  if (!m_open) return;
  WriteCellsFrom(m_cellsWritten);
  const int sheet = std::max(0, SheetCount - 1);
  if (m_blockRows > 0 && sheet < m_book.SheetCount()) m_book.Sheet(sheet).FitColumns();
  Show();
}

void CreportGenerator::AutoFitColumns() {
  try {
    if (OpenWorkingCopy() == 0) {
      WriteCells();
      for (int i = 0; i < std::min(SheetCount, m_book.SheetCount()); ++i) m_book.Sheet(i).FitColumns();
      Show();
    }
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

void CreportGenerator::RunLines(int row, const LineRun& run) {
  try {
    if (OpenTemplate() == 0) {
      if (FillCells && m_book.SheetCount() > 0) {
        XlsxSheet s = m_book.Sheet(0);
        int step = 1;
        for (int i = 0; i < Lines.size(); ++i) {
          const int r = row + step;
          // A line with fewer fields leaves the missing ones empty.
          for (const auto& [column, field] : run.columns)
            SetCell(0, field < 0 ? QString::number(i + 1) : Lines[i].value(field), r, column, 0, Text);
          // The filled line block is copied below itself and becomes the
          // next line's block; everything below moves down with it.
          if (i + 1 < Lines.size()) s.CopyRows(r, run.rowsPerLine, r + run.rowsPerLine);
          step += run.rowsPerLine;
        }
      }
      if (FillCells) WriteCells();
      Show();
    }
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

void CreportGenerator::CopyTemplateRows(int row) {
  RunLines(row, LineRun{2, {{2, 10}, {4, 0}, {24, 2}, {27, 1}, {30, 3}, {35, 4}}});
}

void CreportGenerator::ExpandInvoiceRows(int row) {
  RunLines(row, LineRun{1, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {7, 7}, {9, 4}}});
}

void CreportGenerator::ExpandNoteRows(int row) {
  RunLines(row, LineRun{1, {{2, -1}, {3, 0}, {8, 1}, {17, 2}, {24, 3}, {26, 4}, {31, 7}, {37, 4}}});
}

QString CreportGenerator::ValueText(const QVariant& v) const {
  if (!v.isValid() || v.isNull()) return QString();
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    QString t = FloatToSqlText(v.toDouble());
    t.replace(u'.', DecimalSeparator);
    return t;
  }
  return v.toString();
}

void CreportGenerator::WriteActRows(int startRow) {
  try {
    if (OpenTemplate() == 0) {
      if (FillCells && m_book.SheetCount() > 0) {
        for (int k = 1; k <= Block.size(); ++k)
          for (int c = 0; c < 6; ++c) SetCell(0, ValueText(Block[k - 1].value(c)), startRow + k, c + 2, Border, Text);
      }
      if (FillCells) WriteCells();
      Show();
    }
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

void CreportGenerator::RunBlock(int startRow, const BlockRun& run) {
  auto text = [this](const QVariant& v) { return ValueText(v); };
  try {
    if (OpenTemplate() == 0) {
      if (FillCells && m_book.SheetCount() > 0) {
        XlsxSheet s = m_book.Sheet(0);
        int counter = 1;
        for (int k = 1; k <= Block.size(); ++k) {
          const QVariantList& line = Block[k - 1];
          const int r = startRow + k;
          const bool position = line.value(5).toInt() != 0;
          SetCell(0, position ? QString::number(counter++) : QStringLiteral(" "), r, run.numberColumn, run.numberFlags,
                  Text);
          SetCell(0, text(line.value(0)), r, run.name, Border, Text);
          SetCell(0, text(line.value(2)), r, run.unit, Border, Text);
          SetCell(0, text(line.value(1)), r, run.quantity, Border, Text);
          SetCell(0, text(line.value(3)), r, run.price, Border, Text);
          SetCell(0, text(line.value(4)), r, run.amount, Border, Text);
          // The written row is copied below itself for the next line;
          // everything below the prototype row moves down with it.
          if (k < Block.size()) s.CopyRows(r, 1, r + 1);
        }
      }
      if (FillCells) WriteCells();
      Show();
    }
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

void CreportGenerator::ExpandWorkOrderRows(int startRow) {
  RunBlock(startRow, BlockRun{1, Border | Bold, 5, 41, 46, 51, 57});
}

void CreportGenerator::ExpandStatementRows(int startRow) { RunBlock(startRow, BlockRun{2, Border, 3, 4, 5, 6, 7}); }

void CreportGenerator::ExpandCalculationRows(int startRow) {
  // Sheet `target` takes the price of field `priceField`; its lines of
  // kinds 2-5 copy their prototypes from sheet `prototypes`. Returns the
  // number of lines written.
  auto fillSheet = [this, startRow](int target, int prototypes, int priceField) {
    XlsxSheet s = m_book.Sheet(target);
    int g = 0;
    for (const QStringList& line : std::as_const(Lines)) {
      const int kind = line.value(4).toInt();
      if (kind < 1 || kind > 5) continue;  // no prototype row for it
      const int r = startRow + g;
      if (kind == 1) {
        // The row standing at the start row now: the prototype for
        // the first line, the previous line's row afterwards.
        s.CopyRows(startRow, 1, r);
        SetCell(target, line.value(0), r, 1, 0, Text);
        SetCell(target, line.value(1), r, 2, 0, Text);
        SetCell(target, line.value(priceField), r, 3, 0, Number);
        SetCell(target, line.value(3), r, 4, 0, Number);
        SetCell(target, QStringLiteral("=C%1*D%1").arg(r), r, 5, 0, Formula);
      } else {
        if (prototypes < m_book.SheetCount())
          s.CopyRowsFrom(m_book.Sheet(prototypes), 9 + kind - 2, 1, r);
        else
          s.InsertRows(r, 1);
        SetCell(target, line.value(3), r, 4, 0, Number);
      }
      ++g;
    }
    // The prototype row now stands below the lines: it keeps its lines for
    // a row typed by hand, not a nameless amount of 0.
    if (g > 0)
      for (int c = 1; c <= 5; ++c) s.Clear(startRow + g, c);
    // A film's name ("Сидоров Иван Петрович-2: Матовый белый 320 / Слоновая
    // кость") prints whole: the name column grows to the longest, the sheet
    // still fitted to its page's width.
    double wants = 0;
    for (const QStringList& line : std::as_const(Lines))
      if (line.value(4).toInt() == 1) wants = std::max(wants, line.value(0).size() * 1.15 + 2.0);
    if (wants > s.ColumnWidth(1).value_or(0)) s.SetColumnWidth(1, std::min(wants, 100.0));
    return g;
  };
  try {
    if (OpenTemplate() == 0) {
      if (FillCells) {
        WriteCells();
        if (m_book.SheetCount() > 0) {
          const int n = fillSheet(0, 2, 2);
          // The total covers the lines, the prototype row below them
          // and the eight rows after it.
          if (n > 0) SetCell(0, QStringLiteral("=SUM(E%1:E%2)").arg(startRow).arg(n + 16), n + 17, 5, 0, Formula);
        }
        if (m_book.SheetCount() > 1) {
          const int n = fillSheet(1, 3, 5);
          if (n > 0) SetCell(1, QStringLiteral("=SUM(E%1:E%2)").arg(startRow).arg(n + 8), n + 9, 5, 0, Formula);
        }
      }
      Show();
    }
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

void CreportGenerator::FillOrderHeader(Database& db, int idServer, double amount) {
  const RowSet order = DocumentStore(db).OrderHeader(idServer);
  if (order.isEmpty()) return;
  auto date = [&](const records::Column<double>& column) { return FieldDateText(column.value(order)); };
  // The number the order list and the card show, not the bare counter.
  const QString number = DocumentOrderNumber(order, QStringLiteral("К-"));
  QString amountText = FloatToSqlText(amount);
  amountText.replace(u'.', DecimalSeparator);
  const QList<QPair<int, QString>> rows = {
      {1, number},
      {2, variantToString(zakaz::proizvnum.value(order))},
      {3, zakaz::ndogovor.in(order)},
      {4, date(zakaz::datedogovor)},
      {5, zakaz::name.in(order)},
      {6, zakaz::ulica.in(order)},
      {7, amountText},
      {8, u'(' + AmountInWords(amount, m_services.KopeckCurrency(), m_services.kopeckWord) + u')'},
      {9, date(zakaz::datedost)},
      {25, zakaz::numschet.in(order)},
      {26, zakaz::zakulica.in(order)},
  };
  for (const auto& [row, value] : rows) AddCell(1, row, 1, 0, row == 7 ? Number : Literal, value);

  // The order keeps the first nine of the client's fields itself.
  const records::Column<QString> orderFields[] = {zakaz::nik,   zakaz::company, zakaz::name,
                                                  zakaz::gorod, zakaz::ulica,   zakaz::postind,
                                                  zakaz::email, zakaz::tel,     zakaz::telmob};
  const records::Column<QString> fields[] = {client::nik,    client::company, client::name,   client::gorod,
                                             client::ulica,  client::postind, client::email,  client::tel,
                                             client::telmob, client::codokpo, client::codinn, client::bank,
                                             client::codks,  client::codrs,   client::codbik};
  const int clientId = zakaz::id_client.in(order);
  QueueBuyer(OrderBuyer(
      db, clientId, {zakaz::name.in(order), zakaz::company.in(order), zakaz::gorod.in(order), zakaz::ulica.in(order)}));
  if (clientId == 0) {
    // A customer the client base does not hold (no client row is looked for
    // under 0, which names none; a client still waiting for its server
    // number has a negative one): the order card recorded his contacts on
    // the order itself, bank details none.
    if (OrderContactsWithoutClient)
      for (int i = 0; i < int(std::size(orderFields)); ++i) AddCell(1, 10 + i, 1, 0, Literal, orderFields[i].in(order));
    return;
  }
  const RowSet client = DocumentStore(db).ClientRequisites(clientId);
  if (client.isEmpty()) return;
  for (int i = 0; i < int(std::size(fields)); ++i) AddCell(1, 10 + i, 1, 0, Literal, fields[i].in(client));
}

}  // namespace vls::documents
