#include "orders/ui/orderstab.h"

#include "orders/ui/neworderdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderlistpanel.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/settings.h"

#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vls::orders::ui {

OrdersTab::OrdersTab(Database& db, Settings& settings, const OrderSession& session, vls::Prompt& prompt,
                     const TextTable* texts, QObject* parent)
    : QObject(parent), m_ctx(db, settings), m_prompt(prompt) {
  m_ctx.session = session;
  m_controller = std::make_unique<OrdersController>(m_ctx, prompt, texts);
  m_model = new OrderListModel(*m_controller, this);
  connect(m_controller.get(), &OrdersController::currentOrderLoaded, this, [this] {
    if (m_card) m_card->ShowOrderCard();
  });
}

OrdersTab::~OrdersTab() = default;

TOrderCard* OrdersTab::CardWidget() const { return m_card; }
TOrderListPanel* OrdersTab::ListWidget() const { return m_panel; }

QWidget* OrdersTab::DialogParent() const {
  if (m_card) return m_card->window();
  if (m_panel) return m_panel->window();
  return nullptr;
}

bool OrdersTab::Run(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const DatabaseError& e) {
    m_prompt.error(QString(), e.message());
  } catch (const std::exception& e) {
    m_prompt.error(QString(), QString::fromUtf8(e.what()));
  }
  return false;
}

namespace {

// Puts `widget` into an empty container of the main window, filling it.
void Embed(QWidget* widget, QWidget* container) {
  if (!container) return;
  if (!container->layout()) new QVBoxLayout(container);
  container->layout()->setContentsMargins(0, 0, 0, 0);
  container->layout()->addWidget(widget);
}

}  // namespace

TOrderListPanel* OrdersTab::ListPanel(QWidget* container) {
  if (!m_panel) {
    m_panel = new TOrderListPanel(*this, container);
    Embed(m_panel, container);
  }
  return m_panel;
}

TOrderCard* OrdersTab::Card(QWidget* container) {
  if (!m_card) {
    m_card = new TOrderCard(*this, container);
    Embed(m_card, container);
    connect(m_card->InsertZakazButton, &QToolButton::clicked, this, [this] { NewOrder(); });
    connect(m_card->ToolButtonDeleteOrder, &QToolButton::clicked, this, [this] { DeleteOrder(); });
    connect(m_card->BitBtn1, &QPushButton::clicked, this, [this] { SaveCard(); });
    connect(m_card->BitBtn2, &QPushButton::clicked, this, [this] {
      OpenClients(m_controller->TableZakaz().asInt(QStringLiteral("id_client")));
    });
    m_card->BitBtn2->setEnabled(bool(OpenClientsForm));
    m_card->ShowOrderCard();
  }
  return m_card;
}

void OrdersTab::NewOrder() {
  if (!m_newOrderDialog) m_newOrderDialog = new TInsertZakazDlg1(DialogParent());
  TInsertZakazDlg1& dlg = *m_newOrderDialog;
  CardCopyTexts card;
  if (m_card) {
    card = {m_card->DBEdit5->text(), m_card->Edit17->text(), m_card->Edit18->text(),
            m_card->DBMemoPrim->toPlainText()};
  }
  if (!Run([&] { dlg.Prepare(m_ctx.db, m_lastChosenClient, m_ctx.settings.adres_serach == 1); })) return;
  if (dlg.exec() != QDialog::Accepted) return;
  NewOrderRequest request = dlg.Request();
  request.card = card;
  request.componentsMode = m_controller->Query().ComponentsMode;
  if (request.page == NewOrderRequest::Page::FromBase && request.chosenClient)
    m_lastChosenClient = request.chosenClient->id_client;
  Run([&] {
    m_controller->CreateOrder(request);
    const bool cleared = request.page == NewOrderRequest::Page::NewClient &&
                         (!m_ctx.networked() || request.addToBase);
    if (cleared) dlg.ClearNewClientTexts();
  });
}

void OrdersTab::DeleteOrder() {
  Run([&] { m_controller->DeleteCurrentOrder(); });
}

void OrdersTab::FilterOrders() {
  if (!m_filterDialog) m_filterDialog = new TFormSortZak(DialogParent());
  if (m_filterDialog->exec() != QDialog::Accepted) return;
  Run([&] { m_controller->ApplyFilterChoice(m_filterDialog->Choice()); });
}

void OrdersTab::OpenClients(int clientId) {
  if (!OpenClientsForm) return;
  OpenClientsForm(clientId);
  if (m_controller->Hooks.LoadOrderDrawing) m_controller->Hooks.LoadOrderDrawing();
}

void OrdersTab::SaveCard() {
  if (!m_card) return;
  OrderCardValues v;
  v.multiTexture = m_card->DBCheckBox1->isChecked();
  v.prim = m_card->DBMemoPrim->toPlainText();
  v.number = m_card->DBEdit1->text();
  v.productionNumber = m_card->DBEdit4->text();
  v.ndogovor = m_card->DBEdit49->text();
  v.dvers = m_card->DBEdit28->text();
  v.nik = m_card->DBEdit2->currentText();
  v.company = m_card->DBEdit35->text();
  v.name = m_card->DBEdit50->text();
  v.gorod = m_card->DBEdit6->text();
  v.zakulica = m_card->DBEdit5->text();
  v.tel = m_card->DBEdit10->text();
  v.email = m_card->DBEdit13->text();
  Run([&] { m_controller->SaveCard(v); });
}

}  // namespace vls::orders::ui
