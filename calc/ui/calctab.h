#pragma once
// The calculation tab ("Калькуляция"): on the left the estimate grid of the
// current order with the summary labels of its sums, markups, discounts and
// pay; on the right the pick lists (film and harpoon, extra payments,
// components, mounting works, markups and discounts) from which the user adds
// positions by hand, with the store, list mode, component type and price
// level that compose them. The tool bar carries the tab-wide commands. It
// follows the orders tab: each order loaded and each saved card recomputes
// the estimate and stores the order's totals.

#include "calc/autospec.h"
#include "calc/componentcache.h"
#include "calc/currentestimate.h"
#include "calc/estimate.h"
#include "calc/ordertotals.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "texts/textid.h"

#include <QList>
#include <QMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class CDataCatalog;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace vls {
class Database;
class Prompt;
class SettingsStore;
}  // namespace vls
namespace vls::shell {
struct MainState;
class PlacedCommands;
}  // namespace vls::shell
namespace vls::orders {
class CurrentOrder;
}

namespace vls::calc {
struct OrderRef;
struct PickListContext;
class SpecPositions;
}  // namespace vls::calc

namespace vls::calc::ui {

class TDlgKol;
class TDlgKol1;

// What the tab reads of the orders tab and of the drawing, implemented by
// the registration over the running program's current order, loaded drawing
// and catalogue.
class CalcHost {
 public:
  virtual ~CalcHost() = default;
  virtual int CurrentOrderId() const = 0;
  // The current order: the tab's changes of the positions run through it
  // with the totals they give (one transaction, one notice).
  virtual vls::orders::CurrentOrder& Order() const = 0;
  virtual const CDataCatalog& Catalog() const = 0;
  virtual bool ReturnMode() const = 0;               // the order list's "Возврат"
  virtual double LevelTransitionLength() const = 0;  // cm; none: 0
  virtual QList<double> ArtPrintAreas() const = 0;   // m²; none: empty
  virtual DrawingExtras Drawing() const = 0;         // what the drawing tabs know of the current order
  // The art-print figures of the "Доп. оплата" page: area and painted area; none: empty.
  virtual std::pair<QString, QString> PhotoLabels() const = 0;
  // The current order's estimate the commands compute and the tab shows.
  virtual CurrentEstimate& Estimate() const = 0;
};

class CalcTab : public QWidget {
  Q_OBJECT
 public:
  CalcTab(vls::Database& db, vls::shell::MainState& state, vls::SettingsStore* store, vls::Prompt& prompt,
          QWidget* page, std::unique_ptr<CalcHost> host);
  ~CalcTab() override;

  // Rebuilds the estimate of the current order and stores its totals as one
  // action on the order, which the current order then takes; what it stored
  // (nothing found without a current order).
  OrderTotalsResult RecalcOrderTotals();
  // A change of the positions made on the tab, as one action on the order:
  // `write` (false: it wrote nothing, refused; none: the estimate alone) and
  // the totals it gives in one transaction, then one notice. False when
  // nothing was stored or it failed (told).
  bool StorePositions(const std::function<bool(int orderId)>& write);
  // Shows the estimate as last computed (by this tab or by a command) when
  // it is newer than the one shown; reads nothing.
  void FollowEstimate();
  // An order was loaded: price level back to retail, totals, proposals and prices.
  void OrderLoaded();
  // Composes every pick list anew for the mode, store and type.
  void PreparecalcSQL();
  // Reads the priced lists again (components, extra works, film).
  void ReopenComponentQueries();
  void EnableCalcControls(bool enabled);
  // Fills the quantity and price edits of the component and extra-payment pages.
  void ResolveStandardComponents();

  const MCalcData& OrderEstimate() const { return m_current.Estimate(); }
  int SelectedPositionId() const { return m_selectedPositionId; }
  const QList<int>& ComponentBatchIds() const { return m_componentBatchIds; }

  // Makes the buttons other subsystems placed on the tool bar
  // (places::CalcTools) and keeps those named below.
  void PlaceCommands(vls::shell::PlacedCommands& placed);

  // Tool bar: "Рассчитать" goes before CommandAnchor, the separator ahead of the price level.
  QToolBar* ToolBarCalc = nullptr;
  QAction* CommandAnchor = nullptr;
  QComboBox* CheckBoxDealer = nullptr;
  QToolButton* DeleteClientButton = nullptr;
  // Placed by the finance ("Обновить цены") and the documents (the
  // spreadsheets of the estimate); null while their subsystem is not there.
  QToolButton* ToolButtonUpdatePrices = nullptr;
  QToolButton* ToolButtonExport = nullptr;
  QToolButton* ToolButtonOfficeCalc = nullptr;
  QToolButton* Tool_calc_sclad = nullptr;

  // The estimate.
  QWidget* PanelEstimate = nullptr;
  QTableWidget* StringCalc = nullptr;
  QMap<QString, QLabel*> SummaryLabels;

