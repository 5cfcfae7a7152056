// The clients and users windows inside the running main window, used as a
// person would: the order card's "Клиенты" button opens the clients window,
// a client added there is picked with "..." for the order and shown with
// "i"; the staff command opens the staff window and, from it, the full
// administration window.

#include "app/shell/formmain.h"
#include "clients/ui/adminwindows.h"
#include "clients/ui/branchwindows.h"
#include "clients/ui/clientwindows.h"
#include "clients/ui/registerclients.h"
#include "finance/ui/invoicestab.h"
#include "finance/ui/registerfinance.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "print/ui/registerprint.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/qstring_print.h"
#include "texts/textids.h"
#include "orders/textids.h"
#include "tests/support/modalanswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vls::clients::ui;

namespace {

using vls::test::WhenShown;

// Captions of `root` that carry Cyrillic letters (lists of data left out).
QStringList RussianCaptions(QWidget* root) {
  QStringList found;
  auto check = [&](const QObject* where, const QString& text) {
    for (QChar c : text)
      if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) {
        found << where->objectName() + ": " + text;
        return;
      }
  };
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    if (w->isWindow()) check(w, w->windowTitle());
    check(w, w->toolTip());
    if (auto* l = qobject_cast<QLabel*>(w)) check(w, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) check(w, b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) check(w, g->title());
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) check(w, t->tabText(i));
    if (auto* t = qobject_cast<QTableView*>(w); t && t->model())
      for (int i = 0; i < t->model()->columnCount(); ++i)
        check(w, t->model()->headerData(i, Qt::Horizontal).toString());
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->objectName() == "ComboBoxSearch")
      for (int i = 0; i < c->count(); ++i) check(w, c->itemText(i));
  }
  return found;
}

}  // namespace

class ClientsInMainWindow : public vls::test::MainWindowTest {};

TEST_F(ClientsInMainWindow, OrderCardOpensClientsPicksAndShowsTheClient) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  vls::orders::ui::OrdersTab* tab = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(run.RefreshOrders(run.InsertOrder({.number = 5})));
  vls::orders::ui::TOrderCard* card = tab->CardWidget();
  ASSERT_NE(card, nullptr);
  for (QPushButton* b : {card->ButtonClientBase, card->ButtonPickClient, card->ButtonClientData})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  for (const vls::shell::CommandId id : {vls::cmd::Clients, vls::cmd::Users, vls::cmd::Branches, vls::cmd::Factories,
                                         vls::cmd::Stores, vls::cmd::ComponentTypes, vls::cmd::DealerDetails})
    EXPECT_TRUE(window.Commands.isEnabled(id)) << id;

  // "Клиенты" on the card: the clients window, in English; a client is added.
  window.State.TextTable.setSlot(1);
  QStringList russian;
  bool listed = false;
  WhenShown<TFormClient2>([&](TFormClient2& clients) {
    russian = RussianCaptions(&clients);
    WhenShown<TInsertClientDlg>([](TInsertClientDlg& add) {
      vls::test::Type(add.EditNik, "No'va");
      add.EditName->setText("Nova Ltd");
      add.OKBtn->click();
    });
    clients.InsertClientButton->click();
    for (int r = 0; r < clients.GridClients->rowCount(); ++r)
      listed = listed || (clients.GridClients->item(r, 0)->text() == "Nova" && clients.GridClients->currentRow() == r);
    clients.CloseButton->click();
  });
  card->ButtonClientBase->click();
  EXPECT_TRUE(listed);
  EXPECT_TRUE(russian.isEmpty()) << russian.join("\n").toStdString();
  const int server = vls::variantToInt(db().scalar("select id_server from client where nik='Nova'"));
  ASSERT_GT(server, 1);

  // "...": the picker finds the new client by a part of its nick.
  int found = -1;
  WhenShown<TGetClient>([&](TGetClient& picker) {
    vls::test::Type(picker.EditSearch, "ov");
    found = picker.ListedCount();
    picker.OKBtn->click();
  });
  card->ButtonPickClient->click();
  EXPECT_EQ(found, 1);
  const int order = tab->Controller().CurrentOrderId();
  EXPECT_EQ(vls::variantToInt(db().scalar("select id_client from zakaz where id_zakaz=?", {order})), server);
  EXPECT_EQ(vls::variantToString(db().scalar("select company from zakaz where id_zakaz=?", {order})), "Nova Ltd");

  // "..." again: the picker opens on the order's client, among every client,
  // in English; the client deleted meanwhile is shown empty and OK changes nothing.
  QString opensOn;
  int count = 0;
  WhenShown<TGetClient>([&](TGetClient& picker) {
    opensOn = picker.ChosenNik();
    count = picker.ListedCount();
    russian = RussianCaptions(&picker);
    db().exec("update client set status=1 where nik='Nova'");
    EXPECT_FALSE(picker.HasChoice());
    picker.OKBtn->click();
  });
  card->ButtonPickClient->click();
  EXPECT_EQ(opensOn, "Nova");
  EXPECT_EQ(count, vls::variantToInt(db().scalar("select count(*) from client where (status=0 or nik='Nova') and "
                                                 "(typeclient is null or typeclient<>1)")));
  EXPECT_TRUE(russian.isEmpty()) << russian.join("\n").toStdString();
  EXPECT_EQ(vls::variantToInt(db().scalar("select id_client from zakaz where id_zakaz=?", {order})), server);
  EXPECT_TRUE(run.prompt.asked().isEmpty()) << run.prompt.texts().value(0).toStdString();
  db().exec("update client set status=0 where nik='Nova'");

  // "i": the client data the order stores, shown and hidden again.
  card->ButtonClientData->click();
  auto* info = window.findChild<TFormClientInfo*>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->EditCompany->text(), "Nova Ltd");
  // Shown, it follows the current order.
  const int other = run.InsertOrder({.number = 6});
  ASSERT_TRUE(run.RefreshOrders(other));
  EXPECT_EQ(info->EditCompany->text(), "");
  ASSERT_TRUE(run.RefreshOrders(order));
  EXPECT_EQ(info->EditCompany->text(), "Nova Ltd");
  card->ButtonClientData->click();
  EXPECT_FALSE(info->isVisible());
  EXPECT_TRUE(run.prompt.asked().isEmpty()) << run.prompt.texts().value(0).toStdString();

  // "..." finds a client the list shows by its nick by the client's name
  // too, as the add-order dialog does: a typed surname lists it.
  db().exec("insert into client(id_server,nik,name,status,typeclient) values(4711,'Ник47113','Смирнов Иван',0,0)");
  int bySurname = -1;
  QString shown;
  WhenShown<TGetClient>([&](TGetClient& picker) {
    vls::test::Type(picker.EditSearch, "Смирнов");
    bySurname = picker.ListedCount();
    shown = picker.GridClients->model()->index(0, 0).data().toString();
    picker.OKBtn->click();
  });
  card->ButtonPickClient->click();
  EXPECT_EQ(bySurname, 1);
  EXPECT_EQ(shown, "Ник47113");
  EXPECT_EQ(vls::variantToInt(db().scalar("select id_client from zakaz where id_zakaz=?", {order})), 4711);
  EXPECT_TRUE(run.prompt.asked().isEmpty()) << run.prompt.texts().value(0).toStdString();
}

