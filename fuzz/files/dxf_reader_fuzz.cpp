// Feeds arbitrary bytes to the DXF drawing reader, then assembles what it
// read into an outline and builds the drawing texts, as the import does.

#include "files/cadimport.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vls::files::CadShapes shapes =
        vls::files::ReadDxfDrawing(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const auto outline = vls::files::AssembleOutline(shapes, [](int i) { return QString::number(i); });
    if (outline)
        vls::files::BuildOutlineTexts(shapes, *outline);
    return 0;
}
