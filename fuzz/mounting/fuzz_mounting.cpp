// Feeds arbitrary drawing texts to the mounting element model and the plan
// painter: every record read and written back, the captions, the tiled-wall
// length, and the whole plan painted on the recording canvas.

#include "mounting/mountelements.h"
#include "mounting/planpainter.h"
#include "platform/canvas.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vls::mounting;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const Rows x{{0, 0, 400, 400}, {100, 100, 200}};
  const Rows y{{0, 300, 300, 0}, {50, 150, 50}};

  const DrawingRecords records = ReadDrawingRecords(text);
  struct Numbers final : MountTexts {
    QString Text(vls::TextId id) const override { return QString::number(id.number()); }
  } numbers;
  CaptionContext cx{&numbers, LetterLabel, 2, 1.5, x, y};
  for (const auto& f : records.forms) {
    const QString written = FormatMountElement(f.element);
    const auto again = ReadMountElement(written);
    if (!again || again->kind != f.element.kind || again->number != f.element.number) __builtin_trap();
    (void)Caption(f.element, 1, cx);
    (void)FrameOf(f.element, x, y);
  }
  (void)NextElementNumber(text);
  (void)TiledWallLength(text, x, y);

  PlanInput in;
  in.drawingText = text;
  in.contourX = x;
  in.contourY = y;
  in.vertexCount = 7;
  in.gridShown = size % 2 == 1;
  in.imageSize = QSize(400, 300);
  vls::RecordingCanvas canvas;
  const PlanResult plan = PaintPlan(in, canvas);
  if (plan.lines.size() != qsizetype(plan.elementNumbers.size())) __builtin_trap();
  return 0;
}
