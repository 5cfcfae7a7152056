#include "sync/applysync.h"

#include "images/pictureimage.h"
#include "images/picturestore.h"
#include "platform/aside.h"
#include "platform/codepage.h"
#include "platform/databaseerror.h"
#include "platform/sqldialect.h"
#include "platform/schema/schematables.h"
#include "platform/transaction.h"
#include "sync/appliers.h"
#include "sync/fieldvalue.h"
#include "sync/syncstore.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>

#include <zlib.h>

#include <limits>

#include <algorithm>
#include <array>
#include <cstring>
#include <future>

Q_LOGGING_CATEGORY(lcApplySync, "vls.sync.apply")

namespace vls::sync {

namespace {

// The literal fields of a picture row, in reply order from field 4.
constexpr std::array<const char*, 7> kRowColumns = {"status", "blocksize", "md5", "filname", "lmin", "kl", "deltamin"};
constexpr int RowFirstField = 4;
constexpr int RowLastField = 11;
constexpr int DataLastField = 5;

const schema::Column& ApplyColumn(const char* name) {
  static const schema::Table* table = schema::FindTable(QLatin1StringView("applyimage"));
  const schema::Column* c = table ? table->column(QLatin1StringView(name)) : nullptr;
  if (!c) throw std::logic_error(std::string("no column applyimage.") + name);
  return *c;
}

// The value of each hex digit, -1 for every other byte.
constexpr std::array<signed char, 256> kHexValue = [] {
  std::array<signed char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    int v = -1;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    t[std::size_t(c)] = static_cast<signed char>(v);
  }
  return t;
}();

}  // namespace

FormFields ApplyCountRequest(const ApplySyncConfig& config, qint64 applyup, qint64 applyimageup) {
  FormFields f{{QStringLiteral("prog"), QStringLiteral("vln_adm")},
               {QStringLiteral("logus"), config.loginNumber},
               {QStringLiteral("test"), config.checkValue}};
  for (const char* key : {"updatezak", "updateuser", "updategr", "updatefakt", "updatecolor", "updateart", "upclient",
                          "upfaktwc", "upkontr", "upar", "upprice"})
    f.append({QString::fromLatin1(key), QStringLiteral("0")});
  f.append({QStringLiteral("applyup"), QString::number(applyup)});
  f.append({QStringLiteral("applyimageup"), QString::number(applyimageup)});
  f.append({QStringLiteral("upstrar"), QStringLiteral("0")});
  f.append({QStringLiteral("count_cl"), QStringLiteral("10")});
  f.append({QStringLiteral("count_zak"), QStringLiteral("10")});
  return f;
}

FormFields ApplyDataRequest(const ApplySyncConfig& config, qint64 applyup, qint64 applyimageup) {
  const QString perPass = QString::number(ApplyRowsPerPass);
  return {{QStringLiteral("prog"), QStringLiteral("vln_adm")},
          {QStringLiteral("logus"), config.loginNumber},
          {QStringLiteral("test"), config.checkValue},
          {QStringLiteral("applyup"), QString::number(applyup)},
          {QStringLiteral("applyimageup"), QString::number(applyimageup)},
          {QStringLiteral("upstrar"), QStringLiteral("0")},
          {QStringLiteral("count_cl"), perPass},
          {QStringLiteral("count_zak"), perPass},
          {QStringLiteral("user_log"), QStringLiteral("0")},
          {QStringLiteral("user_pass"), QStringLiteral("0")}};
}

int ApplyPassCount(qint64 rowsBehind, qint64 dataBehind) {
  const qint64 passes = std::max<qint64>(rowsBehind, 0) / ApplyRowsPerPass + std::max<qint64>(dataBehind, 0) / 5 + 1;
  return int(std::min<qint64>(passes, ApplyMaxPasses));
}

std::optional<QByteArray> PictureFieldBytes(QByteArrayView field) {
  if (field.size() < 2 || field[0] != '0' || (field[1] != 'x' && field[1] != 'X')) return std::nullopt;
  const QByteArrayView digits = field.sliced(2);
  if (digits.size() % 2 != 0) return std::nullopt;
  // Checked and decoded in one sweep straight into the result: a picture
  // field runs to hundreds of kilobytes, and every extra copy of it costs.
  QByteArray bytes(digits.size() / 2, Qt::Uninitialized);
  const auto* in = reinterpret_cast<const unsigned char*>(digits.data());
  char* out = bytes.data();
  for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
    const int high = kHexValue[in[2 * i]], low = kHexValue[in[2 * i + 1]];
    if ((high | low) < 0) return std::nullopt;
    out[i] = char((high << 4) | low);
  }
  return bytes;
}

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

