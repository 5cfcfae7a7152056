// Refusals of outside files and services, each made as the program meets it
// (a real workbook, a real download from a service on 127.0.0.1): the text
// the user reads names what was looked for or which check failed, and says
// what to do, in Russian and in English.

#include "catalog/exchangeimport.h"
#include "catalog/ui/registercatalog.h"
#include "platform/database.h"
#include "platform/httpclient.h"
#include "sync/ui/cloudsettings.h"
#include "tests/support/refusedinserts.h"
#include "tests/support/schematest.h"
#include "stock/warehouse/torg13import.h"
#include "sync/ui/exchangemessages.h"
#include "sync/update.h"
#include "tests/sync/fakecloud.h"
#include "tests/sync/signingkeys.h"

#include "documents/spreadsheet/xlsxworkbook.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Provokes refusals of workbooks, updates, a catalogue import and cloud requests, and checks the
// text shown for each. A case in the table makes its failure, hands the result to the program's
// own text function and returns the wording; the loop runs it once for each language and looks for
// the listed fragments. Texts() copies one slot of the embedded texts into a table and selects it;
// slot 0 is matched with the Russian fragments and slot 1 with the English.
vls::TextTable Texts(int slot) {
  vls::TextTable t;
  const auto& texts = vls::BuiltInTexts::Embedded().slot(slot);
  for (auto it = texts.begin(); it != texts.end(); ++it) t.setText(slot, vls::TextId::FromNumber(it.key()), it.value());
  t.setSlot(slot);
  return t;
}

// The setup download of a file the service serves with `signature`, checked
// against `announcedMd5` and the maker's key; the text of its refusal.
QString SetupRefusal(const QByteArray& served, const std::optional<QByteArray>& signature, const QString& announcedMd5,
                     const vls::test::SigningKeys& maker, const vls::TextTable& texts) {
  vls::test::FakeCloud cloud;
  cloud.putFile(QStringLiteral("Setup.bin"), served);
  // No value leaves the signature file off the service, while an empty array serves a file with
  // nothing in it; two cases below rely on that difference.
  if (signature) cloud.putFile(QStringLiteral("Setup.bin.sig"), *signature);
  QTemporaryDir dir;
  vls::HttpClient http;
  const vls::sync::SetupDownload d{QStringLiteral("http://127.0.0.1:%1/files/Setup.bin").arg(QUrl(cloud.url()).port()),
                                   dir.filePath(QStringLiteral("update")), QStringLiteral("Setup.bin"), announcedMd5,
                                   maker.publicKey};
  const vls::sync::SetupResult r = vls::sync::DownloadSetup(http, d);
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns text. A failure is recorded and the wording is still produced.
  EXPECT_NE(r.outcome, vls::sync::SetupResult::Outcome::Saved);
  // The listing is also empty when the folder was never created, so this holds at whatever point
  // the download is refused.
  EXPECT_TRUE(QDir(d.folder).entryList(QDir::Files).isEmpty()) << "a refused file is not kept";
  return vls::sync::ui::SetupFailureText(r, d.fileName, d.folder, texts);
}