// A client made with a name alone, picked for the order in the Ukrainian
// interface: "i" names it on its client line as the card does, where the
// line stood empty beside the card's client.
TEST_F(ClientsInMainWindow, ClientDataNameAClientWithoutNick) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  vls::orders::ui::OrdersTab* tab = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  window.State.TextTable.setSlot(vls::SlotUkrainian);
  db().exec("insert into client(id_server,nik,name,company,status) values(700,'','Петренко Іван','',0)");
  ASSERT_TRUE(run.RefreshOrders(run.InsertOrder({.number = 5})));
  vls::orders::ui::TOrderCard* card = tab->CardWidget();
  ASSERT_NE(card, nullptr);
  WhenShown<TGetClient>([&](TGetClient& picker) {
    vls::test::Type(picker.EditSearch, "Петр");
    ASSERT_EQ(picker.ListedCount(), 1);
    picker.OKBtn->click();
  });
  card->ButtonPickClient->click();
  ASSERT_EQ(vls::variantToInt(
                db().scalar("select id_client from zakaz where id_zakaz=?", {tab->Controller().CurrentOrderId()})),
            700);
  card->ButtonClientData->click();
  auto* info = window.findChild<TFormClientInfo*>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->EditNick->text(), "Петренко Іван");
  EXPECT_EQ(info->EditName->text(), "Петренко Іван");
  QStringList captions;
  for (QLabel* l : info->findChildren<QLabel*>()) captions << l->text();
  EXPECT_TRUE(captions.contains(window.State.TextTable.text(vls::txt::ClientClients) + u':'))
      << captions.join(" | ").toStdString();
  card->ButtonClientData->click();
  EXPECT_TRUE(run.prompt.asked().isEmpty()) << run.prompt.texts().value(0).toStdString();
}

