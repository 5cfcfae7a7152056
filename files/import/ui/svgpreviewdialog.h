#pragma once

// "Загрузка чертежа": the imported drawing's room and cut-outs with the
// room's vertex letters and side lengths; the room's size, corners, area and
// sides, the cut-outs taken and the contours left out; the mirror button, and
// the real length of side AB; without a length the drawing keeps the size its
// file gives.

#include "files/import/svgimport.h"
#include "files/import/ui/importdialogs.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vls::files::import::ui {

class SvgContoursView;

class TDlgSvgLoag : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgSvgLoag(const TextOf& text, QWidget* parent = nullptr);

  // Shows `contours`; the contours as left and the typed length after OK.
  std::optional<SvgAccepted> Choose(const SvgRoom& room);

  SvgContoursView* Preview;
  QPlainTextEdit* MemoParameters;
  QLabel* LabelScaling;   // "Масштабирование:"
  QLabel* LabelRealSize;  // "Действительный размер"
  QLabel* LabelSideAb;    // "АВ="
  QLineEdit* EditSideAb;
  QPushButton* ButtonOk;      // OK
  QPushButton* ButtonCancel;  // Cancel
  QPushButton* ButtonMirror;  // Mirror

 private:
  void DrawPreview();
  void Mirror();
  void LengthEdited();

  TextOf m_text;
  QList<SvgContour> m_contours;
  int m_leftOut = 0;
};

// The preview of the running program.
class DialogSvgPreview : public SvgPreview {
 public:
  DialogSvgPreview(const TextOf& text, QWidget* parent);
  ~DialogSvgPreview() override;
  std::optional<SvgAccepted> Show(const SvgRoom& room) override;

  QPointer<TDlgSvgLoag> DlgSvgLoag;
};

}  // namespace vls::files::import::ui