quint32 ReadBigEndian32(const unsigned char* p) {
  return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

constexpr quint32 ChunkType(const char (&name)[5]) {
  return (quint32(quint8(name[0])) << 24) | (quint32(quint8(name[1])) << 16) | (quint32(quint8(name[2])) << 8) |
         quint32(quint8(name[3]));
}

// Whether a PNG is plainly sound: every chunk whole with its CRC; a header
// the decoder takes, well within the picture limits (8 bits or 16 per
// sample, grey or colour, no palette, not interlaced); no critical chunk
// beside the header, one unbroken run of image data and the end, with
// nothing after the end; the image data one zlib stream with a 32 KB
// window that inflates, its checksum sound, to exactly the rows the header
// announces, each led by a known filter. The decoder finds nothing more to
// refuse in such a file, so it is storable without its pixels being
// decoded. False says only "not plainly": a damaged or unusual file is
// left to the full decode, and the verdict stays the decoder's own.
bool PngPlainlySound(QByteArrayView bytes) {
  // The decoder refuses a chunk longer than this (its default allocation
  // cap); a chunk above it is left to the decoder's own verdict.
  constexpr quint32 MaxChunk = 8'000'000;
  constexpr quint32 MaxSide = 1'000'000;  // the decoder's default limit on width and height
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype size = bytes.size();
  if (size < 8 || std::memcmp(data, kPngSignature, 8) != 0) return false;

  z_stream z{};
  bool inflating = false;
  struct InflateEnd {
    z_stream& z;
    bool& on;
    ~InflateEnd() {
      if (on) inflateEnd(&z);
    }
  } inflateEnd{z, inflating};
  std::array<unsigned char, 16384> out;  // the rows pass through here; only their filter bytes are read
  qint64 rowStride = 0, expected = 0, produced = 0;
  bool streamEnded = false;
  enum { Header, BeforeData, InData, AfterData } stage = Header;

  qsizetype pos = 8;
  while (pos < size) {
    if (size - pos < 12) return false;
    const quint32 length = ReadBigEndian32(data + pos);
    const quint32 type = ReadBigEndian32(data + pos + 4);
    if (length > MaxChunk || qint64(length) > size - pos - 12) return false;
    for (int i = 4; i < 8; ++i) {
      const unsigned char c = data[pos + i];
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    if (data[pos + 6] & 0x20) return false;  // the reserved bit
    const bool critical = !(data[pos + 4] & 0x20);
    const unsigned char* body = data + pos + 8;
    if (crc32(crc32(0L, Z_NULL, 0), data + pos + 4, length + 4) != ReadBigEndian32(body + length)) return false;
    pos += 12 + qsizetype(length);

    if (stage == Header) {
      if (type != ChunkType("IHDR") || length != 13) return false;
      const quint32 width = ReadBigEndian32(body), height = ReadBigEndian32(body + 4);
      const int depth = body[8], colour = body[9];
      if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) return false;
      if (body[10] != 0 || body[11] != 0 || body[12] != 0) return false;  // compression, filter, interlace
      int channels = 0;
      if (colour == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16))
        channels = 1;
      else if ((colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16))
        channels = colour == 2 ? 3 : colour == 4 ? 2 : 4;
      else
        return false;
      // Eight bytes a pixel is the widest form the decoder gives; within
      // half the allocation limit the decode is never refused for its size.
      const qint64 pixels = qint64(width) * height;
      if (pixels > images::MaxDecodedPixels || pixels * 8 > qint64(images::DecodeAllocationLimitMb) * 1024 * 1024 / 2)
        return false;
      rowStride = 1 + (qint64(width) * channels * depth + 7) / 8;
      expected = rowStride * height;
      if (inflateInit(&z) != Z_OK) return false;
      inflating = true;
      stage = BeforeData;
      continue;
    }
    if (type == ChunkType("IDAT")) {
      if (stage == AfterData) return false;  // a second run of image data
      stage = InData;
      if (length == 0) continue;
      if (streamEnded) return false;                             // data after the stream's end
      if (z.total_in == 0 && (body[0] >> 4) != 7) return false;  // a window other than 32 KB
      z.next_in = const_cast<Bytef*>(body);
      z.avail_in = length;
      for (;;) {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        const int r = inflate(&z, Z_NO_FLUSH);
        const qint64 got = qint64(out.size() - z.avail_out);
        // The filter byte of every row that begins in this stretch.
        for (qint64 row = (produced + rowStride - 1) / rowStride * rowStride; row < produced + got; row += rowStride)
          if (out[std::size_t(row - produced)] > 4) return false;
        produced += got;
        if (produced > expected) return false;
        if (r == Z_STREAM_END) {
          streamEnded = true;
          if (z.avail_in > 0) return false;
          break;
        }
        if (r == Z_BUF_ERROR && z.avail_in == 0) break;  // the rest is in the next chunk
        if (r != Z_OK) return false;
        if (z.avail_in == 0 && z.avail_out > 0) break;
      }
      continue;
    }
    if (stage == InData) stage = AfterData;
    if (type == ChunkType("IEND")) return length == 0 && pos == size && streamEnded && produced == expected;
    if (critical) return false;  // a palette, a second header or a chunk the decoder does not know
  }
  return false;  // no end chunk
}