// The colon after a caption the program adds to a text stands as the
// language sets it: in French a no-break space before it, as its texts have
// it ("Angles : 4"), where the card read "Client:" and "Client: X Numéro: 5"
// beside them; the second French slot sets them close, as its texts do. The
// card's captions, the line naming the order and the client data window.
TEST_F(ClientsInMainWindow, CaptionColonsStandAsTheLanguageSetsThem) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  vls::orders::ui::OrdersTab* tab = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  vls::orders::ui::TOrderCard* card = tab->CardWidget();
  ASSERT_NE(card, nullptr);
  const qint64 order = run.InsertOrder({.number = 5, .client = QStringLiteral("Petrov")});
  const struct {
    int slot;
    const char* colon;
  } cases[] = {{vls::SlotFrench, "\u00A0:"}, {vls::SlotItalian, ":"}, {vls::SlotRussian, ":"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    window.State.TextTable.setSlot(c.slot);
    window.applyMainWindowTexts();
    ASSERT_TRUE(run.RefreshOrders(order));
    const QString colon = QString::fromUtf8(c.colon);
    const auto caption = [&](vls::TextId id) { return window.State.TextTable.text(id) + colon; };
    auto* clientLabel = card->findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(clientLabel, nullptr);
    EXPECT_EQ(clientLabel->text(), caption(vls::txt::ClientClients));
    EXPECT_TRUE(card->LabelClientNumber->text().startsWith(caption(vls::txt::ClientClients) + u' '))
        << card->LabelClientNumber->text().toStdString();
    EXPECT_TRUE(card->LabelClientNumber->text().contains(caption(vls::txt::Number) + u' '))
        << card->LabelClientNumber->text().toStdString();
  }
  // The client data window takes the language it is first opened in.
  window.State.TextTable.setSlot(vls::SlotFrench);
  card->ButtonClientData->click();
  auto* info = window.findChild<TFormClientInfo*>();
  ASSERT_NE(info, nullptr);
  QStringList captions;
  for (QLabel* l : info->findChildren<QLabel*>()) captions << l->text();
  EXPECT_TRUE(captions.contains(window.State.TextTable.text(vls::txt::ClientClients) + QStringLiteral("\u00A0:")))
      << captions.join(" | ").toStdString();
  card->ButtonClientData->click();
  EXPECT_TRUE(run.prompt.asked().isEmpty()) << run.prompt.texts().value(0).toStdString();
}

TEST_F(ClientsInMainWindow, StaffCommandLeadsToTheFullAdministration) {
  ASSERT_TRUE(run.Start({RegisterClients, vls::print::ui::RegisterPrintTab}));
  db().exec("insert into movusers(id_man,name,is_client,status,canupdate) values(1,'Boss',0,0,0)");

  QStringList seen;
  WhenShown<TFormAdmin1>([&](TFormAdmin1& staff) {
    seen << staff.GridUsers->item(0, 0)->text();
    EXPECT_TRUE(staff.ToolButtonFull->isEnabled());
    // The filter names the roles as the account dialog gives them, and the
    // window says which accounts can log in.
    QStringList roles;
    for (QAbstractButton* b : staff.RadioGroupProfileFilter->findChildren<QAbstractButton*>()) roles << b->text();
    EXPECT_EQ(roles, (QStringList{"Руководитель", "Главный менеджер", "Менеджер/Производство/Бухгалтер/Склад",
                                  "Замерщик", "Дилер"}));
    auto* rule = staff.findChild<QLabel*>("LabelLoginRule");
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->isVisible());
    EXPECT_TRUE(rule->text().contains("«Дилер»")) << rule->text().toStdString();
    WhenShown<TFormAdmin>([&](TFormAdmin& full) {
      // An account with a login and a password, made as the administrator would.
      WhenShown<TUserEditForm>([](TUserEditForm& d) {
        EXPECT_TRUE(d.EditLog->isVisible());
        d.EditName->setText("Clerk");
        d.EditLog->setText("clerk");
        d.EditPass->setText("Start-17");
        d.ButtonOk->click();
      });
      full.ToolButtonAdd->click();
      seen << full.GridUsers->item(full.GridUsers->currentRow(), 1)->text();
      // The same login and name again is refused, and the dialog comes back
      // with what was typed for the user to mend.
      QStringList typedAgain;
      WhenShown<TUserEditForm>([&typedAgain](TUserEditForm& d) {
        d.EditName->setText("Clerk");
        d.EditLog->setText("clerk");
        d.EditPass->setText("Other-18");
        WhenShown<TUserEditForm>([&typedAgain](TUserEditForm& again) {
          typedAgain << again.EditName->text() << again.EditLog->text();
          again.EditLog->setText("clerk2");
          again.ButtonOk->click();
        });
        d.ButtonOk->click();
      });
      full.ToolButtonAdd->click();
      EXPECT_EQ(typedAgain, (QStringList{"Clerk", "clerk"}));
      EXPECT_EQ(full.GridUsers->item(full.GridUsers->currentRow(), 1)->text(), "clerk2");
      // The two windows are told apart, and the role choice is captioned as one.
      EXPECT_NE(full.windowTitle(), staff.windowTitle());
      EXPECT_EQ(full.findChild<QGroupBox*>("RadioGroup1")->title(), "Роль");
      // The chosen user's badge prints through the print tab.
      EXPECT_TRUE(full.ToolButtonBadge->isEnabled());
      full.ToolButtonExit->click();
    });
    staff.ToolButtonFull->click();
    staff.ToolButtonExit->click();
  });
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::Users));
  EXPECT_EQ(seen, (QStringList{"Boss", "clerk"}));
  // An installer made meanwhile is offered on the order card at once.
  vls::orders::ui::OrdersTab* tab = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->CardWidget()->ComboBoxid_manmont->findText("Fitter"), -1);
  db().exec("insert into movusers(id_man,name,is_client,id_profile,status,canupdate) values(41,'Fitter',3,9,0,0)");
  WhenShown<TFormAdmin1>([](TFormAdmin1& staff) { staff.ToolButtonExit->click(); });
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::Users));
  EXPECT_GE(tab->CardWidget()->ComboBoxid_manmont->findText("Fitter"), 0);
  EXPECT_TRUE(vls::VerifyPassword(
      "Start-17", vls::variantToString(db().scalar("select uspass from movusers where uslog='clerk'"))));
  EXPECT_EQ(run.prompt.texts(), QStringList{window.text(vls::txt::UserLoginMustUnique)})
      << "the refusal of the login taken, and nothing else";
}

