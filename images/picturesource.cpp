#include "images/picturesource.h"

#include "images/pictureimage.h"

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
  if (PictureStore(m_db).IsLiveArt(idImage)) {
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
  const std::optional<int> found = PictureStore(m_db).ArtWithDigest(digest);
  m_digests.insert(digest, found);
  return found;
}

std::optional<ApplyPicture> DatabasePictureSource::ApplyByServer(int idServer) {
  Follow();
  if (auto it = m_apply.constFind(idServer); it != m_apply.cend()) return *it;
  std::optional<ApplyPicture> found;
  if (const std::optional<ApplyStore::Shown> shown = ApplyStore(m_db).ShownOfServerId(idServer)) {
    ApplyPicture a;
    a.hasBytes = !shown->data.isEmpty();
    a.image = DecodePicture(shown->data, ApplyDrawPixelBudget);
    a.filname = shown->row.filname;
    a.id_server = idServer;
    a.kl = shown->row.kl;
    a.lmin = shown->row.lmin;
    a.deltamin = shown->row.deltamin;
    a.blocksize = shown->row.blocksize;
    found = a;
  }
  m_apply.insert(idServer, found);
  return found;
}

}  // namespace vls::images
