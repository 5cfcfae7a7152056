// The catalogue against real databases: the exchange import, the cache loading
// and pickers, and the price-list writers, on SQLite and PostgreSQL.
#include "catalog/catalogcache.h"
#include "catalog/clientname.h"
#include "catalog/exchangeimport.h"
#include "catalog/priceitems.h"
#include "catalog/pricelist.h"
#include "catalog/pricepages.h"

#include "platform/numtext.h"
#include "tests/support/refusedinserts.h"
#include "tests/support/rowtexts.h"
#include "tests/support/schematest.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <malloc.h>

namespace catalog {
void PrintTo(const PickerItem& item, std::ostream* os) { *os << item.text.toStdString() << "#" << item.id; }
}  // namespace catalog

namespace {

using catalog::PickerItems;

class CatalogDb : public vls::test::SchemaTest {
 protected:
  QStringList Rows(const QString& sql) { return vls::test::RowTexts(db(), sql); }

  // Everything the import may change, without the local keys it regenerates.
  QStringList CatalogueContent() {
    return Rows(
               "SELECT id_server, name, kpr, sfakt, status, vfakt, price, priced, id_basecatalog, canupdate "
               "FROM faktura ORDER BY id_server") +
           Rows("SELECT id_server, name, cod, status, canupdate FROM mcolor ORDER BY id_server") +
           Rows(
               "SELECT id_server, id_faktura, id_color, status, typechange, canupdate FROM faktwc "
               "ORDER BY id_server") +
           Rows("SELECT id_server, namecatalog, status, canupdate FROM catalog ORDER BY id_server") +
           Rows("SELECT * FROM components ORDER BY id_index");
  }

  QString WriteFile(const QByteArray& bytes) {
    const QString path = m_dir.filePath("catalogue.xkr");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }

