#include "images/picturesource.h"

#include "images/pictureimage.h"
#include "platform/database.h"

namespace vls::images {

namespace {
PictureSource* g_shared = nullptr;
}

PictureSource* SharedPictureSource() { return g_shared; }
void SetSharedPictureSource(PictureSource* source) { g_shared = source; }

void DatabasePictureSource::Invalidate() {
  m_art.clear();
  m_digests.clear();
  m_apply.clear();
  m_generation = PictureTablesGeneration();
}

void DatabasePictureSource::Follow() {
  if (m_generation != PictureTablesGeneration()) Invalidate();
}

std::optional<ArtPicture> DatabasePictureSource::ArtById(int idImage) {
  Follow();
  if (auto it = m_art.constFind(idImage); it != m_art.cend()) return *it;
  std::optional<ArtPicture> found;
  if (m_db.scalar(QStringLiteral("select id_image from vlnimage where id_image=? and status=0"), {idImage}).isValid()) {
    ArtPicture art;
    art.image = PictureStore(m_db).Load(PictureTable::Art, idImage, &art.hasSource);
    found = art;
  }
  m_art.insert(idImage, found);
  return found;
}

std::optional<int> DatabasePictureSource::ArtIdByDigest(const QString& digest) {
  Follow();
  if (auto it = m_digests.constFind(digest); it != m_digests.cend()) return *it;
  const QVariant id =
      m_db.scalar(QStringLiteral("select id_image from vlnimage where md5=? order by id_image"), {digest});
  const std::optional<int> found = id.isValid() && !id.isNull() ? std::optional<int>(id.toInt()) : std::nullopt;
  m_digests.insert(digest, found);
  return found;
}

std::optional<ApplyPicture> DatabasePictureSource::ApplyByServer(int idServer) {
  Follow();
  if (auto it = m_apply.constFind(idServer); it != m_apply.cend()) return *it;
  std::optional<ApplyPicture> found;
  auto r = m_db.read(QStringLiteral("select data,filname,kl,lmin,deltamin,blocksize from applyimage "
                                    "where status=0 and id_server=? order by filname,id_image"),
                     {idServer});
  if (r.next()) {
    ApplyPicture a;
    const QByteArray bytes = r.value(0).toByteArray();
    a.hasBytes = !bytes.isEmpty();
    a.image = DecodePicture(bytes, ApplyDrawPixelBudget);
    a.filname = r.value(1).toString();
    a.id_server = idServer;
    a.kl = r.value(2).toDouble();
    a.lmin = r.value(3).toDouble();
    a.deltamin = r.value(4).toDouble();
    a.blocksize = r.value(5).toInt();
    found = a;
  }
  m_apply.insert(idServer, found);
  return found;
}

}  // namespace vls::images
