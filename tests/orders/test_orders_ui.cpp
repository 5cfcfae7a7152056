// The orders tab's windows offscreen: the grid shows the list's rows with
// their colours and texts, the grid and the list agree on the current order,
// the card shows it, and the panel's boxes, search and keys run the commands.

#include "orders/ui/neworderdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/ui/daypicker.h"
#include "platform/prompt.h"
#include "platform/transaction.h"
#include "tests/support/testapp.h"
#include "tests/orders/ordertestutil.h"
#include "orders/textids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QMenu>
#include <QAbstractItemView>
#include <QApplication>
#include <QTimer>

#include <functional>

using namespace vls::orders;
using namespace vls::orders::ui;
using orderstest::OrdersDbTest;

class OrdersUiTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    vls::test::EnsureApplication();
    OrdersDbTest::SetUp();
  }
  void Open() {
    listHost = std::make_unique<QWidget>();
    cardHost = std::make_unique<QWidget>();
    tab = std::make_unique<OrdersTab>(db(), settings, ctx->session, prompt, nullptr, running.Parts());
    tab->Context().now = ctx->now;
    tab->Controller().Query().AllGroups = true;
    panel = tab->ListPanel(listHost.get());
    card = tab->Card(cardHost.get());
    tab->ApplyDealerLayout(0);
    tab->Controller().ApplyOrderListMode();
  }
  // Moves the list to the order `id` as a click on its row does.
  void Choose(int id) {
    const int row = tab->Controller().Rows().RowOf(id);
    ASSERT_GE(row, 0);
    panel->GridOrders->selectRow(row);
    ASSERT_EQ(tab->Controller().CurrentOrderId(), id);
  }
  // Replaces a field's whole text by typing, as a person does.
  static void Type(QWidget* field, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) memo->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(field, Qt::Key_Delete);
    }
    // Key clicks carry Latin letters only; other letters are typed as input.
    for (QChar c : text) {
      if (c.unicode() < 128) {
        QTest::keyClicks(field, QString(c));
      } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->insert(QString(c));
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        memo->insertPlainText(QString(c));
      }
    }
  }
  // Chooses item `index` of a list as its drop-down does.
  static void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  static QString Shown(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) return memo->toPlainText();
    if (auto* box = qobject_cast<QComboBox*>(field)) return box->currentText();
    if (auto* date = qobject_cast<QDateEdit*>(field)) return date->date().toString(Qt::ISODate);
    if (auto* check = qobject_cast<QCheckBox*>(field)) return check->isChecked() ? "on" : "off";
    return {};
  }
  QString Cell(int row, int column) {
    return tab->Model()->data(tab->Model()->index(row, column), Qt::DisplayRole).toString();
  }
  vls::ScriptedPrompt prompt;
  // What the running program would hand the tab.
  struct RunningParts {
    CurrentOrder current;
    OrderTabHooks hooks;
    StatusStepHooks statusHooks;
    CDataCatalog catalogue;
    OrdersTabParts Parts() { return {current, hooks, statusHooks, catalogue}; }
  } running;
  std::unique_ptr<OrdersTab> tab;  // outlives nothing it made: the hosts below go first
  std::unique_ptr<QWidget> listHost, cardHost;
  TOrderListPanel* panel = nullptr;
  TOrderCard* card = nullptr;
};

// The copy dialog's version: a typed apostrophe never arrives, a pasted one
// reaches the copy as a blank.
TEST(CopyDialog, ApostropheInTheVersion) {
  vls::test::EnsureApplication();
  TFormNewVers dialog;
  QTest::keyClicks(dialog.EditVers, "A'2");
  EXPECT_EQ(dialog.EditVers->text(), "A2");
  dialog.EditVers->setText("O'K");
  EXPECT_EQ(dialog.Version(), "O K");
}

// The version edit is labelled with the extended-number text of the table.
TEST(CopyDialog, VersionLabelIsTheExtendedNumber) {
  vls::test::EnsureApplication();
  const TFormNewVers dialog([](vls::TextId number, const char* russian) {
    return number == vls::txt::ExtendedNumber ? QStringLiteral("Extended number") : QString::fromUtf8(russian);
  });
  auto* form = qobject_cast<QFormLayout*>(dialog.layout());
  ASSERT_NE(form, nullptr);
  auto* label = qobject_cast<QLabel*>(form->labelForField(dialog.EditVers));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Extended number");
}

