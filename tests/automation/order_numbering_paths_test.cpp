// Every path that makes an order numbers it by one rule from the same
// counters, and no number text is another live order's: the window's two
// pages, a copy, an order file, the automation service's NewOrder and a
// client chosen on the card, in the local mode and as a networked (cloud)
// dealer, with the numbering settings; long nicks that share their first
// characters included. On SQLite and PostgreSQL.

#include "automation/comoperations.h"
#include "catalog/datacatalog.h"
#include "files/import/importchooser.h"
#include "files/import/importtail.h"
#include "orders/cardwrites.h"
#include "orders/neworder.h"
#include "orders/ordercopy.h"
#include "orders/ordernumbercounters.h"
#include "orders/ordernumbering.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/qstring_print.h"

#include <QSet>

using namespace vls::orders;
using orderstest::OrdersDbTest;

namespace {

// Answers the file's client question with the client the file names.
class FileClientChooser : public vls::files::import::ImportChooser {
 public:
  std::optional<int> ChooseTexture(const vls::files::import::ReplacementRequest&) override { return std::nullopt; }
  std::optional<int> ChooseColour(const vls::files::import::ReplacementRequest&) override { return std::nullopt; }
  std::optional<vls::files::import::ClientChoice> ChooseClient(const vls::files::import::ClientRequest& r) override {
    return vls::files::import::ClientChoice{r.page, r.currentRow, r.typed};
  }
  bool UseExistingClient(const QString&, const QString&) override { return true; }
};

// An order file of the program's own for the client «Иванов».
QStringList FileLines() {
  QStringList lines(111, QStringLiteral("null"));
  lines[0] = "0";
  lines[1] = "5";
  lines[2] = "0";
  lines[6] = "45000";
  lines[11] = "'Last=4;S1=2=300;S2=3=400;'";
  lines[15] = "1";
  lines[16] = "0";
  lines[17] = "0.05";
  lines[22] = "'Иванов'";
  return lines;
}

// Two nicks as long as the column, alike in their first 48 characters.
const QString kLongNick = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
const QString kLongTwin = kLongNick.left(48) + QStringLiteral("YZ");

// The shared part of both as the number text keeps it beside "-П-" and one digit.
const QString kLongCut = kLongNick.left(46);

class OrderNumberingPathsTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    db().exec("update client set status=1");  // the seeded own client takes no part
  }

  vls::automation::ComOrderSetup setup;
  CDataCatalog catalog;
  FileClientChooser chooser;
};

}  // namespace