// The reference windows from their menu commands: a branch added and a
// rename cancelled in the branches window; the dealer's logo refused when it
// is no picture and kept when it is; a client group made from the clients
// window; crews and pay on the full administration window.
TEST_F(ClientsInMainWindow, ReferenceWindowsFromTheirCommands) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  vls::ScriptedPrompt& prompt = run.prompt;
  auto count = [&](const char* sql) { return vls::variantToInt(db().scalar(QString::fromUtf8(sql))); };

  // Branches: "North" added; the rename box cancelled changes nothing.
  prompt.answerText(QStringLiteral("North")).answerText(std::nullopt);
  WhenShown<TFormFilial>([](TFormFilial& branches) {
    branches.ToolButton_insert->click();
    branches.ToolButton_edit->click();
    branches.ToolButton_exit->click();
  });
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::Branches));
  EXPECT_EQ(count("select count(*) from movgroup where nameg='North' and status=0 and canupdate=1"), 1);

  // Dealer details: a text file is no logo; a picture is.
  QTemporaryDir dir;
  const QString notes = dir.filePath("notes.bmp");
  QFile f(notes);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("plain text");
  f.close();
  const QString png = dir.filePath("logo.png");
  QImage logo(8, 4, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(png, "PNG"));
  prompt.answerPath(notes, 1).answerPath(png, 2);
  WhenShown<TFormClient1>([](TFormClient1& details) {
    details.EditCompany->setText("Ceilings Ltd");
    details.ButtonLoadLogo->click();
    details.ButtonLoadLogo->click();
    details.EditClientButton->click();
  });
  ASSERT_TRUE(window.Commands.trigger(vls::cmd::DealerDetails));
  ASSERT_EQ(prompt.asked().size(), 5);
  EXPECT_EQ(prompt.asked()[3].kind, vls::ScriptedPrompt::Kind::Error);  // the text file
  EXPECT_EQ(vls::variantToString(db().scalar("select company from client_s")), "Ceilings Ltd");
  EXPECT_TRUE(db().scalar("select datalogo from client_s").toByteArray().startsWith("BM"));

  // A client group from the clients window's group editor.
  WhenShown<TFormClient2>([](TFormClient2& clients) {
    WhenShown<TFormGrClient>([](TFormGrClient& groups) {
      WhenShown<QDialog>([](QDialog& name) {
        name.findChild<QLineEdit*>("EditName")->setText("Wholesale");
        name.accept();
      });
      groups.InsertClientButton->click();
      groups.CloseButton->click();
    });
    clients.ToolButtonGroups->click();
    EXPECT_GE(clients.ComboCardGroup->findText("Wholesale"), 0);
    clients.CloseButton->click();
  });
  vls::orders::ui::FindOrdersTab(window.parts())->OpenClients(0);
  EXPECT_EQ(count("select count(*) from clgroup where name='Wholesale' and id_clgroup=id_index"), 1);

  // Crews and pay in the full window.
  db().exec(
      "insert into movusers(id_man,name,is_client,id_profile,id_group,status,canupdate) values(40,'Fitter',3,9,1,0,0)");
  prompt.answerText(QStringLiteral("North crew"));
  auto* full = qobject_cast<TFormAdmin*>(window.Windows.window(QStringLiteral("TFormAdmin"), &window));
  ASSERT_NE(full, nullptr);
  WhenShown<TFormAdmin>([](TFormAdmin& admin) {
    admin.PagesAdmin->setCurrentIndex(1);
    admin.GridStaff->setCurrentCell(0, 0);
    admin.Editzp->setText("12,5");
    admin.ButtonSavePerson->click();
    admin.PagesAdmin->setCurrentIndex(2);
    admin.ToolButtonAdd->click();
    WhenShown<TCrewMembersDlg>([](TCrewMembersDlg& members) {
      members.CheckList->item(0)->setCheckState(Qt::Checked);
      members.ButtonOk->click();
    });
    admin.ButtonCrewMembers->click();
    EXPECT_EQ(admin.GridCrewMembers->rowCount(), 1);
    admin.ToolButtonExit->click();
  });
  full->Reload();
  full->exec();
  EXPECT_DOUBLE_EQ(db().scalar("select zp from movusers where id_man=40").toDouble(), 12.5);
  EXPECT_EQ(count("select count(*) from brigada_sostav s inner join brigada b on b.id_brigada=s.id_brigada "
                  "where b.namebrigada='North crew' and s.id_man=40 and s.status=0"),
            1);
}