TEST_P(OrdersUiTest, GridAndCardFollowTheCurrentOrder) {
  const int client = AddClient({{"name", "Клиент из базы"}, {"ulica", "Ленина 1"}});
  const int older = AddOrder({{"numzaks", "10"},
                              {"dvers", "2"},
                              {"name", "Имя в заказе"},
                              {"prim", "Кухня"},
                              {"id_client", client},
                              {"zakdate", QDateTime(QDate(2024, 3, 1), QTime(9, 0))}});
  AddOrder({{"numzaks", "11"},
            {"name", "Сам"},
            {"ndogovor", "Д-1"},
            {"dateplan", QDateTime(QDate(2024, 4, 2), QTime(12, 30))}});
  Open();
  ASSERT_EQ(tab->Model()->rowCount(), 2);
  EXPECT_EQ(Cell(0, OrderListModel::ColDate), "15.03.2024");
  EXPECT_EQ(Cell(0, OrderListModel::ColNik), "Сам");  // a client not in the base: the order's own name
  EXPECT_EQ(Cell(1, OrderListModel::ColNik), "Клиент из базы");
  EXPECT_EQ(Cell(1, OrderListModel::ColNumber), "10-2");
  EXPECT_EQ(Cell(1, OrderListModel::ColNote), "Кухня");
  EXPECT_EQ(card->EditNumber->text(), "11");
  EXPECT_EQ(card->EditContractNumber->text(), "Д-1");
  EXPECT_EQ(card->ComboBoxPlanTime->currentText(), "12:30");
  EXPECT_EQ(card->DatePlan->date(), QDate(2024, 4, 2));
  EXPECT_TRUE(card->EditNumber->isEnabled());

  panel->GridOrders->selectRow(1);
  EXPECT_EQ(tab->Controller().CurrentOrderId(), older);
  EXPECT_EQ(card->EditNumber->text(), "10");
  EXPECT_EQ(card->EditNumberExtended->text(), "2");
  EXPECT_EQ(card->DBMemoPrim->toPlainText(), "Кухня");
  EXPECT_EQ(card->ComboBoxClient->currentText(), "Клиент из базы");
  EXPECT_EQ(card->EditStreet->text(), "Ленина 1");
  EXPECT_EQ(card->EditContactName->text(), "Имя в заказе");
  // No plan date: the picker offers today, and the stored plan beside it
  // stays empty, so nothing reads as stored.
  EXPECT_EQ(vls::ui::ShownDay(card->DatePlan), tab->Context().today()) << card->DatePlan->text().toStdString();
  EXPECT_TRUE(card->EditPlanDate->text().isEmpty()) << card->EditPlanDate->text().toStdString();
  EXPECT_EQ(card->ComboBoxPlanTime->currentIndex(), 0);
}

// The client box keeps its width whatever names the base holds, so a long
// name does not widen the card and the start does not measure every name;
// its drop-down shows the name whole, and the box the name's beginning.
TEST_P(OrdersUiTest, ALongClientNameKeepsTheCardsWidth) {
  const QString longName = QStringLiteral("ООО «Натяжные потолки Северо-Запад и партнёры»");
  AddOrder({{"numzaks", "1"}});
  {
    vls::Transaction tx(db());
    AddClient({{"name", longName}});
    for (int i = 0; i < 300; ++i) AddClient({{"name", QStringLiteral("Клиент %1").arg(i)}});
    tx.commit();
  }
  Open();
  tab->Start();
  QComboBox* box = card->ComboBoxClient;
  cardHost->resize(600, 700);
  cardHost->show();
  const int nameWidth = box->fontMetrics().horizontalAdvance(longName);
  EXPECT_LT(box->sizeHint().width(), nameWidth / 2);
  EXPECT_LT(box->width(), nameWidth);

  box->showPopup();
  ASSERT_GT(box->findText(longName), 0);
  EXPECT_GE(box->view()->width(), nameWidth);
  box->hidePopup();
  Pick(box, box->findText(longName));
  EXPECT_EQ(box->currentText(), longName);
  EXPECT_EQ(box->lineEdit()->cursorPosition(), 0) << "the name shows from its beginning";
}

// The client list is read when the box is first opened, not at the start,
// and again at the opening after the clients table changed: the names are
// those of that moment, and a name chosen from them is the order's client.
TEST_P(OrdersUiTest, TheClientListIsReadWhenTheBoxIsOpened) {
  const int order = AddOrder({{"numzaks", "1"}});
  AddClient({{"name", "Алексеев"}});
  Open();
  tab->Start();
  Choose(order);
  QComboBox* box = card->ComboBoxClient;
  EXPECT_EQ(box->count(), 0) << "nothing read at the start";
  EXPECT_EQ(tab->Catalog().ClientCount(), 0);
  const int later = AddClient({{"name", "Борисов"}});
  auto opened = [box] {
    box->showPopup();
    box->hidePopup();
    QStringList names;
    for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
    return names;
  };
  EXPECT_EQ(opened(), QStringList({" ", "Алексеев", "Борисов"}));
  Pick(box, box->findText("Борисов"));
  EXPECT_EQ(OrderValue(order, "id_client").toInt(), later);
  EXPECT_EQ(box->currentText(), "Борисов");

  AddClient({{"name", "Васильев"}});
  QCoreApplication::sendPostedEvents();  // the table's change is told on the next turn
  EXPECT_EQ(box->count(), 3) << "the list waits for its next opening";
  EXPECT_EQ(box->currentText(), "Борисов");
  EXPECT_EQ(opened(), QStringList({" ", "Алексеев", "Борисов", "Васильев"}));
  EXPECT_EQ(box->currentText(), "Борисов") << "the order's client stays shown";
}

