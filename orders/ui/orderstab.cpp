#include "orders/ui/orderstab.h"

#include "catalog/catalogcache.h"
#include "catalog/ui/pickerboxes.h"
#include "orders/cardfields.h"
#include "orders/ceilingparts.h"
#include "orders/flagscope.h"
#include "orders/orderarchive.h"
#include "orders/orderlookups.h"
#include "orders/ordermarks.h"
#include "orders/ordernumbering.h"
#include "orders/store/orderwriter.h"
#include "orders/scanner/badgecode.h"
#include "orders/scanner/scanstore.h"
#include "orders/scanner/scannerservice.h"
#include "orders/skippedstep.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderpreviewwidget.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/prompt.h"
#include "platform/records/zakaz.h"
#include "platform/settings.h"
#include "platform/ui/daypicker.h"
#include "platform/tablechanges.h"
#include "shell/commandbutton.h"
#include "texts/plural.h"
#include "images/textids.h"
#include "orders/textids.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace zakaz = vls::records::zakaz;

namespace vls::orders::ui {

namespace {

constexpr TextId kTextTypedNotStored = txt::TextTypedWithoutConnection;  // text typed without a link was not stored

// Runs `resized` each time `watched` changes its size, or `watched` or
// `content` asks for another layout (a field shown, or widened for what it
// shows) or is shown again (what it shows may have changed while it was
// hidden). A resize of `content` alone is left out: a scroll area's page is
// resized while the area lays itself out, and a layout of its ancestors run
// from there resizes the area in the middle of that pass, which keeps its
// viewport at the old width (the page then scrolls sideways for no need).
// `watched` is laid out by then when its own resize comes here.
class ResizeWatch : public QObject {
 public:
  ResizeWatch(QWidget* watched, QWidget* content, std::function<void()> resized)
      : QObject(watched), m_watched(watched), m_resized(std::move(resized)) {
    watched->installEventFilter(this);
    content->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if ((event->type() == QEvent::Resize && object == m_watched) || event->type() == QEvent::LayoutRequest ||
        event->type() == QEvent::Show)
      m_resized();
    return false;
  }

