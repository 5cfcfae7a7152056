#include "images/picturestore.h"

#include "images/picturedigest.h"
#include "images/pictureimage.h"
#include "platform/database.h"
#include "platform/transaction.h"

#include <QFileInfo>
#include <QImageReader>

#include <atomic>

namespace vls::images {

namespace {

std::atomic<quint64> g_generation{1};

int Int(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

}  // namespace

QString TableName(PictureTable table) {
  return table == PictureTable::Logo ? QStringLiteral("logoimage") : QStringLiteral("vlnimage");
}

QString PictureListOrderBy(int imageOrder) {
  return imageOrder == 1 ? QStringLiteral(" order by id_image") : QStringLiteral(" order by filname,id_image");
}

quint64 PictureTablesGeneration() { return g_generation.load(); }
void PictureTablesChanged() { ++g_generation; }

std::vector<PictureListRow> PictureStore::List(PictureTable table, int imageOrder) {
  const QString order = PictureListOrderBy(imageOrder);
  auto r = m_db.read(QStringLiteral("select id_image,filname,md5,type,fpath,id_server,canupdate from ") +
                     TableName(table) + QStringLiteral(" where status=0") + order);
  std::vector<PictureListRow> rows;
  while (r.next())
    rows.push_back({Int(r.value(0)), r.value(1).toString(), r.value(2).toString(), Int(r.value(3)),
                    r.value(4).toString(), Int(r.value(5)), Int(r.value(6))});
  return rows;
}

int PictureStore::NextId(PictureTable table) {
  return Int(m_db.scalar(QStringLiteral("select max(id_image) from ") + TableName(table))) + 1;
}

ImportOutcome PictureStore::Import(PictureTable table, const QString& path) {
  const QImage image = DecodePictureFile(path, ImportPixelBudget);
  if (image.isNull()) return {0, true};
  return ImportImage(table, image, ImportedPictureName(path));
}

ImportOutcome PictureStore::ImportImage(PictureTable table, const QImage& image, const QString& name) {
  const QByteArray jpeg = EncodeJpeg(image);
  if (jpeg.isEmpty()) return {0, true};
  const QString t = TableName(table);
  vls::Transaction tx(m_db);
  const qint64 id = m_db.insertReturningKey(
      QStringLiteral("insert into ") + t +
          QStringLiteral(" (id_server,canupdate,filname,status,type,data,md5) values (0,0,?,0,2,?,?)"),
      {name, jpeg, PictureDigest(jpeg)}, QStringLiteral("id_image"));
  // The shared number of a picture made here is its own key; a logo's also names it (number + ".jpg").
  m_db.exec(
      QStringLiteral("update ") + t + QStringLiteral(" set id_server=id_image") +
          (table == PictureTable::Logo ? QStringLiteral(",fpath=?") : QString()) + QStringLiteral(" where id_image=?"),
      table == PictureTable::Logo ? QVariantList{QString::number(id) + QStringLiteral(".jpg"), id} : QVariantList{id});
  tx.commit();
  PictureTablesChanged();
  return {int(id), false};
}

bool PictureStore::Rename(PictureTable table, int idImage, const QString& name) {
  if (name.isEmpty()) return false;
  m_db.exec(
      QStringLiteral("update ") + TableName(table) + QStringLiteral(" set filname=?,canupdate=1 where id_image=?"),
      {name.left(100), idImage});
  PictureTablesChanged();
  return true;
}

void PictureStore::Delete(PictureTable table, int idImage) {
  m_db.exec(QStringLiteral("update ") + TableName(table) + QStringLiteral(" set status=1 where id_image=?"), {idImage});
  PictureTablesChanged();
}

QImage PictureStore::Load(PictureTable table, int idImage, bool* hasSource) {
  if (hasSource) *hasSource = false;
  auto r =
      m_db.read(QStringLiteral("select type,data,fpath from ") + TableName(table) + QStringLiteral(" where id_image=?"),
                {idImage});
  if (!r.next()) return {};
  if (Int(r.value(0)) == 2) {
    const QByteArray bytes = r.value(1).toByteArray();
    if (bytes.isEmpty()) return {};
    if (hasSource) *hasSource = true;
    return DecodePicture(bytes);
  }
  const QString path = r.value(2).toString();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  if (hasSource) *hasSource = true;
  return DecodePictureFile(path);
}

QImage PictureStore::LoadLogo(const QString& reference) {
  if (reference.size() <= 3) return {};
  bool ok = false;
  const int number = reference.left(reference.size() - 4).toInt(&ok);
  if (!ok) return {};
  const QVariant bytes =
      m_db.scalar(QStringLiteral("select data from logoimage where id_server=? order by id_image"), {number});
  return DecodePicture(bytes.toByteArray());
}

QByteArray PictureStore::LiveLogoData(int number) {
  return m_db.scalar(QStringLiteral("select data from logoimage where id_server=? and status=0"), {number})
      .toByteArray();
}

// --- Apply pictures

namespace {

const QString ApplyColumns = QStringLiteral(
    "select id_image,id_server,filname,md5,kl,lmin,deltamin,blocksize,canupdate,updateimage from applyimage ");

ApplyRow ReadApply(vls::RowReader& r) {
  ApplyRow a;
  a.id_image = Int(r.value(0));
  a.id_server = Int(r.value(1));
  a.filname = r.value(2).toString();
  a.md5 = r.value(3).toString();
  a.kl = r.value(4).toDouble();
  a.lmin = r.value(5).toDouble();
  a.deltamin = r.value(6).toDouble();
  a.blocksize = Int(r.value(7));
  a.canupdate = Int(r.value(8));
  a.updateimage = Int(r.value(9));
  return a;
}

// A picture file as the PNG an Apply row stores; empty when it does not
// decode. A PNG keeps its size; other pictures (photographs, bitmaps) are
// reduced to about 500,000 pixels. The format is told by the content.
QByteArray ApplyPng(const QString& path) {
  const bool png = QImageReader::imageFormat(path) == "png";
  const QImage image = DecodePictureFile(path, png ? 0 : ImportPixelBudget);
  return image.isNull() ? QByteArray() : EncodePng(image);
}

}  // namespace

std::vector<ApplyRow> ApplyStore::List() {
  auto r = m_db.read(ApplyColumns + QStringLiteral("where status=0 order by filname,id_image"));
  std::vector<ApplyRow> rows;
  while (r.next()) rows.push_back(ReadApply(r));
  return rows;
}

std::optional<ApplyRow> ApplyStore::Row(int idImage) {
  auto r = m_db.read(ApplyColumns + QStringLiteral("where id_image=?"), {idImage});
  if (!r.next()) return std::nullopt;
  return ReadApply(r);
}

QByteArray ApplyStore::DataOfServerId(int idServer) {
  return m_db
      .scalar(QStringLiteral("select data from applyimage where status=0 and id_server=? order by id_image"),
              {idServer})
      .toByteArray();
}

QByteArray ApplyStore::Data(int idImage) {
  return m_db.scalar(QStringLiteral("select data from applyimage where id_image=?"), {idImage}).toByteArray();
}

std::optional<int> ApplyStore::Add(const QString& path) {
  const QByteArray png = ApplyPng(path);
  if (png.isEmpty()) return std::nullopt;
  const qint64 id = m_db.insertReturningKey(
      QStringLiteral("insert into applyimage (data,filname,blocksize,id_server,canupdate,status,updateimage) "
                     "values (?,?,1,0,1,0,1)"),
      {png, ApplyArticleName(path).left(100)}, QStringLiteral("id_image"));
  PictureTablesChanged();
  return int(id);
}

bool ApplyStore::Replace(int idImage, const QString& path) {
  const QByteArray png = ApplyPng(path);
  if (png.isEmpty()) return false;
  m_db.exec(QStringLiteral("update applyimage set data=?,filname=?,updateimage=1 where id_image=?"),
            {png, ApplyArticleName(path).left(100), idImage});
  PictureTablesChanged();
  return true;
}

void ApplyStore::Save(int idImage, const QString& name, bool blocksize, double kl, double lmin, double deltamin) {
  m_db.exec(
      QStringLiteral("update applyimage set canupdate=1,filname=?,blocksize=?,kl=?,lmin=?,deltamin=? where id_image=?"),
      {name.isEmpty() ? QStringLiteral("0") : name.left(100), blocksize ? 1 : 0, kl, lmin, deltamin, idImage});
  PictureTablesChanged();
}

void ApplyStore::Delete(int idImage) {
  m_db.exec(QStringLiteral("update applyimage set status=1,canupdate=1 where id_image=?"), {idImage});
  PictureTablesChanged();
}

bool PictureStore::IsLiveArt(int idImage) {
  return m_db.scalar(QStringLiteral("select id_image from vlnimage where id_image=? and status=0"), {idImage})
      .isValid();
}

std::optional<int> PictureStore::ArtWithDigest(const QString& digest) {
  const QVariant id =
      m_db.scalar(QStringLiteral("select id_image from vlnimage where md5=? order by id_image"), {digest});
  return id.isValid() && !id.isNull() ? std::optional<int>(id.toInt()) : std::nullopt;
}

std::optional<ApplyStore::Shown> ApplyStore::ShownOfServerId(int idServer) {
  auto r = m_db.read(QStringLiteral("select data,filname,kl,lmin,deltamin,blocksize from applyimage "
                                    "where status=0 and id_server=? order by filname,id_image"),
                     {idServer});
  if (!r.next()) return std::nullopt;
  Shown shown;
  shown.data = r.value(0).toByteArray();
  shown.row.id_server = idServer;
  shown.row.filname = r.value(1).toString();
  shown.row.kl = r.value(2).toDouble();
  shown.row.lmin = r.value(3).toDouble();
  shown.row.deltamin = r.value(4).toDouble();
  shown.row.blocksize = r.value(5).toInt();
  return shown;
}

}  // namespace vls::images