// A card made after the start reads the list at its first opening too; a
// read that fails is told once for the opening and tried again at the next.
TEST_P(OrdersUiTest, TheClientListServesALaterCardAndRecoversFromAFailedRead) {
  AddOrder({{"numzaks", "1"}});
  AddClient({{"name", "Алексеев"}});
  listHost = std::make_unique<QWidget>();
  cardHost = std::make_unique<QWidget>();
  tab = std::make_unique<OrdersTab>(db(), settings, ctx->session, prompt, nullptr, running.Parts());
  tab->Controller().Query().AllGroups = true;
  panel = tab->ListPanel(listHost.get());
  tab->Start();
  card = tab->Card(cardHost.get());
  vls::ui::LongListBox* box = card->ComboBoxClient;
  cardHost->show();

  db().exec("alter table client rename to client_away");
  // One press on the arrow gives the box the focus and opens its list.
  QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(box, &focus);
  box->showPopup();
  box->hidePopup();
  EXPECT_EQ(prompt.asked().size(), 1) << prompt.texts().join("\n").toStdString();
  db().exec("alter table client_away rename to client");
  QCoreApplication::sendPostedEvents();

  box->showPopup();
  box->hidePopup();
  EXPECT_EQ(box->findText("Алексеев"), 1);
  EXPECT_EQ(prompt.asked().size(), 1);
}