TEST_P(OrderNumberingPathsTest, EveryPathNumbersByOneRuleAndNoNumberIsTwoOrders) {
  // The paths, made one after the other on one database.
  enum Path {
    WindowFromBase,   // «Новый» → «Клиент из базы» → Анна
    WindowNewClient,  // «Новый» → «Новый клиент» Борис, kept in the base
    CopyOfFirst,      // «Копировать заказ» of the first order
    OrderFile,        // an order file of the client Иванов
    NewOrderAnna,     // NewOrder for Анна
    NewOrderLong,     // NewOrder for the client of the long nick
    NewOrderTwin,     // NewOrder for the client of its twin
    CardTakesLong,    // the first order's card takes the client of the long nick
    WindowAfterQueue  // «Новый» for Анна once the copy waits for the upload
  };
  constexpr int kSteps = 9;
  const struct {
    const char* name;
    int net, kind, nameInNumber, separate;
    const char* nick;    // the dealer's nick
    const char* prefix;  // sdparam.forenumzak
    QString texts[kSteps];
  } settingsCases[] = {
      {"local, one counter for all («общий порядковый»)",
       0,
       GlobalNumbering,
       0,
       0,
       "Д",
       "",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      // The client's counter by every path; long nicks are cut alike and the
      // second takes the next number instead of the first one's text.
      {"local, per client with the name in the number",
       0,
       0,
       1,
       0,
       " ",
       "П",
       {"Анна-П-1", "Борис-П-1", "Анна-П-2", "Иванов-П-1", "Анна-П-3", kLongCut + "-П-2", kLongCut + "-П-3",
        kLongCut + "-П-4", "Анна-П-4"}},
      // A cloud dealer numbers all its orders in one run, whoever the client
      // and whichever the path; an order waiting for the upload keeps its number.
      {"networked, «порядковый для каждого клиента», separate kinds",
       1,
       0,
       1,
       1,
       "Дилер",
       "П",
       {"1", "Дилер-2", "3", "4", "5", "6", "7", "1", "8"}},
      {"networked, «общий порядковый»",
       1,
       GlobalNumbering,
       0,
       0,
       "Дилер",
       "",
       {"1", "2", "3", "4", "5", "6", "7", "1", "8"}},
      {"local, «без нумерации»", 0, NoNumbering, 0, 0, "Д", "", {"", "", "", "", "", "", "", "", ""}},
  };

  for (const auto& c : settingsCases) {
    SCOPED_TRACE(c.name);
    db().exec("delete from zakaz");
    db().exec("delete from client where status=0");
    OrderNumberCounters(db()).SetOrderNumberCounter(1);
    OrderNumberCounters(db()).SetOrderNumberPrefix(QString::fromUtf8(c.prefix));
    settings.NetDealerMode = c.net;
    settings.type_k = c.kind;
    settings.name_numzak = c.nameInNumber;
    settings.fl_num_k = c.separate;
    settings.nikdealer = QString::fromUtf8(c.nick);
    settings.id_client = "0";
    const int anna = AddClient({{"nik", "Анна"}, {"numzak", 1}});
    const int longNick = AddClient({{"nik", kLongNick}, {"numzak", 2}});
    const int twin = AddClient({{"nik", kLongTwin}, {"numzak", 2}});
    const ClientRecord annaRecord = ClientRecord::FromRow(db().query("select * from client where id_client=?", {anna}));

    QList<int> made;
    for (int step = 0; step < kSteps; ++step) {
      SCOPED_TRACE(step);
      NewOrderRequest request;
      switch (Path(step)) {
        case WindowFromBase:
        case WindowAfterQueue:
          if (step == WindowAfterQueue) db().exec("update zakaz set status=7 where id_zakaz=?", {made[CopyOfFirst]});
          request.chosenClient = annaRecord;
          made << CreateNewOrder(*ctx, request).orderId;
          break;
        case WindowNewClient:
          request.page = NewOrderRequest::Page::NewClient;
          request.newClient.name = "Борис";
          request.addToBase = true;
          made << CreateNewOrder(*ctx, request).orderId;
          break;
        case CopyOfFirst:
          made << CopyOrder(*ctx, made[WindowFromBase], CopyKind::Copy, QString(), nullptr);
          break;
        case OrderFile: {
          vls::files::import::ImportContext file(db(), settings, catalog, chooser);
          file.session.UserId = ctx->session.UserId;
          file.now = ctx->now;
          const auto imported =
              vls::files::import::RunImportTail(file, vls::files::import::ImportFileKind::OwnOrder,
                                                vls::files::import::ImportValueLines::FromLines(FileLines()));
          ASSERT_EQ(imported.result, vls::files::import::ImportOutcome::Result::Imported)
              << imported.reason.toStdString();
          made << imported.orderId;
          break;
        }
        case NewOrderAnna:
        case NewOrderLong:
        case NewOrderTwin: {
          const int client = step == NewOrderAnna ? anna : step == NewOrderLong ? longNick : twin;
          made << vls::automation::CreateOrderFromCom(*ctx, setup, client, true).orderId;
          break;
        }
        case CardTakesLong:
          ChooseClient(*ctx, made[WindowFromBase], longNick, ClientChoice::List);
          made << made[WindowFromBase];
          break;
      }
      ASSERT_GT(made.last(), 0);
      EXPECT_EQ(OrderValue(made.last(), "numzaks").toString(), c.texts[step]);
    }
    // However made, no two live orders carry one number text.
    if (c.kind == NoNumbering) continue;
    const vls::RowSet live = db().query("select numzaks from zakaz where status=0 or status=7");
    QSet<QString> texts;
    for (int r = 0; r < live.recordCount(); ++r) texts.insert(live.valueAt(r, "numzaks").toString());
    EXPECT_EQ(texts.size(), live.recordCount());
  }
}

VLS_INSTANTIATE_BACKEND_TEST(OrderNumberingPathsTest);