  QTemporaryDir m_dir;
};

// A small exchange file with every section, "null" values, lenient numbers, a
// bad line and a UTF-8 byte-order mark.
const QStringList kExchangeLines = {
    "0;section zero is read over;",                            // 1
    "****",                                                    // 2
    "10;Premium 320;0.065;320.7;0;0;12.5;10;1;",               // 3 new: the width's whole number
    "11;Satin 'Lux' 500;null;500;0;0;1,5x;abc;",               // 4 eight fields: no catalog
    "12;Old;0.05;300;1;0;1;1;",                                // 5 deleted and unknown: nothing
    "10;Premium 320;0.065;320.7;0;1;12.5;10;1;",               // 6 update: the width as written
    "13;Broken;abc;320;0;0;1;1;",                              // 7 bad: the shrink is no number
    "****",                                                    // 8
    "100;Белый;0;",                                            // 9 white by default
    "101;Red;0;255;",                                          // 10
    "102;Gone;1;0;",                                           // 11 nothing
    "103;black;0;0;",                                          // 12
    "****",                                                    // 13
    "7;section three is read over;",                           // 14
    "****",                                                    // 15
    "1000;10;100;0;",                                          // 16
    "1001;10;101;0;",                                          // 17
    "1002;11;100;0;",                                          // 18
    "1002;11;100;1;",                                          // 19 the same link marked deleted
    "1003;77;100;0;",                                          // 20 a link to no texture
    "1004;10;103;0;",                                          // 21
    "****",                                                    // 22
    "5;section five;",                                         // 23
    "****",                                                    // 24
    "42;3;;;;;;;;;;5;;;;;;;;Bolt M6;pc;12.5;null;;;;;796;2;",  // 25 existing row updated
    "43;2;;;1;;;;;;;5;;;;;;;;Harpoon;m;3;2;;;;;;;",            // 26 new article
    "44;1;B-1;Supplier;10;100;45000.5;;100;;;2;;;;;;;",        // 27 written off and new: nothing
    "****",                                                    // 28
    "7;section seven;",                                        // 29
    "****",                                                    // 30
    "2;0.3;",                                                  // 31
    "****",                                                    // 32
    "1;Autumn;0;",                                             // 33
    "2;Winter;0;",                                             // 34
    "2;Winter;1;",                                             // 35
};

QByteArray ExchangeBytes() { return "\xEF\xBB\xBF" + kExchangeLines.join("\r\n").toUtf8() + "\r\n"; }

TEST_P(CatalogDb, ImportReplacesTheCatalogueAndUpdatesComponents) {
  db().exec("INSERT INTO faktura (id_server, name, sfakt, status) VALUES (99, 'Stale', 100, 0)");
  db().exec(
      "INSERT INTO components (id_comp, typecomp, namecomp, status, canupdate, kritost, sprice1) "
      "VALUES (42, 3, 'Old bolt', 5, 1, 7, 4)");

  QList<int> progress;
  const auto result =
      catalog::ImportCatalogExchangeFile(db(), WriteFile(ExchangeBytes()), [&](int p) { progress.append(p); });
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  // The bad line and the lines whose status adds no row are listed, each
  // with its number: none is left out unseen.
  using P = catalog::ExchangeProblem;
  const std::pair<int, P> left[] = {{5, P::NotAdded}, {7, P::NotANumber}, {11, P::NotAdded}, {27, P::NotAdded}};
  ASSERT_EQ(result.badLines.size(), std::size(left));
  for (std::size_t i = 0; i < std::size(left); ++i) {
    EXPECT_EQ(result.badLines[qsizetype(i)].line, left[i].first);
    EXPECT_EQ(result.badLines[qsizetype(i)].issue.problem, left[i].second) << left[i].first;
  }
  EXPECT_EQ(catalog::ImportReportText(result, "Ошибки в базе фактур", "Удалённые строки ничего не добавляют."),
            "Ошибки в базе фактур\n5: 12;Old;0.05;300;1;0;1;1;\n7: 13;Broken;abc;320;0;0;1;1;\n11: 102;Gone;1;0;\n"
            "27: 44;1;B-1;Supplier;10;100;45000.5;;100;;;2;;;;;;;\n\nУдалённые строки ничего не добавляют.");
  ASSERT_TRUE(result.offcut.has_value());
  EXPECT_DOUBLE_EQ(result.offcut->unpaidArea, 2);
  EXPECT_DOUBLE_EQ(result.offcut->paidShare, 0.3);
  EXPECT_EQ(progress.value(0), 0);
  EXPECT_EQ(progress.value(progress.size() - 1), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  EXPECT_EQ(Rows("SELECT id_server, name, kpr, sfakt, status, vfakt, price, priced, id_basecatalog, canupdate "
                 "FROM faktura ORDER BY id_server"),
            (QStringList{"10|Premium 320|0.065|320.7|0|1|12.5|10|1|0", "11|Satin 'Lux' 500|-|500|0|1|1|0|0|0"}));
  EXPECT_EQ(Rows("SELECT id_server, name, cod, status FROM mcolor ORDER BY id_server"),
            (QStringList{"100|Белый|16777215|0", "101|Red|255|0", "103|black|0|0"}));
  EXPECT_EQ(Rows("SELECT id_server, id_faktura, id_color, status FROM faktwc ORDER BY id_server"),
            (QStringList{"1000|10|100|0", "1001|10|101|0", "1002|11|100|1", "1003|77|100|0", "1004|10|103|0"}));
  EXPECT_EQ(Rows("SELECT id_server, namecatalog, status FROM catalog ORDER BY id_server"),
            (QStringList{"1|Autumn|0", "2|Winter|1"}));
  // Row 42 takes every mapped column from the line (empty ones null) and keeps
  // its other columns and its upload mark; row 43 is new and unmarked.
  EXPECT_EQ(Rows("SELECT id_comp, typecomp, numord, namecomp, edizmer, status, sprice, sprice1, codok, "
                 "typecompl, id_faktura, kritost, canupdate FROM components ORDER BY id_comp"),
            (QStringList{"42|3|-|Bolt M6|pc|5|12.5|-|796|2|-|7|1", "43|2|-|Harpoon|m|5|3|2|-|-|1|-|0"}));
}

// What the import's closing message counts: the catalogue tables as the run
// left them, the rest of its rows as components, never fewer than none.
TEST_P(CatalogDb, ImportedRowsAreCountedFromTheTablesAfterTheRun) {
  const auto result = catalog::ImportCatalogExchangeFile(db(), WriteFile(ExchangeBytes()));
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  const catalog::CatalogImportCounts counts = catalog::CountImportedRows(db(), result);
  EXPECT_EQ(counts.textures, 2);
  EXPECT_EQ(counts.colours, 3);
  EXPECT_EQ(counts.components, result.inserted + result.updated - 2 - 3 - 5 - 2);
  catalog::CatalogImportResult none;
  EXPECT_EQ(catalog::CountImportedRows(db(), none).components, 0);
}

TEST_P(CatalogDb, ReimportOfTheSameFileChangesNothing) {
  const QString path = WriteFile(ExchangeBytes());
  ASSERT_TRUE(catalog::ImportCatalogExchangeFile(db(), path).ok);
  const QStringList first = CatalogueContent();
  const auto again = catalog::ImportCatalogExchangeFile(db(), path);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.badLines.size(), 4);
  EXPECT_EQ(CatalogueContent(), first);
}

TEST_P(CatalogDb, FailureHalfWayLeavesTheCatalogueAsItWas) {
  ASSERT_TRUE(catalog::ImportCatalogExchangeFile(db(), WriteFile(ExchangeBytes())).ok);
  const QStringList before = CatalogueContent();

  // A rule of this database that the second colour breaks in the middle of the run.
  db().exec("CREATE UNIQUE INDEX test_unique_colour ON mcolor (name)");
  const QByteArray clash =
      "****\n20;New texture;0.05;320;0;0;1;1;\n****\n200;Same;0;\n201;Same;0;\n"
      "****\n****\n****\n****\n****\n****\n****\n1;Autumn;0;\n";
  const auto result = catalog::ImportCatalogExchange(db(), catalog::ParseExchangeFile(clash));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failedLine, 5);
  EXPECT_FALSE(result.error.isEmpty());
  EXPECT_EQ(CatalogueContent(), before);

