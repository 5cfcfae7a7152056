#pragma once

// The SVG drawing import: the drawing's contours, the preview in which the
// user types the real length of side AB, the drawing text, the film texture
// and colour, and the values of the new order row that the common end of the
// import stores. Any failure of the file or the choices' queries shows text
// 17 and stores nothing; a dialog closed without a choice ends the import
// without a message.

#include "files/import/orderfileloader.h"
#include "files/import/svgcontours.h"
#include "files/import/textids.h"

#include <optional>

namespace vls::files::import {

inline constexpr TextId TextImportError = txt::ImportsError;  // "Ошибка импорта данных", the title of a refusal
inline constexpr TextId TextSvgNotRead = txt::FileCouldNotRead;     // the file is no SVG the reader takes (%1 why)
inline constexpr TextId TextSvgNoOutline = txt::SVGDrawingHoldsNo;  // no closed outline to build a ceiling from
inline constexpr TextId TextCompressedSvg = txt::CompressedSVGSvgzCannot;

// The contours of an SVG drawing as the preview gets them: the room first,
// then the contours inside it (its cut-outs).
struct SvgRoom {
  QList<SvgContour> contours;
  int leftOut = 0;  // closed contours crossing the room's wall or outside it
};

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
  virtual std::optional<SvgAccepted> Show(const SvgRoom& room) = 0;
};

// The contours the preview gets, cleaned and with their straight runs merged:
// of the closed contours with at least 3 points and an area (open subpaths
// of paths are lines, not outlines; a drawing of lines only takes them as
// they are) the room is the largest, turned clockwise and started at its most
// upright wall, and its cut-outs are those inside it (files/roomrings.h);
// the others are counted. Nothing when no outline remains.
std::optional<SvgRoom> PrepareSvgContours(const SvgDrawing& drawing);

// The 52 values of the new order row for `drawingText` and the outline's
// `coordinateText`, after the texture and colour choices; nothing when the
// user chose none.
std::optional<ImportValueLines> SvgOrderValues(ImportContext& ctx, const QByteArray& drawingText,
                                               const QByteArray& coordinateText = {});

// The reader of .svg files; `prompt` gives the message box of its failures.
ImportReader MakeSvgImportReader(SvgPreview& preview, std::function<vls::Prompt&()> prompt);

}  // namespace vls::files::import