// Whether the bytes decode as a PNG within the limits, decoded into
// `image`: a caller that checks many pictures of one size hands the same
// image each time, and the decoder fills it without a new allocation.
bool PngDecodes(const QByteArray& bytes, QImage& image) {
  if (!bytes.startsWith(QByteArrayView(kPngSignature, 8))) return false;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  reader.setAllocationLimit(images::DecodeAllocationLimitMb);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > images::MaxDecodedPixels)
    return false;
  return reader.read(&image) && !image.isNull();
}

// The storable verdict: a plainly sound PNG without decoding its pixels
// (a picture of 200 KB inflates in a fraction of its decode time), every
// other file by the full decode into `scratch`.
bool PngStorable(const QByteArray& bytes, QImage& scratch) {
  return PngPlainlySound(bytes) || PngDecodes(bytes, scratch);
}

// The passes of a run commit one reply each; left to itself SQLite
// checkpoints its write-ahead log whenever the log passes 1,000 pages (every
// few passes of pictures), and each checkpoint syncs the log and the file to
// disk. The run instead checkpoints once, when it ends: the same pages reach
// the file with two syncs instead of two per few passes. The setting belongs
// to this connection alone and is given back.
class CheckpointWhenDone {
 public:
  explicit CheckpointWhenDone(Database& db) : m_db(db) {
    if (vls::DialectOf(db).backend() != Backend::Sqlite) return;
    SyncStore store(db);
    m_pages = store.AutoCheckpointPages();
    store.SetAutoCheckpointPages(0);
    m_deferred = true;
  }
  ~CheckpointWhenDone() {
    if (!m_deferred) return;
    try {
      SyncStore store(m_db);
      store.SetAutoCheckpointPages(m_pages);
      store.CheckpointPassive();
    } catch (const DatabaseError& e) {
      // The log is checkpointed by the next commit past the limit instead.
      qCWarning(lcApplySync).noquote() << "apply-picture synchronisation: checkpoint:" << e.message();
    }
  }
  CheckpointWhenDone(const CheckpointWhenDone&) = delete;
  CheckpointWhenDone& operator=(const CheckpointWhenDone&) = delete;

 private:
  Database& m_db;
  int m_pages = 0;
  bool m_deferred = false;
};

}  // namespace

bool IsStorablePng(const QByteArray& bytes) {
  QImage image;
  return PngStorable(bytes, image);
}

ApplySync::ApplySync(Database& db, ApplySyncConfig config) : m_db(db), m_config(std::move(config)) {}

QString ApplySync::scriptUrl(const char* script) const {
  QString base = m_config.serviceUrl.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + QLatin1String(script);
}

ApplySync::Stamps ApplySync::readStamps() {
  const SyncStore::PictureStamps stored = SyncStore(m_db).ReadPictureStamps();
  return {stored.rows, stored.data};
}

void ApplySync::setStamp(bool rows, qint64 value) {
  SyncStore(m_db).SetPictureStamp(rows ? SyncStore::PictureStamp::Rows : SyncStore::PictureStamp::Data, value);
}

void ApplySync::applyRow(const ReplyRecord& r, ApplySyncReport& report) {
  // Read in 64 bits: a number beyond the key column is refused, not clipped.
  const qint64 idServer = FieldInt64(r.fields[3]);
  QVariantList values;
  for (std::size_t i = 0; i < kRowColumns.size(); ++i) {
    const std::optional<QVariant> v =
        ColumnValue(fromCp1251(r.fields[RowFirstField + int(i)]), Form::Literal, ApplyColumn(kRowColumns[i]));
    if (!v) {
      ++report.refusedRows;
      qCWarning(lcApplySync).noquote() << "picture row" << idServer << "refused: its" << kRowColumns[i]
                                       << "is no value of its kind";
      return;
    }
    values.append(*v);
  }
  // The service numbers its pictures from 1.
  if (idServer < 1 || idServer > std::numeric_limits<int>::max()) {
    ++report.refusedRows;
    return;
  }
  values.append(idServer);
  readKnown();
  if (m_known.contains(idServer))
    SyncStore(m_db).UpdatePictureRow(values);
  else
    SyncStore(m_db).InsertPictureRow(values);
  m_known.insert(idServer);
  ++report.rows;
}

