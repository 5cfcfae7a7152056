#pragma once
// The preview of a drawing taken over from a CAD file: its rings drawn to fit,
// the room's outline first, and its width, length and number of corners.
// OK takes the drawing over; Cancel or closing leaves the order as it is.

#include "files/outlineassembly.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace vls::files::ui {

class DrawingPreview : public QDialog {
 public:
  DrawingPreview(const CadShapes& shapes, const AssembledOutline& outline, const std::function<QString(int)>& text,
                 QWidget* parent = nullptr);

  QLabel* Image = nullptr;
  QPlainTextEdit* MemoParameters = nullptr;
};

}  // namespace vls::files::ui
