#pragma once

// The SVG drawing import: the drawing's contours, the preview in which the
// user types the real length of side AB, the drawing text, the film texture
// and colour, and the values of the new order row that the common end of the
// import stores. Any failure of the file or the choices' queries shows text
// 17 and stores nothing; a dialog closed without a choice ends the import
// without a message.

#include "files/import/orderfileloader.h"
#include "files/import/svgcontours.h"

#include <optional>

namespace vls::files::import {

inline constexpr int TextImportError = 17;     // "Ошибка импорта данных", the title of a refusal
inline constexpr int TextSvgNotRead = 2368;    // the file is no SVG the reader takes (%1 why)
inline constexpr int TextSvgNoOutline = 2369;  // no closed outline to build a ceiling from
inline constexpr int TextCompressedSvg = 2506;

struct SvgAccepted {
  QList<SvgContour> contours;  // as the preview left them (mirrored or not)
  // The real length of side AB; nothing when the user typed none, and the
  // drawing keeps the size its file gives.
  std::optional<double> sideLength;
};

// The preview: the windows show the contours, tests script it.
class SvgPreview {
 public:
  virtual ~SvgPreview() = default;
  // Nothing when the user cancels.
  virtual std::optional<SvgAccepted> Show(const QList<SvgContour>& contours) = 0;
};

// The contours the preview gets, cleaned: the outline is the first contour
// that keeps at least 3 points and an area (a circle of radius 0 before it
// is passed over), turned clockwise; the further contours are its cut-outs:
// those of fewer than 3 points or no area and the open subpaths of paths
// (lines, not outlines) are left out. Nothing when no outline remains.
std::optional<QList<SvgContour>> PrepareSvgContours(const SvgDrawing& drawing);

// The 52 values of the new order row for `drawingText`, after the texture
// and colour choices; nothing when the user chose none.
std::optional<ImportValueLines> SvgOrderValues(ImportContext& ctx, const QByteArray& drawingText);

// The reader of .svg files; `prompt` gives the message box of its failures.
ImportReader MakeSvgImportReader(SvgPreview& preview, std::function<vls::Prompt&()> prompt);

}  // namespace vls::files::import