 private:
  QObject* m_watched;
  std::function<void()> m_resized;
};

// Puts `widget` into an empty container of the main window, filling it.
void Embed(QWidget* widget, QWidget* container) {
  if (!container) return;
  if (!container->layout()) new QVBoxLayout(container);
  container->layout()->setContentsMargins(0, 0, 0, 0);
  container->layout()->addWidget(widget);
}

// The item of a picker box whose identifier is `id`, -1 when none.
int PickerIndex(const QComboBox& box, int id) {
  for (int i = 0; i < box.count(); ++i)
    if (catalog::PickerId(box, i) == id) return i;
  return -1;
}

}  // namespace

OrdersTab::OrdersTab(Database& db, Settings& settings, const OrderSession& session, vls::Prompt& prompt,
                     const TextTable* texts, const OrdersTabParts& parts, QObject* parent)
    : QObject(parent),
      m_ctx(db, settings),
      m_prompt(prompt),
      m_status(m_ctx, prompt, &parts.statusHooks),
      m_catalog(parts.catalogue) {
  m_ctx.session = session;
  // The order-number prefix is read once for the session; a client's number
  // takes it from here (a read that fails now is tried again at its use).
  try {
    m_ctx.numberPrefix();
  } catch (const DatabaseError&) {
  }
  m_controller = std::make_unique<OrdersController>(m_ctx, prompt, texts, nullptr, &parts.current, &parts.hooks);
  m_model = new OrderListModel(*m_controller, this);
  connect(&parts.current, &CurrentOrder::changed, this, [this](const OrderChange& change) {
    // The lists' tables as this action left them: only later writes are followed.
    m_seen = SourceGenerations();
    if (!m_card) return;
    // While the user types, the card keeps the text typed (the write stored
    // it) and only its caption follows; a failed write shows the stored row,
    // and another order loaded (the typed one gone) shows that order.
    if (m_typing && !change.restored && !change.loaded) {
      m_card->LabelClientNumber->setText(Order().Caption());
      return;
    }
    // A key typed while the link to the server is lost keeps its text too:
    // it is stored once the link is back (the program told of the loss).
    if (m_typing && m_ctx.db.linkLost()) {
      m_card->LabelClientNumber->setText(Order().Caption());
      return;
    }
    m_card->ShowOrderCard();
    FlagScope filling(m_controller->OrderCardReady, false);
    ShowMaterial();
    const RowSet& row = m_controller->TableZakaz();
    // Without an order there is no room to show.
    if (row.isEmpty() && m_preview) m_preview->ShowPicture(QImage());
    const int mounter = row.isEmpty() ? -1 : zakaz::id_manmont.in(row);
    int at = -1;
    for (int i = 0; i < m_mounters.size(); ++i)
      if (m_mounters[i].id_man == mounter) at = i;
    m_card->ComboBoxid_manmont->setCurrentIndex(at);
    KeepTypedWithoutLink();
  });
  // The list stands on the order being exported; the laser projector is the
  // scanner's business, not the export's.
  m_status.Current = &Order();
  connect(m_controller.get(), &OrdersController::clientAdded, this, [this] { LoadClientList(); });
  // The catalogue and the client list follow their tables whatever changed
  // them: a catalogue import, the clients window, an order file's import.
  connect(&db.changes(), &vls::TableChanges::Changed, this,
          [this](const QStringList& tables) { FollowTables(tables); });
}

namespace {

const QStringList& CatalogueTables() {
  static const QStringList tables{QStringLiteral("catalog"), QStringLiteral("faktura"), QStringLiteral("faktwc"),
                                  QStringLiteral("mcolor")};
  return tables;
}

}  // namespace

OrdersTab::ListSources OrdersTab::SourceGenerations() const {
  const TableChanges& changes = m_ctx.db.changes();
  ListSources now;
  for (const QString& table : CatalogueTables()) now.catalogue += changes.Generation(table);
  now.clients = changes.Generation(QStringLiteral("client"));
  now.staff = changes.Generation(QStringLiteral("movusers"));
  return now;
}

void OrdersTab::FollowTables(const QStringList& tables) {
  // What the tab's own actions wrote (a client's number counter, say) is
  // shown already: only what others wrote since is followed.
  const ListSources now = SourceGenerations();
  const bool catalogueChanged =
      now.catalogue != m_seen.catalogue &&
      std::any_of(tables.begin(), tables.end(), [](const QString& t) { return CatalogueTables().contains(t); });
  const bool clientsChanged = now.clients != m_seen.clients && tables.contains(QStringLiteral("client"));
  const bool staffChanged = now.staff != m_seen.staff && tables.contains(QStringLiteral("movusers"));
  m_seen = now;
  if (!catalogueChanged && !clientsChanged && !staffChanged) return;
  Attempt([&] {
    if (catalogueChanged) m_catalogItems = catalog::LoadCatalogCache(m_ctx.db, m_catalog, AllCataloguesText());
    if (staffChanged) {
      m_mounters = LoadStaff(m_ctx, StaffProfile::Mounter);
      ShowMounters();
    }
    // The client list (with the catalogue's clients, which the catalogue
    // load empties) is read again at the box's next use.
    LoadClientList();
  });
  // The card shows the current order's texture, colour, client and mounter
  // from the new lists; the order row itself is as it was.
  if (m_card && !m_controller->OrderCommandBusy && m_controller->CurrentOrderId() > 0) Order().Restore();
}

OrdersTab::~OrdersTab() = default;

bool OrdersTab::LocateServerOrder(int serverId) {
  bool located = false;
  Attempt([&] {
    const int id = OrderIdOfServerId(m_ctx.db, serverId);
    const int row = m_controller->Rows().RowOf(id);
    if (row >= 0) m_controller->SetCurrentRow(row);
    located = row >= 0;
  });
  return located;
}

void OrdersTab::locateForProjector(int serverId) {
  if (LocateServerOrder(serverId) && Hooks().ProjectorStep) Hooks().ProjectorStep();
}

void OrdersTab::showStatusWindow() { emit statusWindowShown(true); }

void OrdersTab::setStatusByScan(int serverId, int targetStatus, int makerId) {
  // The scanned order (and with it its sheets) moved on: the list follows.
  Order().RunOnList(QString(), [&](int) {
    return m_status.SetStatusByScan(serverId, targetStatus, makerId) ? OrderChange::ListRows() : OrderChange();
  });
  emit statusWindowShown(false);
}

bool OrdersTab::isBadgeUser(int idMan) {
  bool user = false;
  Attempt([&] { user = IsBadgeUser(m_ctx.db, idMan); });
  return user;
}

void OrdersTab::showBadgeState(bool accepted) {
  if (!m_card) return;
  m_card->LabelOrder->setText(accepted ? m_controller->Text(txt::StatusText, QStringLiteral("Статус"))
                                       : m_controller->Text(txt::OrderOrders, QStringLiteral("Заказ")));
  m_card->LabelOrder->setStyleSheet(accepted ? QStringLiteral("color: green") : QString());
}

TOrderCard* OrdersTab::CardWidget() const { return m_card; }

TOrderPreview* OrdersTab::PreviewWidget() const { return m_preview; }

TextOf OrdersTab::TextLookup() const {
  const OrdersController* c = m_controller.get();
  return [c](vls::TextId number, const char* russian) { return c->Text(number, QString::fromUtf8(russian)); };
}
TOrderListPanel* OrdersTab::ListWidget() const { return m_panel; }

QList<QLabel*> OrdersTab::SummaryLabels() const {
  QList<QLabel*> labels;
  for (const QPointer<QLabel>& label : m_summary) labels.append(label.data());
  return labels;
}

QWidget* OrdersTab::DialogParent() const {
  if (m_card) return m_card->window();
  if (m_panel) return m_panel->window();
  return nullptr;
}

bool OrdersTab::Attempt(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    m_prompt.failure(e);
  }
  return false;
}

void OrdersTab::Write(const std::function<void(int)>& write, bool typed, bool drawing) {
  const int id = m_controller->CurrentOrderId();
  if (id < 1 || !m_controller->OrderCardReady) return;
  const QString number = zakaz::numzaks.in(m_controller->TableZakaz());
  // One transaction; a failure leaves the card as the database holds it and is told.
  FlagScope typing(m_typing, typed);
  const bool written = Order().Run([&](int order) {
    write(order);
    OrderChange change = OrderChange::OrderRow(order);
    change.drawing = drawing;
    return change;
  });
  emit editNotSaved(
      QStringLiteral("order %1").arg(id),
      written ? QString() : m_controller->Text(txt::ChangesOrder, QStringLiteral("изменения заказа %1")).arg(number));
}

QList<int> OrdersTab::SelectedRows() const {
  QList<int> rows;
  if (!m_panel) return rows;
  for (const QModelIndex& i : m_panel->GridOrders->selectionModel()->selectedRows()) rows << i.row();
  return rows;
}

QList<int> OrdersTab::ChosenOrders() const {
  QList<int> rows = SelectedRows();
  std::sort(rows.begin(), rows.end());
  return m_controller->ChosenOrders(rows);
}

void OrdersTab::Start() {
  // The catalogue, the mounters and the check for rows without a server
  // identifier go to the server in one trip: the start waits for each.
  OwnServerIdRepair repair(m_ctx);
  std::vector<TogetherRead> alongside{StaffRead(StaffProfile::Mounter, m_mounters)};
  if (std::optional<TogetherRead> check = repair.check()) alongside.push_back(std::move(*check));
  std::exception_ptr alongsideFailure;
  Attempt([&] {
    m_catalogItems =
        catalog::LoadCatalogCache(m_ctx.db, m_catalog, AllCataloguesText(), std::move(alongside), &alongsideFailure);
    if (alongsideFailure) std::rethrow_exception(alongsideFailure);
    ShowMounters();
    LoadClientList();
  });
  Attempt([&] { repair.finish(); });
  Attempt([&] { m_controller->ApplyOrderListMode(); });
}

