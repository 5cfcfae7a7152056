#pragma once
// The preview of a drawing taken over from a CAD file: the room's outline
// (its corners named) and its cut-outs drawn to fit, and the room's width,
// length, corners and area, the cut-outs taken and the rings left out. A
// drawing whose file names no unit gets the unit list, the guess chosen: a
// change scales the drawing and tells anew whether it is a room. OK takes the
// drawing over; Cancel or closing leaves the order as it is.

#include "files/cadimport.h"
#include "texts/textid.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

namespace vls::files::ui {

class DrawingPreview : public QDialog {
 public:
  DrawingPreview(CadDrawing& drawing, const std::function<QString(vls::TextId)>& text, QWidget* parent = nullptr);

  QLabel* Image = nullptr;
  QPlainTextEdit* MemoParameters = nullptr;
  QLabel* UnitLabel = nullptr;   // shown for a drawing without a unit
  QComboBox* UnitBox = nullptr;  // mm, cm, m, inch
  QDialogButtonBox* Buttons = nullptr;

 private:
  void Refresh();

  CadDrawing& m_drawing;
  std::function<QString(vls::TextId)> m_text;
};

}  // namespace vls::files::ui