  const auto missing = catalog::ImportCatalogExchangeFile(db(), m_dir.filePath("no such file.xkr"));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(CatalogueContent(), before);
}

// The lines left out are listed up to a box's worth, then counted.
TEST(CatalogImportReport, ListsTheFirstLinesLeftOutAndCountsTheRest) {
  catalog::CatalogImportResult result;
  for (int i = 1; i <= catalog::kListedBadLines + 7; ++i)
    result.badLines.append({i, {catalog::ExchangeProblem::NotANumber, 2}, QStringLiteral("line %1").arg(i)});
  const QString text = catalog::ImportReportText(result, "Head", "Note", "and %1 more");
  const QStringList lines = text.split(u'\n');
  ASSERT_EQ(lines.size(), 1 + catalog::kListedBadLines + 1);
  EXPECT_EQ(lines[catalog::kListedBadLines], QStringLiteral("%1: line %1").arg(catalog::kListedBadLines));
  EXPECT_EQ(lines.last(), "and 7 more");
  EXPECT_FALSE(text.contains("Note")) << "no line was left out for its status";
}

// A disk that fills up half-way: nothing of the file is kept, and the
// result carries the database's failure, which says it was the full disk,
// and its statement for the log only.
TEST_P(CatalogDb, AFullDiskLeavesTheCatalogueAsItWasAndSaysSo) {
  ASSERT_TRUE(catalog::ImportCatalogExchangeFile(db(), WriteFile(ExchangeBytes())).ok);
  const QStringList before = CatalogueContent();
  QByteArray bytes = "****\n10;Premium;0.05;320;0;0;1;1;\n****\n";
  for (int i = 0; i < 20000; ++i)
    bytes += QByteArray::number(100 + i) + ";Colour with a name long enough to fill pages " + QByteArray::number(i) +
             ";0;\n";
  bytes += "****\n****\n****\n****\n****\n****\n****\n1;Autumn;0;\n";
  vls::test::FillDiskForInserts(db(), "mcolor");
  const auto result = catalog::ImportCatalogExchangeFile(db(), WriteFile(bytes));
  ASSERT_FALSE(result.ok);
  ASSERT_TRUE(result.failure.has_value()) << result.error.toStdString();
  EXPECT_TRUE(result.failure->diskFull()) << result.failure->message().toStdString();
  EXPECT_GT(result.failedLine, 3);
  EXPECT_FALSE(result.error.contains(QStringLiteral("Statement"))) << result.error.toStdString();
  EXPECT_TRUE(result.failure->message().contains(QStringLiteral("Statement"))) << "the log gets the statement";
  EXPECT_EQ(CatalogueContent(), before);
}

TEST_P(CatalogDb, FileThatIsNoWholeCatalogueIsRefusedBeforeAnythingIsDeleted) {
  db().exec("INSERT INTO components (id_comp, typecomp, status) VALUES (5, 3, 5)");
  ASSERT_TRUE(catalog::ImportCatalogExchangeFile(db(), WriteFile(ExchangeBytes())).ok);
  const QStringList before = CatalogueContent();

  QByteArray cutShort = ExchangeBytes();
  cutShort.truncate(cutShort.indexOf("1002;11;100;1;"));
  const struct {
    const char* name;
    QByteArray bytes;
    catalog::ExchangeFileProblem problem;
  } cases[] = {
      {"empty", QByteArray(), catalog::ExchangeFileProblem::Empty},
      {"web page", "<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>\r\n",
       catalog::ExchangeFileProblem::NotExchange},
      {"cut short", cutShort, catalog::ExchangeFileProblem::CutShort},
  };
  for (const auto& c : cases) {
    const auto result = catalog::ImportCatalogExchangeFile(db(), WriteFile(c.bytes));
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.refused, c.problem) << c.name;
    EXPECT_FALSE(result.error.isEmpty()) << c.name;
    EXPECT_EQ(CatalogueContent(), before) << c.name;
  }

  // A file past the size limit is refused unread.
  const QString huge = WriteFile("****\n");
  {
    QFile f(huge);
    ASSERT_TRUE(f.resize(catalog::kMaxExchangeFileBytes + 1));
  }
  const auto tooLarge = catalog::ImportCatalogExchangeFile(db(), huge);
  EXPECT_FALSE(tooLarge.ok);
  EXPECT_EQ(tooLarge.refused, catalog::ExchangeFileProblem::TooLarge);
  EXPECT_TRUE(tooLarge.error.contains("32 MB")) << tooLarge.error.toStdString();
  EXPECT_EQ(CatalogueContent(), before);
}