void OrdersTab::LoadStaffAndClients() {
  m_mounters = LoadStaff(m_ctx, StaffProfile::Mounter);
  ShowMounters();
  LoadClientList();
}

void OrdersTab::ShowMounters() {
  if (!m_card) return;
  m_card->ComboBoxid_manmont->clear();
  for (const StaffMember& m : m_mounters) m_card->ComboBoxid_manmont->addItem(m.name, m.id_man);
}

void OrdersTab::ReloadLookups() {
  if (Attempt([&] { LoadStaffAndClients(); }) && m_controller->CurrentOrderId() > 0) Order().Restore();
}

void OrdersTab::ReloadCatalog() {
  Attempt([&] {
    m_catalogItems = catalog::LoadCatalogCache(m_ctx.db, m_catalog, AllCataloguesText());
    if (m_card) ShowMaterial();
  });
}

QString OrdersTab::AllCataloguesText() const {
  return m_controller->Text(txt::AllCatalogs, QStringLiteral("По всем каталогам"));
}

void OrdersTab::FollowLanguage() {
  const QString all = AllCataloguesText();
  bool renamed = false;
  for (catalog::PickerItem& item : m_catalogItems)
    if (item.id == 0 && item.text != all) {
      item.text = all;
      renamed = true;
    }
  if (!renamed || !m_card) return;
  const QSignalBlocker quiet(m_card->ComboCatalog);
  for (int i = 0; i < m_card->ComboCatalog->count(); ++i)
    if (catalog::PickerId(*m_card->ComboCatalog, i) == 0) m_card->ComboCatalog->setItemText(i, all);
}

void OrdersTab::LoadClientList() {
  // The card shows its order's client by name; the list of every client is
  // read when the box is next used, so a start or a change of the clients
  // table reads thousands of names only for someone who looks at them.
  if (!m_card) return;
  m_card->ComboBoxClient->fillWhenUsed([tab = QPointer<OrdersTab>(this)] {
    if (!tab || !tab->m_card) return;
    const bool read = tab->Attempt([&] {
      const catalog::PickerItems clients = catalog::LoadClientCache(tab->m_ctx.db, tab->m_catalog);
      FlagScope filling(tab->m_controller->OrderCardReady, false);
      catalog::ShowClientItems(*tab->m_card->ComboBoxClient, clients);
    });
    // A read that failed (and was told) is tried again at the next use, not
    // at a later step of the same one (a click gives the focus, then opens).
    if (!read && tab)
      QTimer::singleShot(0, tab, [tab] {
        if (tab) tab->LoadClientList();
      });
  });
}

void OrdersTab::StartScanner(const QString& dataFolder) {
  if (m_scanner) return;
  m_scanner = new ScannerService(m_ctx.settings, dataFolder, *this, this);
  m_scanner->start();
}

TOrderListPanel* OrdersTab::ListPanel(QWidget* container) {
  if (!m_panel) {
    OrderListCommands commands;
    commands.text = TextLookup();
    commands.attempt = [this](const std::function<void()>& work) { return Attempt(work); };
    commands.newOrder = [this] { NewOrder(); };
    commands.deleteOrder = [this] { DeleteOrder(); };
    commands.deleteChosen = [this] { DeleteChosen(); };
    commands.filterOrders = [this] { FilterOrders(); };
    commands.owner = this;
    m_panel = new TOrderListPanel(*m_controller, m_model, std::move(commands), container);
    Embed(m_panel, container);
    QMenu* menu = m_panel->PopupMenuGrid;
    auto add = [&](const char* name, const QString& caption, std::function<void()> run) {
      QAction* a = menu->addAction(caption, this, std::move(run));
      a->setObjectName(QLatin1String(name));
      return a;
    };
    auto text = [this](vls::TextId id, const char* russian) {
      return m_controller->Text(id, QString::fromUtf8(russian));
    };
    QList<QAction*> onOrder;
    onOrder << add("menupopup_copy_zak", text(txt::CopyOrder, "Копировать заказ"),
                   [this] { CopyCurrent(CopyKind::Copy); });
    onOrder << add("Menu_add_polotno", text(txt::AddSheet, "Добавить полотно"),
                   [this] { CopyCurrent(CopyKind::Sheet); });
    QAction* restore = add("N13", text(txt::Restore, "Восстановить"), [this] { RestoreCurrent(); });
    QAction* upload =
        add("N52", text(txt::UploadDataServer, "Сохранить заказы на сервере"), [this] { QueueForUpload(); });
    QAction* clearFlag =
        add("N54", text(txt::RemoveUpdateStatus, "Очистить  признак обновления"), [this] { ClearUpdateFlag(); });
    onOrder << add("MenuItem1", text(txt::AddArchive, "Архивировать"), [this] { ArchiveChosen(); });
    onOrder << add("Menu_setnumzak", text(txt::SetOrdersNumberServer, "Назначить номер заказа с сервера"),
                   [this] { AssignNumber(); });
    QAction* defect = add("menu_brak", text(txt::Defect, "Брак"), [this] { ToggleDefect(); });
    defect->setCheckable(true);
    onOrder << defect;
    connect(menu, &QMenu::aboutToShow, this, [this, upload, defect, restore, clearFlag, onOrder] {
      // The commands on the current order do nothing without one; clearing
      // the replication flag works on a selection of several orders only.
      const bool order = m_controller->Rows().Count() > 0 && m_controller->CurrentOrderId() > 0;
      for (QAction* a : onOrder) a->setEnabled(order);
      clearFlag->setEnabled(SelectedRows().size() > 1);
      // The upload also sends the changed orders when none is chosen.
      upload->setEnabled(m_ctx.networked());
      // Only a deleted order (listed by the search's keyword) can be restored.
      if (restore) restore->setEnabled(variantToInt(m_controller->Current(QStringLiteral("status"))) == 1);
      defect->setChecked(variantToInt(m_controller->Current(QStringLiteral("flbrak"))) != 0);
    });
    // The networked dealer layout gives the button to loading an order file.
    connect(m_panel->Tool_add_polotno, &QToolButton::clicked, this, [this] {
      if (!vls::shell::IsCommandButton(m_panel->Tool_add_polotno)) AddSheet();
    });
  }
  return m_panel;
}