// The start reads the catalogue, the mounters and whether a row lacks its
// server identifier in one trip, then repairs such rows. A read that fails is
// told once; the mounters after it are not shown and the repair waits for the
// next start.
TEST_P(OrdersUiTest, TheStartsReadsTogetherFillTheCardAndRepairTheServerIds) {
  settings.SqlServerMode = 1;
  settings.mssql_replication = 0;
  AddOrder({{"numzaks", "1"}});
  const int client = AddClient({{"name", "Без номера"}, {"id_server", QVariant()}});
  db().exec("insert into movusers(id_man,name,status,is_client,id_profile) values(5,'Монтажник',0,3,9)");
  db().exec("insert into catalog(id_index,id_server,status,namecatalog) values(1,1,0,'Глянцевые')");
  db().exec("insert into faktura(id_faktura,id_server,name,status,id_basecatalog) values(11,11,'Ткань',0,1)");
  db().exec("insert into mcolor(id_color,id_server,name,status) values(21,21,'Белый',0)");
  db().exec("insert into faktwc(id_num,id_server,id_faktura,id_color,status,typechange) values(31,31,11,21,0,0)");
  const struct {
    const char* what;
    const char* away;  // a table renamed for the start, so its read fails
    bool read;
    int links;  // the catalogue's: a failed read of the mounters leaves it whole
  } cases[] = {{"every read", nullptr, true, 1},
               {"the catalogue's last", "faktwc", false, 0},
               {"the mounters", "movusers", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("update client set id_server=null");
    if (c.away) db().exec(QStringLiteral("alter table %1 rename to away").arg(c.away));
    const qsizetype told = prompt.asked().size();
    Open();
    tab->Start();
    if (c.away) db().exec(QStringLiteral("alter table away rename to %1").arg(c.away));
    EXPECT_EQ(prompt.asked().size() - told, c.read ? 0 : 1) << prompt.texts().join("\n").toStdString();
    EXPECT_EQ(card->ComboBoxid_manmont->findText("Монтажник") >= 0, c.read);
    EXPECT_EQ(vls::variantToInt(db().scalar("select id_server from client where id_client=?", {client})),
              c.read ? client : 0);
    if (c.read) {
      EXPECT_EQ(tab->Catalog().CatalogCount(), 2) << "all catalogs and the one";
    }
    EXPECT_EQ(tab->Catalog().JointCount(), c.links);
  }
}

// The mounting contact's two fields are on the card only when the installation
// asks for them; shown, typing into them writes the order's name and phone.
TEST_P(OrdersUiTest, MountingContactFieldsFollowTheSetting) {
  const int id = AddOrder({{"numzaks", "1"}, {"name", "Петров"}, {"tel", "111"}});
  for (const int show : {0, 1}) {
    SCOPED_TRACE(show);
    settings.show_client_tel = show;
    Open();
    for (const char* name : {"Edit17", "Edit18", "Label115", "Label184"}) {
      QWidget* w = card->findChild<QWidget*>(QLatin1String(name));
      ASSERT_NE(w, nullptr) << name;
      EXPECT_EQ(!w->isHidden(), show == 1) << name;
    }
  }
  Choose(id);
  EXPECT_EQ(card->EditContactPhone->text(), "111");
  Type(card->EditContactName, "Иванов");
  Type(card->EditContactPhone, "222");
  EXPECT_EQ(OrderValue(id, "name").toString(), "Иванов");
  EXPECT_EQ(OrderValue(id, "tel").toString(), "222");
}

// With extended_main_table 1 the list shows its note column on the orders tab
// and narrows to the nick and number (and the date with view_dateintable 1) on
// the other tabs; without it the list keeps its columns everywhere.
TEST_P(OrdersUiTest, OrderListFollowsTheMainTab) {
  AddOrder({{"numzaks", "1"}});
  struct Case {
    int extended, dateInTable;
    bool dateElsewhere;
  } cases[] = {{1, 0, false}, {1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dateInTable);
    settings.extended_main_table = c.extended;
    settings.view_dateintable = c.dateInTable;
    settings.maintable_dwidth = 230;
    Open();
    OrderGrid* grid = panel->GridOrders;
    EXPECT_FALSE(grid->isColumnHidden(OrderListModel::ColNote));

    const int width = panel->FollowMainTab(false);
    EXPECT_TRUE(grid->isColumnHidden(OrderListModel::ColNote));
    EXPECT_EQ(!grid->isColumnHidden(OrderListModel::ColDate), c.dateElsewhere);
    int expected = 40 + grid->columnWidth(OrderListModel::ColNik) + grid->ContentWidth(OrderListModel::ColNumber);
    if (c.dateElsewhere) expected += grid->columnWidth(OrderListModel::ColDate);
    EXPECT_EQ(width, expected);

    EXPECT_EQ(panel->FollowMainTab(true), 230);
    EXPECT_FALSE(grid->isColumnHidden(OrderListModel::ColDate));
    EXPECT_FALSE(grid->isColumnHidden(OrderListModel::ColNote));
  }
  settings.extended_main_table = 0;
  Open();
  EXPECT_EQ(panel->FollowMainTab(false), -1);
  EXPECT_FALSE(panel->GridOrders->isColumnHidden(OrderListModel::ColDate));
  EXPECT_TRUE(panel->GridOrders->isColumnHidden(OrderListModel::ColNote));
}

// A long list shows its head first; scrolling the grid to its end brings the
// rest, and the row chosen before stays chosen.
TEST_P(OrdersUiTest, ScrollingToTheEndOfTheGridBringsTheRestOfTheList) {
  for (int d = 1; d <= 30; ++d)
    AddOrder({{"numzaks", QString::number(d)}, {"zakdate", QDateTime(QDate(2024, 1, d), QTime(9, 0))}});
  Open();
  tab->Controller().Rows().SetHeadSize(5);
  tab->Controller().ApplyOrderListMode();
  panel->GridOrders->resize(400, 120);
  panel->GridOrders->show();
  ASSERT_EQ(tab->Model()->rowCount(), 5);
  panel->GridOrders->selectRow(2);
  const int chosen = tab->Controller().CurrentOrderId();
  for (int i = 0; i < 5 && tab->Model()->rowCount() < 30; ++i) {
    panel->GridOrders->scrollToBottom();
    QApplication::processEvents();
  }
  EXPECT_EQ(tab->Model()->rowCount(), 30);
  EXPECT_EQ(Cell(29, OrderListModel::ColNumber), "1");
  EXPECT_EQ(tab->Controller().CurrentOrderId(), chosen);
  EXPECT_EQ(panel->GridOrders->currentIndex().row(), 2);
}

TEST_P(OrdersUiTest, NetworkedColoursAndChildPrefix) {
  settings.NetDealerMode = 1;
  AddOrder({{"nik", "Дилер"}, {"nsatzak", 3}, {"numzaks", "1"}});
  AddOrder({{"nik", "Дилер"},
            {"nsatzak", 3},
            {"status", 7},
            {"parent", 5},
            {"zakdate", QDateTime(QDate(2024, 3, 1), QTime(9, 0))}});
  Open();
  ASSERT_EQ(tab->Model()->rowCount(), 2);
  auto role = [&](int row, int r) { return tab->Model()->data(tab->Model()->index(row, 1), r).value<QColor>(); };
  EXPECT_EQ(role(0, Qt::ForegroundRole), QColor(0, 150, 40));
  EXPECT_EQ(role(0, Qt::BackgroundRole), QColor(Qt::white));
  EXPECT_EQ(role(1, Qt::BackgroundRole), OrderListModel::UploadColor);
  EXPECT_EQ(Cell(1, OrderListModel::ColNik), ">> Дилер");
  EXPECT_FALSE(card->EditNumber->isEnabled());  // in production: the card stays as it is
}

TEST_P(OrdersUiTest, PanelRunsTheListCommands) {
  AddOrder({{"nik", "Б"}, {"prim", "50% скидка"}});
  AddOrder({{"nik", "А"}, {"prim", "50 рублей"}});
  AddOrder({{"nik", "Г"}, {"fmultfakt", 1}});
  const int returned = AddOrder({{"nik", "В"}, {"status", 4}});
  Open();
  EXPECT_EQ(tab->Model()->rowCount(), 2);

  // Components and returns exclude each other.
  panel->CheckBoxComponents->click();
  EXPECT_EQ(tab->Model()->rowCount(), 1);
  EXPECT_EQ(Cell(0, OrderListModel::ColNumber).left(2), "К-");
  panel->CheckBackCompl->click();
  EXPECT_FALSE(panel->CheckBoxComponents->isChecked());
  ASSERT_EQ(tab->Model()->rowCount(), 1);
  EXPECT_EQ(tab->Controller().CurrentOrderId(), returned);
  panel->CheckBackCompl->click();

  // Search with a literal per cent sign, then the plain list again.
  panel->ComboSearch->setCurrentIndex(1);
  panel->EditSearch->setText("50%");
  QTest::keyClick(panel->EditSearch, Qt::Key_Return);
  ASSERT_EQ(tab->Model()->rowCount(), 1);
  EXPECT_EQ(Cell(0, OrderListModel::ColNote), "50% скидка");
  panel->EditSearch->clear();
  panel->ToolButtonSearch->click();
  EXPECT_EQ(tab->Model()->rowCount(), 2);

  // A title click sorts and shows its arrow.
  panel->GridOrders->horizontalHeader()->sectionClicked(OrderListModel::ColNik);
  EXPECT_TRUE(panel->GridOrders->horizontalHeader()->isSortIndicatorShown());
  EXPECT_EQ(panel->GridOrders->horizontalHeader()->sortIndicatorSection(), int(OrderListModel::ColNik));
  EXPECT_EQ(panel->GridOrders->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

  // Delete asks; No keeps the order.
  prompt.answer(vls::PromptAnswer::No);
  QTest::keyClick(panel->GridOrders, Qt::Key_Delete);
  EXPECT_EQ(prompt.texts().size(), 1);
  EXPECT_EQ(tab->Model()->rowCount(), 2);
  EXPECT_EQ(Cell(0, OrderListModel::ColNote), "50% скидка");  // nick Б before А
}

TEST_P(OrdersUiTest, EmptyListEmptiesAndDisablesTheCard) {
  const int id = AddOrder({{"numzaks", "5"}, {"prim", "Текст"}});
  Open();
  EXPECT_EQ(card->EditNumber->text(), "5");
  db().exec("update zakaz set status=1 where id_zakaz=?", {id});
  panel->ToolButtonupdate_order->click();
  EXPECT_EQ(tab->Model()->rowCount(), 0);
  EXPECT_TRUE(card->EditNumber->text().isEmpty());
  EXPECT_TRUE(card->DBMemoPrim->toPlainText().isEmpty());
  EXPECT_FALSE(card->PanelFields->isEnabled());
}

TEST_P(OrdersUiTest, CardControlsWriteTheirColumnAtOnce) {
  const int id = AddOrder({{"numzaks", "5"}, {"canupdate", 0}, {"zakulica", "старый"}});
  Open();
  // Showing the card writes nothing.
  EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 0);
  EXPECT_EQ(card->EditMountAddress->text(), "старый");

  card->EditNumber->clear();
  QTest::keyClicks(card->EditNumber, "15");
  EXPECT_EQ(OrderValue(id, "numzaks").toString(), "15");
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 15);
  EXPECT_EQ(OrderValue(id, "canupdate").toInt(), 1);
  EXPECT_EQ(Cell(0, OrderListModel::ColNumber), "15");  // the grid shows it at once
  EXPECT_EQ(card->EditNumber->text(), "15");            // typing is not disturbed

  Type(card->EditMountAddress, "ул. О'Нила");
  EXPECT_EQ(OrderValue(id, "zakulica").toString(), "ул. О'Нила");
  Type(card->DBMemoPrim, "Скидка 50% 'до пятницы'");
  EXPECT_EQ(OrderValue(id, "prim").toString(), "Скидка 50% 'до пятницы'");

  card->ComboBoxHarpoon->activated(2);
  EXPECT_EQ(OrderValue(id, "id_garpun").toInt(), 3);
  card->CheckBoxDefect->click();
  EXPECT_EQ(OrderValue(id, "flbrak").toInt(), 1);
  EXPECT_TRUE(card->CheckBoxDefect->isChecked());
  card->ComboBoxPaymentState->activated(1);
  EXPECT_EQ(OrderValue(id, "stateopl").toInt(), 1);
  EXPECT_FALSE(OrderValue(id, "schetdate").isNull());

  // Popup commands on the current order: the defect mark and restoring.
  QAction* brak = panel->PopupMenuGrid->findChild<QAction*>("menu_brak");
  ASSERT_NE(brak, nullptr);
  brak->trigger();
  EXPECT_EQ(OrderValue(id, "flbrak").toInt(), 0);
  EXPECT_FALSE(card->CheckBoxDefect->isChecked());
}

