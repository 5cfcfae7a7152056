/*
 * Shows the transfers between stores beside the stock of the sending store and turns clicks into
 * calls on the StoreTransfer engine. Picking a transfer refreshes its positions, both store boxes
 * and the menu entries its state allows, and reads the stock again if the sending store moved. A
 * grid row is an index into the m_ list it was filled from, so the list and its grid must be
 * replaced together. The add commands pack the boxes into an AddRequest and leave the verdict to
 * the engine, which returns a text id when it refuses. Creating, deleting, reserving and shipping
 * go through RunOnOrders.
 */
#include "stock/ui/transferwindow.h"

#include "calc/ui/dlgkol.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/daytext.h"
#include "shell/commafilter.h"
#include "stock/quantitytext.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "texts/texttable.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vls::stock::ui {

namespace {

// Captions of the pop-up's shipping documents.
constexpr TextId kTextShipmentSpecification = txt::ShipmentSpecification;
constexpr TextId kTextInvoiceFactura = txt::VATInvoice;
constexpr TextId kTextTorg12 = txt::Torg12;

// Rounds first, so the formatter gets a value already at two places and only pads it: 3.5 shows as
// 3.50.
QString TwoPlaces(double v) { return QString::number(RoundHalfEven(v, 2), 'f', 2); }

// Rows are picked whole and one at a time because the handlers look only at currentRow(). The
// heads must hold at least one caption, since column 0 is the one that stretches.
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& heads) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setColumnCount(int(heads.size()));
  g->setHorizontalHeaderLabels(heads);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  return g;
}

// The row must already exist, so callers set the row count first. The table owns the items and
// deletes the one a new item replaces, which lets a grid be refilled without clearing it.
void SetRow(QTableWidget* g, int row, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) g->setItem(row, c, new QTableWidgetItem(cells.at(c)));
}

// Hands back the widget with its own type, so a box can be created, named and stored in one
// expression.
template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

}  // namespace