// "1e999" was taken as a price and a roll width (the layout then quietly cut
// with a 100 cm roll) and as an offcut setting.
TEST_P(CatalogDb, NumbersNoColumnCanHoldRefuseTheirLineWithItsNumber) {
  QStringList lines = kExchangeLines;
  lines[3] = "11;Satin 'Lux' 500;null;1e999;0;0;1,5x;abc;";  // line 4: an infinite roll width
  lines.insert(5, "14;Costly;0.05;320;0;0;1e999;1;");        // line 6: an infinite price
  lines[31] = "1e999;0.3;";                                  // line 32: the offcut settings
  const QByteArray bytes = lines.join("\n").toUtf8() + "\n";
  const auto result = catalog::ImportCatalogExchangeFile(db(), WriteFile(bytes));
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  QList<int> refused;
  for (const catalog::ImportBadLine& b : result.badLines)
    if (b.issue.problem != catalog::ExchangeProblem::NotAdded) refused << b.line;
  EXPECT_EQ(refused, (QList<int>{4, 6, 8, 32}));
  for (const catalog::ImportBadLine& b : result.badLines) {
    if (b.line != 8 && b.issue.problem != catalog::ExchangeProblem::NotAdded) {
      EXPECT_EQ(b.issue.problem, catalog::ExchangeProblem::OutOfRange) << b.line;
    }
  }
  EXPECT_FALSE(result.offcut.has_value());
  EXPECT_EQ(Rows("SELECT id_server FROM faktura ORDER BY id_server"), QStringList{"10"});
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM faktura WHERE sfakt > 1e300 OR price > 1e300").toInt(), 0);
}

// A 28 MB catalogue took 1.2 GB: every row of the file, with all its values,
// was held at once. Rows are now read and written one at a time.
TEST_P(CatalogDb, ALargeFileIsReadWithinAFewTimesItsSize) {
  if (GetParam() == vls::Backend::Postgres)
    GTEST_SKIP() << "the reading is the same on both backends; the rows below write nothing";
  // Stock batches that are neither present nor insertable: the rows are
  // read and checked, nothing is written, so the figure is the reader's.
  QByteArray bytes = "****\n10;Premium;0.05;320;0;0;1;1;\n****\n****\n****\n****\n****\n";
  for (int i = 0; i < 60000; ++i)
    bytes += QByteArray::number(50000 + i) + ";1;B-" + QByteArray::number(i) +
             ";Supplier;10;100;45000.5;;100;;;2;;;;;;;;Batch of a roll;m;12.5;;;;;;;;\n";
  bytes += "****\n****\n****\n1;Autumn;0;\n";
  const QString path = WriteFile(bytes);
  auto allocated = [] {
    const struct mallinfo2 m = ::mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
  };
  const qint64 before = allocated();
  qint64 peak = before;
  const auto result = catalog::ImportCatalogExchangeFile(db(), path, [&](int) { peak = std::max(peak, allocated()); });
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  EXPECT_EQ(result.inserted, 2);
  EXPECT_LT(peak - before, 5 * bytes.size()) << "peak " << (peak - before) << " for a file of " << bytes.size();
}