TOrderCard* OrdersTab::Card(QWidget* container) {
  if (!m_card) {
    // The card with the picture of the order's ceiling beside it.
    auto* row = new QWidget(container);
    auto* columns = new QHBoxLayout(row);
    columns->setContentsMargins(0, 0, 0, 0);
    m_card = new TOrderCard(*m_controller, row);
    // The picture with the summary of the laid cut under it.
    auto* side = new QWidget(row);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    m_preview = new TOrderPreview(side);
    sideColumn->addWidget(m_preview);
    auto* summary = new QWidget(side);
    summary->setObjectName(QStringLiteral("Panel27"));
    auto* lines = new QVBoxLayout(summary);
    lines->setContentsMargins(2, 2, 2, 2);
    lines->setSpacing(1);
    const std::pair<const char*, int> captions[] = {{"LabelAngA", 1}, {"LabelSA", 2},   {"LabelPA", 3},
                                                    {"LabelDA", 4},   {"LabelCutA", 5}, {"LabelFormA", 248}};
    for (const auto& [name, text] : captions) {
      // "Площадь: ", the word the sheets and the order lists name the same figure by.
      const QString caption = m_controller->Text(vls::TextId::FromNumber(text), QString());
      auto* label = new QLabel(caption, summary);
      label->setObjectName(QLatin1StringView(name));
      // A long figure goes on under the picture, not beside it.
      label->setWordWrap(true);
      lines->addWidget(label);
      m_summary.append(label);
    }
    sideColumn->addWidget(summary);
    sideColumn->addStretch(1);
    columns->addWidget(m_card, 1);
    columns->addWidget(side, 0, Qt::AlignTop);
    // The picture grows into what the card's fields leave of the row, so
    // its labels have room (at 220 pixels they ran into each other).
    // The summary under it is as wide as the picture: wider, it took the
    // card's room when a long order number widened the order list.
    new ResizeWatch(row, m_card->ScrollCard->widget(), [this, row, columns, side] {
      QScrollArea* fields = m_card->ScrollCard;
      const int cardNeeds = fields->widget()->minimumSizeHint().width() +
                            fields->verticalScrollBar()->sizeHint().width() + 2 * fields->frameWidth() +
                            columns->spacing();
      m_preview->FitBeside(row->width(), cardNeeds);
      if (side->width() != m_preview->width()) {
        side->setFixedWidth(m_preview->width());
        // At once: the card is laid out with the picture's new width before
        // it is next painted.
        columns->activate();
      }
    });
    Embed(row, container);
    WireCard();
    LoadClientList();
    m_card->ShowOrderCard();
  }
  return m_card;
}

void OrdersTab::WireCard() {
  TOrderCard* c = m_card;
  connect(c->InsertZakazButton->defaultAction(), &QAction::triggered, this, [this] { NewOrder(); });
  connect(c->ToolButtonDeleteOrder->defaultAction(), &QAction::triggered, this, [this] { DeleteOrder(); });
  connect(c->ToolButtonCopyOrder->defaultAction(), &QAction::triggered, this, [this] { CopyCurrent(CopyKind::Copy); });
  connect(c->ButtonOk, &QPushButton::clicked, this, [this] { SaveCard(); });
  connect(m_controller.get(), &OrdersController::reopened, this, [this] { FollowOrderCount(); });
  FollowOrderCount();

  // Every control that writes the order is bound to its row of the card's
  // table: the row's command runs on the control's value as one action.
  for (const CardField& row : CardFields()) BindCardField(row);
  connect(c->EditNumber, &QLineEdit::editingFinished, this, [this] { CheckNumberField(); });
  // Enter moves on from number to version to contract to the note.
  connect(c->EditNumber, &QLineEdit::returnPressed, c->EditNumberExtended, [c] { c->EditNumberExtended->setFocus(); });
  connect(c->EditNumberExtended, &QLineEdit::returnPressed, c->EditContractNumber,
          [c] { c->EditContractNumber->setFocus(); });
  connect(c->EditContractNumber, &QLineEdit::returnPressed, c->DBMemoPrim, [c] { c->DBMemoPrim->setFocus(); });

  // The client's buttons.
  // One action through the current order: the client taken off in one
  // transaction, then one notice on which card, list row and caption follow.
  connect(c->ButtonClearClient, &QPushButton::clicked, this, [this] {
    if (m_controller->CurrentOrderId() < 1) return;
    Order().Run(m_controller->Text(txt::ClientClients, QStringLiteral("Клиент")), [this](int order) {
      ClearClient(m_ctx, order);
      return OrderChange::OrderRow(order, {QString(vls::records::zakaz::id_client.name())});
    });
  });
  connect(c->ButtonPickClient, &QPushButton::clicked, this, [this] { PickClient(); });
  connect(c->ButtonClientData, &QPushButton::clicked, this, [this, c] {
    if (OrderClientWindows* clients = Hooks().clients.get(); clients && clients->CanShowClientData())
      Attempt([&] { clients->ShowClientData(c->ButtonClientData->mapToGlobal(QPoint(40, 90))); });
  });
  const OrderClientWindows* clients = Hooks().clients.get();
  if (!clients || !clients->CanPickClient())
    SkippedStep("PickClient", "the client picker window does not exist yet: its button is off");
  connect(c->ButtonClientBase, &QPushButton::clicked, this,
          [this] { OpenClients(variantToInt(m_controller->Current(QStringLiteral("id_client")))); });
  c->ButtonClientBase->setEnabled(clients != nullptr);
  c->ButtonPickClient->setEnabled(clients && clients->CanPickClient());
  c->ButtonClientData->setEnabled(clients && clients->CanShowClientData());
}

