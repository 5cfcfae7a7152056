// A client stays the same client on every path an order is made by: the
// new-order dialog (a new client, a client of the base), the import of an
// order file another installation wrote, the round trip of "Сохранить заказ в
// файл" and "Загрузить заказ из файла", a drawing import, the copy, the
// automation service's NewOrder and, for a networked dealer, a cloud download
// followed by a new order; for clients with a nick only, a full name only and
// both; in the local, the server and the networked dealer mode of the whole
// program. After each path the order's row names the client it was made for,
// and the order list, the card, the invoice and the payments tab (where the
// reconciliation act is made) show that client; the order numbers stay unique.

#include "app/shell/formmain.h"
#include "automation/serviceregistration.h"
#include "automation/ui/registerautomation.h"
#include "automation/vls3server.h"
#include "catalog/clientname.h"
#include "files/orderfilecodec.h"
#include "files/ordernumbertext.h"
#include "files/import/ui/importdialogs.h"
#include "files/import/ui/svgpreviewdialog.h"
#include "clients/ui/clientwindows.h"
#include "finance/ui/invoicestab.h"
#include "finance/ui/paymentdialogs.h"
#include "finance/ui/paymentstab.h"
#include "finance/ui/registerfinance.h"
#include "finance/ui/shippingtab.h"
#include "orders/orderscontroller.h"
#include "orders/ui/neworderdialog.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderlistmodel.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "platform/ui/longlistbox.h"
#include "sync/ui/tformupload.h"
#include "tests/automation/privatebus.h"
#include "tests/support/dbtest.h"
#include "tests/support/mainwindowtest.h"
#include "tests/sync/fakecloud.h"
#include "tests/sync/synctestutil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using vls::files::import::ui::TFormZagrColor;
using vls::files::import::ui::TGetClientZ;
using vls::orders::ui::TInsertZakazDlg1;

enum class Mode { Local, Server, Networked };
enum class Kind { NickOnly, NameOnly, Both };
enum class Path { NewClient, FromBase, FileImport, RoundTrip, DrawingImport, Copy, NewOrderCall, Downloaded };

// The names the failures give the cases, in the order of each enum.
const char* Named(Mode m) { return std::array{"local", "server", "networked dealer"}[static_cast<int>(m)]; }
const char* Named(Kind k) {
  return std::array{"nick only", "full name only", "nick and full name"}[static_cast<int>(k)];
}
const char* Named(Path p) {
  return std::array{"new-order dialog, new client",
                    "new-order dialog, client of the base",
                    "another installation's order file",
                    "order file saved and loaded",
                    "drawing import",
                    "copy",
                    "NewOrder",
                    "cloud download, then new order"}[static_cast<int>(p)];
}

// A client as the program knows it after the path.
struct Client {
  int key = 0;  // id_server: what the order, the invoice and the payments name it by
  QString nik, name, tel;
  QString Shown() const { return catalog::ClientDisplayName(nik, name, QString()); }
  // The order list and the card name a client by its full name, else its nick.
  QString Listed() const { return name.trimmed().isEmpty() ? nik : name; }
};

// The texts of a client of each kind; `n` keeps the clients of one run apart.
Client Texts(Kind kind, int n) {
  Client c;
  const QString tag = QString::number(n);
  if (kind != Kind::NameOnly) c.nik = QStringLiteral("Ник") + tag;
  if (kind != Kind::NickOnly) c.name = QStringLiteral("Иван Петров ") + tag;
  c.tel = QStringLiteral("555-0") + tag;
  return c;
}

const char* const DxfRoom =
    "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n4\n 70\n1\n"
    " 10\n0\n 20\n0\n 10\n400\n 20\n0\n 10\n400\n 20\n300\n 10\n0\n 20\n300\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Waits (handling events) until `done`, at most 20 s.
bool WaitFor(const std::function<bool()>& done) { return vls::test::SpinUntil(done, 20000); }

class ClientPaths {
 public:
  explicit ClientPaths(Mode mode, bool withCatalogue = true) : m_mode(mode), m_catalogue(withCatalogue) {}

