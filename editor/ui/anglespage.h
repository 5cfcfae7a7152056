#pragma once
// The angles page ("Углы") of the construction tab: one row per vertex with
// its angle in degrees and three buttons that give the vertex a right, a
// straight or a reflex angle; the current vertex with a typed or chosen
// angle; and the check list of the angle questions. The page shows what the
// last build gave and hands every change to the tab, which writes and
// rebuilds.

#include <QObject>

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
class TextTable;
}

namespace vls::drawing {
struct DrawingBuildReport;
}

namespace vls::editor {
struct PartialLayout;
}

namespace vls::editor::ui {

class ConstructionTab;

class AnglesPage : public QObject {
  Q_OBJECT
 public:
  // Adds the page to the tab's page control.
  AnglesPage(ConstructionTab& tab, const vls::TextTable& texts, QTabWidget* pages);

  QWidget* TabSheet9;
  QLabel* LabelAng;
  QLineEdit* EditBaseAng;
  QSpinBox* UpDownAng;
  QComboBox* ComboBoxAng;
  QPushButton* Button8;
  QTableWidget* StringGridAng;
  QWidget* PanelAngQ;
  QListWidget* QAngtBox;

  // After every reload: the rows of the vertices, the degrees the build (or
  // the partial picture) found and the angle questions.
  void Fill(int vertexCount, const vls::drawing::DrawingBuildReport& build, const PartialLayout* partial,
            int decimals);

  // --- what the person does
  void TabSheet9Show();
  void UpDownAngClick();
  // A cell of the grid (data rows from 1, as the grid counts its header row).
  void StringGridAngSelectCell(int column, int row);
  void SetAngleFromGrid(int vertex, double angle);
  void Button8Click();
  void QAngtBoxClickCheck();

 private:
  void ShowCurrent(int vertex);
  void Apply(int vertex, double angle);

  ConstructionTab& m_tab;
  const vls::TextTable& m_texts;
  int m_vertexCount = 0;
};

}  // namespace vls::editor::ui
