// How the database reads what a large office types key by key and what the
// report dialog opens with, on a base where one digit is in most order
// labels and one beginning is every client's: a text of one or two
// characters never reads the server's trigram index of the label (which
// cannot narrow it and hands over every order), the order-state list reads
// the label and its totals from the order date's index alone (a period's
// totals in the server's own process, without parallel workers), no client
// search sorts the clients it finds (a sort of the whole base went to disk
// on the server), the add-order dialog's search compares the folded names
// the server's index holds instead of folding each name it passes, and the
// report dialog asks each client for a live order instead of reading every
// order. Each statement is the one the program sends, caught as it is sent,
// and explained as the program runs it.

#include "clients/clientbase.h"
#include "documents/reports/reportfilter.h"
#include "files/import/importclients.h"
#include "orders/orderlookups.h"
#include "orders/stateliststore.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"
#include "platform/schema/schemabuilder.h"
#include "tests/support/dbtest.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {

using vls::orders::StateListConfigOf;
using vls::orders::StateListFilter;
using vls::orders::StateListKind;
using vls::orders::StateListStatements;

struct Sent {
  QString sql;
  QVariantList params;
  bool sortOff = false;     // sent while the server was told to leave sorts to an index
  bool workersOff = false;  // sent while the server was told to start no parallel workers
};

class LargeOfficePlans : public vls::test::BackendTest {
 protected:
  static constexpr int kClients = 300;  // more than a search's first keys
  static constexpr int kOrders = 900;

  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    vls::schema::CreateMissing(db());
    const QString numbers = isPostgres() ? "select n from generate_series(1,%1) n"
                                         : "with recursive g(n) as (select 1 union all select n+1 from g where n<%1) "
                                           "select n from g";
    // Every client's nick and name begin "Клиент".
    db().exec(QString("insert into client(id_server,nik,name,company,status,typeclient) select 100 + n, "
                      "'Клиент ' || n, 'Клиент Фамилия' || n, 'ООО ' || n, 0, 0 from (%1) s")
                  .arg(numbers.arg(kClients)));
    // Every order's label holds a 7: nick "Д", numbers from 7000.
    db().exec(QString("insert into zakaz(id_server,numzak,numzaks,nik,id_client,zakdate,nsatzak,status,fmultfakt,"
                      "sopl,pform,dang,allprice) select n, 7000 + n, cast(7000 + n as text), 'Д', 101 + n % %2, "
                      "%3 + n % 360, 1 + n % 5, 0, 0, 10, 14, 4, 1000 from (%1) s")
                  .arg(numbers.arg(kOrders))
                  .arg(kClients)
                  .arg(vls::toDayNumber(QDate(2024, 1, 1))));
    // Statistics and the visibility map, as a database in use has them.
    db().exec(isPostgres() ? "vacuum analyze" : "analyze");
  }

  // The reads `work` sends, as sent, with the session's leave to sort and
  // to start workers.
  QList<Sent> Caught(const std::function<void()>& work) {
    QList<Sent> sent;
    bool sortOff = false;
    bool workersOff = false;
    db().setStatementObserver([&](const QString& sql, const QVariantList& params) {
      if (sql.contains("enable_sort")) sortOff = sql.contains("enable_sort = off");
      if (sql.contains("max_parallel_workers_per_gather"))
        workersOff = sql.contains("max_parallel_workers_per_gather = 0");
      if (sql.startsWith("select", Qt::CaseInsensitive)) sent.append({sql, params, sortOff, workersOff});
    });
    work();
    db().setStatementObserver({});
    return sent;
  }

  // The plan of a statement as it was sent; the server explains no prepared
  // statement, so the values are written in.
  QString Plan(const Sent& s) {
    QString sql = s.sql;
    QVariantList params = s.params;
    if (isPostgres()) {
      for (const QVariant& v : std::as_const(params)) {
        const QString literal = v.typeId() == QMetaType::QString
                                    ? QStringLiteral("'%1'").arg(v.toString().replace(u'\'', QStringLiteral("''")))
                                    : v.toString();
        sql.replace(sql.indexOf(u'?'), 1, literal);
      }
      params.clear();
    }
    QString plan;
    const QString explain = (isPostgres() ? "explain " : "explain query plan ") + sql;
    const auto take = [&plan](vls::RowReader& r) {
      while (r.next()) plan += r.value(r.fieldCount() - 1).toString() + "\n";
    };
    if (s.sortOff) db().exec("set enable_sort = off");
    if (s.workersOff) db().exec("set max_parallel_workers_per_gather = 0");
    vls::RowReader r = db().read(explain, params);
    take(r);
    if (s.sortOff) db().exec("set enable_sort to default");
    if (s.workersOff) db().exec("set max_parallel_workers_per_gather to default");
    return plan;
  }

  // The server as it plans a large office's tables, where reading a table
  // through costs what it does there: no plan of this small base by a scan
  // of a whole table, a hash or a merge of one.
  void AsOnALargeBase(bool on) {
    if (!isPostgres()) return;
    for (const char* way : {"seqscan", "hashjoin", "mergejoin"})
      db().exec(QStringLiteral("set enable_%1 = %2").arg(way, on ? "off" : "on"));
  }

  // The server as it plans a scan of a large office's index, where parallel
  // workers would take their parts of it.
  void WorkersPlanned(bool on) {
    if (!isPostgres()) return;
    for (const char* cost :
         {"parallel_setup_cost", "parallel_tuple_cost", "min_parallel_index_scan_size", "min_parallel_table_scan_size"})
      db().exec(QStringLiteral("set %1 %2").arg(cost, on ? "= 0" : "to default"));
  }
};