void OrdersTab::BindCardField(const CardField& row) {
  QWidget* control = m_card->Control(row);
  if (!control) throw std::logic_error(std::string("the order card has no control ") + row.control);
  const auto write = [this, &row](CardValue value) { WriteCardControl(row, std::move(value)); };
  switch (row.signal) {
    case CardControl::Text:
      if (auto* edit = qobject_cast<QLineEdit*>(control))
        connect(edit, &QLineEdit::textEdited, this, [this, &row, write] { write(m_card->Value(row)); });
      else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        connect(memo, &QPlainTextEdit::textChanged, this, [this, &row, write] { write(m_card->Value(row)); });
      break;
    case CardControl::Day:
      // A day picked writes even when the picker showed it (the plan picker
      // shows today while no plan is stored).
      vls::ui::OnDayGiven(static_cast<QDateEdit*>(control), this, [this, &row, write] { write(m_card->Value(row)); });
      break;
    case CardControl::List:
      connect(static_cast<QComboBox*>(control), &QComboBox::activated, this, [this, &row, write](int index) {
        CardValue value = m_card->Value(row);
        value.index = index;
        write(std::move(value));
      });
      break;
    case CardControl::ListTyping:
      connect(static_cast<QComboBox*>(control)->lineEdit(), &QLineEdit::textEdited, this,
              [this, &row, write] { write(m_card->Value(row)); });
      break;
    case CardControl::Check:
      // The box shows the state the press gave; the row takes the one before.
      connect(static_cast<QCheckBox*>(control), &QCheckBox::clicked, this, [this, &row, write](bool nowChecked) {
        CardValue value = m_card->Value(row);
        value.checked = !nowChecked;
        write(std::move(value));
      });
      break;
    case CardControl::Button:
      connect(static_cast<QPushButton*>(control), &QPushButton::clicked, this,
              [this, &row, write] { write(m_card->Value(row)); });
      break;
  }
}

void OrdersTab::WriteCardControl(const CardField& row, const CardValue& value) {
  const int id = m_controller->CurrentOrderId();
  if (id < 1 || !m_controller->OrderCardReady) return;
  if (const int refusal = CardFieldRefusal(row, value)) {
    m_prompt.warning(QString(),
                     m_controller->Text(vls::TextId::FromNumber(refusal), QString::fromUtf8(row.refusalRussian)));
    return;
  }
  TOrderCard* c = m_card;
  CardScene scene;
  scene.catalogue = &m_catalog;
  scene.shownRow = &Order().Row();
  scene.componentsMode = m_controller->Query().ComponentsMode;
  if (c) {
    scene.multiTexture = c->CheckBoxMultiTexture->isChecked();
    scene.textureShown = !c->ComboBoxTexture->currentText().isEmpty();
    scene.colourShown = !c->ComboBoxColor->currentText().isEmpty();
  }
  // A client chosen: the card holds the client and the columns as written.
  ChosenClient chosen;
  scene.chosen = &chosen;
  const QString number = zakaz::numzaks.in(m_controller->TableZakaz());
  bool wrote = false;
  bool ran = false;
  {
    // While a key's write runs the card keeps the text typed.
    FlagScope typing(m_typing, row.typed);
    ran = Order().Run(m_controller->Text(row.caption, QString::fromUtf8(row.russian)), [&](int order) {
      wrote = WriteCardField(m_ctx, scene, order, row, value);
      if (!wrote) return OrderChange();
      OrderChange change =
          chosen.values.isEmpty() ? OrderChange::OrderRow(order) : OrderChange::OrderValues(order, chosen.values);
      if (!chosen.values.isEmpty()) change.clientRows = chosen.client;
      change.drawing = row.drawing;
      return change;
    });
  }
  // A choice that wrote nothing (the order's own client again) shows the
  // stored row again; a key that wrote nothing keeps what is typed.
  if (ran && !wrote && !row.typed) Order().Restore();
  // A key typed while the link is lost: the field keeps the text until it
  // is stored or the user is told it was not.
  const bool key = row.signal == CardControl::Text || row.signal == CardControl::ListTyping;
  if (key && ran && m_typedOrder == id) m_typedWithoutLink.remove(&row);
  if (key && !ran && m_ctx.db.linkLost()) {
    if (m_typedOrder != id) m_typedWithoutLink.clear();
    m_typedOrder = id;
    m_typedNumber = Order().NumberText();
    m_typedWithoutLink.insert(&row, value.text);
  }
  emit editNotSaved(
      QStringLiteral("order %1").arg(id),
      ran ? QString() : m_controller->Text(txt::ChangesOrder, QStringLiteral("изменения заказа %1")).arg(number));
}

void OrdersTab::KeepTypedWithoutLink() {
  if (m_typedWithoutLink.isEmpty() || !m_card) return;
  if (Order().Id() == m_typedOrder) {
    FlagScope filling(m_controller->OrderCardReady, false);
    for (auto it = m_typedWithoutLink.cbegin(); it != m_typedWithoutLink.cend(); ++it) {
      QWidget* control = m_card->Control(*it.key());
      if (auto* box = qobject_cast<QComboBox*>(control)) {
        box->setEditText(it.value());
      } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(it.value());
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(it.value());
        memo->moveCursor(QTextCursor::End);
      }
    }
    return;
  }
  // No order on the card (a read left the list empty): the text waits for
  // its order to come back.
  if (Order().Id() < 1) return;
  // Another order is on the card: what was typed for the last one left it
  // unstored, and the user hears so.
  QStringList fields;
  for (auto it = m_typedWithoutLink.cbegin(); it != m_typedWithoutLink.cend(); ++it)
    fields << m_controller->Text(it.key()->caption, QString::fromUtf8(it.key()->russian));
  const QString told =
      m_controller
          ->Text(kTextTypedNotStored,
                 QStringLiteral("Текст, набранный без связи с сервером базы данных, не сохранён (заказ %2, «%1»)."))
          .arg(fields.join(QStringLiteral(", ")), m_typedNumber);
  m_typedWithoutLink.clear();
  m_typedOrder = 0;
  // Told once the order's loading is over, not from inside it.
  QTimer::singleShot(0, this, [this, told] { m_prompt.warning(QString(), told); });
}