  ::testing::AssertionResult Start() {
    if (m_mode == Mode::Server) {
      m_pg = std::make_unique<vls::test::PgTestDatabase>();
      if (!m_pg->isValid()) return ::testing::AssertionFailure() << m_pg->errorText().toStdString();
      run.UseServerDatabase(m_pg->params());
    }
    if (m_mode == Mode::Networked) {
      m_cloud = std::make_unique<vls::test::FakeCloud>();
      run.inst.writeIni("net_dealer=1\ncloud_test=1234567890\ncloud_logus=7654321\n");
      vls::SettingsStore store(run.inst.settingsPath());
      store.setValue(QStringLiteral("cloud_address"), m_cloud->url());
      store.sync();
      run.login = vls::test::ScriptedPort{{"chief", "Start-17"}};
    }
    if (!run.ConstructWholeProgram() || !run.StartUp())
      return ::testing::AssertionFailure()
             << "the program did not start: " << run.prompt.texts().join(u'|').toStdString();
    // A texture and a colour for the drawings to be laid in.
    if (m_catalogue) {
      db().exec(QStringLiteral("insert into faktura (id_server,name,kpr,sfakt,status) values (8,'Matt',0.07,320,0)"));
      db().exec(QStringLiteral("insert into mcolor (id_server,name) values (71,'Ivory')"));
      db().exec(QStringLiteral("insert into faktwc (id_faktura,id_color,status) values (8,71,0)"));
    }
    m_server = vls::automation::ui::OfferAutomation(run.window.parts(), m_bus.connect(), false);
    if (!m_server) return ::testing::AssertionFailure() << "the automation service is not offered";
    return ::testing::AssertionSuccess();
  }

  vls::Database& db() { return run.db(); }
  vls::orders::ui::OrdersTab& tab() { return *run.orders(); }
  bool networked() const { return m_mode == Mode::Networked; }

  // A client of the base as the clients window or a download writes it.
  Client AddToBase(Kind kind) {
    Client c = Texts(kind, ++m_clients);
    c.key = 7000 + m_clients;
    db().exec(QStringLiteral("insert into client(id_server,nik,name,tel,status,typeclient,id_clgroup,numzak,canupdate) "
                             "values(?,?,?,?,0,0,5,1,0)"),
              {c.key, c.nik.isEmpty() ? QVariant() : QVariant(c.nik), c.name.isEmpty() ? QVariant() : QVariant(c.name),
               c.tel});
    return c;
  }

  // The client a networked dealer's order from the window is booked to: the
  // logged-in account's, or the dealer's own row.
  int DealerKey() {
    const int account = run.window.Core.State.Settings.id_client.toInt();
    return account != 0 ? account : 1;
  }

  // "Новый заказ" with the dialog answered by `answer`; the new order.
  int NewOrderThroughDialog(const std::function<void(TInsertZakazDlg1&)>& answer) {
    const int before = LastOrder();
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<TInsertZakazDlg1*>(QApplication::activeModalWidget());
      if (!dlg) {
        ADD_FAILURE() << "the new-order dialog did not open";
        return;
      }
      answer(*dlg);
      dlg->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    tab().NewOrder();
    return NewOrderAfter(before);
  }

  int NewClientOrder(const Client& typed) {
    return NewOrderThroughDialog([&](TInsertZakazDlg1& dlg) {
      dlg.PageControlClient->setCurrentWidget(dlg.TabSheetNewClient);
      dlg.CheckBoxAddToBase->setChecked(true);
      dlg.Editfio->clear();
      vls::test::Type(dlg.Editfio, typed.name);
      dlg.Edittel->clear();
      vls::test::Type(dlg.Edittel, typed.tel);
    });
  }

  int FromBaseOrder(const Client& c) {
    return NewOrderThroughDialog([&](TInsertZakazDlg1& dlg) {
      dlg.PageControlClient->setCurrentWidget(dlg.TabSheetClientBase);
      QAbstractItemModel* list = dlg.GridClients->model();
      bool found = false;
      for (int r = 0; r < list->rowCount() && !found; ++r) {
        // Columns: full name, company, nick.
        if (list->index(r, 0).data().toString() != c.name || list->index(r, 2).data().toString() != c.nik) continue;
        dlg.GridClients->selectRow(r);
        found = true;
      }
      EXPECT_TRUE(found) << c.Shown().toStdString() << " is not offered";
    });
  }