// The engine, the texts and the prompt are kept by reference and must outlive the window; the
// store list and the host are its own copies. Signals are connected before the first load, so
// whatever the loading code sets in the grids has to be guarded against handlers running too
// early.
StoreTransferWindow::StoreTransferWindow(StoreTransfer& engine, const QList<TransferStore>& stores,
                                         TransferWindowHost host, const TextTable& texts, Prompt& prompt,
                                         QWidget* parent)
    : QDialog(parent), m_engine(engine), m_stores(stores), m_host(std::move(host)), m_texts(texts), m_prompt(prompt) {
  setObjectName(QStringLiteral("TScladExchange"));
  setWindowTitle(texts.text(txt::MovementBetweenWarehouses));
  auto* root = new QVBoxLayout(this);
  auto* tools = new QHBoxLayout();
  auto* insert = Named(new QPushButton(texts.text(txt::AddTransfer), this), "InsertClientButton");
  auto* remove = Named(new QPushButton(texts.text(txt::DeleteTransfer), this), "DeleteClientButton");
  auto* close = Named(new QPushButton(texts.text(txt::ExitCatalog), this), "CloseButton");
  tools->addWidget(insert);
  tools->addWidget(remove);
  tools->addStretch(1);
  tools->addWidget(close);
  root->addLayout(tools);

  auto* split = new QSplitter(this);
  root->addWidget(split, 1);
  auto* left = new QWidget(split);
  auto* l = new QVBoxLayout(left);
  auto* inRow = new QHBoxLayout();
  inRow->addWidget(new QLabel(texts.text(txt::ReceivingStore), left));
  ComboBoxscladIn = Named(new QComboBox(left), "ComboBoxscladIn");
  inRow->addWidget(ComboBoxscladIn, 1);
  l->addLayout(inRow);
  l->addWidget(new QLabel(texts.text(txt::Specifications), left));
  GridTransfers = Grid(left, "DBGrid1", {texts.text(txt::SpecificationNo), texts.text(txt::PayDate)});
  l->addWidget(GridTransfers, 1);
  l->addWidget(new QLabel(texts.text(txt::TransferContents), left));
  GridPositions = Grid(left, "DBGrid16",
                       {texts.text(txt::NameCatalog), texts.text(txt::AmountCatalog), texts.text(txt::PriceStock)});
  l->addWidget(GridPositions, 1);

  auto* right = new QWidget(split);
  auto* r = new QVBoxLayout(right);
  auto* outRow = new QHBoxLayout();
  outRow->addWidget(new QLabel(texts.text(txt::StockSendingStore), right));
  ComboBoxsclad = Named(new QComboBox(right), "ComboBoxsclad");
  outRow->addWidget(ComboBoxsclad, 1);
  r->addLayout(outRow);
  Pages = Named(new QTabWidget(right), "PageControl1");
  r->addWidget(Pages, 1);

  auto* filmPage = new QWidget(Pages);
  auto* fp = new QVBoxLayout(filmPage);
  GridFilm = Grid(filmPage, "DBGrid12",
                  {texts.text(txt::NameCatalog), texts.text(txt::ResidueRM), texts.text(txt::ResidueM2)});
  fp->addWidget(GridFilm, 1);
  auto* filmAdd = new QFormLayout();
  EditFilmQuantity = Named(new QLineEdit(filmPage), "Edit14");
  EditFilmPrice = Named(new QLineEdit(filmPage), "Edit15");
  ComboBoxid_comp2 = Named(new QComboBox(filmPage), "ComboBoxid_comp2");
  filmAdd->addRow(texts.text(txt::QtyRunningM), EditFilmQuantity);
  filmAdd->addRow(texts.text(txt::PricePerM2), EditFilmPrice);
  filmAdd->addRow(texts.text(txt::BatchNo), ComboBoxid_comp2);
  fp->addLayout(filmAdd);
  auto* filmButton = Named(new QPushButton(texts.text(txt::Add), filmPage), "BitBtn10");
  fp->addWidget(filmButton);
  Pages->addTab(filmPage, texts.text(txt::Material));

  auto* compPage = new QWidget(Pages);
  auto* cp = new QVBoxLayout(compPage);
  auto* search = new QFormLayout();
  EditSearchName = Named(new QLineEdit(compPage), "Edit21");
  search->addRow(texts.text(txt::ByName), EditSearchName);
  cp->addLayout(search);
  GridComponents = Grid(compPage, "DBGrid5", {texts.text(txt::NameCatalog), texts.text(txt::ResidueStock)});
  cp->addWidget(GridComponents, 1);
  auto* compAdd = new QFormLayout();
  EditComponentQuantity = Named(new QLineEdit(compPage), "Edit8");
  EditComponentPrice = Named(new QLineEdit(compPage), "Edit13");
  ComboBoxid_comp = Named(new QComboBox(compPage), "ComboBoxid_comp");
  compAdd->addRow(texts.text(txt::Units), EditComponentQuantity);
  compAdd->addRow(texts.text(txt::PriceStock), EditComponentPrice);
  compAdd->addRow(texts.text(txt::BatchNo), ComboBoxid_comp);
  cp->addLayout(compAdd);
  auto* compButton = Named(new QPushButton(texts.text(txt::Add), compPage), "BitBtn8");
  cp->addWidget(compButton);
  Pages->addTab(compPage, texts.text(txt::Components));
  // Only the boxes that take numbers get the filter; the search box keeps its commas.
  for (QLineEdit* e : {EditFilmQuantity, EditFilmPrice, EditComponentQuantity, EditComponentPrice})
    vls::shell::InstallCommaToPoint(e);

  // The transfers grid's pop-up menu.
  auto* popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("PopupMenu1"));
  RezervMenu = popup->addAction(texts.text(txt::Reserve));
  RezervMenu->setObjectName(QStringLiteral("RezervMenu"));
  popup->addSeparator();
  OtgrMenu = popup->addAction(texts.text(txt::Ship));
  OtgrMenu->setObjectName(QStringLiteral("OtgrMenu"));
  popup->addSeparator();
  // An entry whose host callback is unset is still added, only greyed out, so the menu has the
  // same layout for every host. DocumentAction finds these entries again by the name given here.
  auto entry = [popup](const QString& caption, const char* name, bool enabled) {
    QAction* a = popup->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
  };
  const bool documents = bool(m_host.shippingDocument);
  ActionSpecification = entry(texts.text(kTextShipmentSpecification), "N3", documents);
  ActionIssueWaybill = entry(texts.text(txt::IssueWaybill), "N5", bool(m_host.issueWaybill));
  ActionReceiptWaybill = entry(texts.text(txt::ReceiptWaybill), "N7", bool(m_host.receiptWaybill));
  ActionInvoiceFactura = entry(texts.text(kTextInvoiceFactura), "N6", documents);
  ActionTorg12 = entry(texts.text(kTextTorg12), "N121", documents);
  GridTransfers->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scrolling view the requested point is in viewport coordinates, so it is mapped from the
  // viewport and not from the grid, whose header would shift the menu.
  connect(GridTransfers, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& at) { popup->popup(GridTransfers->viewport()->mapToGlobal(at)); });
  auto* positionsPopup = new QMenu(this);
  QAction* n1 = positionsPopup->addAction(texts.text(txt::Remove));
  n1->setObjectName(QStringLiteral("N1"));
  GridPositions->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridPositions, &QWidget::customContextMenuRequested, this, [this, positionsPopup](const QPoint& at) {
    positionsPopup->popup(GridPositions->viewport()->mapToGlobal(at));
  });

  connect(insert, &QPushButton::clicked, this, [this] { InsertClientButtonClick(); });
  connect(remove, &QPushButton::clicked, this, [this] { DeleteClientButtonClick(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(filmButton, &QPushButton::clicked, this, [this] { ButtonAddFilmClick(); });
  connect(compButton, &QPushButton::clicked, this, [this] { ButtonAddComponentClick(); });
  connect(RezervMenu, &QAction::triggered, this, [this] { RezervMenuClick(); });
  connect(OtgrMenu, &QAction::triggered, this, [this] { OtgrMenuClick(); });
  connect(n1, &QAction::triggered, this, [this] { ActionDeletePositionClick(); });
  // The transfer is looked up at the moment of the click, as the selection and the list behind it
  // change while the menu object lives on. The callback gets the store names as the two boxes show
  // them.
  connect(ActionIssueWaybill, &QAction::triggered, this, [this] {
    if (const TransferRow* t = Current(); t && m_host.issueWaybill)
      m_host.issueWaybill(*t, m_positions, ComboBoxsclad->currentText(), ComboBoxscladIn->currentText());
  });
  const std::pair<QAction*, TransferDocument> shipping[] = {{ActionSpecification, TransferDocument::Specification},
                                                            {ActionInvoiceFactura, TransferDocument::InvoiceFactura},
                                                            {ActionTorg12, TransferDocument::Torg12}};
  // The init-capture makes a copy of kind for each connection, as a structured binding cannot be
  // captured portably by its plain name and the array is gone once the constructor ends.
  for (const auto& [action, kind] : shipping)
    connect(action, &QAction::triggered, this, [this, kind = kind] {
      // Without a transfer there is nothing to print.
      if (const TransferRow* t = Current(); t && m_host.shippingDocument) m_host.shippingDocument(kind, *t);
    });
  connect(ActionReceiptWaybill, &QAction::triggered, this, [this] {
    // Unlike the issue waybill, this one is made only for a transfer that has positions.
    if (const TransferRow* t = Current(); t && m_host.receiptWaybill && !m_positions.isEmpty())
      m_host.receiptWaybill(*t, m_positions, ComboBoxsclad->currentText(), ComboBoxscladIn->currentText());
  });
  connect(GridPositions, &QTableWidget::cellDoubleClicked, this, [this](int, int) { GridPositionsDblClick(); });
  connect(GridTransfers, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { TransferChanged(); });
  connect(GridFilm, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { FilmRowChanged(); });
  connect(GridComponents, &QTableWidget::currentCellChanged, this,
          [this](int, int, int, int) { ComponentRowChanged(); });
  // The activated signal comes from the user's choice only, not from setCurrentIndex. Code that
  // moves this box itself therefore has to call ComboBoxscladCloseUp, as TransferChanged does.
  connect(ComboBoxsclad, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboBoxscladCloseUp(); });
  // Each change of the text asks the engine again, for the current sending store and the client of
  // the selected transfer, or client 0 when none is selected.
  connect(EditSearchName, &QLineEdit::textChanged, this, [this](const QString& text) {
    const TransferRow* t = Current();
    FillComponents(m_engine.SearchComponents(text, SendingStore(), t ? t->id_client : 0));
  });

  // Both boxes are filled in the order of m_stores, so a box index is also an index into that
  // list. Sorting or filtering one box alone would make the commands act on another store.
  for (const TransferStore& s : m_stores) {
    ComboBoxsclad->addItem(s.namesclad);
    ComboBoxscladIn->addItem(s.namesclad);
  }
  ComboBoxsclad->setCurrentIndex(0);
  ComboBoxscladIn->setCurrentIndex(0);
  // The transfers come first because the stock is read for the client of the selected transfer and
  // for the sending store that its positions may have just set.
  ReloadTransfers();
  ComboBoxscladCloseUp();
  resize(1300, 700);
}

// Points into m_transfers, so the result is dead once ReloadTransfers replaces the list. Commands
// that reload copy id_index beforehand. Null means no row is current, as with an empty list.
const TransferRow* StoreTransferWindow::Current() const {
  const int row = GridTransfers->currentRow();
  return row >= 0 && row < m_transfers.size() ? &m_transfers.at(row) : nullptr;
}

// Gives 0 when no store is chosen, which happens when the store list is empty.
int StoreTransferWindow::SendingStore() const {
  const int i = ComboBoxsclad->currentIndex();
  return i >= 0 && i < m_stores.size() ? m_stores.at(i).id_sclad : 0;
}

// Returns null for a name that none of the five document entries carries.
QAction* StoreTransferWindow::DocumentAction(const QString& name) const {
  for (QAction* a : {ActionSpecification, ActionIssueWaybill, ActionReceiptWaybill, ActionInvoiceFactura, ActionTorg12})
    if (a && a->objectName() == name) return a;
  return nullptr;
}

void StoreTransferWindow::Tell(vls::TextId text) {
  m_prompt.information(m_texts.text(txt::Information), m_texts.text(text));
}

// Selects the transfer with this id; without an id, or when the id is no longer listed, the first
// row is taken. After a deletion, asking for the deleted id thus lands on row 0, while a deletion
// that did not happen keeps its row.
void StoreTransferWindow::ReloadTransfers(int selectId) {
  m_transfers = m_engine.Transfers();
  // Resizing the grid and setting the current cell would emit currentCellChanged and run
  // TransferChanged on a half-filled grid. With the signals held back it runs once, by the
  // explicit call at the end. The view still repaints, as its model is not blocked.
  const QSignalBlocker quiet(GridTransfers);
  GridTransfers->setRowCount(int(m_transfers.size()));
  int select = m_transfers.isEmpty() ? -1 : 0;
  for (int i = 0; i < m_transfers.size(); ++i) {
    const TransferRow& t = m_transfers.at(i);
    // A transfer without a shipping day gets an empty cell instead of the date that day number
    // zero would give.
    const QString date = t.dateotgr.isNull() ? QString() : vls::DayText(fromDayNumber(t.dateotgr.toDouble()).date());
    SetRow(GridTransfers, i, {t.numschet, date});
    if (selectId > 0 && t.id_index == selectId) select = i;
  }
  if (select >= 0) GridTransfers->setCurrentCell(select, 0);
  TransferChanged();
}

// Brings the rest of the window in line with the selected transfer. It runs from the grid's signal
// and directly from ReloadTransfers, where that signal is blocked.
void StoreTransferWindow::TransferChanged() {
  const TransferRow* t = Current();
  if (!t) return;
  // From state 3 on the sending store can no longer be changed by hand.
  ComboBoxsclad->setEnabled(t->nsatzak < 3);
  if (t->id_zakaz > 0) {
    // The index is remembered because the stock is read again only if the positions move the box.
    // With the box at 0 and the first position in the store at index 2, it goes to 2 and the stock
    // is reloaded; if that store is already shown, the query is saved.
    const int before = ComboBoxsclad->currentIndex();
    ReloadPositions();
    if (!m_positions.isEmpty())
      for (int i = 0; i < m_stores.size(); ++i)
        if (m_stores.at(i).id_sclad == m_positions.first().id_sclad) ComboBoxsclad->setCurrentIndex(i);
    if (ComboBoxsclad->currentIndex() != before) ComboBoxscladCloseUp();
  }
  // The receiving side of a transfer is stored as a client, so the store is found by its id_client
  // and not by id_sclad.
  for (int i = 0; i < m_stores.size(); ++i)
    if (m_stores.at(i).id_client == t->id_client) ComboBoxscladIn->setCurrentIndex(i);
  // The state decides the next step: 1 and 2 may be reserved, 3 may be shipped, and 4 and 5 allow
  // neither.
  if (t->nsatzak == 1 || t->nsatzak == 2) {
    RezervMenu->setEnabled(true);
    OtgrMenu->setEnabled(false);
  } else if (t->nsatzak == 3) {
    RezervMenu->setEnabled(false);
    OtgrMenu->setEnabled(true);
  } else if (t->nsatzak == 4 || t->nsatzak == 5) {
    RezervMenu->setEnabled(false);
    OtgrMenu->setEnabled(false);
  }
}

// Reads the positions again and stays near the row the user was on, so that several can be edited
// or removed in turn.
void StoreTransferWindow::ReloadPositions() {
  const TransferRow* t = Current();
  if (!t || t->id_zakaz <= 0) return;
  // Taken before the grid is resized, as dropping rows can move the current one.
  const int keep = GridPositions->currentRow();
  m_positions = m_engine.Positions(t->id_zakaz);
  GridPositions->setRowCount(int(m_positions.size()));
  for (int i = 0; i < m_positions.size(); ++i) {
    const TransferPosition& p = m_positions.at(i);
    SetRow(GridPositions, i, {p.namecomp, QuantityText(p.Kol), TwoPlaces(p.Allprice)});
  }
  // With five positions and row 4 current, removing one leaves four, and clamp(4, 0, 3) gives the
  // new last row, 3. A grid without a current row, -1, goes to 0. The empty list must be kept out,
  // since clamp needs an upper bound not below the lower one.
  if (!m_positions.isEmpty()) GridPositions->setCurrentCell(std::clamp(keep, 0, int(m_positions.size()) - 1), 0);
}

// Loads both stock pages for the chosen sending store. It serves the user's choice in the box and
// also every command that changes stock, such as reserving and shipping.
void StoreTransferWindow::ComboBoxscladCloseUp() {
  const TransferRow* t = Current();
  const int client = t ? t->id_client : 0;
  m_film = m_engine.FilmStock(SendingStore(), client);
  {
    // The block ends with the inner scope, and FilmRowChanged is then called by hand. That way it
    // also runs when the list is empty and when row 0 was current before, cases in which no signal
    // could be relied on.
    const QSignalBlocker quiet(GridFilm);
    GridFilm->setRowCount(int(m_film.size()));
    for (int i = 0; i < m_film.size(); ++i) {
      const FilmStockRow& f = m_film.at(i);
      SetRow(GridFilm, i,
             {f.namecompout, QuantityText(f.LOst), f.SOst.isNull() ? QString() : QuantityText(f.SOst.toDouble())});
    }
    if (!m_film.isEmpty()) GridFilm->setCurrentCell(0, 0);
  }
  FilmRowChanged();
  FillComponents(m_engine.ComponentStock(SendingStore(), client));
}

// Takes the rows of the full stock as well as those of a search, so m_components always matches
// what the grid shows and an add command picks the right row.
void StoreTransferWindow::FillComponents(const QList<ComponentStockRow>& rows) {
  m_components = rows;
  {
    const QSignalBlocker quiet(GridComponents);
    GridComponents->setRowCount(int(m_components.size()));
    for (int i = 0; i < m_components.size(); ++i)
      SetRow(GridComponents, i, {m_components.at(i).namecomp, QuantityText(m_components.at(i).LOst)});
    if (!m_components.isEmpty()) GridComponents->setCurrentCell(0, 0);
  }
  ComponentRowChanged();
}

// Offers the price and the batches of the film row. FilmBatchIds runs parallel to the box, with 0
// for the "not set" entry: batches 41 and 57 give {0, 41, 57}, so box index 2 means batch 57. Both
// are emptied before the early returns, so no batch of the previous row lingers.
void StoreTransferWindow::FilmRowChanged() {
  ComboBoxid_comp2->clear();
  FilmBatchIds.clear();
  const int row = GridFilm->currentRow();
  if (row < 0 || row >= m_film.size()) return;
  const FilmStockRow& f = m_film.at(row);
  EditFilmPrice->setText(TwoPlaces(f.sprice.toDouble()));
  const QList<BatchChoice> batches = m_engine.FilmBatches(f);
  if (batches.isEmpty()) return;
  ComboBoxid_comp2->addItem(m_texts.text(txt::NotSetTransferwindow));
  FilmBatchIds << 0;
  for (const BatchChoice& b : batches) {
    ComboBoxid_comp2->addItem(b.numord);
    FilmBatchIds << b.id_comp;
  }
  // Adding the first entry to an empty box makes it current. Going back to -1 leaves the box blank
  // until the user picks, and the add command reads -1 as batch 0, the same as "not set".
  ComboBoxid_comp2->setCurrentIndex(-1);
}

// The component counterpart of FilmRowChanged, with the same pairing of box rows and ids; here the
// batches are looked up by the component id alone.
void StoreTransferWindow::ComponentRowChanged() {
  ComboBoxid_comp->clear();
  ComponentBatchIds.clear();
  const int row = GridComponents->currentRow();
  if (row < 0 || row >= m_components.size()) return;
  const ComponentStockRow& c = m_components.at(row);
  EditComponentPrice->setText(TwoPlaces(c.price));
  const QList<BatchChoice> batches = m_engine.ComponentBatches(c.id_comp);
  if (batches.isEmpty()) return;
  ComboBoxid_comp->addItem(m_texts.text(txt::NotSetTransferwindow));
  ComponentBatchIds << 0;
  for (const BatchChoice& b : batches) {
    ComboBoxid_comp->addItem(b.numord);
    ComponentBatchIds << b.id_comp;
  }
  ComboBoxid_comp->setCurrentIndex(-1);
}

// Collects the state of the window without judging it: the texts go as typed, and a missing
// transfer is reported through hasTransfer. The store of the current position is filled in only
// when there is one.
AddRequest StoreTransferWindow::Request(const QString& quantity, const QString& price, int batchId,
                                        double stock) const {
  AddRequest r;
  const TransferRow* t = Current();
  r.hasTransfer = t != nullptr;
  if (t) r.transfer = *t;
  r.sendingIndex = ComboBoxsclad->currentIndex();
  r.receivingIndex = ComboBoxscladIn->currentIndex();
  r.sendingStore = SendingStore();
  const int p = GridPositions->currentRow();
  if (p >= 0 && p < m_positions.size()) r.currentPositionStore = m_positions.at(p).id_sclad;
  r.stockLOst = stock;
  r.quantityText = quantity;
  r.priceText = price;
  r.batchId = batchId;
  return r;
}

void StoreTransferWindow::ButtonAddFilmClick() {
  const int row = GridFilm->currentRow();
  const bool hasRow = row >= 0 && row < m_film.size();
  const int item = ComboBoxid_comp2->currentIndex();
  const int batch = item >= 0 && item < FilmBatchIds.size() ? FilmBatchIds.at(item) : 0;
  // Without a selected row the engine still gets the request, with a default row and a stock of 0,
  // so the answer to the user comes from one place.
  const FilmStockRow stockRow = hasRow ? m_film.at(row) : FilmStockRow{};
  const std::optional<vls::TextId> refused = m_engine.AddFilm(
      Request(EditFilmQuantity->text(), EditFilmPrice->text(), batch, hasRow ? stockRow.LOst : 0), stockRow);
  // A refusal leaves the typed quantity in place for correction; it is cleared only after a
  // successful add.
  if (refused) return Tell(*refused);
  EditFilmQuantity->clear();
  ReloadPositions();
}

// Works as ButtonAddFilmClick does, on the component page with its own grid, batch box and id
// list.
void StoreTransferWindow::ButtonAddComponentClick() {
  const int row = GridComponents->currentRow();
  const bool hasRow = row >= 0 && row < m_components.size();
  const int item = ComboBoxid_comp->currentIndex();
  const int batch = item >= 0 && item < ComponentBatchIds.size() ? ComponentBatchIds.at(item) : 0;
  const ComponentStockRow stockRow = hasRow ? m_components.at(row) : ComponentStockRow{};
  const std::optional<vls::TextId> refused = m_engine.AddComponent(
      Request(EditComponentQuantity->text(), EditComponentPrice->text(), batch, hasRow ? stockRow.LOst : 0), stockRow);
  if (refused) return Tell(*refused);
  ReloadPositions();
  EditComponentQuantity->clear();
}

// The new transfer goes to the store chosen as receiving, so the user confirms that store by name
// first. What is handed to the engine is the client id of the store.
void StoreTransferWindow::InsertClientButtonClick() {
  const int i = ComboBoxscladIn->currentIndex();
  if (i < 0 || i >= m_stores.size()) return;
  if (m_prompt.question(m_texts.text(txt::Information),
                        m_texts.text(txt::ReceivingStoreChosenContinue).arg(m_stores.at(i).namesclad)) !=
      PromptAnswer::Yes)
    return;
  const int client = m_stores.at(i).id_client;
  int created = 0;
  // Both conditions count: RunOnOrders tells whether the host's run succeeded, but without a host
  // it returns true whatever the work did, and then only created shows whether a transfer exists.
  if (RunOnOrders([&] {
        created = m_engine.Create(client);
        return created > 0;
      }) &&
      created > 0)
    ReloadTransfers(created);
}

// Without a host the result of the work is dropped and the answer is always true. Callers
// therefore keep the outcome in a captured variable instead of trusting this return value alone.
bool StoreTransferWindow::RunOnOrders(const std::function<bool()>& work) {
  if (m_host.runOnOrders) return m_host.runOnOrders(work);
  work();
  return true;
}

void StoreTransferWindow::DeleteClientButtonClick() {
  if (m_prompt.question(m_texts.text(txt::Information), m_texts.text(txt::DeleteTheTransfer)) != PromptAnswer::Yes)
    return;
  const TransferRow* t = Current();
  // Copied before the reload, which invalidates t.
  const int keep = t ? t->id_index : 0;
  if (t) RunOnOrders([&] { return m_engine.Delete(*t); });
  ReloadTransfers(keep);
}

void StoreTransferWindow::RezervMenuClick() {
  const TransferRow* t = Current();
  if (!t) return;
  const int keep = t->id_index;
  // What the reservation tells waits for its end: no box while its rows are locked.
  QList<vls::TextId> told;
  // The work reports true whatever texts came back, so with a host the order list is read again
  // after a reservation.
  RunOnOrders([&] {
    told = m_engine.Reserve(*t, m_host.factoryId);
    return true;
  });
  for (const vls::TextId text : told) Tell(text);
  ReloadTransfers(keep);
  // ReloadTransfers reads the stock only when the sending store changes, while a reservation can
  // change the quantities of the same store.
  ComboBoxscladCloseUp();
}

void StoreTransferWindow::OtgrMenuClick() {
  const TransferRow* t = Current();
  if (!t) return;
  const int keep = t->id_index;
  const int in = ComboBoxscladIn->currentIndex();
  // The engine wants the store id here, not the client id used for creating; 0 stands for no
  // choice.
  const int receiving = in >= 0 && in < m_stores.size() ? m_stores.at(in).id_sclad : 0;
  std::optional<vls::TextId> refused;
  RunOnOrders([&] {
    refused = m_engine.Ship(*t, receiving);
    // A refusal is reported to the host as nothing written. The text is shown only after
    // RunOnOrders has returned, so no message box is open during the transaction.
    return !refused;
  });
  if (refused) return Tell(*refused);
  ReloadTransfers(keep);
  ComboBoxscladCloseUp();
}

void StoreTransferWindow::ActionDeletePositionClick() {
  const int row = GridPositions->currentRow();
  if (row < 0 || row >= m_positions.size()) return;
  if (m_prompt.question(m_texts.text(txt::Information), m_texts.text(txt::DeleteItemStock)) != PromptAnswer::Yes)
    return;
  // A shipped position already arrived in the receiving store: giving it
  // back to the sending batch would count the material twice.
  if (const TransferRow* t = Current(); t && t->nsatzak >= 4) return Tell(TextNoEditing);
  // The engine can still refuse by the stored state, as the check above sees only the list in
  // memory.
  if (const std::optional<vls::TextId> refused = m_engine.DeletePosition(m_positions.at(row).id_index)) {
    // The list was older than the transfer's state: it shows the stored one.
    const TransferRow* shown = Current();
    ReloadTransfers(shown ? shown->id_index : 0);
    return Tell(*refused);
  }
  ReloadPositions();
}

// Edits one position through the quantity dialog. Editing stops at state 3, one state earlier than
// deleting, which is still allowed there.
void StoreTransferWindow::GridPositionsDblClick() {
  const TransferRow* t = Current();
  if (!t) return;
  if (t->nsatzak >= 3) return Tell(TextNoEditing);
  const int row = GridPositions->currentRow();
  if (row < 0 || row >= m_positions.size()) return;
  const TransferPosition p = m_positions.at(row);
  calc::ui::TDlgKol dialog(m_texts, this);
  dialog.EditPrice->setText(FloatToSqlText(p.sprice));
  // Positions with typecomp 1 are edited by their Lprezerv in running metres, whatever unit they
  // carry; the others show Kol in their own unit. The quantity and the unit must be switched
  // together, since both go back to the engine as a pair.
  dialog.EditQuantity->setText(p.typecomp == 1 ? FloatToSqlText(p.Lprezerv) : QuantityText(p.Kol));
  dialog.ComboEdizm->setEditText(p.typecomp == 1 ? m_texts.text(txt::RM) : p.edizm);
  dialog.ComboBoxSclad->clear();
  dialog.ComboBoxSclad->addItems(m_host.storeNames);
  // This box follows the host's store list, not m_stores, so its indexes are valid only for
  // storeIds. A store missing from that list leaves the box as it was.
  const int at = int(m_host.storeIds.indexOf(p.id_sclad));
  if (at >= 0) dialog.ComboBoxSclad->setCurrentIndex(at);
  dialog.ComboBoxSclad->setEnabled(true);
  if (dialog.exec() != QDialog::Accepted) return;
  const int chosen = dialog.ComboBoxSclad->currentIndex();
  // When nothing usable is chosen, the position stays in its present store.
  const int store = chosen >= 0 && chosen < m_host.storeIds.size() ? m_host.storeIds.at(chosen) : p.id_sclad;
  const int keep = t->id_index;
  const std::optional<vls::TextId> refused =
      m_engine.EditPosition(*t, p, LeadingNumber(dialog.EditQuantity->text()), LeadingNumber(dialog.EditPrice->text()),
                            dialog.ComboEdizm->currentText(), store);
  if (refused) {
    // The list was older than the transfer's state: it shows the stored one.
    ReloadTransfers(keep);
    return Tell(*refused);
  }
  ReloadPositions();
}

}  // namespace vls::stock::ui

#include "moc_transferwindow.cpp"
