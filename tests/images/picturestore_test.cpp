/*
 * Puts generated pictures through PictureStore, ApplyStore and DatabasePictureSource, then reads
 * many of the rows back with plain SQL, so that the table contents are tested and not just the
 * stores' own answers. The fixture supplies the database connection and a temporary folder; files
 * go from there into a store, which answers with the new row's key. Several tests expect exact
 * keys or row counts, so they need tables that start out empty. Deletion is followed throughout as
 * a mark on the row: the live reads stop finding it while the row itself stays.
 */
#include "images/picturedigest.h"
#include "images/picturesource.h"
#include "images/picturestore.h"
#include "images/pictureimage.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "tests/support/schematest.h"

#include <QImage>
#include <QTemporaryDir>

namespace vls::images {
namespace {

class PictureTablesTest : public vls::test::SchemaTest {
 protected:
  // The format argument, not the suffix, picks the encoding, so a BMP can be written under a .png
  // name. A failed save is recorded as a test failure, but the path is still returned.
  QString File(const QString& name, int w, int h, const char* format = "PNG", QColor colour = Qt::darkBlue) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = m_dir.filePath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
  }
  // Gives plain text a picture's file name, so a refusal has to come from the contents. The QFile
  // closes as the function returns, which puts the text on disk before a caller opens the path.
  QString Junk(const QString& name) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("this is no picture");
    return path;
  }
  // The table name is joined into the text because a bound value cannot stand for a table. Rows
  // marked deleted are counted too.
  int Count(const QString& table) { return db().scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
  QTemporaryDir m_dir;
};

TEST_P(PictureTablesTest, ImportStoresReducedJpegWithDigestAndKeys) {
  PictureStore store(db());
  EXPECT_EQ(store.NextId(PictureTable::Art), 1);
  // The expected sizes fit a limit of 500,000 pixels: 499 x 1000 is 499,000 and 1000 x 500 is
  // exactly 500,000, so both keep their size. 1000 x 1000 is twice that, so each side shrinks by
  // the square root of one half to 707, which makes 499,849.
  const struct {
    int w, h;
    QSize stored;
  } cases[] = {{499, 1000, {499, 1000}}, {1000, 500, {1000, 500}}, {1000, 1000, {707, 707}}};
  int expectedId = 1;
  for (const auto& c : cases) {
    // The name holds the width alone, so the second and third cases both write p1000.bmp. This
    // works because each import ends before the next file is written.
    const ImportOutcome out =
        store.Import(PictureTable::Art, File(QStringLiteral("p%1.bmp").arg(c.w), c.w, c.h, "BMP"));
    ASSERT_EQ(out.id_image, expectedId) << c.w << "x" << c.h;
    auto r = db().read(QStringLiteral("select data,md5,id_server,type,status,canupdate from vlnimage where id_image=?"),
                       {out.id_image});
    ASSERT_TRUE(r.next());
    const QByteArray bytes = r.value(0).toByteArray();
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(bytes, "JPEG"));
    EXPECT_EQ(stored.size(), c.stored);
    // The digest is that of the reduced JPEG in the row, not of the file that was imported.
    EXPECT_EQ(r.value(1).toString(), PictureDigest(bytes));
    EXPECT_EQ(r.value(2).toInt(), out.id_image) << "the first picture gets id_server 1, each its own key";
    EXPECT_EQ(r.value(3).toInt(), 2);
    EXPECT_EQ(r.value(4).toInt(), 0);
    EXPECT_EQ(r.value(5).toInt(), 0);
    ++expectedId;
  }
  // The same file twice: two rows. A file that is no picture: nothing, and told.
  const QString twice = File(QStringLiteral("twice.png"), 20, 10);
  EXPECT_GT(store.Import(PictureTable::Art, twice).id_image, 0);
  EXPECT_GT(store.Import(PictureTable::Art, twice).id_image, 0);
  const int before = Count(QStringLiteral("vlnimage"));
  const ImportOutcome junk = store.Import(PictureTable::Art, Junk(QStringLiteral("junk.png")));
  EXPECT_EQ(junk.id_image, 0);
  EXPECT_TRUE(junk.undecodable);
  EXPECT_EQ(Count(QStringLiteral("vlnimage")), before);
  // Three sized pictures plus the same file twice; the refused file adds nothing.
  EXPECT_EQ(store.List(PictureTable::Art, 1).size(), 5u);
}

