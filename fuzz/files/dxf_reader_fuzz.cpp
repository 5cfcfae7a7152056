// Feeds arbitrary bytes to the DXF drawing reader (every entity it takes,
// blocks inserted within blocks, planes of their own), assembles what it read
// into an outline and builds the drawing texts, as the import does; with
// small limits, so that a block inserted into itself or a huge arc ends in a
// refusal rather than a slow run.

#include "files/cadimport.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vls::files::CadLimits limits;
  limits.points = 20000;
  limits.entities = 2000;
  vls::files::CadDrawing drawing = vls::files::ReadCadDrawing(
      QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), [](int i) { return QString::number(i); },
      nullptr, limits);
  if (drawing.problem == vls::files::CadDrawing::Problem::None ||
      drawing.problem == vls::files::CadDrawing::Problem::TooSmall)
    vls::files::BuildOutlineTexts(drawing.shapes, drawing.outline);
  vls::files::CadProblemMessage(drawing, [](vls::TextId n) { return QStringLiteral("%1 %2").arg(n.number()); });
  return 0;
}