TEST_P(CatalogDb, CacheAndPickersFollowTheTables) {
  ASSERT_TRUE(catalog::ImportCatalogExchangeFile(db(), WriteFile(ExchangeBytes())).ok);
  CDataCatalog data;
  const PickerItems catalogs = catalog::LoadCatalogCache(db(), data, "По всем каталогам");

  EXPECT_EQ(catalogs, (PickerItems{{"По всем каталогам", 0}, {"Autumn", 1}})) << "a deleted catalog is not offered";
  ASSERT_EQ(data.CatalogCount(), 3);
  EXPECT_EQ(data.Catalog(2).namecatalog, "Winter") << "but the catalogue keeps it";

  ASSERT_EQ(data.FacturaCount(), 2);
  EXPECT_EQ(data.Factura(data.IndexOfFactura(10)).displayname, "Premium 320 (320.7)");
  EXPECT_DOUBLE_EQ(data.Factura(data.IndexOfFactura(11)).kpr, 0) << "null reads 0";
  EXPECT_EQ(data.ColorCount(), 3);
  EXPECT_EQ(data.JointCount(), 4) << "the link to a missing texture is not read";

  EXPECT_EQ(catalog::FacturaPickerItems(data, 0),
            (PickerItems{{"Premium 320 (320.7)", 10}, {"Satin 'Lux' 500 (500)", 11}}));
  EXPECT_EQ(catalog::FacturaPickerItems(data, 1), (PickerItems{{"Premium 320 (320.7)", 10}}));
  const catalog::ColorPicker colours = catalog::ColorPickerItems(data, 10, 100);
  EXPECT_EQ(colours.items, (PickerItems{{"black", 103}, {"Red", 101}, {"Белый", 100}}))
      << "colours by name without regard to case, on both databases";
  EXPECT_EQ(colours.selected, 2);
  EXPECT_EQ(colours.swatch, 16777215);

  EXPECT_EQ(data.CheckReport(),
            "\nНаименование фактуры: Premium 320 не содержит данные о ширине.Рекомендуем переименовать: "
            "Premium 320 (320.7)"
            "\nДля фактуры: Satin 'Lux' 500 (500) не задан цвет");
}

// The display name of a client is one rule read twice: in the program and in
// the statements that search and sort by it. Both read every row alike.
TEST_P(CatalogDb, ClientDisplayNameReadsAlikeInTheProgramAndInStatements) {
  const struct {
    QVariant nik, name, company;
    const char* shown;
  } cases[] = {
      {"Тюльпан", "Петров", "ООО Т", "Тюльпан"}, {QVariant(), "Сидоров", QVariant(), "Сидоров"},
      {"  ", " Сидоров ", "ООО С", "Сидоров"},   {"", "", "ООО Ромашка", "ООО Ромашка"},
      {QVariant(), QVariant(), QVariant(), ""},
  };
  int id = 500;
  for (const auto& c : cases) {
    db().exec("insert into client(id_server,nik,name,company,status) values(?,?,?,?,0)",
              {++id, c.nik, c.name, c.company});
    EXPECT_EQ(catalog::ClientDisplayName(c.nik.toString(), c.name.toString(), c.company.toString()),
              QString::fromUtf8(c.shown));
    EXPECT_EQ(
        db().scalar(QStringLiteral("select %1 from client where id_server=?").arg(catalog::ClientDisplayNameSql()),
                    {id})
            .toString(),
        QString::fromUtf8(c.shown));
  }
  EXPECT_EQ(catalog::ClientDocumentName("Тюльпан", "Петров", "ООО Т"), "ООО Т");
  EXPECT_EQ(catalog::ClientDocumentName("", "Сидоров", " "), "Сидоров");
}

// The card's client list: live clients by nick, each offered by its full
// name, else its nick, else its company; a client still waiting for its server
// number (a negative one) is offered, one without any (0) or naming nobody is not.
TEST_P(CatalogDb, ClientCacheOffersLiveNamedClientsByNick) {
  struct Client {
    int id_server, status, typeclient;
    const char *nik, *name, *company;
  } clients[] = {
      {5, 0, 0, "b", "Zeta", "Co"},   {6, 0, 0, "a", "Alpha", "Co"},     {7, 0, 0, "c", " ", "Co"},
      {8, 0, 0, "", "", "Firm"},      {9, 0, 1, "e", "Store", "Co"},     {10, 1, 0, "f", "Deleted", "Co"},
      {0, 0, 0, "g", "Unsent", "Co"}, {-12, 0, 0, "h", "Waiting", "Co"}, {13, 0, 0, " ", "", ""},
  };
  for (const Client& c : clients)
    db().exec(
        "INSERT INTO client (id_server, status, typeclient, nik, name, company, ulica) "
        "VALUES (?, ?, ?, ?, ?, ?, 'St')",
        {c.id_server, c.status, c.typeclient, c.nik, c.name, c.company});
  CDataCatalog data;
  const PickerItems items = catalog::LoadClientCache(db(), data);
  EXPECT_EQ(items, (PickerItems{{" ", 0}, {"Firm", 8}, {"Alpha", 6}, {"Zeta", 5}, {"c", 7}, {"Waiting", -12}}));
  ASSERT_EQ(data.ClientCount(), 6);
  EXPECT_EQ(data.Client(1).company, "Firm");
  EXPECT_EQ(data.IndexOfClient(13), -1);
  EXPECT_EQ(data.IndexOfClient(5), 3);
}

