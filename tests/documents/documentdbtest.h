#pragma once
// The fixture of the document tests that read an order database: the tables
// made on either backend, the shipped templates, a desktop that takes every
// document, the amounts in roubles; and a template dialog that fills a new
// document, for the tests that hand it to the services; and the check of an
// amount on a written document's data sheet.

#include "documents/russianwords.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/templates/shippedtemplates.h"
#include "tests/support/schematest.h"
#include "xlsxtestutil.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vls::documents::test {

// The document at `path` holds `amount` as a number in A`row` of its data
// sheet (the second), as this program and, where it is installed, openpyxl
// read it back.
inline void ExpectDataSheetAmount(const QString& path, int row, double amount) {
  XlsxWorkbook book;
  ASSERT_TRUE(book.Open(path));
  const XlsxCell cell = book.Sheet(1).Cell(row, 1);
  EXPECT_EQ(cell.kind, XlsxCell::Kind::Number);
  EXPECT_DOUBLE_EQ(cell.number, amount);
  const auto dump = OpenpyxlDump(path);
  if (dump) {
    EXPECT_FALSE(dump->startsWith(QStringLiteral("ERROR"))) << dump->toStdString();
    EXPECT_TRUE(dump->contains(QStringLiteral("Данные!A%1=%2").arg(row).arg(amount))) << dump->toStdString();
  }
}

class DocumentDbTest : public vls::test::SchemaTest {
 protected:
  void SetUp() override {
    SchemaTest::SetUp();
    if (!Ready()) return;
    services.desktop = &desktop;
    services.shippedTemplates = ShippedTemplatesFolder();
    services.currency = QStringLiteral("р.");
  }

  // Client 77 ("AB", ООО Потолки, Петров) with its bank's BIK, on `street` when given.
  void AddClient77(const QString& street = QString()) {
    db().exec(QStringLiteral("INSERT INTO client (id_server, nik, company, name, ulica, codbik) "
                             "VALUES (77, 'AB', 'ООО Потолки', 'Петров', ?, '049205001')"),
              {street.isEmpty() ? QVariant() : QVariant(street)});
  }

  QString Words(double v) { return AmountInWords(v, services.currency, services.kopeckWord); }

  // The context of a document of `order`, written to the temporary data
  // folder under the order list's number "12/05:A".
  template <class Context>
  Context OrderContext(int order) {
    Context c;
    c.dataFolder = dir.path();
    c.orderId = order;
    c.displayedNumber = QStringLiteral("12/05:A");
    return c;
  }

  // `printer` writes the document of `context` as `file` of the data folder,
  // its data sheet holding `amount` in A`amountRow`.
  template <class Printer, class Context>
  void ExpectPrintedAs(Printer& printer, const Context& context, const char* file, int amountRow, double amount) {
    ASSERT_EQ(printer.Print(db(), context, services), 0);
    EXPECT_EQ(printer.OutputFile(), QDir(dir.path()).filePath(QString::fromUtf8(file)));
    ExpectDataSheetAmount(printer.OutputFile(), amountRow, amount);
  }

  QTemporaryDir dir;
  AcceptingDesktop desktop;
  FillingDialog dialog;
  DocumentServices services;
};

}  // namespace vls::documents::test
