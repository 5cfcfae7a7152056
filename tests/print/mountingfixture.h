#pragma once
// What the mounting sheet tests share: the text table of a slot, a sheet of
// 26 pixels per cm, a room of 104 x 104 cm with an order around it, and a
// painting on the recording canvas.

#include "platform/canvas.h"
#include "print/mountingsheet.h"
#include "print/sheetpainters.h"
#include "texts/textdata.h"
#include "texts/texttable.h"
#include "tests/print/nordorder.h"
#include "texts/textid.h"

#include <QImage>

namespace vls::print {

inline TextTable MwTexts(int slot) {
  TextTable t;
  const auto& texts = BuiltInTexts::Embedded().slot(slot);
  for (auto it = texts.begin(); it != texts.end(); ++it) t.setText(slot, vls::TextId::FromNumber(it.key()), it.value());
  t.setSlot(slot);
  return t;
}

// 26 pixels per cm: the recording canvas's 13-pixel lines are 0.5 cm.
inline SheetGeometry MwGeometry() {
  SheetGeometry g;
  g.PixelsPerCmX = g.PixelsPerCmY = 26;
  return g;
}

inline QImage MwPicture(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::red);
  return image;
}

// A room of 104 x 104 cm: the drawing fills the 14 cm box exactly.
inline MountingSheetInput MwInput() {
  MountingSheetInput in;
  in.data = NordOrderSheet();
  SheetData& d = in.data;
  d.kusady = 0.065;
  d.texture = QStringLiteral("Satin");
  d.colour = QStringLiteral("White");
  d.proizvnum = QStringLiteral("P5");
  d.par.fstyle = {10, 10, 10, 0, 0};
  d.options.decimalDigits = 0;
  d.contourX = {{0, 104, 104, 0}};
  d.contourY = {{0, 0, 104, 104}};
  d.clients = {{1, QStringLiteral("Own Ceilings"), {}, {}, QStringLiteral("555"), {}, {}, QStringLiteral("logo.png")},
               {5, QStringLiteral("Nord Ltd"), {}, {}, QStringLiteral("777"), {}, {}, {}}};
  in.verszak = QStringLiteral("K-17");
  in.drawingText = QStringLiteral("Last=4;");
  return in;
}

struct MwRun {
  RecordingCanvas canvas;
  MountingResult result;
  int breaks = 0;
  // Where each further page begins among the canvas's operations.
  std::vector<qsizetype> pageStarts;
};

// Paints the sheet; `printing` gives it further pages (counted) unless `pages` is false.
inline void MwPaint(MwRun& run, const MountingSheetInput& in, const TextTable& texts, bool printing = false,
                    bool pages = true, bool pageFails = false) {
  SheetPage page;
  page.canvas = &run.canvas;
  page.geometry = MwGeometry();
  page.printing = printing;
  if (printing && pages)
    page.NextPage = [&run, pageFails] {
      ++run.breaks;
      run.pageStarts.push_back(run.canvas.Ops.size());
      return !pageFails;
    };
  run.result = DrawMountingSheet(page, in, texts);
}

inline const CanvasOp* MwText(const RecordingCanvas& c, const QString& text) {
  for (const CanvasOp& op : c.Ops)
    if (op.kind == CanvasOp::Text && op.text == text) return &op;
  return nullptr;
}

}  // namespace vls::print
