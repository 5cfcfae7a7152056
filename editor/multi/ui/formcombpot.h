#pragma once
// The combined-ceiling window ("Комбинированный плюс/минус потолок"): two
// lists of recent orders, the outline of the chosen order of each with its
// vertex letters, the sides and the way contour 2 is laid against contour 1,
// and the joined outline drawn at once. It only computes: the construction
// tab's command that opened it writes the joined outline (CombineIntoOrder).

#include "editor/multi/combinedceiling.h"
#include "orders/recentorders.h"
#include "texts/textid.h"

#include <QDialog>
#include <QVector>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::editor::ui {
class ConstructionTab;
}

namespace vls::editor::multi::ui {

class TFormCombpot : public QDialog {
  Q_OBJECT
 public:
  TFormCombpot(vls::Database& db, const vls::TextTable& texts, QWidget* parent = nullptr);

  // Applies the texts of the current language, reloads both lists and puts
  // the first on `currentOrder` (else on the newest order); the second opens
  // with no order chosen. The previews and the join follow.
  void Open(qint64 currentOrder);

  bool Ready = false;  // while false no preview or join runs
  CombinedCeiling Model;
  JoinResult Joined;  // the last join; the opening command writes its outline

  // --- controls (names of the design)
  QLabel *LabelFirstContour, *LabelSecondContour, *LabelResult, *LabelJoinSides, *LabelFirstSideFor, *LabelFirstSide,
      *LabelSecondSideFor, *LabelSecondSide, *LabelFirstSearch, *LabelSecondSearch;
  QLabel *LabelFirstPointsFor, *LabelSecondPointsFor, *LabelFirstBegin, *LabelFirstEnd, *LabelSecondBegin,
      *LabelSecondEnd;
  QTableWidget *GridFirstContours, *GridSecondContours;
  QLineEdit *EditSearch, *EditSecondSearch, *SdvigS;
  QLabel *Image, *ImageSecond, *ImageResult;
  QComboBox *ComboBoxFirstSide, *ComboBoxSecondSide, *ComboBoxFirstBegin, *ComboBoxFirstEnd, *ComboBoxSecondBegin,
      *ComboBoxSecondEnd;
  QGroupBox* RadioGroupJoinType;
  QButtonGroup* RadioTypes;
  QCheckBox *CheckBoxShowContours, *CheckBoxJoinPoints;
  QWidget* PanelPoints;
  QPushButton *ButtonOk, *ButtonCancel;

  // The preview of contour 1 or 2 on its list's current row, then the join.
  void Preview(int which);
  void JoinContours();
  JoinControls Controls() const;

 protected:
  void done(int result) override;

 private:
  void BuildWidgets();
  void ApplyTexts();
  // The list of contour `which`: the opening selection, or the search for `search`.
  void FillList(int which, const QString& search, bool opening = false);
  QString Text(vls::TextId id) const;

  vls::Database& m_db;
  const vls::TextTable& m_texts;
  QVector<vls::orders::RecentOrderRow> m_rows1, m_rows2;
};

// The opening command's end: after OK and the warning, the joined outline
// becomes the current order's drawing, written only while the order still
// holds the drawing it had when the window opened (`opened`). `store` runs
// the write as one action on the order once the questions are answered (and
// tells its failure). True when it was written.
bool CombineIntoOrder(const TFormCombpot& form, vls::Database& db, qint64 idZakaz, const QString& opened,
                      const vls::TextTable& texts, vls::Prompt& prompt,
                      const std::function<bool(const std::function<bool()>& write)>& store);

}  // namespace vls::editor::multi::ui
