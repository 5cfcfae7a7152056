#pragma once
// The plan windows: "Монтаж" (the installers' load) and "Производство" (the
// workshop's load), one window class over the statements of
// orders/planning, configured by PlanConfig. Pages: the orders of a day with
// the plan/fact summary; the planned and the actual load per day (or month)
// with a bar chart coloured by area bands; the plan execution per day; in the
// production window the day analysis. The tool bar exports the page shown,
// edits the bands and closes the window.

#include "orders/planning/planbands.h"
#include "orders/planning/planconfig.h"
#include "orders/planning/planstore.h"
#include "orders/planning/plansummaries.h"
#include "texts/textid.h"

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QList>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace vls {
class Database;
class Prompt;
class SettingsStore;
}  // namespace vls

namespace vls::documents {
class DocumentDesktop;
}

namespace vls::orders::ui {

// A bar chart painted on the widget: one slot per bar, one or two bars side
// by side in a slot, each slot in its own colour, the value over each bar and
// the slot's label turned upright under it.
class TPlanChart : public QWidget {
 public:
  struct Bar {
    QString label;
    QList<double> values;
    QColor colour;
  };

  TPlanChart(const QString& title, QWidget* parent = nullptr);
  void SetBars(QList<Bar> bars);
  const QList<Bar>& Bars() const { return m_bars; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString m_title;
  QList<Bar> m_bars;
};

// A colour swatch of the chart properties dialog: a click (or, for the first
// two, a double click) asks for its colour.
class TColourPanel : public QFrame {
  Q_OBJECT
 public:
  TColourPanel(bool onDoubleClick, QWidget* parent = nullptr);

 signals:
  void chosen();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool m_onDoubleClick;
};

// The chart properties dialog: four area thresholds and five band colours.
class TFormDiagParam : public QDialog {
 public:
  TFormDiagParam(const planning::TextOf& text, QWidget* parent = nullptr);

  void Fill(const planning::PlanBands& bands);
  // The thresholds (each the number its text begins with) and the colours
  // shown; valid after the dialog was accepted.
  planning::PlanBands Bands() const;
  // The threshold texts as typed: what the settings keep.
  std::array<QString, 4> ThresholdTexts() const;
  // Where a panel's colour is asked: the colour dialog over this one; a test
  // answers instead.
  class ColourAsker {
   public:
    virtual ~ColourAsker() = default;
    // The colour chosen from `current`; an invalid one when cancelled.
    virtual QColor Ask(const QColor& current, QWidget* over) = 0;
  };
  std::shared_ptr<ColourAsker> Colours;
  void ChooseColour(int panel);

  std::array<QLineEdit*, 4> Edits{};
  std::array<TColourPanel*, 5> Panels{};
  QPushButton* ButtonOk = nullptr;
  QPushButton* ButtonCancel = nullptr;

 private:
  void ShowColour(int panel);

  planning::PlanBands m_bands;
};

class TPlanWindow : public QDialog {
 public:
  TPlanWindow(const planning::PlanConfig& config, Database& db, SettingsStore& store, Prompt& prompt,
              planning::TextOf text, QString dataFolder, QString templatePath, QWidget* parent = nullptr);

  // The opening: bands from the settings, the dates around today, the day page
  // and the page shown refreshed. Runs each time the window is shown.
  void Open(const QDate& today = QDate::currentDate());

  // The refresh of each page.
  void RefreshDay();
  void RefreshPlannedLoad();
  void RefreshActualLoad();
  void RefreshExecution();
  void RefreshAnalysis();
  void RefreshPage(int index);

  // Tool bar commands.
  void Export();
  void EditBands();

  const planning::PlanBands& Bands() const { return m_bands; }
  const planning::PlanConfig& Config() const { return m_config; }
  // Opens a finished export: the desktop's program; a test looks instead.
  std::shared_ptr<vls::documents::DocumentDesktop> Desktop;
  // The interface language: the exports' file names follow it.
  int LangIndex = 0;
  // The last export's file (empty before the first).
  QString LastExport;

  QToolButton* ToolButtonExport = nullptr;  // export
  QToolButton* ToolButtonBands = nullptr;   // band settings
  QToolButton* ToolButtonClose = nullptr;   // close
  QTabWidget* PageControlPlan = nullptr;
  QDateEdit* DatePlan = nullptr;
  QDateEdit* DateBeg = nullptr;
  QDateEdit* DateEnd = nullptr;
  QDateEdit* DateBegActual = nullptr;
  QDateEdit* DateEndActual = nullptr;
  QDateEdit* DateBegExecution = nullptr;
  QDateEdit* DateEndExecution = nullptr;
  QDateEdit* DateAnalysis = nullptr;  // production window only
  QCheckBox* CheckBoxMonths = nullptr;
  QLabel* LabelDaySummary = nullptr;
  QLabel* LabelPlannedSummary = nullptr;
  QLabel* LabelActualSummary = nullptr;
  QLabel* LabelAnalysisSummary = nullptr;
  QTableWidget* GridDay = nullptr;
  QTableWidget* GridPlannedLoad = nullptr;
  QTableWidget* GridActualLoad = nullptr;
  QTableWidget* GridExecution = nullptr;
  QTableWidget* GridAnalysis = nullptr;
  TPlanChart* ChartPlannedLoad = nullptr;
  TPlanChart* ChartActualLoad = nullptr;
  TPlanChart* ChartExecution = nullptr;
  TFormDiagParam* DiagParam = nullptr;

  static constexpr int kDayPage = 0, kPlannedPage = 1, kActualPage = 2, kExecutionPage = 3, kAnalysisPage = 4;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  QWidget* DayPage(QDateEdit*& picker, QLabel*& label, QTableWidget*& grid, const QStringList& titles);
  QWidget* PeriodPage(vls::TextId fromText, QDateEdit*& first, QDateEdit*& last, QLabel** label, QTableWidget*& grid,
                      const QStringList& titles, TPlanChart*& chart, QCheckBox** months = nullptr);
  void FillDayGrid(QTableWidget* grid, const planning::DayList& list, bool analysis);
  void FillLoad(QTableWidget* grid, TPlanChart* chart, const QList<planning::LoadRow>& rows);
  // Runs a refresh; a database failure is reported and the page's summary cleared.
  void Guarded(QLabel* summary, const std::function<void()>& run);
  void UpdateExportButton();

  const planning::PlanConfig& m_config;
  Database& m_db;
  SettingsStore& m_store;
  Prompt& m_prompt;
  planning::TextOf m_text;
  QString m_dataFolder;
  QString m_templatePath;
  planning::PlanStore m_statements;
  planning::PlanBands m_bands;
  planning::DayList m_day;
  planning::DayList m_analysis;
  QList<planning::LoadRow> m_planned;
  QList<planning::LoadRow> m_actual;
  QList<planning::ExecutionRow> m_execution;
  QDate m_dayShown;  // the day m_day was read for
  bool m_quiet = false;
};

}  // namespace vls::orders::ui
