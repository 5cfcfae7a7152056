// Feeds arbitrary drawing texts through the mounting sheet: the title, the
// drawing, the element pass with every kind's symbol and the element list,
// painted on the recording canvas, on screen and as a printed run of pages.

#include "platform/canvas.h"
#include "print/mountingsheet.h"
#include "print/sheetpainters.h"
#include "texts/texttable.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vls::print;
  static const vls::TextTable texts;
  MountingSheetInput in;
  in.drawingText = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  in.data.drawingBuilt = true;
  in.data.contourX = {{0, 0, 400, 400}, {100, 100, 200}, {50}};
  in.data.contourY = {{0, 300, 300, 0}, {50, 150, 50}, {20}};
  in.data.options.decimalDigits = int(size % 5);
  in.data.options.bwDraft = int(size % 2);
  in.gridOn = size % 3 == 0;
  vls::RecordingCanvas canvas;
  SheetPage page;
  page.canvas = &canvas;
  page.geometry.PixelsPerCmX = page.geometry.PixelsPerCmY = 118.1;
  page.printing = size % 2 == 1;
  int pages = 0;
  if (page.printing) page.NextPage = [&pages] { return ++pages < 50; };
  try {
    const MountingResult r = DrawMountingSheet(page, in, texts);
    if (r.elements.size() < 0 || canvas.Ops.size() > 5000000) __builtin_trap();
  } catch (const std::runtime_error&) {
    // a printer that cannot start a further page
  }
  return 0;
}
