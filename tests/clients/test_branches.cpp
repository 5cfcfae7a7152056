/*
 * Puts the four reference tables through the same add, rename and delete calls on each backend,
 * with the page value choosing the table. Stores go further: each is tied to a row in client, its
 * id_client holding that row's id_server, and the two must keep one name. The dealer's details are
 * checked by saving and loading them again. The logo test touches no database, so it stands
 * outside the fixture and works on files in a temporary directory.
 */
#include "clients/branchstore.h"
#include "clients/logofile.h"
#include "tests/clients/clientstestutil.h"
#include "tests/support/qstring_print.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace vls::clients;

namespace {

class BranchesTest : public clientstest::ClientsDbTest {};

TEST_P(BranchesTest, EveryPageAddsRenamesAndGuardsItsMainRow) {
  const struct {
    ReferencePage page;
    const char* table;
    const char* id;
    const char* name;
    // Zero means there is no refusal: row 1 of the component types may be deleted, while the first
    // branch, factory and store may not.
    int refusal;  // deleting row 1
  } pages[] = {{ReferencePage::Branches, "movgroup", "id_group", "nameg", 1023},
               {ReferencePage::Factories, "fabrik", "id_fabrik", "namefabrik", 1024},
               {ReferencePage::Stores, "sclad", "id_sclad", "namesclad", 1025},
               {ReferencePage::ComponentTypes, "typecompl", "id_typecompl", "nametype", 0}};
  for (const auto& p : pages) {
    const QString table = QString::fromLatin1(p.table);
    // A blank name is answered with key 0 and not with an Outcome, so a caller has to test the
    // key.
    EXPECT_EQ(AddReferenceRow(Ctx(), p.page, "  "), 0) << p.table;
    const qint64 key = AddReferenceRow(Ctx(), p.page, " New ");
    ASSERT_GT(key, 0) << p.table;
    // Blanks around the name are kept here, unlike the names of accounts, which are trimmed.
    EXPECT_EQ(Str(QStringLiteral("select %1 from %2 where id_index=?").arg(p.name, table), {key}), " New ");
    EXPECT_EQ(Int(QStringLiteral("select %1 from %2 where id_index=?").arg(p.id, table), {key}), int(key)) << p.table;
    RenameReferenceRow(Ctx(), p.page, key, "Renamed");
    EXPECT_EQ(Str(QStringLiteral("select %1 from %2 where id_index=?").arg(p.name, table), {key}), "Renamed");
    EXPECT_EQ(Int(QStringLiteral("select canupdate from %1 where id_index=?").arg(table), {key}), 1);

    // The commands take id_index, while the guarded row is the one whose own identifier is 1, so
    // its key has to be looked up first.
    const qint64 main = Int(QStringLiteral("select id_index from %1 where %2=1").arg(table, p.id));
    const Outcome out = DeleteReferenceRow(Ctx(), p.page, main);
    if (p.refusal) {
      ASSERT_TRUE(out.has_value()) << p.table;
      EXPECT_EQ(out->text, p.refusal);
      EXPECT_EQ(Int(QStringLiteral("select status from %1 where id_index=?").arg(table), {main}), 0);
    } else {
      EXPECT_FALSE(out.has_value());
      EXPECT_EQ(Int(QStringLiteral("select status from %1 where id_index=?").arg(table), {main}), 1);
    }
    EXPECT_FALSE(DeleteReferenceRow(Ctx(), p.page, key).has_value());
    EXPECT_EQ(Int(QStringLiteral("select status from %1 where id_index=?").arg(table), {key}), 1);
  }
}

TEST_P(BranchesTest, StoreAndItsClientRowComeTogether) {
  const qint64 key = AddReferenceRow(Ctx(), ReferencePage::Stores, "East");
  const int client = Int("select id_client from sclad where id_index=?", {key});
  // Number 1 belongs to the client row a fresh database already has; a new store must get a client
  // of its own.
  ASSERT_GT(client, 1);
  EXPECT_EQ(Str("select nik from client where id_server=?", {client}), "East");
  EXPECT_EQ(Int("select id_clgroup from client where id_server=?", {client}), 7);
  RenameReferenceRow(Ctx(), ReferencePage::Stores, key, "West");
  EXPECT_EQ(Str("select company from client where id_server=?", {client}), "West");
  // Renaming must update the linked client row. Had it added another, there would be two in group
  // 7.
  EXPECT_EQ(Int("select count(*) from client where id_clgroup=7"), 1);

  // A store without a client row gets one when renamed.
  const qint64 bare = Put(QStringLiteral("sclad"), QStringLiteral("id_index"),
                          {{"id_sclad", 40}, {"namesclad", "Bare"}, {"status", 0}, {"id_client", 0}});
  // The name does not change, yet the call still has to create the missing client row and put its
  // number in id_client, which was 0.
  RenameReferenceRow(Ctx(), ReferencePage::Stores, bare, "Bare");
  const int made = Int("select id_client from sclad where id_index=?", {bare});
  EXPECT_EQ(Str("select nik from client where id_server=?", {made}), "Bare");
}

TEST_P(BranchesTest, ServerWithoutReplicationNumbersAfterTheHighest) {
  AdminContext ctx = Ctx();
  ctx.serverMode = true;
  Put(QStringLiteral("fabrik"), QStringLiteral("id_index"), {{"id_fabrik", 30}, {"namefabrik", "F"}, {"status", 0}});
  // The highest id_fabrik is 30, so the new factory gets 31 and not its own id_index, as it would
  // without serverMode.
  const qint64 key = AddReferenceRow(ctx, ReferencePage::Factories, "G");
  EXPECT_EQ(Int("select id_fabrik from fabrik where id_index=?", {key}), 31);
}

TEST_P(BranchesTest, DealerDetailsRoundTrip) {
  DealerDetails d;
  d.company = "Ceilings Ltd";
  d.www = "example.org";
  // The length is given because the third byte is zero: without it the text would end after "BM",
  // and the test could not tell whether zero bytes survive storage.
  d.logo = QByteArray("BM\x00\x01\x02", 5);
  SaveDealerDetails(db(), d);
  // The second save must overwrite the first, as the count of one row in client_s shows.
  SaveDealerDetails(db(), d);
  EXPECT_EQ(Int("select count(*) from client_s"), 1);
  EXPECT_EQ(Int("select canupdate from client_s"), 1);
  const DealerDetails back = LoadDealerDetails(db());
  EXPECT_EQ(back.company, "Ceilings Ltd");
  EXPECT_EQ(back.www, "example.org");
  EXPECT_EQ(back.logo, d.logo);
}

// A name or detail typed longer than its column is kept as the column holds
// it, alike on both databases (one refused the write, the other kept the
// whole text); a store's client row gets the same name.
TEST_P(BranchesTest, TextsLongerThanTheirColumnsAreKeptAsTheColumnsHoldThem) {
  const QString fifty = QString(50, QChar(0x0424));
  const struct {
    ReferencePage page;
    const char* table;
    const char* name;
  } pages[] = {{ReferencePage::Branches, "movgroup", "nameg"},
               {ReferencePage::Factories, "fabrik", "namefabrik"},
               {ReferencePage::Stores, "sclad", "namesclad"},
               {ReferencePage::ComponentTypes, "typecompl", "nametype"}};
  for (const auto& p : pages) {
    const QString select = QStringLiteral("select %1 from %2 where id_index=?").arg(p.name, p.table);
    // 50 two-byte letters and 7 more characters: the cut falls after the fiftieth character, not
    // after the fiftieth byte.
    const qint64 key = AddReferenceRow(Ctx(), p.page, fifty + QStringLiteral("-лишнее"));
    ASSERT_GT(key, 0) << p.table;
    EXPECT_EQ(Str(select, {key}), fifty) << p.table;
    RenameReferenceRow(Ctx(), p.page, key, QString(51, u'R'));
    EXPECT_EQ(Str(select, {key}), QString(50, u'R')) << p.table;
  }
  const qint64 store = AddReferenceRow(Ctx(), ReferencePage::Stores, fifty + QStringLiteral("X"));
  const int client = Int("select id_client from sclad where id_index=?", {store});
  // The client row gets the name already cut, in both nik and company, so store and client still
  // agree.
  EXPECT_EQ(Str("select nik from client where id_server=?", {client}), fifty);
  EXPECT_EQ(Str("select company from client where id_server=?", {client}), fifty);

  DealerDetails d;
  d.company = fifty + QStringLiteral(" и партнёры");
  // The limits differ by column: the street keeps 100 characters and loses ", 5", while the
  // company and the site keep 50.
  d.ulica = QString(100, u'a') + QStringLiteral(", 5");
  d.www = QString(51, u'w');
  SaveDealerDetails(db(), d);
  const DealerDetails back = LoadDealerDetails(db());
  EXPECT_EQ(back.company, fifty);
  EXPECT_EQ(back.ulica, QString(100, u'a'));
  EXPECT_EQ(back.www, QString(50, u'w'));
}

TEST(LogoFiles, MustDecodeAsPictures) {
  QTemporaryDir dir;
  const QString png = dir.filePath("logo.png");
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png, "PNG"));
  QFile f(png);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();

  // With true the bytes of the file come back unchanged; with false the same PNG comes back as a
  // BMP, known by its leading "BM".
  EXPECT_EQ(ReadLogoFile(png, true, nullptr), bytes);
  const std::optional<QByteArray> bmp = ReadLogoFile(png, false, nullptr);
  ASSERT_TRUE(bmp.has_value());
  EXPECT_TRUE(bmp->startsWith("BM"));

  // The name promises a picture and the content is plain text, so it is the decoding that decides
  // and not the extension.
  const QString text = dir.filePath("notes.jpg");
  QFile t(text);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("not a picture");
  t.close();
  QString error;
  EXPECT_FALSE(ReadLogoFile(text, true, &error).has_value());
  EXPECT_FALSE(error.isEmpty());
  // A file that does not exist gives an empty result too, and the error pointer may be null even
  // when reading fails.
  EXPECT_FALSE(ReadLogoFile(dir.filePath("missing.bmp"), false, nullptr).has_value());
}

VLS_INSTANTIATE_BACKEND_TEST(BranchesTest);

}  // namespace