void OrdersTab::StoreTypedWithoutLink() {
  if (m_typedWithoutLink.isEmpty() || !m_card) return;
  if (Order().Id() != m_typedOrder) {
    KeepTypedWithoutLink();
    return;
  }
  // Each field writes what it shows, as its next key would.
  const QList<const CardField*> rows = m_typedWithoutLink.keys();
  for (const CardField* row : rows) WriteCardControl(*row, m_card->Value(*row));
}

void OrdersTab::ShowMaterial() {
  TOrderCard* c = m_card;
  const RowSet& row = m_controller->TableZakaz();
  if (row.isEmpty()) {
    for (QComboBox* b : {c->ComboCatalog, c->ComboBoxTexture, c->ComboBoxColor}) b->clear();
    catalog::PaintSwatch(*c->PanelColor, catalog::kWhiteCod);
    return;
  }
  const int cat = zakaz::id_catalog.in(row);
  const int texture = zakaz::id_faktura.in(row);
  const int colour = zakaz::id_color.in(row);
  catalog::SetPickerItems(*c->ComboCatalog, m_catalogItems);
  c->ComboCatalog->setCurrentIndex(PickerIndex(*c->ComboCatalog, cat));
  catalog::SetPickerItems(*c->ComboBoxTexture, catalog::FacturaPickerItems(m_catalog, cat));
  const bool known = m_catalog.IndexOfFacturaInCatalog(texture, cat) >= 0;
  c->ComboBoxTexture->setCurrentIndex(known ? PickerIndex(*c->ComboBoxTexture, texture) : -1);
  c->ComboBoxColor->clear();
  QComboBox cuttingBox;  // the cutting tab keeps its own lists
  if (known)
    catalog::ShowColorPicker(catalog::ColorPickerItems(m_catalog, texture, colour), *c->ComboBoxColor, cuttingBox,
                             *c->PanelColor);
  else
    catalog::PaintSwatch(*c->PanelColor, catalog::kWhiteCod);
}

void OrdersTab::NewOrder() {
  if (!m_newOrderDialog) {
    m_newOrderDialog = new TInsertZakazDlg1(TextLookup(), DialogParent());
    connect(m_newOrderDialog, &TInsertZakazDlg1::readFailed, this,
            [this](const std::exception& e) { m_prompt.failure(e); });
  }
  TInsertZakazDlg1& dlg = *m_newOrderDialog;
  CardCopyTexts card;
  if (m_card) {
    card = {m_card->EditMountAddress->text(), m_card->EditContactName->text(), m_card->EditContactPhone->text(),
            m_card->DBMemoPrim->toPlainText()};
  }
  if (!Attempt([&] {
        // The street search finds streets in both modes; the local mode also
        // shows them and opens the list on the client chosen last, the
        // networked mode opens it at its top.
        const bool streets = m_ctx.settings.adres_serach == 1;
        const bool local = !m_ctx.networked();
        dlg.Prepare(LoadClientGroups(m_ctx.db), m_ctx.db, local ? m_lastChosenClient : 0, streets && local,
                    m_ctx.settings.type_search, streets);
      }))
    return;
  if (dlg.exec() != QDialog::Accepted) return;
  NewOrderRequest request;
  if (!Attempt([&] { request = dlg.Request(); })) return;
  request.card = card;
  request.componentsMode = m_controller->Query().ComponentsMode;
  if (request.page == NewOrderRequest::Page::FromBase && request.chosenClient)
    m_lastChosenClient = request.chosenClient->id_client;
  Attempt([&] {
    m_controller->CreateOrder(request);
    const bool cleared = request.page == NewOrderRequest::Page::NewClient && (!m_ctx.networked() || request.addToBase);
    if (cleared) dlg.ClearNewClientTexts();
  });
}

void OrdersTab::DeleteOrder() {
  Attempt([&] { m_controller->DeleteCurrentOrder(); });
}

void OrdersTab::DeleteChosen() {
  const QList<int> chosen = m_controller->ChosenOrders(SelectedRows());
  if (chosen.size() <= 1) {
    DeleteOrder();
    return;
  }
  // The divided ceilings among them go with their part orders, which the
  // question names.
  QList<PartOrder> parts;
  if (!Attempt([&] { parts = PartOrdersAmong(m_ctx.db, chosen, PartState::NotDeleted); })) return;
  {
    FlagScope busy(m_controller->OrderCommandBusy, true);
    const QString question =
        parts.isEmpty() ? m_controller->Text(txt::DeleteOrder, QStringLiteral("Удалить заказ?"))
                        : m_controller
                              ->Text(txt::DeleteChosenWithPartOrders,
                                     QStringLiteral("Удалить выбранные заказы вместе с заказами их частей %1?"))
                              .arg(PartNumbers(parts));
    if (m_prompt.question(m_controller->Text(txt::Information, QStringLiteral("Информация")), question) !=
        PromptAnswer::Yes)
      return;
  }
  QList<int> orders = chosen;
  for (const PartOrder& part : parts) orders << part.id;
  const bool deleted = Order().RunOnList(QString(), [&](int) {
    DeleteOrders(m_ctx.db, orders);
    return OrderChange::ListRows();
  });
  if (deleted) emit Order().ordersDeleted();
}

void OrdersTab::FilterOrders() {
  if (!m_filterDialog) m_filterDialog = new TFormSortZak(TextLookup(), DialogParent());
  if (m_filterDialog->exec() != QDialog::Accepted) return;
  Attempt([&] { m_controller->ApplyFilterChoice(m_filterDialog->Choice()); });
}