  // The lists panel.
  QSplitter* SplitterLists = nullptr;
  QWidget* PanelLists = nullptr;
  QLabel* LabelPriceSource = nullptr;  // whose prices the estimate uses
  QLabel* LabelStoredSum = nullptr;    // the order keeps a sum without positions: how they come back
  QLabel *LabelSfoto = nullptr, *LabelSfoto_paint = nullptr;  // the art-print figures
  QComboBox* ComboBoxSclad = nullptr;
  QCheckBox* CheckBoxTypeNom = nullptr;
  QTabWidget* PageControlLists = nullptr;
  // "Пленка"
  QWidget* TabSheetFilm = nullptr;
  QLineEdit *EditFilmName = nullptr, *EditFilmColour = nullptr, *EditFilmQuantity = nullptr, *EditFilmPrice = nullptr;
  QTableWidget* DBGridFilm = nullptr;
  QPushButton *BitBtnAddFilm = nullptr, *BitBtnFilmBatch = nullptr;
  // "Доп. оплата"
  QWidget* TabSheetExtraWorks = nullptr;
  QTableWidget* DBGridExtraWorks = nullptr;
  QLineEdit *EditExtraQuantity = nullptr, *EditExtraPrice = nullptr;
  QPushButton* BitBtnAddExtraWork = nullptr;
  // "Комплектующие"
  QWidget* TabSheetComponents = nullptr;
  QLineEdit* EditComponentName = nullptr;
  QComboBox* ComboTypecompl = nullptr;
  QTableWidget* DBGridComponents = nullptr;
  QLineEdit *EditComponentQuantity = nullptr, *EditComponentPrice = nullptr;
  QComboBox* ComboBoxid_comp = nullptr;
  QPushButton *BitBtnAddComponent = nullptr, *BitBtnComponentBatch = nullptr;
  // "Монтажные работы"
  QWidget* TabSheetMountingWorks = nullptr;
  QLineEdit *EditMountingName = nullptr, *EditMountingQuantity = nullptr, *EditMountingPrice = nullptr;
  QTableWidget* DBGridMountingWorks = nullptr;
  QPushButton *BitBtnAddMountingWork = nullptr, *BitBtnAutoMounting = nullptr;
  // "Скидки"
  QWidget* TabSheetDiscounts = nullptr;
  QTableWidget* DBGridDiscounts = nullptr;
  QLineEdit* EditDiscountPercent = nullptr;
  QPushButton* BitBtnAddDiscount = nullptr;

  // The list rows behind the grids, current row included.
  const vls::RowSet& Components() const { return m_components; }
  const vls::RowSet& Films() const { return m_films; }

  // Commands (also reachable from their buttons).
  void EditEstimateLine();         // double-click on the estimate grid
  void AddFilmPosition();          // "Добавить" of the film page
  void ChangePositionBatch();      // "Партия" and "Сменить партию"
  void AddMarkupPosition();        // "Добавить" of the discounts page
  void AddExtraWorkPosition();     // "Добавить" of the extra-payment page
  void AddComponentPosition();     // "Добавить" of the components page
  void AddMountingWorkPosition();  // "Добавить" of the mounting-works page
  void CalculateMountingWorks();   // "Монтаж": the mounting works anew
  void DeleteSelectedPosition();   // "Удалить позицию"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The row of the order shown, as the current order holds it; none without one.
  std::optional<vls::records::zakaz::Row> ShownOrder() const;
  bool m_listsWidthChosen = false;  // the user dragged the splitter
  void BuildToolBar(QVBoxLayout* layout);
  void BuildEstimatePanel(QVBoxLayout* layout);
  void BuildListsPanel();
  QWidget* AddListPage(const char* name, int caption);  // a page of the lists panel
  void BuildFilmPage();
  void BuildExtraPaymentPage();
  void BuildComponentPage();
  void BuildMountingWorkPage();
  void BuildMarkupPage();
  void ArrangePanels();
  void ConnectPositionButtons();
  void ConnectLists();
  void ShowStartingLists();
  QString Text(vls::TextId id) const;
  PickListContext ListContext() const;
  OrderRef CurrentOrder() const;
  // The estimate line shown in the estimate grid's current row, or null.
  const calcdataS* SelectedLine() const;
  // Where hand-added positions go: the store, price level and stock settings now.
  SpecPositions Positions();
  // A work or component from its list with the typed quantity and price, and
  // the positions its technology link adds (not for a return).
  void AddListedPosition(int typecomp, const vls::RowSet& row, QLineEdit* quantity, QLineEdit* price);
  void FindSelectedPosition();

  void FillStores();
  void FillComponentTypes();
  // Reads the pick lists again when a table they show was written.
  void FollowTables(const QStringList& tables);
  void ShowComponents();
  void ShowFilms();
  void ShowExtraWorks();
  void ShowMarkups();
  void ShowMountingWorks();
  void SearchComponents();
  void SearchFilms();
  // Reads the film list again with the statement it was last composed with.
  void ReopenFilms();
  void FillComponentBatchCombo();
  void ExtraWorkChanged();
  void ReopenComponentsKeeping(int article);

  vls::Database& m_db;
  vls::shell::MainState& m_state;
  vls::SettingsStore* m_store;
  vls::Prompt& m_prompt;
  std::unique_ptr<CalcHost> m_host;
  CurrentEstimate& m_current;
  unsigned m_shownGeneration = 0;
  vls::RowSet m_components, m_films, m_works, m_markups, m_mounting;
  // What the component and film lists were last composed with.
  QString m_componentSearch;
  struct FilmSearch {
    bool searched = false;  // the film search's statement: the store's stock
    QString name, colour;
  } m_filmSearch;
  QList<int> m_typecomplIds{0};
  QList<int> m_componentBatchIds;
  int m_selectedPositionId = -1;
  TDlgKol* m_dlgKol = nullptr;
  TDlgKol1* m_dlgKol1 = nullptr;
};

}  // namespace vls::calc::ui