// Every field a person can edit on the card keeps its value across a move to
// another order and back, in the local and the networked mode; the fields
// that a mode does not store cannot be typed in.
TEST_P(OrdersUiTest, EveryEditableCardFieldKeepsItsValue) {
  for (int networked : {0, 1}) {
    SCOPED_TRACE(networked);
    settings.NetDealerMode = networked;
    db().exec("delete from zakaz");
    const int client = AddClient({{"name", "Клиент"}, {"company", "Из базы"}});
    const int order = AddOrder({{"numzaks", "1"}, {"id_client", client}, {"nsatzak", 1}});
    const int other =
        AddOrder({{"numzaks", "2"}, {"nsatzak", 1}, {"zakdate", QDateTime(QDate(2024, 3, 1), QTime(9, 0))}});
    Open();
    Choose(order);
    // The typed fields: every text field of the card that shows and takes typing.
    int typed = 0;
    for (const vls::orders::CardField& f : vls::orders::CardFields()) {
      if (f.signal != vls::orders::CardControl::Text) continue;
      QWidget* field = card->Control(f);
      ASSERT_NE(field, nullptr) << f.control;
      auto* edit = qobject_cast<QLineEdit*>(field);
      const bool readOnly = edit && edit->isReadOnly();
      // A field that is shown, not typed in, looks so: its ground is the
      // window's, not a typing field's; a typing field keeps its own.
      if (edit && !field->isHidden()) {
        EXPECT_EQ(edit->palette().color(QPalette::Base) == edit->palette().color(QPalette::Window), readOnly)
            << edit->objectName().toStdString();
      }
      if (field->isHidden() || readOnly) {
        // A field shown read-only is one its mode does not store.
        if (!field->isHidden()) {
          EXPECT_FALSE(CardTextStored(tab->Context(), f.text)) << edit->objectName().toStdString();
        }
        continue;
      }
      const QString value = f.text == CardText::Number   ? QString("77")
                            : f.text == CardText::Amount ? QString("12.5")
                                                         : QString("Текст %1 O'K").arg(++typed);
      SCOPED_TRACE(field->objectName().toStdString());
      Type(field, value);
      // The defect fields take a typed single quote as a blank.
      QString kept = value;
      if (f.text == CardText::DefectReason || f.text == CardText::DefectBy) kept.replace('\'', ' ');
      Choose(other);
      EXPECT_NE(Shown(field), kept);
      Choose(order);
      EXPECT_EQ(Shown(field), kept);
    }
    EXPECT_EQ(card->EditCompany->isReadOnly(), networked == 0) << "the company is the client base's in the local mode";
    EXPECT_EQ(card->EditFullName->isHidden(), networked == 1);
    EXPECT_TRUE(card->EditProductionNumber->isHidden());
    // The plan's time box says what it holds, as the delivery's does.
    const auto* planTime = card->findChild<QLabel*>(QStringLiteral("LabelPlanTime"));
    ASSERT_NE(planTime, nullptr);
    EXPECT_EQ(planTime->text(), QStringLiteral("Время"));
    EXPECT_TRUE(planTime->isVisibleTo(card));

    // The lists, pickers and boxes.
    const struct {
      QWidget* field;
      std::function<void()> edit;
      QString expected;
    } others[] = {
        {card->ComboBoxShipment, [&] { Type(card->ComboBoxShipment->lineEdit(), "Своя доставка"); }, "Своя доставка"},
        {card->ComboBoxPaymentForm, [&] { Pick(card->ComboBoxPaymentForm, 1); },
         card->ComboBoxPaymentForm->itemText(1)},
        {card->ComboBoxPaymentState, [&] { Pick(card->ComboBoxPaymentState, 2); },
         card->ComboBoxPaymentState->itemText(2)},
        {card->ComboBoxHarpoon, [&] { Pick(card->ComboBoxHarpoon, 1); }, card->ComboBoxHarpoon->itemText(1)},
        {card->ComboBoxPlanTime, [&] { Pick(card->ComboBoxPlanTime, 5); }, "08:00"},
        {card->ComboBoxDeliveryTime, [&] { Pick(card->ComboBoxDeliveryTime, 7); }, "09:00"},
        {card->DateDog, [&] { card->DateDog->setDate(QDate(2024, 5, 6)); }, "2024-05-06"},
        {card->DatePlan, [&] { card->DatePlan->setDate(QDate(2024, 6, 7)); }, "2024-06-07"},
        {card->DateP, [&] { card->DateP->setDate(QDate(2024, 7, 8)); }, "2024-07-08"},
        {card->DateD, [&] { card->DateD->setDate(QDate(2024, 8, 9)); }, "2024-08-09"},
        {card->DateS, [&] { card->DateS->setDate(QDate(2024, 9, 10)); }, "2024-09-10"},
        {card->Datebrak, [&] { card->Datebrak->setDate(QDate(2024, 10, 11)); }, "2024-10-11"},
        {card->CheckBoxMultiTexture, [&] { card->CheckBoxMultiTexture->click(); }, "on"},
        {card->CheckBoxDefect, [&] { card->CheckBoxDefect->click(); }, "on"},
    };
    for (const auto& o : others) {
      SCOPED_TRACE(o.field->objectName().toStdString());
      ASSERT_TRUE(o.field->isEnabled());
      o.edit();
      Choose(other);
      EXPECT_NE(Shown(o.field), o.expected);
      Choose(order);
      EXPECT_EQ(Shown(o.field), o.expected);
    }
  }
}

