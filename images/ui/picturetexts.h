#pragma once

#include "construct/textids.h"
#include "images/textids.h"
// Text numbers shared by the picture windows.

namespace vls::images::ui {

constexpr TextId TextInformation = txt::Information;
constexpr TextId TextDelete = txt::Remove;
constexpr TextId TextCancel = txt::Cancel;
constexpr TextId TextOk = txt::OK;
constexpr TextId TextPictureFiles = txt::PictureFiles;
constexpr TextId TextNotAPicture = txt::FileNotPictureToo;

}  // namespace vls::images::ui