void OrdersTab::PickClient() {
  OrderClientWindows* clients = Hooks().clients.get();
  if (!clients || !clients->CanPickClient()) return;
  const int id = m_controller->CurrentOrderId();
  if (id < 1) return;
  std::optional<int> picked;
  if (!Attempt(
          [&] { picked = clients->PickClient(variantToInt(m_controller->Current(QStringLiteral("id_client")))); }) ||
      !picked)
    return;
  // A client still waiting for its server number (a negative one) is a client;
  // only one with none at all cannot be named.
  if (*picked == 0) {
    m_prompt.warning(QString(), m_controller->Text(txt::ClientDataNotStored,
                                                   QStringLiteral("Данные клиента не сохранены на сервере!\n"
                                                                  "Сохраните в справочнике Клиенты.")));
    return;
  }
  const int server = *picked;
  Write([&](int order) { ChooseClient(m_ctx, order, server, ClientChoice::Picker); });
}

void OrdersTab::OpenClients(int clientId) {
  if (!Hooks().clients) return;
  Hooks().clients->OpenClientsForm(clientId);
  // The client list is read again at its next use.
  LoadClientList();
  // The clients' trimming values go into the drawing: it is built again with
  // the order read anew.
  const int id = m_controller->CurrentOrderId();
  if (id < 1) return;
  OrderChange change = OrderChange::OrderRow(id);
  change.drawing = true;
  change.client = true;
  Attempt([&] { Order().Apply(change); });
}

void OrdersTab::SaveCard() {
  if (!m_card) return;
  OrderCardValues v;
  v.multiTexture = m_card->CheckBoxMultiTexture->isChecked();
  v.prim = m_card->DBMemoPrim->toPlainText();
  v.number = m_card->EditNumber->text();
  v.productionNumber = m_card->EditProductionNumber->text();
  v.ndogovor = m_card->EditContractNumber->text();
  v.dvers = m_card->EditNumberExtended->text();
  v.nik = m_card->ComboBoxClient->currentText();
  v.company = m_card->EditCompany->text();
  v.name = m_card->EditFullName->text();
  v.gorod = m_card->EditCity->text();
  v.zakulica = m_card->EditMountAddress->text();
  v.tel = m_card->EditPhone->text();
  v.email = m_card->EditEmail->text();
  Attempt([&] { m_controller->SaveCard(v); });
}

void OrdersTab::CopyCurrent(CopyKind kind) {
  OrdersController& c = *m_controller;
  if (c.Rows().Count() == 0 || c.TableZakaz().isEmpty()) return;
  const int source = c.CurrentOrderId();
  int id = 0;
  {
    FlagScope busy(c.OrderCommandBusy, true);
    if (!m_copyDialog) m_copyDialog = new TFormNewVers(TextLookup(), DialogParent());
    QString proposed;
    QString announced;
    if (!Attempt([&] {
          proposed = ProposedCopyVersion(m_ctx, source, kind);
          announced = ProposedCopyNumber(m_ctx, source, kind);
        }))
      return;
    m_copyDialog->EditName->setText(announced);
    m_copyDialog->EditVers->setText(proposed);
    if (m_copyDialog->exec() != QDialog::Accepted) return;
    const QString version = m_copyDialog->Version();
    QString taken;
    // The copy is written in one transaction; the list then takes it in
    // and moves to it, as to a new order.
    if (!Order().RunOnList(QString(), [&](int) {
          id = CopyOrder(m_ctx, source, kind, version, &m_catalog);
          taken = OrderNumberOf(m_ctx, id);
          return OrderChange();
        }))
      return;
    // Another workstation may have taken the announced number meanwhile.
    if (taken != announced)
      m_prompt.information(
          QString(), m_controller
                         ->Text(txt::OrderCreatedNumberNumber, QStringLiteral("Заказ создан с номером %1: номер %2 "
                                                                              "уже занят."))
                         .arg(taken, announced));
  }
  Order().Open(id, true);
}

void OrdersTab::AddSheet() {
  if (variantToInt(m_controller->Current(QStringLiteral("parent"))) > 0) {
    m_prompt.warning(QString(),
                     m_controller->Text(txt::CannotCreateSheetChoose,
                                        QStringLiteral("Невозможно создать полотно. Выберите базовый заказ")));
    return;
  }
  CopyCurrent(CopyKind::Sheet);
}

void OrdersTab::RestoreCurrent() {
  const int id = m_controller->CurrentOrderId();
  // A live order is not restored: that would only put it back to "Новый".
  if (id < 1 || variantToInt(m_controller->Current(QStringLiteral("status"))) != 1) return;
  // One action on the order; the list is read again on it.
  // A divided ceiling comes back with its part orders.
  Order().Run([&](int order) {
    RestoreWithParts(m_ctx.db, order);
    OrderChange change = OrderChange::OrderRow(order);
    change.list = true;
    return change;
  });
}

void OrdersTab::QueueForUpload() {
  if (!m_ctx.networked()) return;
  const QList<int> rows = SelectedRows();
  const QList<int> chosen = m_controller->ChosenOrders(rows);
  // The queue is written in one transaction; the upload runs on a
  // connection of its own after it, and the list then shows what it left.
  if (!Order().RunOnList(QString(), [&](int) {
        orders::QueueForUpload(m_ctx.db, chosen, rows.size() > 1);
        return OrderChange();
      }))
    return;
  Attempt([&] { RunHook(Hooks().UploadOrdersToServer, "UploadOrdersToServer"); });
  Order().Follow(OrderChange::ListRows());
}

void OrdersTab::ClearUpdateFlag() {
  const QList<int> rows = SelectedRows();
  if (rows.size() <= 1) return;  // only with a selection
  const QList<int> chosen = m_controller->ChosenOrders(rows);
  Order().RunOnList(QString(), [&](int) {
    return orders::ClearUpdateFlag(m_ctx.db, chosen) > 0 ? OrderChange::ListRows() : OrderChange();
  });
}