TEST_P(CatalogDb, NewItemsGetTheirIdentifiersAndCodes) {
  catalog::PriceList list(db());
  const qint64 work = list.Insert(catalog::kExtraWork, {{"namecomp", "Curved wall"}, {"sprice", 100.0}});
  EXPECT_EQ(Rows(QString("SELECT id_comp, numord, status, canupdate FROM components WHERE id_index=%1").arg(work)),
            QStringList{QString("%1|%1|0|1").arg(work)});

  const qint64 article = list.Insert(catalog::kComponent, {{"namecomp", "Lamp"}, {"sprice", catalog::TypedPrice("")}});
  EXPECT_EQ(Rows(QString("SELECT id_comp, status, sprice FROM components WHERE id_index=%1").arg(article)),
            QStringList{QString("%1|5|-").arg(article)});

  // Mounting work codes: 1 first, then the largest so far (deleted ones too) plus one.
  const qint64 m1 = list.Insert(catalog::kMountingWork, {{"namecomp", "Hook"}, {"sprice4", 99.0}});
  db().exec("INSERT INTO components (typecomp, status, sprice4) VALUES (9, 1, 20)");
  const qint64 m2 = list.Insert(catalog::kMountingWork, {{"namecomp", "Lamp hole"}});
  EXPECT_EQ(db().scalar("SELECT sprice4 FROM components WHERE id_index=?", {m1}).toDouble(), 1);
  EXPECT_EQ(db().scalar("SELECT sprice4 FROM components WHERE id_index=?", {m2}).toDouble(), 21);

  EXPECT_THROW(list.Insert(catalog::kRate, {{"sprice1", 1.0}}), std::invalid_argument)
      << "a rate has no wholesale price column";
  EXPECT_THROW(list.Insert(catalog::kCalcLink, {}), std::invalid_argument);
}

TEST_P(CatalogDb, BuiltInWorksKeepTheirNamesAndStay) {
  catalog::PriceList list(db());
  db().exec(
      "INSERT INTO components (id_comp, typecomp, numord, namecomp, status) VALUES "
      "(1, 4, '5', 'Built in', 0), (2, 4, '6', 'Own', 0), (3, 4, 'x', 'Letters', 0), "
      "(4, 9, NULL, 'Mount 14', 0)");
  db().exec("UPDATE components SET sprice4=14.4 WHERE id_comp=4");
  const auto key = [&](int idComp) {
    return db().scalar("SELECT id_index FROM components WHERE id_comp=?", {idComp}).toLongLong();
  };

  list.Update(key(1), {{"namecomp", "Renamed"}, {"sprice", 7.0}});
  EXPECT_EQ(Rows("SELECT namecomp, sprice, canupdate FROM components WHERE id_comp=1"), QStringList{"Built in|7|1"});
  list.Update(key(2), {{"namecomp", "Renamed"}});
  EXPECT_EQ(Rows("SELECT namecomp FROM components WHERE id_comp=2"), QStringList{"Renamed"});

  EXPECT_FALSE(list.Delete(key(1)));
  EXPECT_FALSE(list.Delete(key(3))) << "a code that is not a number reads 0";
  EXPECT_FALSE(list.Delete(key(4)));
  EXPECT_TRUE(list.Delete(key(2)));
  EXPECT_EQ(Rows("SELECT id_comp, status FROM components ORDER BY id_comp"), (QStringList{"1|0", "2|1", "3|0", "4|0"}));
}

TEST_P(CatalogDb, RenamingAnArticleRenamesItsBatchesAndLinkHeads) {
  db().exec(
      "INSERT INTO components (id_comp, typecomp, namecomp, edizmer, codok, status, id_compname, sprice) VALUES "
      "(30, 3, 'Lamp', 'pc', '796', 5, NULL, NULL), "
      "(31, 3, 'Lamp', 'pc', '796', 0, 30, NULL), "  // a stock batch
      "(32, 15, 'Lamp', 'pc', NULL, 6, NULL, 30), "  // a link head
      "(33, 15, 'Lamp', 'pc', NULL, 7, NULL, 30), "  // a member: unchanged
      "(0, 3, 'Unsent', 'pc', NULL, 5, NULL, NULL), "
      "(35, 3, 'Unsent', 'pc', NULL, 0, 0, NULL)");
  catalog::PriceList list(db());
  const auto key = [&](int idComp) {
    return db().scalar("SELECT id_index FROM components WHERE id_comp=?", {idComp}).toLongLong();
  };
  list.Update(key(30), {{"namecomp", "Spot lamp"}, {"edizmer", "pcs"}});
  EXPECT_EQ(
      Rows("SELECT id_comp, namecomp, edizmer, codok FROM components WHERE id_comp BETWEEN 30 AND 33 ORDER BY id_comp"),
      (QStringList{"30|Spot lamp|pcs|796", "31|Spot lamp|pcs|796", "32|Spot lamp|pcs|-", "33|Lamp|pc|-"}));

  // An article without a global identifier renames nothing else.
  list.Update(key(0), {{"namecomp", "Renamed"}});
  EXPECT_EQ(Rows("SELECT namecomp FROM components WHERE id_comp=35"), QStringList{"Unsent"});
}