// The loaded order's client: found in the base by nick or by server
// identifier (page 0, named by Label3), else offered as a new client.
TEST_F(ClientsInMainWindow, LoadedOrderClientIsFoundOrOfferedAsNew) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  db().exec("insert into client(id_server,nik,company,status,typeclient) values(21,'Alpha','A Ltd',0,0)");
  db().exec("insert into client(id_server,nik,company,status,typeclient) values(22,'Beta','B Ltd',0,0)");
  auto* dialog = qobject_cast<TGetClientZ*>(window.Windows.window(QStringLiteral("TGetClientZ"), &window));
  ASSERT_NE(dialog, nullptr);
  const struct {
    const char* nik;
    int serverId;
    int page;
    const char* current;
  } cases[] = {{"Beta", 0, 0, "Beta"}, {"Renamed", 21, 0, "Alpha"}, {"Gamma", 0, 1, ""}};
  for (const auto& c : cases) {
    TGetClientZ::Loaded loaded;
    loaded.nik = QString::fromUtf8(c.nik);
    loaded.serverId = c.serverId;
    loaded.tel = "555";
    dialog->Start(loaded);
    EXPECT_EQ(dialog->PagesClientSource->currentIndex(), c.page) << c.nik;
    if (c.page == 0) {
      EXPECT_EQ(dialog->ChosenNik(), QString::fromUtf8(c.current)) << c.nik;
    }
    EXPECT_TRUE(dialog->LabelReplaceWith->text().endsWith(": " + dialog->ChosenNik())) << c.nik;
    EXPECT_EQ(dialog->NewClient().nik, loaded.nik);
    EXPECT_EQ(dialog->Edittel->text(), "555");
  }
  dialog->EditSearch->setText("et");
  EXPECT_EQ(dialog->GridClients->rowCount(), 1);
  dialog->EditSearch->clear();
  EXPECT_EQ(dialog->GridClients->rowCount(), 2);  // the store client row is never offered
}