// Typing stops at the column's size; Tab leaves the description.
TEST_P(OrdersUiTest, TypingIsLimitedToTheColumn) {
  const int id = AddOrder({{"numzaks", "1"}});
  Open();
  Type(card->DBMemoPrim, QString(160, QChar(u'я')));
  EXPECT_EQ(card->DBMemoPrim->toPlainText().size(), 150);
  EXPECT_EQ(OrderValue(id, "prim").toString(), QString(150, QChar(u'я')));
  EXPECT_TRUE(card->DBMemoPrim->tabChangesFocus());
  EXPECT_EQ(card->EditContractNumber->maxLength(), 30);
  EXPECT_EQ(card->Edit_brak->maxLength(), 250);
}

// The number field stores what the user types, the mark of an unnumbered
// order too; only a number the order cannot hold is refused, with a message,
// and the stored number is shown again.
TEST_P(OrdersUiTest, NumberFieldStoresTheTypedTextAndRefusesANumberTooLarge) {
  const int id = AddOrder({{"numzaks", "15"}, {"numzak", 15}});
  Open();
  struct Case {
    const char* text;
    int numzak;
  };
  for (const Case& c : {Case{"б/н", 0}, Case{"-5", -5}, Case{"a12", 0}, Case{"15", 15}}) {
    SCOPED_TRACE(c.text);
    const qsizetype before = prompt.texts().size();
    Type(card->EditNumber, c.text);
    QTest::keyClick(card->EditNumber, Qt::Key_Return);
    EXPECT_EQ(prompt.texts().size(), before);
    EXPECT_EQ(card->EditNumber->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(OrderValue(id, "numzaks").toString(), QString::fromUtf8(c.text));
    EXPECT_EQ(OrderValue(id, "numzak").toInt(), c.numzak);
  }
  const qsizetype before = prompt.texts().size();
  Type(card->EditNumber, "99999999999");
  QTest::keyClick(card->EditNumber, Qt::Key_Return);
  ASSERT_EQ(prompt.texts().size(), before + 1);
  EXPECT_TRUE(prompt.texts().last().startsWith("Номер заказа слишком велик")) << prompt.texts().last().toStdString();
  // The order keeps the number it had before the typing.
  EXPECT_EQ(card->EditNumber->text(), "15");
  EXPECT_EQ(OrderValue(id, "numzaks").toString(), "15");
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 15);
  // A refusal after an accepted typing goes back to the number stored last,
  // not to the one the card was opened with.
  Type(card->EditNumber, "б/н");
  QTest::keyClick(card->EditNumber, Qt::Key_Return);
  Type(card->EditNumber, "99999999999");
  QTest::keyClick(card->EditNumber, Qt::Key_Return);
  EXPECT_EQ(card->EditNumber->text(), "б/н");
  EXPECT_EQ(OrderValue(id, "numzaks").toString(), "б/н");
  EXPECT_EQ(OrderValue(id, "numzak").toInt(), 0);
}