void ApplySync::readKnown() {
  if (m_knownRead) return;
  m_known = SyncStore(m_db).PictureKeys();
  m_knownRead = true;
}

bool ApplySync::isKnown(qint64 idServer) {
  if (m_knownRead) return m_known.contains(idServer);
  if (idServer < 1 || idServer > std::numeric_limits<int>::max()) return false;
  return SyncStore(m_db).HasPicture(idServer);
}

void ApplySync::applyPicture(const ReplyRecord& r, ApplySyncReport& report) {
  const qint64 idServer = FieldInt64(r.fields[3]);
  if (!isKnown(idServer)) {
    ++report.unknownPictures;
    return;
  }
  const std::optional<QByteArray> bytes = PictureFieldBytes(r.fields[4]);
  if (!bytes || !PngStorable(*bytes, m_decoded)) {
    ++report.refusedPictures;
    qCWarning(lcApplySync).noquote() << "picture" << idServer << "not stored: it is no PNG within the limits";
    return;
  }
  SyncStore(m_db).StorePicture(idServer, *bytes);
  ++report.pictures;
}

namespace {

// Whether a data record is one the passes apply, and so one its table's
// summary record counts.
bool IsAppliedRecord(const ReplyRecord& r) {
  return (r.code == ApplyRowCode && IsTaken(r, RowLastField)) || (r.code == ApplyDataCode && IsTaken(r, DataLastField));
}

}  // namespace

ApplySync::ReplyStamps ApplySync::StampsOfReply(const DataReply& parsed) {
  // A summary is held against the records of its table read before it, and
  // what it stores does not hang on how writing them went: the stamps a
  // reply leaves are known from the reply alone, before any of it is written.
  ReplyStamps stamps;
  std::array<int, ApplyMaxCode + 1> received{};
  for (const ReplyRecord& r : parsed.records) {
    if (r.code < 1 || r.code > ApplyMaxCode) continue;
    if (r.isData()) {
      if (IsAppliedRecord(r)) ++received[std::size_t(r.code)];
      continue;
    }
    if (!r.isSummary() || r.fields.size() < 4) continue;
    const qint64 stamp = FieldInt(r.fields[2]);
    if (FieldInt(r.fields[3]) != received[std::size_t(r.code)]) {
      ++stamps.mismatches;
      continue;
    }
    if (stamp <= 0) continue;
    if (r.code == ApplyRowCode) stamps.rows = stamp;
    if (r.code == ApplyDataCode) stamps.data = stamp;
  }
  return stamps;
}

std::optional<DataReply> ApplySync::readReply(QByteArrayView reply, ApplySyncReport& report) const {
  DataReply parsed = ReadDataReply(reply, m_config.checkValue.toLatin1());
  if (parsed.valid()) return parsed;
  using Refusal = ApplySyncReport::Refusal;
  report.refusal = parsed.checkFailed ? Refusal::WrongCheck : parsed.hasCheck ? Refusal::CutShort : Refusal::NoCheck;
  report.error = parsed.checkFailed ? QStringLiteral("the picture reply carried another check value")
                 : parsed.hasCheck  ? QStringLiteral("the picture reply was cut short")
                                    : QStringLiteral("the picture reply ended before its check record");
  return std::nullopt;
}

void ApplySync::apply(const DataReply& parsed, const ReplyStamps& stamps, ApplySyncReport& report) {
  const int rowsBefore = report.rows, picturesBefore = report.pictures;
  Transaction tx(m_db);
  m_known.clear();
  m_knownRead = false;
  for (const ReplyRecord& r : parsed.records) {
    if (!r.isData() || !IsAppliedRecord(r)) continue;
    if (r.code == ApplyRowCode)
      applyRow(r, report);
    else
      applyPicture(r, report);
  }
  if (stamps.rows) setStamp(true, *stamps.rows);
  if (stamps.data) setStamp(false, *stamps.data);
  tx.commit();
  report.mismatches += stamps.mismatches;
  if (report.rows != rowsBefore || report.pictures != picturesBefore) images::PictureTablesChanged();
}

