#pragma once
// Text numbers shared by the picture windows.

namespace vls::images::ui {

enum PictureText : int {
  TextInformation = 52,
  TextDelete = 364,
  TextCancel = 367,
  TextOk = 368,
  TextPictureFiles = 1684,
  TextNotAPicture = 1723,
};

}  // namespace vls::images::ui