// The defect panel's OK keeps the note, adds the defect line and marks the order.
TEST_P(OrdersUiTest, DefectOkKeepsTheNoteAndMarksTheOrder) {
  const int id = AddOrder({{"numzaks", "1"}, {"prim", "Кухня"}});
  Open();
  Type(card->Edit_brak, "Порез");
  // A typed single quote becomes a blank in both fields.
  QTest::keyClicks(card->Edit_brak, "'x");
  Type(card->Edit_brakman, "О'Нил");
  EXPECT_EQ(card->Edit_brakman->text(), "О Нил");
  card->Datebrak->setDate(QDate(2024, 3, 10));
  card->ButtonDefectOk->click();
  EXPECT_EQ(OrderValue(id, "prim").toString(), "Кухня Брак:10.03.2024 Ответственный:О Нил");
  EXPECT_EQ(OrderValue(id, "primbrak").toString(), "Порез x");
  EXPECT_EQ(OrderValue(id, "flbrak").toInt(), 1);
  EXPECT_TRUE(card->CheckBoxDefect->isChecked());
  EXPECT_EQ(card->DBMemoPrim->toPlainText(), "Кухня Брак:10.03.2024 Ответственный:О Нил");
}

// Delete and copy need an order; the delete question names it; the copy
// dialog announces the number the copy takes.
TEST_P(OrdersUiTest, DeleteAndCopyNameTheirOrder) {
  Open();
  EXPECT_FALSE(card->ToolButtonDeleteOrder->isEnabled());
  EXPECT_FALSE(card->ToolButtonCopyOrder->isEnabled());
  tab->DeleteOrder();
  EXPECT_TRUE(prompt.texts().isEmpty()) << "no question without an order";

  const int client = AddClient({{"name", "Клиент"}, {"numzak", 40}});
  AddOrder({{"numzaks", "А-7"}, {"numzak", 7}, {"id_client", client}});
  panel->ToolButtonupdate_order->click();
  EXPECT_TRUE(card->ToolButtonDeleteOrder->isEnabled());
  prompt.answer(vls::PromptAnswer::No);
  card->ToolButtonDeleteOrder->click();
  ASSERT_EQ(prompt.texts().size(), 1);
  EXPECT_TRUE(prompt.texts().first().contains("А-7"));

  QString announced;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TFormNewVers*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    announced = dialog->EditName->text();
    dialog->accept();
  });
  card->ToolButtonCopyOrder->click();
  ASSERT_FALSE(announced.isEmpty());
  EXPECT_EQ(card->EditNumber->text(), announced) << "the list moved to the copy";
  EXPECT_EQ(Int("select count(*) from zakaz where numzaks=?", {announced}), 1);
}