// The lists that show clients follow the client table while the clients
// window is still open: a client added there is in the order card's client
// list at once, and a renamed client shows its new name in the card's list
// and in the invoice list in front.
TEST_F(ClientsInMainWindow, ClientListsFollowTheClientsWindow) {
  ASSERT_TRUE(run.Start({RegisterClients, vls::finance::ui::RegisterFinanceTabs}));
  vls::orders::ui::OrdersTab* tab = vls::orders::ui::FindOrdersTab(window.parts());
  ASSERT_NE(tab, nullptr);
  db().exec(
      "insert into client(id_server,nik,name,company,status,typeclient,id_clgroup) "
      "values(30,'Old','Old Name','Old Co',0,0,1)");
  const qint64 order = run.InsertOrder({.number = 5, .more = {{"id_client", 30}}});
  db().exec("insert into schetdata(numschet,schetdate,id_client,status,stateopl,allprice) values('S-1',?,30,0,0,10)",
            {std::floor(vls::toDayNumber(QDateTime::currentDateTime()))});
  ASSERT_TRUE(run.ShowOrderInTab(order, window.TabSchet));
  vls::orders::ui::TOrderCard* card = tab->CardWidget();
  ASSERT_NE(card, nullptr);
  auto* invoices = vls::finance::ui::FindInvoicesTab(&window);
  ASSERT_NE(invoices, nullptr);
  ASSERT_EQ(invoices->GridInvoices->rowCount(), 1);
  ASSERT_EQ(invoices->GridInvoices->item(0, 3)->text(), "Old Co");

  auto cardClients = [card] {
    // The list is read when it is opened, as a person opens it.
    card->ComboBoxClient->showPopup();
    card->ComboBoxClient->hidePopup();
    QStringList names;
    for (int i = 0; i < card->ComboBoxClient->count(); ++i) names << card->ComboBoxClient->itemText(i);
    return names;
  };
  QStringList afterAdding, afterRenaming;
  QString invoiceCompany;
  WhenShown<TFormClient2>([&](TFormClient2& clients) {
    WhenShown<TInsertClientDlg>([](TInsertClientDlg& add) {
      vls::test::Type(add.EditNik, "Nova");
      add.EditName->setText("Nova Ltd");
      add.OKBtn->click();
    });
    clients.InsertClientButton->click();
    QApplication::processEvents();
    afterAdding = cardClients();

    for (int r = 0; r < clients.GridClients->rowCount(); ++r)
      if (clients.GridClients->item(r, 0)->text().startsWith("Old")) clients.GridClients->setCurrentCell(r, 0);
    ASSERT_EQ(clients.EditCardName->text(), "Old Name");
    clients.EditCardName->setText("New Name");
    clients.EditCardCompany->setText("New Co");
    clients.ButtonSave->click();
    QApplication::processEvents();
    afterRenaming = cardClients();
    invoiceCompany = invoices->GridInvoices->rowCount() > 0 ? invoices->GridInvoices->item(0, 3)->text() : QString();
    clients.CloseButton->click();
  });
  card->ButtonClientBase->click();
  EXPECT_TRUE(afterAdding.contains("Nova")) << afterAdding.join("|").toStdString();
  EXPECT_TRUE(afterRenaming.contains("New Name")) << afterRenaming.join("|").toStdString();
  EXPECT_FALSE(afterRenaming.contains("Old Name")) << afterRenaming.join("|").toStdString();
  EXPECT_EQ(invoiceCompany, "New Co");
}

// Typed into the card as a person types, each field takes what its column
// holds, so the saved card shows again exactly as it was typed: letters of
// any script, blanks, an apostrophe dropped.
TEST_F(ClientsInMainWindow, TheClientCardShowsAgainWhatWasTypedAndSaved) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  db().exec("insert into client(id_server,nik,name,status,typeclient,canupdate) values(70,'Old','Old Name',0,0,0)");
  const QString longName = QString(48, QChar(0x0416)) + QStringLiteral(" Петров");
  const QString longStreet = QStringLiteral("ул. ") + QString(100, QChar(0x044F));
  struct Field {
    QLineEdit* TFormClient2::*edit;
    QString typed;
    QString shown;
  };
  const Field fields[] = {
      {&TFormClient2::EditCardName, longName, longName.left(50)},
      {&TFormClient2::EditCardCompany, QStringLiteral(" O'Neil & Co "), QStringLiteral(" ONeil & Co ")},
      {&TFormClient2::EditCardAddress, longStreet, longStreet.left(100)},
      {&TFormClient2::EditCardMobile, QString(55, u'9'), QString(50, u'9')}};
  const auto showCard = [](TFormClient2& clients) {
    for (int r = 0; r < clients.GridClients->rowCount(); ++r)
      if (clients.GridClients->item(r, 0)->text().startsWith(QStringLiteral("Old")) ||
          clients.GridClients->item(r, 0)->text().startsWith(QChar(0x0416)))
        clients.GridClients->setCurrentCell(r, 0);
  };
  WhenShown<TFormClient2>([&](TFormClient2& clients) {
    showCard(clients);
    ASSERT_EQ(clients.EditCardName->text(), "Old Name");
    for (const Field& f : fields) {
      (clients.*f.edit)->clear();
      vls::test::Type(clients.*f.edit, f.typed);
    }
    clients.ButtonSave->click();
    clients.CloseButton->click();
  });
  vls::orders::ui::FindOrdersTab(window.parts())->OpenClients(0);
  EXPECT_EQ(vls::variantToString(db().scalar("select name from client where id_server=70")), longName.left(50));

  // Opened again, the card shows what was saved.
  WhenShown<TFormClient2>([&](TFormClient2& clients) {
    showCard(clients);
    for (const Field& f : fields)
      EXPECT_EQ((clients.*f.edit)->text(), f.shown) << (clients.*f.edit)->objectName().toStdString();
    clients.CloseButton->click();
  });
  vls::orders::ui::FindOrdersTab(window.parts())->OpenClients(0);
}

