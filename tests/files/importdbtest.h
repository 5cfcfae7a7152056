#pragma once
// The fixture of the file import tests on an order database: an import
// context of the logged-in user 12 on the orders tests' fixed clock, the
// textures Matt and Gone, the chooser that takes the offered texture and
// colour and a new client "Petrov", and a file written into a folder of the
// test's own and loaded by the readers a test names; and the check of the
// values an import makes for the new order's row.

#include "catalog/datacatalog.h"
#include "files/import/importvalue.h"
#include "files/import/orderfileloader.h"
#include "platform/prompt.h"
#include "tests/files/fixedimportchooser.h"
#include "tests/orders/ordertestutil.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace filestest {

// One line of the values of a new order's row and what it holds.
struct OrderValueLine {
  int line;
  vls::files::import::ImportValue value;
};

// Each of `expected` holds its value, and every other line is null but those
// the caller checks itself (`checkedElsewhere`).
inline void ExpectOrderValueLines(const vls::files::import::ImportValueLines& values,
                                  std::span<const OrderValueLine> expected, const QSet<int>& checkedElsewhere = {}) {
  QSet<int> named = checkedElsewhere;
  for (const OrderValueLine& e : expected) {
    EXPECT_EQ(values.at(e.line), e.value) << e.line;
    named << e.line;
  }
  for (int line = 0; line < values.size(); ++line)
    EXPECT_TRUE(named.contains(line) || values.at(line).isNull()) << line;
}

class ImportDbTest : public orderstest::OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (!Ready()) return;
    ictx = std::make_unique<vls::files::import::ImportContext>(db(), settings, catalog, chooser);
    ictx->session.UserId = 12;
    ictx->now = [this] { return clock; };
    AddMattAndGone();
    AddFilms();
  }

  // The further textures and colours a test's files name.
  virtual void AddFilms() {}

  // Whether the test goes on after SetUp (the backend is there, the tables made).
  bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

  // Texture 8 "Matt" (320, shrink 0.07) with Ivory live and Black removed,
  // and the deleted texture 9 "Gone": in the database and, Matt only, in
  // the program's catalogue at position 1.
  void AddMattAndGone() {
    db().exec("insert into faktura (id_server,name,kpr,sfakt,status) values (8,'Matt',0.07,320,0)");
    db().exec("insert into faktura (id_server,name,kpr,sfakt,status) values (9,'Gone',0.05,300,1)");
    db().exec("insert into mcolor (id_server,name) values (71,'Ivory')");
    db().exec("insert into mcolor (id_server,name) values (72,'Black')");
    db().exec("insert into faktwc (id_faktura,id_color,status) values (8,71,0)");
    db().exec("insert into faktwc (id_faktura,id_color,status) values (8,72,1)");
    catalog.AddFactura(1, 8, 0, 320, 0.07, 0, 0, 0, QStringLiteral("Matt"));
  }

  // `bytes` written to `name` in the test's folder; its path.
  QString WriteFile(const QByteArray& bytes, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    return path;
  }

  // The test's prompt, for a reader that tells through it.
  std::function<vls::Prompt&()> PromptSource() {
    return [this]() -> vls::Prompt& { return prompt; };
  }

  // `bytes` written to `name` and loaded into a new order by the standard
  // readers and `readers` (each by its suffix).
  vls::files::import::ImportOutcome LoadFile(
      const QByteArray& bytes, const QString& name,
      std::vector<std::pair<QString, vls::files::import::ImportReader>> readers = {}) {
    vls::files::import::ImportReaders all = vls::files::import::StandardImportReaders();
    for (auto& [suffix, reader] : readers) all.Register(suffix, std::move(reader));
    return vls::files::import::LoadOrderFile(*ictx, all, prompt, WriteFile(bytes, name));
  }

  int Orders() { return Int(QStringLiteral("select count(*) from zakaz")); }

  QTemporaryDir dir;
  FixedImportChooser chooser;
  vls::ScriptedPrompt prompt;
  CDataCatalog catalog;
  std::unique_ptr<vls::files::import::ImportContext> ictx;
};

}  // namespace filestest
