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

inline constexpr int TextImportError = 17; // "Ошибка импорта данных"

struct SvgAccepted
{
    QList<SvgContour> contours; // as the preview left them (mirrored or not)
    double sideLength = 0.0;    // the real length of side AB, above 0
};

// The preview: the windows show the contours, tests script it.
class SvgPreview
{
public:
    virtual ~SvgPreview() = default;
    // Nothing when the user cancels.
    virtual std::optional<SvgAccepted> Show(const QList<SvgContour> &contours) = 0;
};

// The contours the preview gets: cleaned, further contours of fewer than 3
// points left out, the outline clockwise. Nothing when no outline of at
// least 3 points remains.
std::optional<QList<SvgContour>> PrepareSvgContours(const SvgDrawing &drawing);

// The 52 values of the new order row for `drawingText`, after the texture
// and colour choices; nothing when the user chose none.
std::optional<ImportValueLines> SvgOrderValues(ImportContext &ctx, const QByteArray &drawingText);

// The reader of .svg files; `prompt` gives the message box of its failures.
ImportReader MakeSvgImportReader(SvgPreview &preview, std::function<vls::Prompt &()> prompt);

} // namespace vls::files::import