// A client whose group the list does not hold (a deleted group, one not yet
// downloaded) keeps it when another field of the card is saved; a group
// picked in the card is saved and shown again.
TEST_F(ClientsInMainWindow, TheCardKeepsAGroupItsListDoesNotHold) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  db().exec(
      "insert into client(id_server,nik,name,id_clgroup,status,typeclient,canupdate) "
      "values(71,'Kept','Kept',77,0,0,0)");
  const QString legal = vls::variantToString(db().scalar("select name from clgroup where id_clgroup=6"));
  const auto group = [this] {
    return vls::variantToInt(db().scalar("select id_clgroup from client where id_server=71"));
  };
  const auto onKept = [](TFormClient2& clients) {
    for (int r = 0; r < clients.GridClients->rowCount(); ++r)
      if (clients.GridClients->item(r, 0)->text() == QStringLiteral("Kept")) clients.GridClients->setCurrentCell(r, 0);
    ASSERT_EQ(clients.EditCardName->text(), "Kept");
  };
  const auto inWindow = [this](const std::function<void(TFormClient2&)>& work) {
    WhenShown<TFormClient2>([&](TFormClient2& clients) {
      work(clients);
      clients.CloseButton->click();
    });
    vls::orders::ui::FindOrdersTab(window.parts())->OpenClients(0);
  };

  inWindow([&](TFormClient2& clients) {
    onKept(clients);
    vls::test::Type(clients.EditCardTel, QStringLiteral("+7 900"));
    clients.ButtonSave->click();
  });
  EXPECT_EQ(vls::variantToString(db().scalar("select tel from client where id_server=71")), "+7 900");
  EXPECT_EQ(group(), 77);

  inWindow([&](TFormClient2& clients) {
    onKept(clients);
    const int entry = clients.ComboCardGroup->findText(legal);
    ASSERT_GT(entry, 0) << legal.toStdString();
    clients.ComboCardGroup->setCurrentIndex(entry);
    clients.ButtonSave->click();
  });
  EXPECT_EQ(group(), 6);
  inWindow([&](TFormClient2& clients) {
    onKept(clients);
    EXPECT_EQ(clients.ComboCardGroup->currentText(), legal);
  });
}

// An account edited in the full window keeps the profile, factory and store
// its lists no longer hold (deleted meanwhile) unless others are picked;
// the new name and the password set are stored, and the login takes it.
TEST_F(ClientsInMainWindow, AnEditedAccountKeepsWhatItsListsNoLongerHold) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  db().exec("insert into movusers(id_man,name,uslog,is_client,status,canupdate) values(1,'Boss','boss',0,0,0)");
  db().exec(
      "insert into movusers(id_man,name,uslog,is_client,id_group,id_profile,id_fabrik,id_sclad,status,canupdate) "
      "values(7,'Anna','anna',2,1,99,5,6,0,0)");
  auto* full = qobject_cast<TFormAdmin*>(window.Windows.window(QStringLiteral("TFormAdmin"), &window));
  ASSERT_NE(full, nullptr);
  full->PagesAdmin->setCurrentIndex(0);
  full->Reload();
  emit full->GridUsers->horizontalHeader()->sectionClicked(0);
  for (int r = 0; r < full->GridUsers->rowCount(); ++r)
    if (full->GridUsers->item(r, 0)->text() == "Anna") full->GridUsers->setCurrentCell(r, 0);
  ASSERT_EQ(full->GridUsers->item(full->GridUsers->currentRow(), 0)->text(), "Anna");
  WhenShown<TUserEditForm>([](TUserEditForm& d) {
    EXPECT_EQ(d.ComboProfile.box->currentIndex(), -1);
    d.EditName->clear();
    vls::test::Type(d.EditName, QStringLiteral(" Анна Петрова "));
    vls::test::Type(d.EditPass, QStringLiteral("Пароль 7"));
    d.ButtonOk->click();
  });
  full->ToolButtonEditClick();
  const auto value = [this](const char* column) {
    return db().scalar(QStringLiteral("select %1 from movusers where id_man=7").arg(QLatin1String(column)));
  };
  EXPECT_EQ(vls::variantToString(value("name")), "Анна Петрова");
  EXPECT_EQ(vls::variantToInt(value("id_profile")), 99);
  EXPECT_EQ(vls::variantToInt(value("id_fabrik")), 5);
  EXPECT_EQ(vls::variantToInt(value("id_sclad")), 6);
  EXPECT_TRUE(vls::VerifyPassword(QStringLiteral("Пароль 7"), vls::variantToString(value("uspass"))));
}