TEST_P(CatalogDb, DeletingRemovesTheClientPricesOfThatItemOnly) {
  db().exec(
      "INSERT INTO faktura (id_server, name, sfakt, status, canupdate) VALUES (10, 'Gloss', 320, 0, 0), "
      "(11, 'Matt', 320, 0, 0)");
  db().exec("INSERT INTO faktwc (id_server, id_faktura, id_color, status) VALUES (1, 10, 5, 0), (2, 11, 5, 0)");
  db().exec(
      "INSERT INTO components (id_comp, typecomp, namecomp, status) VALUES (10, 3, 'Same id', 5), "
      "(20, 9, 'Mount', 0)");
  db().exec("UPDATE components SET sprice4=30 WHERE id_comp=20");
  db().exec(
      "INSERT INTO clientprice (id_client, id_comp, typecomp, sprice, status) VALUES "
      "(1, 10, 1, 5, 0), (1, 10, 3, 5, 0), (1, 11, 1, 5, 0), (1, 20, 9, 5, 0)");
  catalog::PriceList list(db());

  EXPECT_EQ(list.FilmRows(" м2").recordCount(), 2);
  list.DeleteFilm(db().scalar("SELECT id_faktura FROM faktura WHERE id_server=10").toLongLong(), 10);
  EXPECT_EQ(Rows("SELECT id_server, status, canupdate FROM faktura ORDER BY id_server"),
            (QStringList{"10|1|1", "11|0|0"}));
  EXPECT_EQ(Rows("SELECT id_server, status FROM faktwc ORDER BY id_server"), (QStringList{"1|1", "2|0"}));
  vls::RowSet film = list.FilmRows(" м2");
  ASSERT_EQ(film.recordCount(), 1);
  EXPECT_EQ(film.asInt("id_comp"), 11);
  EXPECT_EQ(film.asString("edizmer"), " м2");

  const auto key = [&](int idComp) {
    return db().scalar("SELECT id_index FROM components WHERE id_comp=?", {idComp}).toLongLong();
  };
  EXPECT_TRUE(list.Delete(key(20)));
  EXPECT_TRUE(list.Delete(key(10)));
  EXPECT_EQ(Rows("SELECT id_comp, typecomp FROM clientprice ORDER BY id_comp, typecomp"), (QStringList{"11|1", "20|9"}))
      << "mounting works keep their client prices";
}

// Two texture rows may share an identifier after an import or a download: the
// price list changes the row it shows, and what refers to the identifier.
TEST_P(CatalogDb, FilmRowsAreWrittenByTheirOwnKey) {
  db().exec(
      "INSERT INTO faktura (id_server, name, sfakt, status, price, canupdate) VALUES "
      "(10, 'Gloss', 320, 0, 5, 0), (10, 'Gloss again', 320, 0, 5, 0)");
  db().exec("INSERT INTO faktwc (id_server, id_faktura, id_color, status) VALUES (1, 10, 5, 0)");
  const auto local = [&](const char* name) {
    return db().scalar("SELECT id_faktura FROM faktura WHERE name=?", {QString::fromUtf8(name)}).toLongLong();
  };
  catalog::PriceList list(db());

  list.UpdateFilm(local("Gloss"), 7.5, 6.0, "055");
  EXPECT_EQ(Rows("SELECT name, price, priced, codok, canupdate FROM faktura ORDER BY name"),
            (QStringList{"Gloss|7.5|6|055|1", "Gloss again|5|-|-|0"}));

  db().exec("UPDATE faktura SET canupdate=0");
  list.SetFilmValue(local("Gloss again"), 10, vls::records::Set(vls::records::faktura::price, 9.25));
  EXPECT_EQ(Rows("SELECT name, price, canupdate FROM faktura ORDER BY name"),
            (QStringList{"Gloss|7.5|1", "Gloss again|9.25|1"}))
      << "the value goes to the row edited; every row of the identifier is marked for upload";
  // A code typed longer than its column is kept as the column holds it, in the grid and in the dialog.
  list.SetFilmValue(local("Gloss again"), 10, vls::records::Set(vls::records::faktura::codok, QString(40, 'c')));
  list.UpdateFilm(local("Gloss"), 7.5, 6.0, QString(40, 'd'));
  EXPECT_EQ(Rows("SELECT codok FROM faktura ORDER BY name"), (QStringList{QString(30, 'd'), QString(30, 'c')}));

  list.DeleteFilm(local("Gloss"), 10);
  EXPECT_EQ(Rows("SELECT name, status FROM faktura ORDER BY name"), (QStringList{"Gloss|1", "Gloss again|0"}));
  EXPECT_EQ(Rows("SELECT id_server, status FROM faktwc"), QStringList{"1|1"});
}

