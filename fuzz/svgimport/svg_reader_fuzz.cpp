// Feeds arbitrary bytes to the SVG drawing reader, then cleans, mirrors,
// scales and writes the contours as the import does; the first bytes also go
// to the path data reader on their own.

#include "files/import/svgcontours.h"
#include "files/import/svgimport.h"
#include "files/import/svgreader.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  vls::files::import::ReadSvgPathData(QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 4096))));
  const vls::files::import::SvgDrawing drawing = vls::files::import::ReadSvgDrawing(bytes);
  std::optional<vls::files::import::SvgRoom> room = vls::files::import::PrepareSvgContours(drawing);
  if (!room) return 0;
  QList<vls::files::import::SvgContour>* contours = &room->contours;
  vls::files::import::MirrorSvgContours(*contours);
  if (vls::files::import::ScaleSvgContours(*contours, 500.0)) vls::files::import::SvgDrawingText(*contours);
  return 0;
}