// The users page of the full window: a title click lists every live user in
// the column's order and another column keeps that order; a new account
// starts with the factory and store of the user chosen in the list; the
// delete asks about the user; the members dialog brings back the first crew.
TEST_F(ClientsInMainWindow, FullWindowUsersPageOrdersPresetsAndAsks) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  db().exec("insert into fabrik(id_fabrik,namefabrik,status,canupdate) values(2,'Plant 2',0,0)");
  db().exec("insert into sclad(id_sclad,namesclad,id_client,status,canupdate) values(2,'Store 2',0,0,0)");
  db().exec("insert into movusers(id_man,name,uslog,is_client,status,canupdate) values(1,'Boss','zz',0,0,0)");
  db().exec(
      "insert into movusers(id_man,name,uslog,is_client,id_fabrik,id_sclad,status,canupdate) "
      "values(5,'Anna','bb',2,2,2,0,0)");
  db().exec(
      "insert into movusers(id_man,name,uslog,is_client,id_profile,status,canupdate) values(6,'Carl','aa',3,10,0,0)");
  auto* full = qobject_cast<TFormAdmin*>(window.Windows.window(QStringLiteral("TFormAdmin"), &window));
  ASSERT_NE(full, nullptr);
  auto names = [full] {
    QStringList out;
    for (int r = 0; r < full->GridUsers->rowCount(); ++r) out << full->GridUsers->item(r, 0)->text();
    return out;
  };
  full->PagesAdmin->setCurrentIndex(0);
  full->Reload();
  EXPECT_EQ(names(), QStringList{"Boss"});
  QHeaderView* titles = full->GridUsers->horizontalHeader();
  emit titles->sectionClicked(1);
  EXPECT_EQ(names(), (QStringList{"Carl", "Anna", "Boss"}));
  full->Reload();
  emit titles->sectionClicked(2);  // the profile column keeps the login order
  EXPECT_EQ(names(), (QStringList{"Carl", "Anna", "Boss"}));

  full->GridUsers->setCurrentCell(1, 0);
  QString factory, store;
  WhenShown<TUserEditForm>([&](TUserEditForm& d) {
    factory = d.ComboBoxfabr.box->currentText();
    store = d.ComboBoxsclad.box->currentText();
    d.ButtonCancel->click();
  });
  full->ToolButtonAddClick();
  EXPECT_EQ(factory, "Plant 2");
  EXPECT_EQ(store, "Store 2");

  full->ToolButtonDeleteClick();  // answered No
  ASSERT_FALSE(run.prompt.asked().isEmpty());
  EXPECT_EQ(run.prompt.asked().last().text, "Удалить пользователя?");
  EXPECT_EQ(run.prompt.asked().last().title, "Запрос");
  EXPECT_EQ(vls::variantToInt(db().scalar("select status from movusers where id_man=5")), 0);

  db().exec("insert into brigada(id_brigada,namebrigada,status,canupdate) values(1,'Alpha crew',0,0)");
  db().exec("insert into brigada(id_brigada,namebrigada,status,canupdate) values(2,'Beta crew',0,0)");
  full->PagesAdmin->setCurrentIndex(2);
  full->GridCrews->setCurrentCell(1, 0);
  WhenShown<TCrewMembersDlg>([](TCrewMembersDlg& members) { members.ButtonOk->click(); });
  full->ButtonCrewMembersClick();
  EXPECT_EQ(full->GridCrews->currentRow(), 0);
  full->ToolButtonDeleteClick();
  EXPECT_EQ(run.prompt.asked().last().text, "Удалить бригаду?");
}

// A change typed into the clients window's card is kept, and goes to the
// server, when the list moves on to another client without a save; a card
// left as shown writes nothing.
TEST_F(ClientsInMainWindow, CardChangeIsKeptWhenTheListMoves) {
  ASSERT_TRUE(run.Start({RegisterClients}));
  db().exec(
      "insert into client(id_server,nik,name,tel,status,typeclient,canupdate) values(31,'Alpha','Alpha','1',0,0,0)");
  db().exec(
      "insert into client(id_server,nik,name,tel,status,typeclient,canupdate) values(32,'Beta','Beta','2',0,0,0)");
  WhenShown<TFormClient2>([](TFormClient2& clients) {
    auto row = [&](const char* name) {
      for (int r = 0; r < clients.GridClients->rowCount(); ++r)
        if (clients.GridClients->item(r, 0)->text() == name) return r;
      return -1;
    };
    clients.GridClients->setCurrentCell(row("Beta"), 0);
    clients.GridClients->setCurrentCell(row("Alpha"), 0);  // Beta as shown: nothing written
    clients.EditCardTel->setText("555");
    clients.GridClients->setCurrentCell(row("Beta"), 0);
    EXPECT_EQ(clients.EditCardTel->text(), "2");
    clients.CloseButton->click();
  });
  vls::orders::ui::FindOrdersTab(window.parts())->OpenClients(0);
  EXPECT_EQ(vls::variantToString(db().scalar("select tel from client where id_server=31")), "555");
  EXPECT_EQ(vls::variantToInt(db().scalar("select canupdate from client where id_server=31")), 1);
  EXPECT_EQ(vls::variantToInt(db().scalar("select canupdate from client where id_server=32")), 0);
}