void OrdersTab::ArchivePeriod() {
  if (!m_archiveDialog) m_archiveDialog = new TDlgDateArch(TextLookup(), DialogParent());
  const QDate today = m_ctx.today();
  m_archiveDialog->DateBeg->setDate(today.addDays(-60));
  m_archiveDialog->DateEnd->setDate(today.addDays(-40));
  if (m_archiveDialog->exec() != QDialog::Accepted) return;
  const QDate first = m_archiveDialog->DateBeg->date();
  const QDate last = m_archiveDialog->DateEnd->date();
  if (!(first < last)) {
    m_prompt.warning(QString(),
                     m_controller->Text(txt::DateTimesSetError, QStringLiteral("Ошибка задания даты архивирования")));
    return;
  }
  int archived = 0;
  const bool ran = Order().RunOnList(QString(), [&](int) {
    archived = orders::ArchivePeriod(m_ctx, first, last).archived;
    return OrderChange::ListRows();
  });
  // A period without an order to move says so rather than nothing.
  if (ran && archived == 0)
    m_prompt.information(QString(), m_controller
                                        ->Text(txt::NoOrdersInArchivePeriod,
                                               QStringLiteral("С %1 по %2 нет заказов, которые можно перенести в "
                                                              "архив: ничего не перенесено. Выберите другой период."))
                                        .arg(vls::DayText(first), vls::DayText(last)));
}

void OrdersTab::ArchiveChosen() {
  if (m_controller->Rows().Count() == 0) return;
  const QList<int> chosen = m_controller->ChosenOrders(SelectedRows());
  if (chosen.isEmpty()) return;
  // A divided ceiling goes with its part orders: the question counts them.
  QList<int> moved;
  if (!Attempt([&] { moved = WithPartOrders(m_ctx.db, chosen, PartState::NotDeleted); })) return;
  // The orders leave the list at once: the question says how they come back.
  // The count goes with "order" in the form the language gives that count.
  const QString orders = CountWithNoun(moved.size(), OrderFormsText, [this](vls::TextId id) {
    return m_controller->Text(id, QStringLiteral("заказ|заказа|заказов|заказ"));
  });
  const QString question =
      m_controller
          ->Text(txt::MoveArchiveCommandBrings,
                 QStringLiteral("Перенести в архив %1?\nВернуть из архива можно командой «%2» → «%3»."))
          .arg(orders)
          .arg(m_controller->Text(txt::Archive, QStringLiteral("Архив")),
               m_controller->Text(txt::ExtractFromArchive, QStringLiteral("Извлечь из архива")));
  if (m_prompt.question(m_controller->Text(txt::Information, QStringLiteral("Информация")), question) !=
      PromptAnswer::Yes)
    return;
  Order().RunOnList(QString(), [&](int) {
    ArchiveOrders(m_ctx, chosen);
    return OrderChange::ListRows();
  });
}

void OrdersTab::AssignNumber() {
  const int id = m_controller->CurrentOrderId();
  if (id < 1) return;
  const int client = ClientRowOfServerId(m_ctx, variantToInt(m_controller->Current(QStringLiteral("id_client"))));
  // The new number is asked about first: the sheets, documents and mails
  // of the order show it from then on, and the old one is not given back.
  QString next;
  if (!Attempt([&] { next = PeekServerOrderNumber(m_ctx, id, client); })) return;
  const QString question = m_controller
                               ->Text(txt::RenumberOrderQuestion,
                                      QStringLiteral("Заказ «%1» получит следующий номер счётчика: «%2». Новый номер "
                                                     "покажут его листы, документы и письма, а прежний номер не "
                                                     "вернуть. Перенумеровать заказ?"))
                               .arg(OrderNumberOf(m_ctx, id), next);
  if (m_prompt.question(m_controller->Text(txt::Information, QStringLiteral("Информация")), question) !=
      PromptAnswer::Yes)
    return;
  Write([&](int order) { AssignServerOrderNumber(m_ctx, order, client); });
}

void OrdersTab::ToggleDefect() {
  CardValue shown;
  shown.checked = variantToInt(m_controller->Current(QStringLiteral("flbrak"))) != 0;
  WriteCardControl(*CardFieldOf(QStringLiteral("DBCheckBox2"), CardControl::Check), shown);
}

bool OrdersTab::CheckNumberField() {
  if (!m_card) return true;
  if (CheckOrderNumberText(m_card->EditNumber->text()) == OrderNumberCheck::Ok) {
    m_card->KeepNumber(m_card->EditNumber->text());
    return true;
  }
  // Typing wrote each acceptable step on the way: the number goes back to
  // what the order had before the typing began.
  CardValue before;
  before.text = m_card->ShownNumber();
  WriteCardControl(CardTextField(CardText::Number), before);
  {
    FlagScope filling(m_controller->OrderCardReady, false);
    m_card->EditNumber->setText(before.text);
  }
  m_prompt.warning(QString(),
                   m_controller->Text(txt::OrderNumberTooLarge, QStringLiteral("Номер заказа слишком велик.")));
  return false;
}

void OrdersTab::ApplyDealerLayout(int widen) {
  if (m_card) m_card->ApplyDealerLayout(widen);
}

void OrdersTab::FollowOrderCount() {
  if (!m_card) return;
  const bool any = m_controller->Rows().Count() > 0;
  m_card->ToolButtonDeleteOrder->defaultAction()->setEnabled(any);
  m_card->ToolButtonCopyOrder->defaultAction()->setEnabled(any);
}

void OrdersTab::CheckContractNumbers() {
  if (!m_card) return;
  const int warning = ContractWarning(m_ctx, m_card->EditContractNumber->text(), m_card->EditNumberExtended->text(),
                                      m_controller->ContractWarningArmed);
  if (warning == ContractNumberMissingText)
    m_prompt.warning(
        QString(), m_controller->Text(vls::TextId::FromNumber(warning), QStringLiteral("Номер договора не заполнен!")));
  else if (warning == ExtendedNumberMissingText)
    m_prompt.warning(QString(), m_controller->Text(vls::TextId::FromNumber(warning),
                                                   QStringLiteral("Расширенный номер не заполнен!")));
}

}  // namespace vls::orders::ui

#include "moc_orderstab.cpp"
