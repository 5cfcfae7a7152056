// The Apply picture synchronisation against a fake picture service on
// 127.0.0.1, on SQLite and PostgreSQL: the requests, the pass count, picture
// rows and picture data, stamps, count mismatches and the verified TLS
// connection.

#include "sync/applysync.h"
#include "tests/sync/synctestutil.h"
#include "tests/support/imagebytes.h"
#include "tests/support/refusedinserts.h"

#include <QElapsedTimer>
#include <QImage>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace synctest {
namespace {

using vls::test::FakeCloud;
using ApplyOutcome = vls::sync::ApplySyncReport::Outcome;

QByteArray PicturePng(int w, int h, QColor colour) { return vls::test::SolidImageBytes(w, h, colour); }

// The CRC-32 of PNG chunks.
quint32 Crc32(const QByteArray& bytes) {
  // The reflected form: start from all ones, take the low bit first, invert at the end. `0u - (crc
  // & 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial is mixed in
  // without a branch.
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc ^= quint8(byte);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The field is an unquoted hex literal, the form PictureFieldBytes reads back.
QByteArray PictureHex(const QByteArray& bytes) { return "0x" + bytes.toHex(); }

// Fields 3 to 10 of a picture row.
QList<QByteArray> PictureRow(int idServer, const QByteArray& name, const QByteArray& status = "0") {
  // The tests read these back as id_server, status, blocksize, md5, filname, lmin, kl and
  // deltamin. `name` goes in as it stands, so the caller supplies the quotes and doubles any
  // inside: 'Lily''s' ends up in the table as Lily's.
  return {QByteArray::number(idServer), status, "1", "'D1G3ST'", name, "0.5", "1.25", "2"};
}

// The service's catalogue: picture rows (code 17) and picture data (code 18)
// at change counters. A data request gets the rows above its `applyup` (up to
// `count_cl`) and the pictures above its `applyimageup` (five at most), each
// table closed by its summary record, then the check record.
class PictureService {
 public:
  // Both handlers hold `this`, so the service has to live until the last request is answered.
  // Tests fill the catalogue before the run starts, since row() and picture() append without
  // taking the lock.
  explicit PictureService(FakeCloud& cloud) {
    cloud.applyCountReply = [this](const FakeCloud::Form&) {
      std::lock_guard lock(m_mutex);
      // The counts are the highest counters, not the number of items: rows at 1 and 2 and pictures
      // at 3, 4 and 5 give "2&5&" after the check value and the "x".
      return QByteArray(FakeCloud::Check) + "x" + QByteArray::number(Top(m_rows)) + "&" +
             QByteArray::number(Top(m_pictures)) + "&";
    };
    cloud.applyDataReply = [this](const FakeCloud::Form& form) {
      std::lock_guard lock(m_mutex);
      QByteArray reply;
      Answer(reply, 17, m_rows, form.value("applyup").toInt(), form.value("count_cl").toInt());
      Answer(reply, 18, m_pictures, form.value("applyimageup").toInt(), 5);
      return reply + CheckRecord();
    };
  }
  void row(int counter, const QList<QByteArray>& fields) { m_rows.push_back({counter, fields}); }
  void picture(int counter, int idServer, const QByteArray& field) {
    m_pictures.push_back({counter, {QByteArray::number(idServer), field}});
  }

 private:
  struct Item {
    int counter;
    QList<QByteArray> fields;
  };
  // An empty catalogue has the top 0, which matches a database that has fetched nothing.
  static int Top(const QList<Item>& items) {
    int top = 0;
    for (const Item& i : items) top = std::max(top, i.counter);
    return top;
  }
  // Items go out in the order they were added, and the summary carries the highest counter sent.
  // Add them with rising counters: once `limit` cuts a reply short, an unsent item with a lower
  // counter would fall below the new stamp and be skipped from then on.
  static void Answer(QByteArray& reply, int code, const QList<Item>& items, int stamp, int limit) {
    int sent = 0, top = stamp;
    for (const Item& i : items) {
      if (i.counter <= stamp || sent >= limit) continue;
      reply += Record(code, i.fields, "g" + QByteArray::number(i.counter));
      top = std::max(top, i.counter);
      ++sent;
    }
    // With nothing to send there is no summary either, so the client's stamp stays where it is.
    // With stamp 2 and pictures at 3, 4 and 5, the summary says top 5, count 3; asked again with
    // stamp 5, the table adds nothing to the reply.
    if (sent > 0) reply += Summary(code, top, sent);
  }
  std::mutex m_mutex;
  QList<Item> m_rows, m_pictures;
};

// Run goes through the whole exchange with a fake service, while ApplyOne hands a reply straight
// to the parser and the database. Both build a new ApplySync for each call, so what one call
// leaves for the next is in the database.
class ApplyPicturesTest : public SyncDbTest {
 protected:
  vls::sync::ApplySyncConfig ApplyConfig(const QString& url) const {
    const vls::sync::CloudConfig c = Config(url);
    return {c.serviceUrl, c.checkValue, c.loginNumber, c.http};
  }
  vls::sync::ApplySyncReport Run(const QString& url) {
    vls::sync::ApplySync sync(db(), ApplyConfig(url));
    return sync.run();
  }
  // Applies one reply (the check record added) as a pass does.
  vls::sync::ApplySyncReport ApplyOne(const QByteArray& records) {
    // No address is needed here, because applyReply is given the bytes and run() is not called.
    vls::sync::ApplySync sync(db(), ApplyConfig(QString()));
    vls::sync::ApplySyncReport report;
    EXPECT_TRUE(sync.applyReply(records + CheckRecord(), report));
    return report;
  }
  // The column name is pasted into the SQL text, so pass only literal names of sdparam columns.
  int Stamp(const char* column) { return Count(QStringLiteral("select %1 from sdparam").arg(QLatin1String(column))); }
};

TEST(ApplyPictureValues, PassesPictureBytesAndPngs) {
  // The count is whole blocks of 3000 rows, plus whole blocks of five picture stamps, plus one
  // closing pass. Both divisions round down: 2999 rows and 9 stamps give 0 + 1 + 1 = 2. A negative
  // difference, where the database is ahead, counts as none.
  struct Passes {
    qint64 rows, data;
    int passes;
  } passes[] = {{0, 0, 1}, {2999, 9, 2}, {6000, 0, 3}, {3000, 4, 2}, {-50, -10, 1}};
  for (const Passes& p : passes)
    EXPECT_EQ(vls::sync::ApplyPassCount(p.rows, p.data), p.passes) << p.rows << " " << p.data;

  // The "?" stands in for a missing value, so a refused field fails the comparison instead of
  // reading an empty optional.
  EXPECT_EQ(vls::sync::PictureFieldBytes("0x89504e47").value_or("?"), QByteArray("\x89PNG"));
  // A bare prefix is a valid field of no bytes, which differs from a refused field.
  EXPECT_EQ(vls::sync::PictureFieldBytes("0X").value_or("?"), QByteArray());
  EXPECT_EQ(vls::sync::PictureFieldBytes("0xfF0aA9").value_or("?"), QByteArray("\xff\x0a\xa9", 3));
  // The refusals cover a missing prefix, an odd number of digits, a bad digit in either half of a
  // byte, and a blank between digits. "0x41 2" has an even length after the prefix, so a check of
  // the length alone would let it through.
  for (const char* bad : {"", "'text'", "0x123", "0xZZ", "0x4g", "0xg4", "0x41 2", "null", "89504e47"})
    EXPECT_FALSE(vls::sync::PictureFieldBytes(bad)) << bad;

  EXPECT_TRUE(vls::sync::IsStorablePng(PicturePng(20, 10, Qt::red)));
  const QByteArray jpeg = vls::test::ImageBytes(QImage(20, 10, QImage::Format_RGB32), "JPEG");
  EXPECT_FALSE(vls::sync::IsStorablePng(jpeg)) << "a JPEG is no PNG";
  QByteArray cut = PicturePng(20, 10, Qt::red);
  cut.chop(cut.size() / 2);
  EXPECT_FALSE(vls::sync::IsStorablePng(cut)) << "a PNG cut short does not decode";
  // A sound header claiming 60,000 x 60,000 pixels is refused before anything is allocated.
  QByteArray giant = PicturePng(1, 1, Qt::red);
  // 0xEA60 is 60,000, written twice with the high byte first. Width and height start at byte 16,
  // after the 8 signature bytes, the chunk length and the chunk type.
  const char size[] = {0, 0, char(0xEA), 0x60, 0, 0, char(0xEA), 0x60};
  giant.replace(16, 8, QByteArray(size, 8));
  const quint32 crc = Crc32(giant.mid(12, 17));  // "IHDR" and its 13 bytes
  // The checksum sits right after the 17 bytes it covers, at 12 + 17 = 29. It is renewed so that
  // the claimed size, not a bad CRC, is what gets the picture refused.
  for (int i = 0; i < 4; ++i) giant[29 + i] = char(crc >> (24 - 8 * i));
  EXPECT_FALSE(vls::sync::IsStorablePng(giant));
}

// A PNG chunk: length, type, data and CRC.
QByteArray PngChunk(const char* type, const QByteArray& data) {
  QByteArray chunk;
  const auto put32 = [&chunk](quint32 v) {
    for (int i = 0; i < 4; ++i) chunk.append(char(v >> (24 - 8 * i)));
  };
  // The length counts the data alone, while the CRC covers type and data together. An empty chunk
  // is therefore 12 bytes long: length 0, type and CRC.
  put32(quint32(data.size()));
  const QByteArray typed = QByteArray(type) + data;
  chunk += typed;
  put32(Crc32(typed));
  return chunk;
}

// A PNG put together chunk by chunk: a header for `w` x `h` pixels of the
// colour type and depth, then `chunks` (image data made with PngData).
QByteArray PngFile(int w, int h, int colour, int depth, const QList<QByteArray>& chunks) {
  // Bytes 10 to 12 (compression, filter method, interlacing) stay 0, the plain non-interlaced
  // form. No end chunk is added, so each caller lists its own and a case can leave it out.
  QByteArray header(13, '\0');
  for (int i = 0; i < 4; ++i) {
    header[i] = char(w >> (24 - 8 * i));
    header[4 + i] = char(h >> (24 - 8 * i));
  }
  header[8] = char(depth);
  header[9] = char(colour);
  QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header);
  for (const QByteArray& c : chunks) png += c;
  return png;
}

// `rows` (each led by its filter byte) as one zlib stream.
QByteArray PngStream(const QByteArray& rows) { return qCompress(rows).mid(4); }

// Rows of `h` lines of `lineBytes` pixel bytes, each led by `filter`.
QByteArray PngRows(int h, int lineBytes, char filter) {
  // `lineBytes` has to fit the header the rows are used with: four pixels take 12 bytes as 8-bit
  // RGB, 8 as 16-bit grey or 8-bit grey with alpha, and 4 as palette indexes. Otherwise the stream
  // holds too few or too many bytes for the picture.
  QByteArray rows;
  for (int y = 0; y < h; ++y) {
    rows.append(filter);
    for (int x = 0; x < lineBytes; ++x) rows.append(char((x * 7 + y * 13) & 0xff));
  }
  return rows;
}

// The storable verdict is the decoder's own: for whole and damaged PNGs
// alike, IsStorablePng agrees with a full decode, and a damaged picture
// (cut short, a flipped bit, a broken stream) is refused.
TEST(ApplyPictureValues, APictureIsStorableExactlyWhenItDecodes) {
  QImage image(120, 90, QImage::Format_RGB888);
  // Each line is 120 * 3 = 360 bytes. The uneven pattern keeps the compressed data long, since the
  // cases below cut it at offset 100 and change it at offset 200.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width() * 3; ++x) image.scanLine(y)[x] = uchar((x * 131 + y * 71) ^ (x * y));
  const QByteArray noise = vls::test::ImageBytes(image);
  const qsizetype firstData = noise.indexOf("IDAT") + 4;  // the first byte of the image data
  // The bytes are taken by value, so `noise` stays whole for the other cases.
  const auto flipped = [](QByteArray bytes, qsizetype at) {
    bytes[at] = char(bytes[at] ^ 0x10);
    return bytes;
  };
  // The noise picture with one image-data byte changed and the chunk's CRC
  // made good again: only the stream itself is wrong.
  QByteArray rewritten = flipped(noise, firstData + 200);
  {
    // A chunk is length, type, data, CRC, so the length starts 8 bytes before the data.
    const qsizetype lengthAt = firstData - 8;
    // Each byte goes through quint8 first: where char is signed, a value of 0x80 or more would be
    // sign-extended and spoil the bits above it.
    const quint32 length = (quint32(quint8(rewritten[lengthAt])) << 24) |
                           (quint32(quint8(rewritten[lengthAt + 1])) << 16) |
                           (quint32(quint8(rewritten[lengthAt + 2])) << 8) | quint32(quint8(rewritten[lengthAt + 3]));
    // The four type bytes before the data belong to the checksum, hence the start at `firstData -
    // 4` and the length + 4. The result is stored just past the data.
    const quint32 crc = Crc32(rewritten.mid(firstData - 4, length + 4));
    for (int i = 0; i < 4; ++i) rewritten[firstData + length + i] = char(crc >> (24 - 8 * i));
  }
  const QByteArray rgbRows = PngRows(6, 3 * 4, 1);
  const QByteArray end = PngChunk("IEND", {});
  QByteArray badFilter = PngRows(6, 3 * 4, 1);
  // Each row is 1 + 12 bytes, so index 39 is the filter byte of the fourth row. PNG defines the
  // filters 0 to 4, which leaves 9 unknown.
  badFilter[3 * (1 + 12)] = 9;
  QByteArray smallWindow = PngStream(rgbRows);
  smallWindow[0] = 0x58;  // a 8 KB window, the header check kept: (0x58 * 256 + 0x01) % 31 != 0
  // The two zlib header bytes, read as one number, must divide by 31. 0x58 * 256 = 22528 leaves
  // 22, so the second byte becomes 9 and 22537 = 31 * 727. The rows are only 78 bytes long, so the
  // smaller window still reaches all of them.
  smallWindow[1] = char(31 - (0x58 * 256) % 31);
  QByteArray badAncillary = PngChunk("tEXt", "Title\0x");
  // The last byte of a chunk belongs to its CRC, so the text stays intact and only the checksum is
  // wrong.
  badAncillary[badAncillary.size() - 1] = char(badAncillary[badAncillary.size() - 1] ^ 1);
  const QByteArray stream = PngStream(rgbRows);

  // `storable` is the verdict expected of both Qt's decoder and IsStorablePng. Among the cuts, the
  // 12 bytes taken off the end are exactly the empty end chunk, and header byte 17 lies within the
  // width.
  struct Case {
    const char* what;
    QByteArray bytes;
    bool storable;
  } cases[] = {
      {"a whole picture", noise, true},
      {"only the signature", noise.left(8), false},
      {"cut inside the header", noise.left(20), false},
      {"cut inside the image data", noise.left(firstData + 100), false},
      {"cut before the end chunk", noise.left(noise.size() - 12), false},
      // The decoder has every row by then and does not read the end chunk's CRC.
      {"the last byte missing", noise.left(noise.size() - 1), true},
      {"an image-data byte flipped", flipped(noise, firstData + 200), false},
      {"a header byte flipped", flipped(noise, 17), false},
      {"a broken stream under a sound CRC", rewritten, false},
      {"built whole", PngFile(4, 6, 2, 8, {PngChunk("IDAT", stream), end}), true},
      {"image data in three chunks",
       PngFile(4, 6, 2, 8,
               {PngChunk("IDAT", stream.left(5)), PngChunk("IDAT", {}), PngChunk("IDAT", stream.mid(5)), end}),
       true},
      {"text before and after the image data",
       PngFile(4, 6, 2, 8,
               {PngChunk("tEXt", QByteArray("Title\0x", 7)), PngChunk("IDAT", stream),
                PngChunk("tEXt", QByteArray("Note\0y", 6)), end}),
       true},
      {"an ancillary chunk with a bad CRC (the decoder skips it)",
       PngFile(4, 6, 2, 8, {badAncillary, PngChunk("IDAT", stream), end}), true},
      {"grey, 16 bits", PngFile(4, 6, 0, 16, {PngChunk("IDAT", PngStream(PngRows(6, 8, 0))), end}), true},
      {"grey with alpha", PngFile(4, 6, 4, 8, {PngChunk("IDAT", PngStream(PngRows(6, 8, 2))), end}), true},
      {"a row too few", PngFile(4, 7, 2, 8, {PngChunk("IDAT", stream), end}), false},
      {"an unknown filter", PngFile(4, 6, 2, 8, {PngChunk("IDAT", PngStream(badFilter)), end}), false},
      {"no image data", PngFile(4, 6, 2, 8, {end}), false},
      {"no end chunk", PngFile(4, 6, 2, 8, {PngChunk("IDAT", stream)}), false},
      {"an unknown critical chunk", PngFile(4, 6, 2, 8, {PngChunk("ZZZZ", "x"), PngChunk("IDAT", stream), end}), false},
      {"a small window", PngFile(4, 6, 2, 8, {PngChunk("IDAT", smallWindow), end}), true},
      {"a palette picture",
       PngFile(4, 6, 3, 8,
               {PngChunk("PLTE", QByteArray(9, '\x40')), PngChunk("IDAT", PngStream(PngRows(6, 4, 0))), end}),
       true},
      {"no pixels", PngFile(0, 6, 2, 8, {PngChunk("IDAT", stream), end}), false},
      {"an interlaced picture cut short",
       [&] {
         // The header data starts at byte 16 and the interlace method is the last of its 13 bytes,
         // so it is byte 28.
         QByteArray p = PngFile(4, 6, 2, 8, {PngChunk("IDAT", stream), end});
         p[28] = 1;  // interlaced, its CRC left as it was
         return p;
       }(),
       false},
  };
  for (const Case& c : cases) {
    QImage decoded;
    const bool decodes = decoded.loadFromData(c.bytes, "PNG") && !decoded.isNull();
    // The decoder is held to the table first. If Qt ever judges one of these files differently,
    // this line fails and shows that the expectation has moved, not just the function under test.
    EXPECT_EQ(decodes, c.storable) << c.what << " (the decoder's verdict)";
    EXPECT_EQ(vls::sync::IsStorablePng(c.bytes), c.storable) << c.what;
  }
}

// One run meets each fate a picture can have: stored, sent for an unknown id, and refused as no
// PNG. The last two must still count towards the summary; otherwise the stamp would stay and the
// same pictures would be asked for again in every pass.
TEST_P(ApplyPicturesTest, RowsAndPicturesComeInStepWithTheService) {
  FakeCloud cloud;
  PictureService service(cloud);
  const QByteArray red = PicturePng(30, 20, Qt::red);
  service.row(1, PictureRow(11, "'Rose'"));
  service.row(2, PictureRow(12, "'Lily''s'"));
  service.picture(3, 11, PictureHex(red));
  service.picture(4, 99, PictureHex(red));          // no such picture: counted, nothing made
  service.picture(5, 12, PictureHex("not a png"));  // refused: counted, not stored
  // A row made here and changed before: the service's values win.
  db().exec(QStringLiteral(
      "insert into applyimage (id_server,filname,canupdate,status,updateimage) values (11,'Old',1,0,1)"));

  const bool sqlite = db().backend() == vls::Backend::Sqlite;
  const QString checkpointPages = QStringLiteral("PRAGMA wal_autocheckpoint");
  const int pagesBefore = sqlite ? db().scalar(checkpointPages).toInt() : 0;
  const vls::sync::ApplySyncReport report = Run(cloud.url());
  EXPECT_EQ(report.outcome, ApplyOutcome::Done) << report.error.toStdString();
  if (sqlite) {
    EXPECT_EQ(db().scalar(checkpointPages).toInt(), pagesBefore)
        << "the connection checkpoints as before once the run is over";
  }
  EXPECT_EQ(report.plannedPasses, 2) << "2 rows behind and 5 picture stamps (one pass of pictures), plus one";
  EXPECT_EQ(report.passes, 2);
  EXPECT_EQ(report.mismatches, 0) << "the unknown and the refused pictures still count";
  EXPECT_EQ(report.pictures, 1);
  EXPECT_EQ(report.unknownPictures, 1);
  EXPECT_EQ(report.refusedPictures, 1);

  EXPECT_EQ(Count("select count(*) from applyimage"), 2);
  EXPECT_EQ(Count("select count(*) from applyimage where id_server=99"), 0);
  EXPECT_EQ(Value("select filname from applyimage where id_server=11").toString(), "Rose");
  EXPECT_EQ(Value("select filname from applyimage where id_server=12").toString(), "Lily's");
  EXPECT_EQ(Count("select count(*) from applyimage where canupdate=0 and status=0 and blocksize=1"), 2);
  EXPECT_EQ(Value("select md5 from applyimage where id_server=12").toString(), "D1G3ST");
  EXPECT_DOUBLE_EQ(Value("select lmin from applyimage where id_server=12").toDouble(), 0.5);
  EXPECT_DOUBLE_EQ(Value("select kl from applyimage where id_server=12").toDouble(), 1.25);
  EXPECT_DOUBLE_EQ(Value("select deltamin from applyimage where id_server=12").toDouble(), 2);
  EXPECT_EQ(Value("select data from applyimage where id_server=11").toByteArray(), red);
  // The seeded row had updateimage and canupdate at 1; storing the service's row and picture
  // brings both to 0.
  EXPECT_EQ(Count("select updateimage from applyimage where id_server=11"), 0);
  EXPECT_TRUE(Value("select data from applyimage where id_server=12").isNull())
      << "bytes that are no PNG are not stored";
  EXPECT_EQ(Stamp("applyup"), 2);
  // The stamp reaches 5 although only the picture at 3 was stored, because the summary's count of
  // three was met.
  EXPECT_EQ(Stamp("applyimageup"), 5);

  // value(0) gives an empty form when no request came in, so the checks below fail instead of
  // indexing past the end.
  const FakeCloud::Form count = cloud.applyCountRequests().value(0);
  EXPECT_EQ(count.value("prog"), "vln_adm");
  EXPECT_EQ(count.value("test"), FakeCloud::Check);
  EXPECT_EQ(count.value("logus"), "7654321");
  EXPECT_EQ(count.value("applyup"), "0");
  EXPECT_EQ(count.value("upprice"), "0");
  EXPECT_EQ(count.value("count_cl"), "10");
  const QList<FakeCloud::Form> data = cloud.applyDataRequests();
  // This has to be an ASSERT: the lines below index both requests.
  ASSERT_EQ(data.size(), 2);
  EXPECT_EQ(data[0].value("count_cl"), "3000");
  EXPECT_EQ(data[0].value("user_pass"), "0");
  EXPECT_EQ(data[1].value("applyup"), "2") << "each pass asks from the stamps the last one stored";
  EXPECT_EQ(data[1].value("applyimageup"), "5");
}

// The data replies hold nothing but the check record, so any change of a stamp comes from the
// count reply. In the last case the service is at 40 and 10 while the database is at 100 and 50:
// both stamps drop to the service's values, and the one closing pass is left.
TEST_P(ApplyPicturesTest, CountRepliesPlanThePasses) {
  struct Case {
    const char* what;
    QByteArray counts;  // the service's applyup and applyimageup
    int localRows, localData;
    int passes, rowsAfter, dataAfter;
  } cases[] = {
      {"level with the service", "100&50&", 100, 50, 1, 100, 50},
      {"2999 rows and 9 picture stamps behind", "3099&59&", 100, 50, 2, 100, 50},
      {"6000 rows and no pictures behind", "6100&50&", 100, 50, 3, 100, 50},
      {"20 rows and 20 picture stamps behind: 0 + 4 + 1", "20&20&", 0, 0, 5, 0, 0},
      {"stamps ahead of the service are lowered", "40&10&", 100, 50, 1, 40, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new service for each case starts with an empty request list, so the size checked below is
    // this case's own number of passes.
    FakeCloud cloud;
    cloud.applyCountReply = [&c](const FakeCloud::Form&) { return QByteArray(FakeCloud::Check) + "x" + c.counts; };
    cloud.applyDataReply = [](const FakeCloud::Form&) { return CheckRecord(); };
    SetStamps(QStringLiteral("applyup=%1, applyimageup=%2").arg(c.localRows).arg(c.localData));
    const vls::sync::ApplySyncReport report = Run(cloud.url());
    EXPECT_EQ(report.outcome, ApplyOutcome::Done) << report.error.toStdString();
    EXPECT_EQ(cloud.applyDataRequests().size(), c.passes);
    EXPECT_EQ(Stamp("applyup"), c.rowsAfter);
    EXPECT_EQ(Stamp("applyimageup"), c.dataAfter);
  }
}

// The next pass's request goes out while a reply is written, asking from the
// stamps that reply leaves: a stamp kept by a mismatch is asked again, and a
// reply that ends the run is followed by no request.
TEST_P(ApplyPicturesTest, EachPassAsksFromTheStampsTheReplyBeforeItLeaves) {
  // In "five passes", the second reply announces two rows and brings none, so the third request
  // asks from 100 again. The third reply moves only the picture stamp, giving "100/7", and the
  // fourth moves both, giving "300/9".
  struct Case {
    const char* what;
    QList<QByteArray> replies;  // one per data request, the check record added unless the reply is refused
    ApplyOutcome outcome;
    QList<QByteArray> asked;  // "applyup/applyimageup" of each data request
    int rowsAfter, dataAfter;
  } cases[] = {
      {"five passes",
       {Record(17, PictureRow(1, "'A'")) + Summary(17, 100, 1),
        Summary(17, 200, 2),
        Summary(18, 7, 0),
        Record(17, PictureRow(2, "'B'")) + Summary(17, 300, 1) + Summary(18, 9, 0),
        {}},
       ApplyOutcome::Done,
       {"0/0", "100/0", "100/0", "100/7", "300/9"},
       300,
       9},
      {"a refused reply", {Summary(17, 100, 0), "no check record"}, ApplyOutcome::DataFailed, {"0/0", "100/0"}, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetStamps(QStringLiteral("applyup=0, applyimageup=0"));
    FakeCloud cloud;
    // 6000 rows and 10 picture stamps plan 2 + 2 + 1 = 5 passes, so the refused reply in the
    // second case stops the run with three passes still to go.
    cloud.applyCountReply = [](const FakeCloud::Form&) { return QByteArray(FakeCloud::Check) + "x6000&10&"; };
    std::atomic_int served = 0;
    cloud.applyDataReply = [&c, &served](const FakeCloud::Form&) {
      // Past the end of the list value() gives an empty reply, which goes out with the check
      // record alone, so a surplus request shows up in `asked` and does not crash the handler.
      const QByteArray reply = c.replies.value(served++);
      return reply.startsWith("no check") ? reply : reply + CheckRecord();
    };
    const vls::sync::ApplySyncReport report = Run(cloud.url());
    EXPECT_EQ(report.plannedPasses, 5);
    EXPECT_EQ(report.outcome, c.outcome) << report.error.toStdString();
    EXPECT_EQ(report.refusal, c.outcome == ApplyOutcome::Done ? vls::sync::ApplySyncReport::Refusal::None
                                                              : vls::sync::ApplySyncReport::Refusal::NoCheck)
        << "the user is told why the reply was refused";
    QList<QByteArray> asked;
    for (const FakeCloud::Form& form : cloud.applyDataRequests())
      asked.append((form.value("applyup") + "/" + form.value("applyimageup")).toLatin1());
    EXPECT_EQ(asked, c.asked);
    // A pass whose reply is refused is counted too: the second case reports two passes for its two
    // requests.
    EXPECT_EQ(report.passes, c.asked.size());
    EXPECT_EQ(Stamp("applyup"), c.rowsAfter);
    EXPECT_EQ(Stamp("applyimageup"), c.dataAfter);
  }
}

// A run that ends while the next pass's request is under way (the user's
// cancel, or a database that refuses a reply's rows) gives that request up
// at once: the service holds its reply for half a minute, and nothing after
// it is asked.
TEST_P(ApplyPicturesTest, ARunEndingWhileARequestIsUnderWayGivesItUp) {
  // The refusal stays in place for both cases, but only the second sends a row with id 2.
  vls::test::RefuseInserts(db(), QStringLiteral("applyimage"), QStringLiteral("refused"),
                           QStringLiteral("new.id_server = 2"));
  // `rowsAfter` serves as both the expected stamp and the expected number of rows. In the refused
  // case it is 0 although row 1 came first in the reply: a reply is written as a whole or not at
  // all.
  struct Case {
    const char* what;
    bool cancelOnSecondRequest;
    QByteArray firstReply;
    bool failed;  // the run reports the database's failure
    int rowsAfter;
  } cases[] = {
      {"the user's cancel", true, Record(17, PictureRow(1, "'A'")) + Summary(17, 1, 1), false, 1},
      {"a refused row", false, Record(17, PictureRow(1, "'A'")) + Record(17, PictureRow(2, "'B'")) + Summary(17, 2, 2),
       true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetStamps(QStringLiteral("applyup=0, applyimageup=0"));
    db().exec("delete from applyimage");
    // These flags and the counter are declared before the FakeCloud, so they are destroyed after
    // it and its handlers never refer to a dead variable. They are atomic because the handlers
    // share them with the run.
    std::atomic_bool cancel = false, released = false;
    std::atomic_int served = 0;
    FakeCloud cloud;
    cloud.applyCountReply = [](const FakeCloud::Form&) { return QByteArray(FakeCloud::Check) + "x9000&0&"; };
    cloud.applyDataReply = [&](const FakeCloud::Form&) {
      if (++served == 1) return c.firstReply + CheckRecord();
      // The cancel is raised from inside the handler, which guarantees that the second request is
      // already under way when the run sees it.
      if (c.cancelOnSecondRequest) cancel = true;
      QElapsedTimer held;
      held.start();
      while (!released && held.elapsed() < 30000) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return Summary(17, 3, 0) + CheckRecord();
    };
    vls::sync::ApplySync sync(db(), ApplyConfig(cloud.url()));
    sync.setCancelFlag(&cancel);
    QElapsedTimer run;
    run.start();
    const vls::sync::ApplySyncReport report = sync.run();
    const qint64 took = run.elapsed();
    // Lets a handler still holding its reply return now, so the end of the case does not have to
    // sit out the 30 seconds.
    released = true;
    // Ten seconds leaves room for a slow machine and is still far below the 30 the reply is held,
    // so a run that waited for it cannot pass.
    EXPECT_LT(took, 10000) << "the run waited for the reply held back";
    EXPECT_EQ(report.plannedPasses, 4);
    EXPECT_LE(cloud.applyDataRequests().size(), 2) << "the second request may be given up before it is sent";
    // The cancel case only has to end as something other than Failed; its exact outcome is not
    // checked here.
    EXPECT_EQ(report.outcome == ApplyOutcome::Failed, c.failed) << report.error.toStdString();
    EXPECT_EQ(bool(report.databaseFailure), c.failed) << "the database's error travels with the report";
    EXPECT_EQ(Stamp("applyup"), c.rowsAfter);
    EXPECT_EQ(Count("select count(*) from applyimage"), c.rowsAfter);
  }
}

TEST_P(ApplyPicturesTest, SummaryRecordsStoreStampsOnlyWhenTheirCountsMatch) {
  SetStamps(QStringLiteral("applyup=7, applyimageup=8"));
  // The cases run in order on one database, each starting from the stamps the one before it left:
  // 7 and 8, then 20 and 30, then 60 and 30. Moving or removing a case changes what the later ones
  // must expect. `mismatches` is per case, as ApplyOne starts a new report.
  struct Case {
    const char* what;
    QByteArray records;
    int rows, data, mismatches;
  } cases[] = {
      {"a stamp of 0 stores nothing", Summary(17, 0, 0) + Summary(18, 0, 0), 7, 8, 0},
      {"matching counts store the stamps", Record(17, PictureRow(1, "'A'")) + Summary(17, 20, 1) + Summary(18, 30, 0),
       20, 30, 0},
      {"a count that differs keeps the stamp", Summary(17, 40, 2), 20, 30, 1},
      {"another table's summary with count 0 writes nothing", Summary(5, 99, 0), 20, 30, 0},
      {"another table's summary with count 2 is a mismatch", Summary(5, 99, 2), 20, 30, 1},
      {"a row whose guards differ is neither applied nor counted",
       "^17&1&g&2&0&1&'x'&'B'&0&1&0&h&" + Summary(17, 50, 1), 20, 30, 1},
      {"a row whose value is no literal is counted, not written",
       Record(17, {"3", "0", "1", "'x'", "unquoted", "0", "1", "0"}) + Summary(17, 60, 1), 60, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const vls::sync::ApplySyncReport report = ApplyOne(c.records);
    EXPECT_EQ(Stamp("applyup"), c.rows);
    EXPECT_EQ(Stamp("applyimageup"), c.data);
    EXPECT_EQ(report.mismatches, c.mismatches);
  }
  // The row with differing guards and the row with the unquoted name left nothing in the table,
  // although the latter was counted and let its stamp advance.
  EXPECT_EQ(Count("select count(*) from applyimage"), 1) << "only the row of the second case";
}

TEST_P(ApplyPicturesTest, AReplyWithoutTheCheckValueWritesNothing) {
  vls::sync::ApplySync sync(db(), ApplyConfig(QString()));
  vls::sync::ApplySyncReport report;
  // The row and its summary match, so with a proper check record this reply would store both; the
  // missing or different check value alone holds it back.
  const QByteArray records = Record(17, PictureRow(1, "'A'")) + Summary(17, 20, 1);
  EXPECT_FALSE(sync.applyReply(records, report)) << "no check record";
  EXPECT_FALSE(sync.applyReply(records + "^0&1&0000000000&", report)) << "another check value";
  EXPECT_EQ(Count("select count(*) from applyimage"), 0);
  EXPECT_EQ(Stamp("applyup"), 0);
}

TEST_P(ApplyPicturesTest, TheSixthCountMismatchEndsThePasses) {
  FakeCloud cloud;
  // 30,000 rows behind plan 10 + 0 + 1 = 11 passes, so the stop after six comes from the
  // mismatches and not from the plan running out.
  cloud.applyCountReply = [](const FakeCloud::Form&) { return QByteArray(FakeCloud::Check) + "x30000&0&"; };
  // Each summary announces one row and none is sent, so every pass is a mismatch and the stamp
  // stays at 0.
  cloud.applyDataReply = [](const FakeCloud::Form&) { return Summary(17, 9, 1) + CheckRecord(); };
  const vls::sync::ApplySyncReport report = Run(cloud.url());
  EXPECT_EQ(report.plannedPasses, 11);
  EXPECT_EQ(report.mismatches, 6);
  EXPECT_EQ(cloud.applyDataRequests().size(), 6);
  EXPECT_EQ(Stamp("applyup"), 0);
}

TEST_P(ApplyPicturesTest, FailuresEndTheRunWithoutWriting) {
  {
    FakeCloud cloud;
    // The counts themselves are well formed and would plan two passes; only the check value in
    // front is wrong.
    cloud.applyCountReply = [](const FakeCloud::Form&) { return QByteArray("0000000000x5&5&"); };
    EXPECT_EQ(Run(cloud.url()).outcome, ApplyOutcome::CountFailed) << "a count reply without the check value";
    EXPECT_TRUE(cloud.applyDataRequests().isEmpty());
  }
  {
    FakeCloud cloud;
    PictureService service(cloud);
    service.row(1, PictureRow(1, "'A'"));
    // The service has a row to give, so the zero requests below come from the empty address and
    // not from having nothing to fetch.
    EXPECT_EQ(Run(QString()).outcome, ApplyOutcome::NotConfigured);
    EXPECT_EQ(cloud.requestsSeen(), 0) << "no address: nothing is asked";
  }
  {
    FakeCloud cloud(true);
    PictureService service(cloud);
    service.row(1, PictureRow(1, "'A'"));
    EXPECT_EQ(Run(cloud.url()).outcome, ApplyOutcome::CountFailed) << "the test CA is not among the system's roots";
    // The connection is dropped during the TLS handshake, before any request is sent, so the login
    // number and check value are not given to a server that could not be verified.
    EXPECT_EQ(cloud.requestsSeen(), 0);
    vls::sync::ApplySyncConfig config = ApplyConfig(cloud.url());
    // The same server and the same data now succeed, which shows that only the missing trust in
    // its CA stopped the run before.
    config.http.caFile = FakeCloud::caFile();
    vls::sync::ApplySync sync(db(), config);
    EXPECT_EQ(sync.run().outcome, ApplyOutcome::Done);
    EXPECT_EQ(Count("select count(*) from applyimage"), 1);
  }
}

// The TEST_P bodies run only through this instantiation, once for each backend. The plain TEST
// cases above need no database and run once.
VLS_INSTANTIATE_BACKEND_TEST(ApplyPicturesTest);

}  // namespace
}  // namespace synctest