bool ApplySync::applyReply(QByteArrayView reply, ApplySyncReport& report) {
  const std::optional<DataReply> parsed = readReply(reply, report);
  if (!parsed) return false;
  apply(*parsed, StampsOfReply(*parsed), report);
  return true;
}

ApplySyncReport ApplySync::run() {
  ApplySyncReport report;
  if (m_config.serviceUrl.trimmed().isEmpty()) {
    report.outcome = ApplySyncReport::Outcome::NotConfigured;
    return report;
  }
  HttpClient http(m_config.http);
  http.setCancelFlag(m_cancel);
  try {
    const CheckpointWhenDone checkpoint(m_db);
    const Stamps local = readStamps();
    const HttpResult count =
        http.postForm(scriptUrl(ApplyCountScript), ApplyCountRequest(m_config, local.rows, local.data));
    const CountersReply counters = ReadCountersReply(count.body, m_config.checkValue.toLatin1());
    if (!count.ok || !counters.valid || counters.fields.size() < 2) {
      report.outcome = ApplySyncReport::Outcome::CountFailed;
      report.error = count.ok ? QStringLiteral("the count reply lacks the check value or its stamps") : count.error;
      report.refusal = count.ok ? ApplySyncReport::Refusal::NoCheck : ApplySyncReport::Refusal::Transfer;
      report.failure = count.failure;
      report.status = count.status;
      return report;
    }
    qint64 rowsBehind = 0, dataBehind = 0;
    const qint64 serviceRows = counters.fields[0], serviceData = counters.fields[1];
    if (serviceRows < local.rows)
      setStamp(true, serviceRows);
    else
      rowsBehind = serviceRows - local.rows;
    if (serviceData < local.data)
      setStamp(false, serviceData);
    else
      dataBehind = serviceData - local.data;
    report.plannedPasses = ApplyPassCount(rowsBehind, dataBehind);
    // The next pass's request asks from the stamps the reply in hand will
    // leave, so it goes out while that reply is written: the transfer of one
    // pass overlaps the writing of the one before. At most one request is
    // under way, on a client of its own thread. A run that ends early (a
    // failure of the database above all) gives the request under way up
    // instead of waiting for its reply.
    const QString dataUrl = scriptUrl(ApplyDataScript);
    std::atomic_bool giveUp = false;
    const auto request = [&](Stamps from) {
      return RunAside([this, &giveUp, &dataUrl, form = ApplyDataRequest(m_config, from.rows, from.data)] {
        HttpClient client(m_config.http);
        client.setCancelFlag(m_cancel);
        client.setStopFlag(&giveUp);
        return client.postForm(dataUrl, form);
      });
    };
    std::future<HttpResult> next;
    const struct GiveUpOnLeaving {
      std::atomic_bool& flag;
      ~GiveUpOnLeaving() { flag = true; }  // runs before `next` waits for the request under way
    } giveUpOnLeaving{giveUp};
    Stamps asked = readStamps();
    for (int pass = 0; pass < report.plannedPasses; ++pass) {
      if (m_cancel && m_cancel->load()) break;
      // Stamps moved behind the run's back are asked from as they stand.
      const Stamps stored = pass == 0 ? asked : readStamps();
      if (!next.valid() || stored.rows != asked.rows || stored.data != asked.data) {
        if (next.valid()) {
          giveUp = true;
          next.wait();
          giveUp = false;
        }
        asked = stored;
        next = request(asked);
      }
      const HttpResult data = next.get();
      ++report.passes;
      if (!data.ok) {
        report.outcome = ApplySyncReport::Outcome::DataFailed;
        report.error = data.error;
        report.refusal = ApplySyncReport::Refusal::Transfer;
        report.failure = data.failure;
        report.status = data.status;
        break;
      }
      const std::optional<DataReply> parsed = readReply(data.body, report);
      if (!parsed) {
        report.outcome = ApplySyncReport::Outcome::DataFailed;
        break;
      }
      const ReplyStamps stamps = StampsOfReply(*parsed);
      const bool lastPass = pass + 1 >= report.plannedPasses || report.mismatches + stamps.mismatches > 5;
      if (!lastPass) {
        asked = {stamps.rows.value_or(asked.rows), stamps.data.value_or(asked.data)};
        next = request(asked);
      }
      apply(*parsed, stamps, report);
      if (report.mismatches > 5) break;
    }
  } catch (const DatabaseError& e) {
    report.outcome = ApplySyncReport::Outcome::Failed;
    report.error = e.message();
    report.databaseFailure = std::current_exception();
  }
  if (!report.error.isEmpty()) qCWarning(lcApplySync).noquote() << "apply-picture synchronisation:" << report.error;
  return report;
}

}  // namespace vls::sync