TEST_P(PictureTablesTest, ListRenameDeleteAndNextId) {
  PictureStore store(db());
  // The name "b" goes in first so that order of creation and order of name differ; otherwise the
  // two list orders below could not be told apart.
  const int b = store.ImportImage(PictureTable::Art, QImage(4, 4, QImage::Format_RGB32), QStringLiteral("b")).id_image;
  const int a = store.ImportImage(PictureTable::Art, QImage(4, 4, QImage::Format_RGB32), QStringLiteral("a")).id_image;
  auto ids = [&](int order) {
    std::vector<int> out;
    for (const PictureListRow& r : store.List(PictureTable::Art, order)) out.push_back(r.id_image);
    return out;
  };
  EXPECT_EQ(ids(1), (std::vector<int>{b, a}));
  EXPECT_EQ(ids(0), (std::vector<int>{a, b}));
  EXPECT_FALSE(store.Rename(PictureTable::Art, a, QString()));
  EXPECT_TRUE(store.Rename(PictureTable::Art, a, QStringLiteral("c")));
  EXPECT_EQ(ids(0), (std::vector<int>{b, a}));
  // An import leaves this mark at 0, so the 1 comes from the rename.
  EXPECT_EQ(db().scalar(QStringLiteral("select canupdate from vlnimage where id_image=?"), {a}).toInt(), 1);
  store.Delete(PictureTable::Art, b);
  EXPECT_EQ(ids(1), (std::vector<int>{a}));
  // A deleted picture's number is not handed out again.
  EXPECT_EQ(store.NextId(PictureTable::Art), std::max(a, b) + 1);
}

TEST_P(PictureTablesTest, LogosAreNamedByTheirNumber) {
  PictureStore store(db());
  const ImportOutcome out = store.Import(PictureTable::Logo, File(QStringLiteral("logo.png"), 30, 20));
  ASSERT_GT(out.id_image, 0);
  // The stored name comes from the row's key and not from logo.png: key 1 gives "1.jpg".
  EXPECT_EQ(db().scalar(QStringLiteral("select fpath from logoimage where id_image=?"), {out.id_image}).toString(),
            QString::number(out.id_image) + QStringLiteral(".jpg"));
  EXPECT_EQ(store.LoadLogo(QString::number(out.id_image) + QStringLiteral(".jpg")).size(), QSize(30, 20));
  EXPECT_TRUE(store.LoadLogo(QStringLiteral("1.j")).isNull());
  // The live read, which the printed sheets and the own company's details
  // use: the stored bytes while the logo lives, nothing once deleted.
  QImage live;
  ASSERT_TRUE(live.loadFromData(store.LiveLogoData(out.id_image)));
  EXPECT_EQ(live.size(), QSize(30, 20));
  // A key without a row gives the same empty bytes as a deleted logo.
  EXPECT_TRUE(store.LiveLogoData(out.id_image + 1).isEmpty());
  store.Delete(PictureTable::Logo, out.id_image);
  EXPECT_TRUE(store.LiveLogoData(out.id_image).isEmpty());
}

TEST_P(PictureTablesTest, ApplyCatalogue) {
  ApplyStore store(db());
  const std::optional<int> id = store.Add(File(QStringLiteral("a.png"), 40, 10));
  ASSERT_TRUE(id);
  std::optional<ApplyRow> row = store.Row(*id);
  ASSERT_TRUE(row);
  // The suffix is dropped here, so a.png becomes "a".
  EXPECT_EQ(row->filname, QStringLiteral("a"));
  EXPECT_EQ(row->blocksize, 1);
  EXPECT_EQ(row->id_server, 0);
  EXPECT_EQ(row->canupdate, 1);
  EXPECT_EQ(row->updateimage, 1);
  EXPECT_EQ(db().scalar(QStringLiteral("select status from applyimage where id_image=?"), {*id}).toInt(), 0);
  EXPECT_EQ(DecodePicture(store.Data(*id)).size(), QSize(40, 10));

  // An empty name is stored as "0", and false turns the block mark from 1 to 0.
  store.Save(*id, QString(), false, 12.5, 1.5, 3);
  row = store.Row(*id);
  EXPECT_EQ(row->filname, QStringLiteral("0"));
  EXPECT_EQ(row->blocksize, 0);
  EXPECT_DOUBLE_EQ(row->kl, 12.5);
  EXPECT_DOUBLE_EQ(row->lmin, 1.5);

  EXPECT_FALSE(store.Replace(*id, Junk(QStringLiteral("junk.png"))));
  EXPECT_FALSE(store.Add(Junk(QStringLiteral("junk2.png"))));
  EXPECT_EQ(Count(QStringLiteral("applyimage")), 1) << "nothing stored for a file that is no picture";

  // A PNG keeps its size; another picture is reduced like an imported one,
  // whatever its file is called.
  const std::optional<int> png = store.Add(File(QStringLiteral("big.png"), 1000, 1000));
  // BMP contents under a .png name: the reduction to 707 x 707 shows that the contents decide.
  const std::optional<int> bmp = store.Add(File(QStringLiteral("big-bitmap.png"), 1000, 1000, "BMP"));
  ASSERT_TRUE(png && bmp);
  EXPECT_EQ(DecodePicture(store.Data(*png)).size(), QSize(1000, 1000));
  EXPECT_EQ(DecodePicture(store.Data(*bmp)).size(), QSize(707, 707));
  // Both must go before the list is expected to be empty below.
  store.Delete(*png);
  store.Delete(*bmp);

  store.Delete(*id);
  EXPECT_TRUE(store.List().empty());
  // Read with plain SQL because the store no longer lists the row: it is still there, with status
  // 1 and marked for update.
  auto r = db().read(QStringLiteral("select status,canupdate from applyimage where id_image=?"), {*id});
  ASSERT_TRUE(r.next());
  EXPECT_EQ(r.value(0).toInt(), 1);
  EXPECT_EQ(r.value(1).toInt(), 1);
}