// A typed search of the add-order dialog that cannot read the clients is
// told as a failure, and the dialog stays open for another try.
TEST_P(OrdersUiTest, NewOrderDialogTellsASearchThatCannotReadTheClients) {
  AddClient({{"name", "Алексеев"}});
  Open();
  bool open = false;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<TInsertZakazDlg1*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->PageControlClient->setCurrentWidget(dlg->TabSheetClientBase);
    db().exec("alter table client rename to client_away");
    QTest::keyClicks(dlg->EditSearch, "x");
    db().exec("alter table client_away rename to client");
    open = dlg->isVisible();
    dlg->reject();
  });
  tab->NewOrder();
  EXPECT_TRUE(open);
  ASSERT_FALSE(prompt.asked().isEmpty());
  EXPECT_EQ(prompt.asked().front().kind, vls::ScriptedPrompt::Kind::Error) << prompt.texts().join(u'|').toStdString();
}

// The add-order dialog opens its client list on the client chosen last in
// the local mode only; the networked mode opens it at the top.
TEST_P(OrdersUiTest, NewOrderDialogOpensOnTheLastChosenClientInTheLocalModeOnly) {
  AddClient({{"name", "Алексеев"}});
  AddClient({{"name", "Борисов"}});
  const struct {
    int networked;
    const char* shown;
  } cases[] = {{0, "Борисов"}, {1, "Алексеев"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.networked);
    settings.NetDealerMode = c.networked;
    settings.id_client = "44";
    Open();
    // The first order goes to the second client of the list.
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<TInsertZakazDlg1*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      dlg->PageControlClient->setCurrentWidget(dlg->TabSheetClientBase);
      dlg->GridClients->selectRow(1);
      ASSERT_EQ(dlg->GridClients->currentIndex().siblingAtColumn(0).data().toString(), "Борисов");
      dlg->accept();
    });
    const int before = Int("select count(*) from zakaz");
    tab->NewOrder();
    ASSERT_EQ(Int("select count(*) from zakaz"), before + 1);
    QString shown;
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<TInsertZakazDlg1*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      shown = dlg->GridClients->currentIndex().siblingAtColumn(0).data().toString();
      dlg->reject();
    });
    tab->NewOrder();
    EXPECT_EQ(shown, QString::fromUtf8(c.shown));
  }
}

// The scanner's actions as the tab supplies them.
TEST_P(OrdersUiTest, ScansMoveOrdersAndShowTheBadgeState) {
  db().exec("insert into movusers(id_man,name,status) values(41,'Сборщик',0)");
  const int order = AddOrder({{"id_server", 77}, {"nsatzak", 2}});
  Open();
  QList<bool> window;
  QObject::connect(tab.get(), &OrdersTab::statusWindowShown, [&](bool shown) { window << shown; });
  tab->showStatusWindow();
  tab->setStatusByScan(77, 4, 41);
  EXPECT_EQ(OrderValue(order, "nsatzak").toInt(), 4);
  EXPECT_EQ(OrderValue(order, "nameizg").toString(), "Сборщик");
  EXPECT_EQ(window, QList<bool>({true, false}));
  EXPECT_EQ(Cell(0, OrderListModel::ColNik), "");  // the list was reloaded on the order
  EXPECT_TRUE(tab->isBadgeUser(41));
  EXPECT_FALSE(tab->isBadgeUser(42));
  tab->showBadgeState(true);
  EXPECT_EQ(card->LabelOrder->text(), "Статус");
  tab->showBadgeState(false);
  EXPECT_EQ(card->LabelOrder->text(), "Заказ");
}

VLS_INSTANTIATE_BACKEND_TEST(OrdersUiTest);