  // "Загрузить заказ из файла" of `path`; the client dialog answered by
  // `client`, any texture or colour question by the first entry.
  int Load(const QString& path, const std::function<void(TGetClientZ&)>& client) {
    const int before = LastOrder();
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (qEnvironmentVariableIsSet("DEBUG_MODALS"))
        qWarning("modal %s %s", modal->metaObject()->className(), qPrintable(modal->objectName()));
      if (auto* replace = qobject_cast<TFormZagrColor*>(modal)) {
        replace->ComboBox->setCurrentIndex(0);
        replace->ButtonOk->click();
      } else if (auto* dialog = qobject_cast<TGetClientZ*>(modal)) {
        client(*dialog);
        if (dialog->isVisible()) dialog->OKBtn->click();
      } else if (qobject_cast<QDialog*>(modal)) {
        static_cast<QDialog*>(modal)->accept();  // the drawing's preview
      }
    });
    timer.start();
    run.prompt.answerPath(path);
    run.window.menuBar()->findChild<QAction*>(vls::cmd::LoadOrderFile.toString())->trigger();
    timer.stop();
    return NewOrderAfter(before);
  }

  // The client dialog as the file left it: the client it offers is taken.
  static void TakeOffered(TGetClientZ& d) {
    EXPECT_EQ(d.PageControlClient->currentWidget(), d.TabSheetFromBase) << "the file's client is not offered";
    EXPECT_TRUE(d.OKBtn->isEnabled());
  }

  // The client dialog on its first page, `c` clicked in the list.
  static void Pick(TGetClientZ& d, const Client& c) {
    d.PageControlClient->setCurrentWidget(d.TabSheetFromBase);
    const QAbstractItemModel* rows = d.DBGridClients->model();
    for (int r = 0; r < rows->rowCount(); ++r)
      if (rows->index(r, 0).data().toString() == c.Shown()) {
        d.DBGridClients->scrollTo(rows->index(r, 0));
        QTest::mouseClick(d.DBGridClients->viewport(), Qt::LeftButton, {},
                          d.DBGridClients->visualRect(rows->index(r, 0)).center());
        break;
      }
    EXPECT_TRUE(d.LabelReplace->text().endsWith(c.Shown())) << d.LabelReplace->text().toStdString();
  }

  // "Сохранить заказ в файл" of the order `id`.
  QString Save(int id) {
    const QString path = m_dir.filePath(QStringLiteral("order%1.vlq").arg(id));
    if (!run.RefreshOrders(id)) return QString();
    run.prompt.answerPath(path);
    run.window.menuBar()->findChild<QAction*>(vls::cmd::SaveOrderFile.toString())->trigger();
    return QFile::exists(path) ? path : QString();
  }

  // The order file another installation wrote for `c`: its client key is
  // that database's, its texts name the client.
  QString ForeignFile(const Client& c, const QString& texture = QString()) {
    QStringList lines(111, QStringLiteral("null"));
    lines[0] = "0";
    lines[1] = "12";
    lines[2] = "424242";  // the other database's key, which nothing here has
    lines[6] = "45000.5";
    lines[10] = "1";
    lines[11] = "'Last=4;S1=2=300;S2=3=400;'";
    lines[15] = "1";
    lines[16] = "0";
    lines[17] = "0";
    lines[22] = c.nik.isEmpty() ? QStringLiteral("' '") : u'\'' + c.nik + u'\'';
    lines[30] = u'\'' + c.tel + u'\'';
    lines[97] = c.name.isEmpty() ? QStringLiteral("null") : u'\'' + c.name + u'\'';
    if (!texture.isEmpty()) {
      lines[36] = u'\'' + texture + u'\'';
      lines[38] = "320";
      lines[40] = "'Ivory'";
    }
    lines[101] = "0";
    lines[109] = "0";
    QByteArray text;
    for (const QString& l : lines) text += vls::toCp1251(l) + "\r\n";
    text = vls::files::ScrambleOrderFile(text);
    const QString path = m_dir.filePath(QStringLiteral("foreign%1.vlq").arg(++m_files));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
  }

  QString DrawingFile() {
    const QString path = m_dir.filePath(QStringLiteral("room%1.dxf").arg(++m_files));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(DxfRoom);
    return path;
  }

  int CopyOf(int id) {
    if (!run.RefreshOrders(id)) return 0;
    const int before = LastOrder();
    QTimer::singleShot(0, [] {
      if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dlg->accept();
    });
    tab().CopyCurrent(vls::orders::CopyKind::Copy);
    return NewOrderAfter(before);
  }

  // A call of another program of the user, through the session bus.
  QDBusMessage CallService(const QString& method, const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall(vls::automation::ServiceName, vls::automation::ObjectPath,
                                                       vls::automation::InterfaceName, method);
    call.setArguments(args);
    QDBusPendingCall pending = m_caller.asyncCall(call, 20000);
    vls::test::SpinUntil([&] { return pending.isFinished(); }, 20000);
    return pending.reply();
  }

  int ThroughService(const Client& c) {
    const int before = LastOrder();
    m_server->NewOrder(c.key);
    return NewOrderAfter(before);
  }

  // The service holds `c` as a client of the dealer; "Загрузить данные с
  // сервера" brings it in.
  bool Download(Client& c) {
    const auto payload = [](const QList<QByteArray>& fields) {
      return vls::toCp1251(QString::fromUtf8(fields.join("&") + "&"));
    };
    c.key = 8000 + (++m_clients);
    QMap<int, QByteArray> more;
    if (!c.name.isEmpty()) more.insert(7, "'" + c.name.toUtf8() + "'");
    more.insert(16, "'" + c.tel.toUtf8() + "'");
    m_cloud->addRow(7, ++m_counter,
                    payload(synctest::Client(c.key, c.nik.isEmpty() ? QByteArray() : "'" + c.nik.toUtf8() + "'",
                                             run.window.Core.State.UserGroup, "", more)));
    auto* load = run.window.findChild<QToolButton*>(vls::cmd::LoadOrderFromServer.toString());
    if (!load || !load->isEnabled()) return false;
    load->click();
    auto* progress = run.window.findChild<vls::sync::ui::TFormUpLoad*>(QStringLiteral("TFormUpLoad"));
    return progress && WaitFor([progress] { return !progress->isVisible(); }) &&
           db().scalar(QStringLiteral("select count(*) from client where id_server=?"), {c.key}).toInt() == 1;
  }

  // The order `id` read back from every window that names its client.
  void ExpectClient(int id, int key, const QString& listed, const QString& orderName) {
    ASSERT_GT(id, 0) << "no order was made";
    const vls::RowSet row =
        db().query(QStringLiteral("select id_client,name,numzaks from zakaz where id_zakaz=?"), {id});
    EXPECT_EQ(row.asInt("id_client"), key) << "the order's row";
    EXPECT_EQ(row.asString("name"), orderName) << "the order's full name";
    ASSERT_TRUE(run.RefreshOrders(id));
    vls::orders::OrdersController& orders = tab().Controller();
    const QModelIndex cell = tab().ListWidget()->GridOrders->model()->index(orders.Rows().RowOf(id),
                                                                            vls::orders::ui::OrderListModel::ColNik);
    EXPECT_EQ(cell.data().toString(), listed) << "the order list's «Клиент»";
    // The card names the client the order is booked to (a networked dealer's
    // own row is no client of the card's list).
    if (!networked() || key != DealerKey()) {
      EXPECT_EQ(tab().CardWidget()->ComboBoxClient->currentText(), ClientListed(key)) << "the card's client";
    }
    // A networked dealer's order waits for the upload to give it its server
    // identifier, which an invoice names it by.
    if (networked()) return;

    // An invoice made of the order is the client's, and so is the payments
    // tab (its reconciliation act) while the order is open.
    ASSERT_TRUE(run.ShowTab(run.window.TabSchet));
    auto* invoices = vls::finance::ui::FindInvoicesTab(&run.window);
    ASSERT_NE(invoices, nullptr);
    invoices->ToolButton_new_invoice->click();
    const int invoice = invoices->CurrentInvoice();
    ASSERT_GT(invoice, 0);
    invoices->ButtonAddOrder->click();
    EXPECT_EQ(db().scalar(QStringLiteral("select id_client from schetdata where id_index=?"), {invoice}).toInt(), key)
        << "the invoice's client";
    invoices->Reload(invoice);
    const int invoiceRow = invoices->GridInvoices->currentRow();
    ASSERT_GE(invoiceRow, 0);
    EXPECT_EQ(invoices->GridInvoices->item(invoiceRow, 2)->text(),
              catalog::ClientDisplayName(ClientNik(key), ClientName(key), QString()))
        << "the invoice list's «Клиент»";

    ASSERT_TRUE(run.ShowTab(run.window.TabPayment));
    auto* payments = vls::finance::ui::FindPaymentsTab(&run.window);
    ASSERT_NE(payments, nullptr);
    EXPECT_EQ(payments->CurrentClient(), key) << "the payments tab (and its act) while the order is open";
    ASSERT_TRUE(run.ShowTab(run.window.TabInput));
  }

  void ExpectUniqueNumbers() {
    const vls::RowSet rows =
        db().query(QStringLiteral("select nik,numzaks,dvers from zakaz where status=0 and parent is null or parent=0"));
    QSet<QString> labels;
    for (int r = 0; r < rows.recordCount(); ++r) {
      const QString label = vls::files::OrderLabel(QString(), rows.valueAt(r, QStringLiteral("nik")).toString(),
                                                   rows.valueAt(r, QStringLiteral("numzaks")).toString(),
                                                   rows.valueAt(r, QStringLiteral("dvers")).toString());
      EXPECT_FALSE(labels.contains(label)) << "two live orders read " << label.toStdString();
      labels << label;
    }
  }

 private:
  QString ClientNik(int key) {
    return db().scalar(QStringLiteral("select nik from client where id_server=?"), {key}).toString();
  }
  QString ClientName(int key) {
    return db().scalar(QStringLiteral("select name from client where id_server=?"), {key}).toString();
  }
  QString ClientListed(int key) {
    const QString name = ClientName(key);
    return name.trimmed().isEmpty() ? ClientNik(key) : name;
  }
  int LastOrder() { return db().scalar(QStringLiteral("select coalesce(max(id_zakaz),0) from zakaz")).toInt(); }
  int NewOrderAfter(int before) {
    const int now = LastOrder();
    if (now <= before) ADD_FAILURE() << "no order was made: " << run.prompt.texts().join(u'|').toStdString();
    return now > before ? now : 0;
  }

  Mode m_mode;
  bool m_catalogue;
  automationtest::PrivateBus m_bus;
  QDBusConnection m_caller = m_bus.connect();
  std::unique_ptr<vls::test::PgTestDatabase> m_pg;
  std::unique_ptr<vls::test::FakeCloud> m_cloud;
  vls::automation::VLS3Server* m_server = nullptr;
  QTemporaryDir m_dir;
  int m_clients = 0, m_files = 0, m_counter = 0;

 public:
  vls::test::RunningMainWindow run;
};

