#pragma once
// One art print for the sheets, without a database: the picture of key 1, a
// 60 x 30 bitmap of one colour. It is the program's picture source while it
// lives, so a test that stops early leaves none behind.

#include "images/picturesource.h"

#include <QColor>
#include <QImage>

#include <optional>

namespace vls::print {

class OneArtPicture final : public vls::images::PictureSource {
 public:
  explicit OneArtPicture(QColor colour) : m_colour(colour) { vls::images::SetSharedPictureSource(this); }
  ~OneArtPicture() override { vls::images::SetSharedPictureSource(nullptr); }
  OneArtPicture(const OneArtPicture&) = delete;
  OneArtPicture& operator=(const OneArtPicture&) = delete;

  std::optional<vls::images::ArtPicture> ArtById(int id) override {
    if (id != 1) return std::nullopt;
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(m_colour);
    return vls::images::ArtPicture{picture, true};
  }
  std::optional<int> ArtIdByDigest(const QString&) override { return std::nullopt; }
  std::optional<vls::images::ApplyPicture> ApplyByServer(int) override { return std::nullopt; }

 private:
  QColor m_colour;
};

}  // namespace vls::print
