#pragma once
// The fixture of the document tests that read an order database: the tables
// made on either backend, the shipped templates, a desktop that takes every
// document, the amounts in roubles; and a template dialog that fills a new
// document, for the tests that hand it to the services.

#include "documents/russianwords.h"
#include "documents/spreadsheet/documentservices.h"
#include "documents/templates/shippedtemplates.h"
#include "platform/schema/schemabuilder.h"
#include "tests/support/dbtest.h"
#include "xlsxtestutil.h"

#include <QString>
#include <QTemporaryDir>

namespace vls::documents::test {

class DocumentDbTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    vls::schema::CreateMissing(db());
    services.desktop = &desktop;
    services.shippedTemplates = ShippedTemplatesFolder();
    services.currency = QStringLiteral("р.");
  }

  // Whether the test goes on after SetUp (the backend is there, the tables made).
  bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

  // Client 77 ("AB", ООО Потолки, Петров) with its bank's BIK, on `street` when given.
  void AddClient77(const QString& street = QString()) {
    db().exec(QStringLiteral("INSERT INTO client (id_server, nik, company, name, ulica, codbik) "
                             "VALUES (77, 'AB', 'ООО Потолки', 'Петров', ?, '049205001')"),
              {street.isEmpty() ? QVariant() : QVariant(street)});
  }

  QString Words(double v) { return AmountInWords(v, services.currency, services.kopeckWord); }

  QTemporaryDir dir;
  AcceptingDesktop desktop;
  FillingDialog dialog;
  DocumentServices services;
};

}  // namespace vls::documents::test
