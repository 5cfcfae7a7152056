#pragma once

#include "texts/textid.h"

// The interface texts that images is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId Information{52};  // Information
inline constexpr TextId Delete{85};  // Delete?
inline constexpr TextId Remove{364};  // Remove
inline constexpr TextId OK{368};  // OK
inline constexpr TextId ImagesDatabase{800};  // Images database
inline constexpr TextId LoadImageFile{801};  // Load the image from a file
inline constexpr TextId ApplyDatabase{1664};  // Apply database
inline constexpr TextId ApplyCatalogue{1665};  // Apply catalogue
inline constexpr TextId Article{1666};  // Article:
inline constexpr TextId CoefficientK{1667};  // Coefficient k:
inline constexpr TextId MinimumLengthLminM{1668};  // Minimum length Lmin, m:
inline constexpr TextId MinimumOffsetDmin{1669};  // Minimum offset Dmin:
inline constexpr TextId LockScaling{1670};  // Lock scaling
inline constexpr TextId NewFile{1671};  // New from file
inline constexpr TextId ReplacePicture{1679};  // Replace the picture
inline constexpr TextId Save{1680};  // Save
inline constexpr TextId DeleteApplyPicture{1681};  // Delete the Apply picture?
inline constexpr TextId PictureFiles{1684};  // Picture files
inline constexpr TextId FileNotPictureToo{1723};  // The file is not a picture or is too large: %1
// clang-format on

}  // namespace vls::txt
