#pragma once
// The angles page ("Углы") of the construction tab: one row per vertex with
// its angle in degrees and three buttons that give the vertex a right, a
// straight or a reflex angle; the current vertex with a typed or chosen
// angle; and the check list of the angle questions. The page shows what the
// last build gave and hands every change to the tab, which writes and
// rebuilds.

#include "editor/ui/constructiontoolhost.h"

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QWidget;

namespace vls {
class Database;
class TextTable;
}  // namespace vls

namespace vls::drawing {
struct DrawingBuildReport;
}

namespace vls::editor {
class DrawingEdits;
class DrawingReload;
struct MeasureState;
struct PartialLayout;
}  // namespace vls::editor

namespace vls::editor::ui {

// What the page needs of the tab that holds it (the construction tab), so the
// page knows nothing else of that tab.
struct AnglesPageHost : ConstructionToolHost {
  // Selects the side that starts at `vertex` in the sides tree.
  std::function<void(int vertex)> SelectSideOf;
};

class AnglesPage : public QObject {
  Q_OBJECT
 public:
  // Adds the page to the tab's page control.
  AnglesPage(AnglesPageHost tab, const vls::TextTable& texts, QTabWidget* pages);

  QWidget* TabSheetAngles;
  QLabel* LabelAng;
  QLineEdit* EditBaseAng;
  QSpinBox* UpDownAng;
  QComboBox* ComboBoxAng;
  QPushButton* ButtonSetAngle;
  QTableWidget* StringGridAng;
  QWidget* PanelAngQ;
  QListWidget* QAngtBox;

  // After every reload: the rows of the vertices, the degrees the build (or
  // the partial picture) found and the angle questions.
  void Fill(int vertexCount, const vls::drawing::DrawingBuildReport& build, const PartialLayout* partial, int decimals);

  // --- what the person does
  void TabSheetAnglesShow();
  void UpDownAngClick();
  // A cell of the grid (data rows from 1, as the grid counts its header row).
  void StringGridAngSelectCell(int column, int row);
  void SetAngleFromGrid(int vertex, double angle);
  void ButtonSetAngleClick();
  void QAngtBoxClickCheck();

 private:
  void ShowCurrent(int vertex);
  void Apply(int vertex, double angle);

  AnglesPageHost m_tab;
  const vls::TextTable& m_texts;
  int m_vertexCount = 0;
};

}  // namespace vls::editor::ui
