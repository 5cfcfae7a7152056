#pragma once

// "Загрузка чертежа": the imported drawing's contours with the outline's
// vertex letters and side lengths, its size and side list, the mirror
// button, and the real length of side AB; without a length the drawing keeps
// the size its file gives.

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
  std::optional<SvgAccepted> Choose(const QList<SvgContour>& contours);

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
};

// The preview of the running program.
class DialogSvgPreview : public SvgPreview {
 public:
  DialogSvgPreview(const TextOf& text, QWidget* parent);
  ~DialogSvgPreview() override;
  std::optional<SvgAccepted> Show(const QList<SvgContour>& contours) override;

  QPointer<TDlgSvgLoag> DlgSvgLoag;
};

}  // namespace vls::files::import::ui