// The print tab's Apply strips take the picture by its cloud identifier:
// the first live row of it, never a deleted one.
TEST_P(PictureTablesTest, ApplyPictureByCloudIdentifier) {
  ApplyStore store(db());
  // The widths 30, 20 and 10 tell which row was returned.
  const std::optional<int> deleted = store.Add(File(QStringLiteral("d.png"), 30, 10));
  const std::optional<int> first = store.Add(File(QStringLiteral("f.png"), 20, 10));
  const std::optional<int> second = store.Add(File(QStringLiteral("s.png"), 10, 10));
  ASSERT_TRUE(deleted && first && second);
  // No where clause: all three rows share identifier 77. The earliest is then deleted, so the
  // answer must pass over it and take the 20 wide picture before the 10 wide one.
  db().exec(QStringLiteral("update applyimage set id_server=77"));
  store.Delete(*deleted);
  EXPECT_EQ(DecodePicture(store.DataOfServerId(77)).size(), QSize(20, 10));
  EXPECT_TRUE(store.DataOfServerId(78).isEmpty());
}

TEST_P(PictureTablesTest, SourceFindsLivePicturesAndFollowsChanges) {
  PictureStore store(db());
  const int id = store.ImportImage(PictureTable::Art, QImage(8, 6, QImage::Format_RGB32), QStringLiteral("x")).id_image;
  const QString digest = db().scalar(QStringLiteral("select md5 from vlnimage where id_image=?"), {id}).toString();
  DatabasePictureSource source(db());
  // These lookups come before the deletion so that the source has had the chance to cache the
  // picture; otherwise the later miss would say nothing about stale entries.
  ASSERT_TRUE(source.ArtById(id));
  EXPECT_EQ(source.ArtById(id)->image.size(), QSize(8, 6));
  EXPECT_EQ(source.ArtIdByDigest(digest), id);
  store.Delete(PictureTable::Art, id);
  EXPECT_FALSE(source.ArtById(id)) << "the cache is emptied when a table changes";
  EXPECT_EQ(source.ArtIdByDigest(digest), id) << "a digest still finds a deleted row";
  // A row of type 2 without bytes: listed, but no picture source (the placeholder is drawn).
  db().exec(QStringLiteral("insert into vlnimage (filname,status,type) values ('empty',0,2)"));
  const int empty = db().scalar(QStringLiteral("select max(id_image) from vlnimage")).toInt();
  // The row was written by plain SQL and not through the store, so the test empties the cache
  // itself.
  source.Invalidate();
  ASSERT_TRUE(source.ArtById(empty));
  EXPECT_FALSE(source.ArtById(empty)->hasSource);
}

TEST_P(PictureTablesTest, TwoConnectionsImportingAtOnceGetTheirOwnRows) {
  std::unique_ptr<vls::Database> other = openAnother();
  ASSERT_TRUE(other);
  QImage red(6, 6, QImage::Format_RGB32), green(6, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  green.fill(Qt::green);
  int first = 0, second = 0;
  {
    // The first import's transaction is still open while the second runs (on
    // PostgreSQL; SQLite takes one writer at a time and runs them in turn).
    if (isPostgres()) {
      // While this transaction is open, the second connection cannot see the first row. A key
      // worked out as the highest visible one plus one would therefore come out the same on both
      // connections.
      vls::Transaction outer(db());
      first = PictureStore(db()).ImportImage(PictureTable::Art, red, QStringLiteral("red")).id_image;
      second = PictureStore(*other).ImportImage(PictureTable::Art, green, QStringLiteral("green")).id_image;
      outer.commit();
    } else {
      first = PictureStore(db()).ImportImage(PictureTable::Art, red, QStringLiteral("red")).id_image;
      second = PictureStore(*other).ImportImage(PictureTable::Art, green, QStringLiteral("green")).id_image;
    }
  }
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  for (const auto& [id, name, colour] :
       {std::tuple{first, "red", QColor(Qt::red)}, std::tuple{second, "green", QColor(Qt::green)}}) {
    // Name, picture, digest and server key are read together, so a row mixing the two imports
    // would show.
    auto r = db().read(QStringLiteral("select filname,data,md5,id_server from vlnimage where id_image=?"), {id});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QString::fromLatin1(name));
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(r.value(1).toByteArray()));
    // JPEG is lossy, so the hue may drift a little. Pure red is hue 0 and pure green 120, too far
    // apart for a swapped picture to pass.
    EXPECT_LT(std::abs(QColor(stored.pixel(3, 3)).hue() - colour.hue()), 10);
    EXPECT_EQ(r.value(2).toString(), PictureDigest(r.value(1).toByteArray()));
    EXPECT_EQ(r.value(3).toInt(), id);
  }
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so the tests above
// depend on this line to run.
VLS_INSTANTIATE_BACKEND_TEST(PictureTablesTest);

}  // namespace
}  // namespace vls::images