class ClientOnEveryPath : public ::testing::TestWithParam<Mode> {};

TEST_P(ClientOnEveryPath, TheOrderNamesTheClientItWasMadeFor) {
  const Mode mode = GetParam();
  if (mode == Mode::Server) VLS_REQUIRE_PG_SERVER();
  ClientPaths p(mode);
  ASSERT_TRUE(p.Start());
  const bool networked = mode == Mode::Networked;
  const Path paths[] = {Path::NewClient,     Path::FromBase, Path::FileImport,   Path::RoundTrip,
                        Path::DrawingImport, Path::Copy,     Path::NewOrderCall, Path::Downloaded};
  for (Path path : paths) {
    if (path == Path::Downloaded && !networked) continue;  // only a networked dealer downloads
    for (Kind kind : {Kind::NickOnly, Kind::NameOnly, Kind::Both}) {
      // The new-order dialog types a new client by its full name: it has no nick field.
      if (path == Path::NewClient && kind != Kind::NameOnly) continue;
      SCOPED_TRACE(std::string(Named(mode)) + ", " + Named(path) + ", " + Named(kind));
      Client c;
      int id = 0;
      // The order list shows the client as the client base names it (its full
      // name, else its nick); a networked dealer's list shows the order's own
      // texts (its nick, else its full name), the order being the dealer's.
      auto expect = [&](int key) { p.ExpectClient(id, key, networked ? c.Shown() : c.Listed(), c.name); };
      // A networked dealer's order for a client of the base names the dealer
      // in its nick, and the client by its full name, else its nick.
      auto expectBookedToDealer = [&] { p.ExpectClient(id, p.DealerKey(), c.Listed(), c.Listed()); };
      switch (path) {
        case Path::NewClient: {
          c = Texts(kind, 100 + int(kind));
          id = p.NewClientOrder(c);
          c.key = p.db().scalar(QStringLiteral("select id_server from client where name=?"), {c.name}).toInt();
          ASSERT_NE(c.key, 0);
          // A networked dealer's order is the dealer's whichever page made
          // it: the client made here stays in the base, and the order's own
          // texts name it.
          if (networked)
            p.ExpectClient(id, p.DealerKey(), c.Shown(), c.name);
          else
            expect(c.key);
          break;
        }
        case Path::FromBase:
          c = p.AddToBase(kind);
          id = p.FromBaseOrder(c);
          if (networked)
            expectBookedToDealer();
          else
            expect(c.key);
          break;
        case Path::FileImport:
          c = p.AddToBase(kind);
          id = p.Load(p.ForeignFile(c), ClientPaths::TakeOffered);
          expect(c.key);
          break;
        case Path::RoundTrip: {
          c = p.AddToBase(kind);
          const int made = p.ThroughService(c);
          ASSERT_GT(made, 0);
          const QString file = p.Save(made);
          ASSERT_FALSE(file.isEmpty());
          QString heading;
          id = p.Load(file, [&](TGetClientZ& d) {
            heading = d.LabelHeading->text();
            ClientPaths::TakeOffered(d);
            EXPECT_TRUE(d.LabelReplace->text().endsWith(c.Shown())) << d.LabelReplace->text().toStdString();
          });
          EXPECT_TRUE(heading.endsWith(c.Shown())) << "the heading names the file's client: " << heading.toStdString();
          expect(c.key);
          break;
        }
        case Path::DrawingImport:
          c = p.AddToBase(kind);
          id = p.Load(p.DrawingFile(), [&](TGetClientZ& d) {
            EXPECT_EQ(d.PageControlClient->currentWidget(), d.TabSheetNewClient) << "a drawing names no client";
            ClientPaths::Pick(d, c);
          });
          expect(c.key);
          break;
        case Path::Copy: {
          c = p.AddToBase(kind);
          const int source = p.ThroughService(c);
          id = p.CopyOf(source);
          expect(c.key);
          break;
        }
        case Path::NewOrderCall:
          c = p.AddToBase(kind);
          id = p.ThroughService(c);
          expect(c.key);
          break;
        case Path::Downloaded:
          c = Texts(kind, 200 + int(kind));
          ASSERT_TRUE(p.Download(c));
          id = p.FromBaseOrder(c);
          expectBookedToDealer();
          break;
      }
    }
  }
  p.ExpectUniqueNumbers();
}