TEST_P(LargeOfficePlans, ShortTextsAndClientKeysReadTheirIndexesWithoutSorts) {
  const auto stateList = [&](const QString& typed, bool firstRows) {
    return [=, this] {
      StateListFilter f(StateListKind::OrdersState, QDate(2024, 12, 31));
      f.begin = QDate(2023, 12, 1);
      f.texts["EditDil"] = typed;
      const vls::orders::StateListConfig& config = StateListConfigOf(f.kind);
      if (firstRows)
        vls::orders::ReadStateListFirstRows(db(), config, f, "К-", 200, kOrders);
      else
        vls::orders::ReadStateListTotals(db(), config, f);
    };
  };
  // A client search's first keys and then the rest of them, as the list
  // reads them when scrolled.
  const auto newOrderClients = [&](const QString& typed) {
    return [=, this] {
      vls::orders::NewOrderClientList list(db());
      list.Find({typed});
      EXPECT_EQ(list.Count(), vls::orders::NewOrderClientList::kHeadKeys);
      ASSERT_TRUE(list.HasRest());
      EXPECT_EQ(list.RestKeys().size(), kClients);
    };
  };
  const auto pickerClients = [&](const QString& typed) {
    return [=, this] {
      vls::clients::PickerClientList list(db());
      list.Find(vls::clients::PickerKind::Clients, typed);
      EXPECT_EQ(list.Count(), vls::clients::PickerClientList::kHeadKeys);
      ASSERT_TRUE(list.HasRest());
      EXPECT_EQ(list.RestKeys().clients.size(), kClients);
    };
  };
  const auto loadedOrderClients = [&](const QString& typed) {
    return [=, this] {
      vls::files::import::ImportClientList list(db());
      list.Find(typed);
      EXPECT_EQ(list.Count(), vls::files::import::ImportClientList::kHeadKeys);
      ASSERT_TRUE(list.HasRest());
      EXPECT_EQ(list.RestKeys().size(), kClients);
    };
  };
  const auto companies = [&] {
    vls::documents::reports::ReportFillCompanyList(db(), [](vls::TextId) { return QString(); });
  };
  // What the plan of each statement read must and must not show, by
  // backend (none: no demand).
  struct Demand {
    const char* sqliteHas;
    const char* sqliteLacks;
    const char* serverHas;  // regular expressions
    const char* serverLacks;
  };
  const Demand fromThePeriodIndex{"COVERING INDEX period_label_zakaz", "zakaz_trgm", nullptr, "trg_zakaz_number_label"};
  // The totals, read again at every key, in the server's own process.
  const Demand summedAlone{"COVERING INDEX period_label_zakaz", "zakaz_trgm", nullptr, "Gather"};
  const Demand walkedInOrder{nullptr, "USE TEMP B-TREE FOR ORDER BY", nullptr, "(^|\n|->)\\s*Sort\\b"};
  // The add-order dialog's names, nicks and streets compared as the server's
  // index holds them folded (a folding computed for each name the walk
  // passes shows without the index's own parentheses).
  const Demand walkedFolded{nullptr, "USE TEMP B-TREE FOR ORDER BY",
                            "Index Only Scan using name_folded_client[\\s\\S]*\\(lower\\(\\(name\\)::text\\)\\) ~~",
                            "(^|\n|->)\\s*Sort\\b|lower\\(\\((name|nik)\\)::text\\) ~~"};
  const Demand byClient{"live_client_zakaz (id_client=? AND status=?)", "SCAN zakaz",
                        "Index Cond: \\(\\(id_client = client.id_server\\) AND \\(status = 0\\)\\)",
                        "Seq Scan on zakaz"};
  const struct {
    const char* name;
    std::function<void()> work;
    const char* reads;  // the table of the statements looked at
    Demand demand;
  } cases[] = {
      {"the report dialog's companies", companies, "zakaz", byClient},
      {"the add-order dialog's \"К\"", newOrderClients("К"), "client", walkedFolded},
      {"the add-order dialog's \"Клиент\"", newOrderClients("Клиент"), "client", walkedFolded},
      {"the card picker's \"Клиент\"", pickerClients("Клиент"), "client", walkedInOrder},
      {"a loaded order's client dialog's \"Клиент\"", loadedOrderClients("Клиент"), "client", walkedInOrder},
      // A year's totals where the server plans workers for the scan of the
      // order date's index.
      {"a year's totals of \"7\"", stateList("7", false), "zakaz", summedAlone},
      {"a year's totals of \"77\"", stateList("77", false), "zakaz", summedAlone},
      // The server's orders from here on keep their trigram index of the
      // label and their key alone: a short text is not read through it even
      // where it is the only index there is.
      {"the order-state totals of \"7\"", stateList("7", false), "zakaz", fromThePeriodIndex},
      {"the order-state totals of \"77\"", stateList("77", false), "zakaz", fromThePeriodIndex},
      {"the order-state first rows of \"7\"", stateList("7", true), "zakaz", fromThePeriodIndex},
      {"the order-state first rows of \"77\"", stateList("77", true), "zakaz", fromThePeriodIndex},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (isPostgres() && QString::fromUtf8(c.name).startsWith("the order-state") &&
        db().indexExists("period_label_zakaz")) {
      QStringList others;
      for (vls::RowReader r = db().read("select indexname from pg_indexes where tablename='zakaz' and indexname not in "
                                        "('trg_zakaz_number_label','zakaz_pkey')");
           r.next();)
        others << r.textAt(0);
      for (const QString& index : std::as_const(others)) db().exec("drop index " + index);
    }
    QList<Sent> sent = Caught(c.work);
    sent.erase(std::remove_if(
                   sent.begin(), sent.end(),
                   [&](const Sent& s) { return s.sql.contains("max(") || !s.sql.contains(QString(" ") + c.reads); }),
               sent.end());
    ASSERT_FALSE(sent.isEmpty());
    for (const Sent& s : sent) {
      const bool totals = QString::fromUtf8(c.name).startsWith("a year's totals");
      AsOnALargeBase(true);
      WorkersPlanned(totals);
      const QString plan = Plan(s);
      WorkersPlanned(false);
      AsOnALargeBase(false);
      const char* has = isPostgres() ? c.demand.serverHas : c.demand.sqliteHas;
      const char* lacks = isPostgres() ? c.demand.serverLacks : c.demand.sqliteLacks;
      const auto shows = [&](const char* what) {
        return isPostgres() ? QRegularExpression(QString::fromUtf8(what)).match(plan).hasMatch()
                            : plan.contains(QString::fromUtf8(what));
      };
      if (has) {
        EXPECT_TRUE(shows(has)) << plan.toStdString();
      }
      if (lacks) {
        EXPECT_FALSE(shows(lacks)) << plan.toStdString();
      }
    }
  }
}

VLS_INSTANTIATE_BACKEND_TEST(LargeOfficePlans);

}  // namespace