TEST(Refusals, TheTextNamesTheCauseAndWhatToDo) {
  QTemporaryDir dir;
  // One key pair serves as the maker's for the whole test; a case that needs a foreign signature
  // makes another pair.
  const vls::test::SigningKeys maker;
  const QByteArray setup(2000, 'S');
  struct Case {
    const char* what;
    // Takes the texts as an argument, so the failure is made anew for each language. The cases
    // capture dir, maker and setup by reference, and these are declared first so that they outlive
    // the table.
    std::function<QString(const vls::TextTable&)> refusal;
    QStringList russian, english;  // what the text must name
  } cases[] = {
      {"a TORG-13 workbook without the sheet \"Sheet1\"",
       [&](const vls::TextTable& texts) {
         const QString path = dir.filePath(QStringLiteral("torg13.xlsx"));
         // Neither sheet is called Sheet1, and both names must appear untranslated in either
         // language's message.
         vls::documents::XlsxWorkbook book =
             vls::documents::XlsxWorkbook::Create({QStringLiteral("Лист1"), QStringLiteral("Накладная")});
         book.Sheet(1).SetText(17, 21, QStringLiteral("Т-13/5"));
         EXPECT_TRUE(book.Save(path));
         QList<QStringList> records;
         vls::stock::SheetReadFailure why;
         EXPECT_FALSE(vls::stock::ReadSheetRecords(path, &records, &why));
         return vls::stock::SheetFailureText(path, why, [&texts](vls::TextId n) { return texts.text(n); });
       },
       {"torg13.xlsx", "«Sheet1»", "листы: Лист1, Накладная.", "Переименуйте"},
       {"torg13.xlsx", "“Sheet1”", "sheets: Лист1, Накладная.", "Rename"}},
      {"no workbook at the path",
       [&](const vls::TextTable& texts) {
         const QString path = dir.filePath(QStringLiteral("gone.xlsx"));
         QList<QStringList> records;
         vls::stock::SheetReadFailure why;
         EXPECT_FALSE(vls::stock::ReadSheetRecords(path, &records, &why));
         return vls::stock::SheetFailureText(path, why, [&texts](vls::TextId n) { return texts.text(n); });
       },
       {"gone.xlsx", "не найден"},
       {"gone.xlsx", "not found"}},
      {"a text file given as a workbook",
       [&](const vls::TextTable& texts) {
         const QString path = dir.filePath(QStringLiteral("notes.xlsx"));
         QFile f(path);
         EXPECT_TRUE(f.open(QIODevice::WriteOnly));
         // The extension is right and the content is not, so the refusal has to come from reading
         // the file. Closing it first gets the buffered bytes out before the read.
         f.write("not a workbook");
         f.close();
         QList<QStringList> records;
         vls::stock::SheetReadFailure why;
         EXPECT_FALSE(vls::stock::ReadSheetRecords(path, &records, &why));
         return vls::stock::SheetFailureText(path, why, [&texts](vls::TextId n) { return texts.text(n); });
       },
       {"notes.xlsx", "Excel (.xlsx)", "сохраните"},
       {"notes.xlsx", "Excel workbook (.xlsx)", "save it"}},
      {"an update whose signature does not verify",
       [&](const vls::TextTable& texts) {
         // A new SigningKeys signs with a key that is not the maker's. The MD5 is the right one,
         // which leaves the signature as the cause of the refusal.
         return SetupRefusal(setup, vls::test::SigningKeys().sign(setup), vls::test::Md5Hex(setup), maker, texts);
       },
       {"Setup.bin", "подпись", "ключом производителя", "повторная загрузка не поможет"},
       {"Setup.bin", "signature", "maker's key", "downloading it again will not help"}},
      {"an update without its signature file",
       [&](const vls::TextTable& texts) {
         return SetupRefusal(setup, QByteArray(), vls::test::Md5Hex(setup), maker, texts);
       },
       {"Setup.bin", "подпись"},
       {"Setup.bin", "signature"}},
      {"an update whose page holds no signature file",
       [&](const vls::TextTable& texts) {
         return SetupRefusal(setup, std::nullopt, vls::test::Md5Hex(setup), maker, texts);
       },
       {"Setup.bin.sig", "нет его подписи", "Повторная загрузка не поможет", "сообщите производителю"},
       {"Setup.bin.sig", "no signature", "Downloading again will not help", "tell the maker"}},
      {"a catalogue import that meets a full disk",
       [&](const vls::TextTable& texts) {
         vls::Database db(QStringLiteral("refusals-full-disk"));
         // The slot is part of the file name, so the second language starts with a database of its
         // own and not the one already used.
         EXPECT_TRUE(db.openSqlite(dir.filePath(QStringLiteral("full%1.db").arg(texts.slot()))));
         vls::test::CreateTables(db, {"faktura", "mcolor", "faktwc", "catalog", "components"});
         QString text = QStringLiteral("****\n10;Premium;0.05;320;0;0;1;1;\n****\n");
         // The 20000 colours, numbered 100 to 20099, make the import need far more room than a few
         // rows would. Both marks take the same number: the first row is "100;A colour of a long
         // name 100;0;".
         for (int i = 0; i < 20000; ++i) text += QStringLiteral("%1;A colour of a long name %1;0;\n").arg(100 + i);
         text += QStringLiteral("****\n****\n****\n****\n****\n****\n****\n1;Autumn;0;\n");
         // Has to follow the creation of the tables and come before the import, so that the import
         // is what meets the full disk.
         vls::test::FillDiskForInserts(db, QStringLiteral("mcolor"));
         const catalog::CatalogImportResult r = catalog::ImportCatalogExchangeText(db, text);
         EXPECT_FALSE(r.ok);
         return catalog::ui::CatalogImportFailureText(r, texts);
       },
       {"Каталог не загружен", "каталог остался прежним", "не осталось места", "Освободите место"},
       {"catalogue was not imported", "the catalogue is as it was", "disk that holds the database is full",
        "Free space"}},
      {"the catalogue for Android without its publication address",
       [&](const vls::TextTable& texts) { return vls::sync::ui::MissingPublicationSetting(QString(), texts); },
       {"Каталог для Android не отправлен", "«Адрес публикации каталога»", "«Облачный сервис»"},
       {"catalogue for Android was not sent", "«Catalogue publication address»", "«Cloud service»"}},
      {"an update whose MD5 differs",
       [&](const vls::TextTable& texts) {
         // The service gives 1999 of the 2000 bytes with a signature made for just those 1999, so
         // the signature verifies; the announced MD5 is that of all 2000, and it alone fails.
         return SetupRefusal(setup.left(1999), maker.sign(setup.left(1999)), vls::test::Md5Hex(setup), maker, texts);
       },
       {"Setup.bin", "MD5", "Повторите загрузку"},
       {"Setup.bin", "MD5", "Download it again"}},
      {"plain HTTP to a host name (even localhost)",
       [&](const vls::TextTable& texts) {
         vls::test::FakeCloud cloud;
         vls::HttpClient http;
         const vls::HttpResult r = http.postForm(
             QStringLiteral("http://localhost:%1/cgi-bin/vls/getcount.pl").arg(QUrl(cloud.url()).port()), {});
         EXPECT_FALSE(r.ok);
         // The port belongs to a running service, so a count of 0 shows that the client refused
         // the address itself and the request was not merely left unanswered.
         EXPECT_EQ(cloud.requestsSeen(), 0) << "nothing went out";
         return vls::sync::ui::TransferFailureText(r.failure, r.status, texts);
       },
       {"https://"},
       {"https://"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int slot : {0, 1}) {
      const vls::TextTable texts = Texts(slot);
      const QString told = c.refusal(texts);
      // Fragments are looked for, not whole texts, so the wording around them may change without
      // failing the test.
      for (const QString& named : slot == 0 ? c.russian : c.english)
        EXPECT_TRUE(told.contains(named))
            << slot << ": «" << told.toStdString() << "» lacks «" << named.toStdString() << "»";
    }
  }
}

}  // namespace