// What a refused request tells names its cause and what to do about it:
// NewOrder for a client the base does not have is the service's error, not
// the answer 0 of an order made; an order file loaded into a database whose
// catalogue has no texture (or whose texture has no colour) to put in place
// of the file's says so and where a catalogue is imported, instead of an
// empty "Заменить на" list and silence.
TEST(Refusals, TheTextNamesTheCause) {
  ClientPaths p(Mode::Local, false);
  ASSERT_TRUE(p.Start());
  const QString file = p.ForeignFile(Texts(Kind::Both, 1), QStringLiteral("Matt"));
  qsizetype seen = 0;  // the messages told before the case
  const auto toldSince = [&] { return p.run.prompt.texts().mid(seen).join(u'|'); };
  const struct {
    const char* what;
    std::function<QString()> refuse;
    QStringList cause;
  } cases[] = {
      {"NewOrder for an unknown client",
       [&] {
         const QDBusMessage reply = p.CallService(QStringLiteral("NewOrder"), {99});
         EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
         return reply.errorName() + u' ' + reply.errorMessage();
       },
       {"VLS3COM.Error.UnknownClient", "no client has the identifier 99", "GetClients"}},
      {"an order file into an empty catalogue",
       [&] {
         p.run.prompt.answerPath(file);
         p.run.window.menuBar()->findChild<QAction*>(vls::cmd::LoadOrderFile.toString())->trigger();
         return toldSince();
       },
       {"В каталоге нет ни одной фактуры", "Заказ не загружен", "«Справочники» → «Импорт фактур»"}},
      {"an order file whose texture has no colour",
       [&] {
         p.db().exec(
             QStringLiteral("insert into faktura (id_server,name,kpr,sfakt,status) values (9,'Gloss',0,320,0)"));
         QTimer timer;
         QObject::connect(&timer, &QTimer::timeout, [] {
           if (auto* replace = qobject_cast<TFormZagrColor*>(QApplication::activeModalWidget())) {
             replace->ComboBox->setCurrentIndex(0);
             replace->ButtonOk->click();
           }
         });
         timer.start(20);
         p.run.prompt.answerPath(file);
         p.run.window.menuBar()->findChild<QAction*>(vls::cmd::LoadOrderFile.toString())->trigger();
         return toldSince();
       },
       {"У выбранной фактуры в каталоге нет ни одного цвета", "«Справочники» → «Импорт фактур»"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int orders = p.db().scalar(QStringLiteral("select count(*) from zakaz")).toInt();
    seen = p.run.prompt.texts().size();
    const QString told = c.refuse();
    for (const QString& part : c.cause) EXPECT_TRUE(told.contains(part)) << told.toStdString();
    EXPECT_EQ(p.db().scalar(QStringLiteral("select count(*) from zakaz")).toInt(), orders) << "nothing was made";
  }
}

// A networked dealer's new client waits for its server number (a negative
// provisional one) until the upload, whose write-back then points every row
// of it at the number the service gives. Meanwhile it is the client on the
// money tabs: it pays in advance, gets money back and has its opening
// balance; an invoice and a shipment are chosen for it with "...", and an
// invoice of it is paid as the client's, not refused as one without client.
TEST(ProvisionalClient, TheMoneyTabsTakeItAsTheClientItIs) {
  ClientPaths p(Mode::Networked);
  ASSERT_TRUE(p.Start());
  vls::test::RunningMainWindow& run = p.run;
  const Client c = Texts(Kind::NameOnly, 300);
  const int order = p.NewClientOrder(c);
  ASSERT_GT(order, 0);
  const int key = p.db().scalar(QStringLiteral("select id_server from client where name=?"), {c.name}).toInt();
  ASSERT_LT(key, 0) << "a networked dealer's new client waits for its server number";
  ASSERT_TRUE(run.RefreshOrders(order));

  ASSERT_TRUE(run.ShowTab(run.window.TabPayment));
  auto* payments = vls::finance::ui::FindPaymentsTab(&run.window);
  ASSERT_NE(payments, nullptr);
  ASSERT_EQ(payments->CurrentClient(), key);
  const auto money = [&](const QString& amount) {
    payments->ExecDialog = [amount](QDialog& dialog) {
      auto& d = static_cast<vls::finance::ui::TInsertComp21&>(dialog);
      d.Editnumord->setText(amount);
      d.Combofopl->setCurrentIndex(0);
      return true;
    };
  };
  money(QStringLiteral("3000"));
  payments->ButtonAddPrepayment->click();
  EXPECT_DOUBLE_EQ(payments->Figures().received, 3000) << "money in advance";
  money(QStringLiteral("1000"));
  payments->ButtonRefund->click();
  EXPECT_DOUBLE_EQ(payments->Figures().refunded, 1000) << "money paid back";
  EXPECT_EQ(p.db().scalar(QStringLiteral("select count(*) from opldata where id_client=?"), {key}).toInt(), 2);
  payments->EditSaldo->setText(QStringLiteral("250"));
  payments->ButtonStoreBalance->click();
  EXPECT_DOUBLE_EQ(p.db().scalar(QStringLiteral("select saldo from client where id_server=?"), {key}).toDouble(), 250)
      << "the opening balance";

  // The client picker of "...", answered with the client.
  const auto pickTheClient = [&](QPushButton* button) {
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* picker = qobject_cast<vls::clients::ui::TGetClient*>(QApplication::activeModalWidget());
      if (!picker || !picker->isVisible()) return;
      const QAbstractItemModel* listed = picker->GridClients->model();
      for (int r = 0; r < listed->rowCount(); ++r)
        if (listed->index(r, 0).data().toString() == c.name) picker->GridClients->setCurrentIndex(listed->index(r, 0));
      picker->OKBtn->click();
    });
    timer.start();
    button->click();
  };
  // A new document made by `add` (`current` names it) gets the client
  // through `change`: the document's row in `table` holds the client.
  const auto newDocumentOfTheClient = [&](QAbstractButton* add, const std::function<int()>& current,
                                          QPushButton* change, const QString& table) {
    add->click();
    const int document = current();
    if (document <= 0) return document;
    pickTheClient(change);
    EXPECT_EQ(p.db().scalar(QStringLiteral("select id_client from %1 where id_index=?").arg(table), {document}).toInt(),
              key)
        << "the client of the document in " << table.toStdString();
    return document;
  };
  ASSERT_TRUE(run.ShowTab(run.window.TabSchet));
  auto* invoices = vls::finance::ui::FindInvoicesTab(&run.window);
  ASSERT_NE(invoices, nullptr);
  const int invoice = newDocumentOfTheClient(
      invoices->ToolButton_new_invoice, [invoices] { return invoices->CurrentInvoice(); }, invoices->ButtonChangeClient,
      QStringLiteral("schetdata"));
  ASSERT_GT(invoice, 0);

  ASSERT_TRUE(run.ShowTab(run.window.TabPayment));
  payments->LoadClients(key);
  int invoiceRow = -1;
  for (int r = 0; r < payments->Invoices().recordCount(); ++r)
    if (payments->Invoices().valueAt(r, QStringLiteral("id_index")).toInt() == invoice) invoiceRow = r;
  ASSERT_GE(invoiceRow, 0) << "the client's invoice is listed";
  payments->ToggleInvoice(invoiceRow);
  bool payDialog = false;
  payments->ExecDialog = [&](QDialog& dialog) {
    payDialog = qobject_cast<vls::finance::ui::TInsertComp11*>(&dialog) != nullptr;
    return false;
  };
  const qsizetype told = run.prompt.texts().size();
  payments->ButtonPay->click();
  EXPECT_TRUE(payDialog) << "told instead: " << run.prompt.texts().mid(told).join(u'|').toStdString();

  ASSERT_TRUE(run.ShowTab(run.window.TabOtgr));
  auto* shipping = vls::finance::ui::FindShippingTab(&run.window);
  ASSERT_NE(shipping, nullptr);
  EXPECT_GT(newDocumentOfTheClient(
                shipping->ToolButtonNewSpecification, [shipping] { return shipping->CurrentSpecification(); },
                shipping->ButtonChangeClient, QStringLiteral("specdata")),
            0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClientOnEveryPath, ::testing::Values(Mode::Local, Mode::Server, Mode::Networked),
                         [](const ::testing::TestParamInfo<Mode>& i) {
                           return i.param == Mode::Local    ? std::string("Local")
                                  : i.param == Mode::Server ? std::string("Server")
                                                            : std::string("Networked");
                         });

}  // namespace