// An item typed into the item dialog comes back in the dialog as typed (texts
// cut to what their columns hold, on both databases alike), an edit that
// changes nothing leaves its row as it was, and a deletion keeps the row.
TEST_P(CatalogDb, PriceItemsComeBackAsTyped) {
  const QString longName = QString(160, QChar(0x0416));                     // "Ж" x 160
  const QString pairAtTheEnd = QString(149, 'a') + QString::fromUtf8("😀");  // the last character is two units
  const struct {
    int page;
    catalog::ItemFields typed;
    QStringList shown;  // name, retail, wholesale, code, unit as the dialog shows them again
  } cases[] = {
      {catalog::kComponentsPage,
       {QString::fromUtf8("Светильник \"Люкс\" 'GX53' «Ø55» & Co"), "1234.56", "0", "796", QString::fromUtf8("шт.")},
       {QString::fromUtf8("Светильник \"Люкс\" 'GX53' «Ø55» & Co"), "1234.56", "0", "796", QString::fromUtf8("шт.")}},
      {catalog::kHarpoonPage,
       {longName, "", "12,5", QString(40, 'k'), QString(30, 'u')},
       {longName.left(150), "", "12.5", QString(30, 'k'), QString(20, 'u')}},
      {catalog::kExtraWorksPage,
       {"Work", "98765.4321098765", "0.000123456789", "", ""},
       {"Work", "98765.4321098765", "0.000123456789", "", ""}},
      {catalog::kMaterialsPage, {pairAtTheEnd, "0", "", "", " м2"}, {QString(149, 'a'), "0", "", "", " м2"}},
  };
  // The built-in extra works hold the first keys: a new work's code, its own
  // key, is above theirs.
  for (int i = 1; i <= 5; ++i)
    db().exec("INSERT INTO components (id_comp, typecomp, numord, status) VALUES (?, 4, ?, 0)",
              {i, QString::number(i)});
  catalog::PriceList list(db());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    qint64 key = 0;
    ASSERT_NO_THROW(key = list.Insert(catalog::KindOfPage(c.page), catalog::ItemValues(c.page, c.typed)));
    catalog::PageQuery q;
    q.page = c.page;
    vls::RowSet page = catalog::LoadPricePage(db(), q);
    ASSERT_TRUE(page.locate("id_index", key));
    catalog::ItemFields shown;
    shown.name = page.asString("namecomp");
    shown.retail = catalog::NumberBoxText(page.value("sprice"));
    shown.wholesale = catalog::NumberBoxText(page.value("sprice1"));
    shown.codok = page.asString("codok");
    shown.unit = page.asString("edizmer");
    shown.workshopRate = catalog::NumberBoxText(page.value("sprice2"));
    shown.mountingRate = catalog::NumberBoxText(page.value("sprice3"));
    shown.critical = catalog::NumberBoxText(page.value("kritost"));
    EXPECT_EQ((QStringList{shown.name, shown.retail, shown.wholesale, shown.codok, shown.unit}), c.shown);

    const QString columns =
        "id_comp, typecomp, numord, namecomp, edizmer, codok, sprice, sprice1, sprice2, sprice3, sprice4, kritost, "
        "typecompl, id_faktura, sprice11, sprice12, sprice13, sprice14, sprice15, canupdate";
    const QString row = QString("SELECT %1 FROM components WHERE id_index=%2").arg(columns).arg(key);
    const QString state = QString("SELECT status FROM components WHERE id_index=%1").arg(key);
    const QStringList stored = Rows(row);
    ASSERT_NO_THROW(list.Update(key, catalog::ItemValues(c.page, shown)));
    EXPECT_EQ(Rows(row), stored) << "OK on what the dialog shows changes nothing";

    EXPECT_TRUE(list.Delete(key));
    EXPECT_EQ(Rows(row), stored) << "a deletion keeps the row";
    EXPECT_EQ(Rows(state), QStringList{"1"});
  }
}

VLS_INSTANTIATE_BACKEND_TEST(CatalogDb);

}  // namespace
