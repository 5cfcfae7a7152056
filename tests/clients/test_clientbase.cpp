#include "clients/clientbase.h"
#include "tests/clients/clientstestutil.h"
#include "tests/support/qstring_print.h"

using namespace vls::clients;

namespace {

class ClientBaseTest : public clientstest::ClientsDbTest {
 protected:
  qint64 PutClient(QMap<QString, QVariant> c) {
    if (!c.contains("status")) c["status"] = 0;
    if (!c.contains("typeclient")) c["typeclient"] = 0;
    return Put(QStringLiteral("client"), QStringLiteral("id_client"), c);
  }
  static QStringList Nicks(vls::RowSet rows) {
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next()) out << rows.asString(QStringLiteral("nik"));
    return out;
  }
};

// A client added in the clients window is found at once by the pickers,
// which search the nick.
TEST_P(ClientBaseTest, AddedClientCarriesItsNickAndOwnIdentifier) {
  const qint64 untouched = PutClient({{"id_server", 0}, {"nik", "Pending"}, {"name", "Pending"}});
  const AdminContext local{db()};
  const qint64 key = AddClient(local, "O'Brien Ltd", "Acme", 6);
  EXPECT_EQ(Str("select nik from client where id_client=?", {key}), "OBrien Ltd");
  EXPECT_EQ(Str("select name from client where id_client=?", {key}), "OBrien Ltd");
  EXPECT_EQ(Int("select id_server from client where id_client=?", {key}), int(key));
  EXPECT_EQ(Int("select face from client where id_client=?", {key}), 1);
  EXPECT_EQ(Int("select canupdate from client where id_client=?", {key}), 1);
  EXPECT_EQ(Int("select id_server from client where id_client=?", {untouched}), 0);
  EXPECT_EQ(Nicks(PickerClients(db(), "brien")), QStringList{"OBrien Ltd"});

  EXPECT_EQ(Int("select typeclient from client where id_client=?", {key}), 0);
  const qint64 person = AddClient(local, "Ivanov", "", 5);
  EXPECT_EQ(Int("select face from client where id_client=?", {person}), 0);
  const qint64 none = AddClient(local, "Loose", "", 0);
  EXPECT_TRUE(Value("select id_clgroup from client where id_client=?", {none}).isNull());

  // Where the cloud exchange numbers clients, a provisional identifier that
  // no downloaded client can carry, until the upload gives the server's.
  AdminContext cloud{db()};
  cloud.networked = true;
  const qint64 waiting = AddClient(cloud, "Sidorov", "", 5);
  EXPECT_EQ(Int("select id_server from client where id_client=?", {waiting}), -int(waiting));
  EXPECT_EQ(Int("select canupdate from client where id_client=?", {waiting}), 1);
}

TEST_P(ClientBaseTest, PickerFindsTheTextAnywhereAndNeverTheStoreRow) {
  PutClient({{"id_server", 7}, {"nik", "Alpha"}});
  PutClient({{"id_server", 8}, {"nik", "bETa"}});
  PutClient({{"id_server", 9}, {"nik", "Gamma"}, {"status", 1}});
  PutClient({{"id_server", 10}, {"nik", "Store alpha"}, {"typeclient", 1}});
  const struct {
    const char* search;
    QStringList nicks;
  } cases[] = {{"", {"Alpha", "bETa"}},  {"al", {"Alpha"}}, {"ET", {"bETa"}},
               {"a", {"Alpha", "bETa"}}, {"%", {}},         {"mma", {}}};
  for (const auto& c : cases) EXPECT_EQ(Nicks(PickerClients(db(), QString::fromUtf8(c.search))), c.nicks) << c.search;
}

// A client made from a new order has a name and no nick: the pickers show
// and find it by its name, a client of a company alone by the company, and
// sort them all by what they show. A client shown by its nick is found by
// its name too, as the add-order dialog finds it: a typed surname lists it.
TEST_P(ClientBaseTest, PickersShowAndFindAClientByNickElseNameElseCompany) {
  PutClient({{"id_server", 7}, {"nik", "Тюльпан"}, {"name", "Петров"}});
  PutClient({{"id_server", 8}, {"name", "Сидоров"}});
  PutClient({{"id_server", 9}, {"nik", "  "}, {"company", "ООО Ромашка"}});
  const auto shown = [](vls::RowSet rows) {
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next()) out << rows.asString(QStringLiteral("shown"));
    return out;
  };
  const struct {
    const char* search;
    QStringList shown;
  } cases[] = {{"", {"ООО Ромашка", "Сидоров", "Тюльпан"}},
               {"Сид", {"Сидоров"}},
               {"ромаш", {"ООО Ромашка"}},
               {"Петр", {"Тюльпан"}},
               {"тюльп", {"Тюльпан"}}};
  for (const auto& c : cases) EXPECT_EQ(shown(PickerClients(db(), QString::fromUtf8(c.search))), c.shown) << c.search;
}

// The picker's list reads keys and then rows a block at a time: it lists the
// same clients in the same order as the whole rows read at once, across more
// than one block, and a client deleted after the keys were read shows empty
// and cannot be chosen.
TEST_P(ClientBaseTest, PickerListReadsTheSameRowsBlockByBlock) {
  PutClient({{"id_server", 7}, {"nik", "Тюльпан"}, {"name", "Петров"}, {"company", "Цветы"}});
  PutClient({{"id_server", 0}, {"name", "Сидоров"}, {"ulica", "Ленина 1"}});
  PutClient({{"id_server", 9}, {"nik", "  "}, {"company", "ООО Ромашка"}});
  PutClient({{"id_server", 10}, {"nik", "Gone"}, {"status", 1}});
  PutClient({{"id_server", 11}, {"nik", "Store"}, {"typeclient", 1}});
  // Two of one name stand by their key; enough clients for a second block.
  for (int i = 0; i < 70; ++i) PutClient({{"id_server", 100 + i}, {"nik", QStringLiteral("Клиент %1").arg(i % 35)}});
  const auto whole = [](vls::RowSet rows) {
    QList<QPair<int, QString>> out;
    for (rows.first(); !rows.eof(); rows.next())
      out.append({rows.asInt(QStringLiteral("id_server")), rows.asString(QStringLiteral("shown"))});
    return out;
  };
  const struct {
    PickerKind kind;
    const char* search;
  } cases[] = {{PickerKind::Clients, ""},  {PickerKind::Clients, "клиент 3"},   {PickerKind::Clients, "ромаш"},
               {PickerKind::Clients, "%"}, {PickerKind::Clients, "нет такого"}, {PickerKind::Dealers, ""}};
  PickerClientList list(db());
  for (const auto& c : cases) {
    const QString search = QString::fromUtf8(c.search);
    list.Find(c.kind, search);
    QList<QPair<int, QString>> paged;
    for (int r = 0; r < list.Count(); ++r) paged.append({list.At(r).id_server, list.At(r).shown});
    EXPECT_EQ(paged, whole(c.kind == PickerKind::Dealers ? DealerPickerClients(db()) : PickerClients(db(), search)))
        << c.search;
  }
  EXPECT_GT(whole(PickerClients(db())).size(), 64);

  list.Find(PickerKind::Clients, QStringLiteral("Ромаш"));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.RowOfServerId(9), 0);
  EXPECT_EQ(list.RowOfServerId(7), -1);
  EXPECT_EQ(list.RowOfServerId(0), -1);
  // Deleted after the keys were read: a row shown before keeps what it
  // showed, the choice (read anew) finds nothing; a row not yet shown is empty.
  list.Find(PickerKind::Clients, QStringLiteral("тюль"));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.At(0).found);
  PickerClientList fresh(db());
  fresh.Find(PickerKind::Clients, QStringLiteral("Тюль"));
  ASSERT_EQ(fresh.Count(), 1);
  db().exec("update client set status=1 where id_server=7");
  EXPECT_EQ(list.At(0).shown, "Тюльпан");
  EXPECT_FALSE(list.Reread(0).found);
  EXPECT_EQ(list.Reread(0).id_server, 0);
  EXPECT_FALSE(fresh.At(0).found);
  EXPECT_EQ(fresh.At(0).shown, QString());
}

TEST_P(ClientBaseTest, SearchModesOfTheClientsWindow) {
  PutClient({{"id_server", 7}, {"nik", "z1"}, {"name", "Bravo"}, {"company", "Omega"}});
  PutClient({{"id_server", 8}, {"nik", "a1"}, {"name", "Brown"}, {"company", "Apex"}});
  PutClient({{"id_server", 9}, {"nik", "m1"}, {"name", "Alpha"}, {"company", "Open"}});
  db().exec("update client set name='Own' where id_server=1");
  const struct {
    ClientSearchMode mode;
    const char* text;
    QStringList nicks;
  } cases[] = {
      {ClientSearchMode::ByClient, "br", {"a1", "z1"}},
      {ClientSearchMode::ByCompany, "o", {"m1", "z1"}},
      // The store client row is a live client of the window's list.
      {ClientSearchMode::ByCompany, "", {"m1", "z1", "a1", ""}},
      {ClientSearchMode::None, "br", {"m1", "z1", "a1", ""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Nicks(SearchClients(db(), c.mode, QString::fromUtf8(c.text))), c.nicks) << c.text;
}

// The clients window shows each client by its full name, else its nick, else
// its company; the dealer's own row of a fresh database names nobody and is
// left out of the list (never a blank first row) until the dealer names it.
TEST_P(ClientBaseTest, TheClientsWindowListsNoBlankRow) {
  PutClient({{"id_server", 7}, {"nik", "Кузя"}});
  PutClient({{"id_server", 8}, {"name", "Иван Петров"}});
  PutClient({{"id_server", 9}, {"company", "ООО Ромашка"}});
  const auto listed = [](vls::RowSet rows) {
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next()) out << rows.asString(QStringLiteral("listed"));
    out.sort();
    return out;
  };
  QStringList clients{"ООО Ромашка", "Иван Петров", "Кузя"};
  clients.sort();
  EXPECT_EQ(listed(SearchClients(db(), ClientSearchMode::None, QString())), clients);
  EXPECT_EQ(listed(ClientsByNick(db())), clients);
  EXPECT_EQ(listed(ClientsSorted(db(), 1)), clients);
  db().exec("update client set company='Наша фирма' where id_server=1");
  EXPECT_TRUE(listed(ClientsByNick(db())).contains(QStringLiteral("Наша фирма")));
}

TEST_P(ClientBaseTest, DuplicateWarningNamesWhatIsTaken) {
  PutClient({{"id_server", 7}, {"nik", "x"}, {"name", "Ivanov"}, {"company", "Acme"}});
  EXPECT_EQ(DuplicateWarning(db(), "Petrov", "", nullptr), "");
  EXPECT_EQ(DuplicateWarning(db(), "Ivan'ov", "", nullptr), "Ivanov\n\n уже определен\n\n");
  EXPECT_EQ(DuplicateWarning(db(), "Petrov", "Acme", nullptr), "- Acme\n\n - клиент уже определен в базе\n\n");
}

TEST_P(ClientBaseTest, SaveMarksAndDeleteSparesTheStoreRow) {
  const qint64 key = PutClient({{"id_server", 7}, {"nik", "x"}, {"name", "A"}, {"canupdate", 0}});
  ClientCard card = LoadClientCard(db(), key);
  card.tel = "555";
  SaveClientCard(db(), key, card);
  EXPECT_EQ(Str("select tel from client where id_client=?", {key}), "555");
  EXPECT_EQ(Int("select canupdate from client where id_client=?", {key}), 1);

  const Outcome store = DeleteClient(db(), 1);
  ASSERT_TRUE(store.has_value());
  EXPECT_EQ(store->text, 1780);
  EXPECT_EQ(Int("select status from client where id_client=1"), 0);
  EXPECT_FALSE(DeleteClient(db(), key).has_value());
  EXPECT_EQ(Int("select status from client where id_client=?", {key}), 1);
}

// Every field of the card comes back as it was typed, on both databases: a
// text longer than its column keeps what the column holds (one database
// refused the save, the other kept the whole text), blanks and letters of
// any script stay, and a second client of the same name is a row of its own.
TEST_P(ClientBaseTest, ACardComesBackAsTypedWithinItsColumns) {
  const QString cyrillic50 = QString(50, QChar(0x0416));
  const QString street100 = QStringLiteral("ул. ") + QString(96, QChar(0x044F));
  const qint64 key = PutClient({{"id_server", 7}, {"nik", "x"}, {"name", "A"}});
  const qint64 twin = PutClient({{"id_server", 8}, {"nik", "y"}, {"name", "A"}});
  ClientCard typed = LoadClientCard(db(), key);
  typed.name = cyrillic50 + QStringLiteral("лишнее");
  typed.company = QStringLiteral("  ООО «Ромашка» ");
  typed.ulica = street100 + QStringLiteral("-12");
  typed.gorod = QStringLiteral("Nizhny Novgorod, Ru");
  typed.tel = QString(50, u'7');
  typed.email = QStringLiteral("ivan.petrov@example.org");
  typed.telmob = QString(60, u'9');
  typed.numzak = 12;
  SaveClientCard(db(), key, typed);

  ClientCard stored = typed;
  stored.name = cyrillic50;
  stored.ulica = street100;
  stored.telmob = QString(50, u'9');
  EXPECT_EQ(LoadClientCard(db(), key), stored);
  EXPECT_EQ(Str("select name from client where id_client=?", {twin}), "A");

  // Saved again unchanged, it stays the same.
  SaveClientCard(db(), key, LoadClientCard(db(), key));
  EXPECT_EQ(LoadClientCard(db(), key), stored);
}

// A nick or company typed longer than its column is added as the column
// holds it, and the duplicate check compares what would be stored.
TEST_P(ClientBaseTest, ALongNickIsAddedAndComparedAsStored) {
  const QString nick = QString(50, QChar(0x0411));
  const QString company = QString(50, u'C');
  const qint64 key = AddClient(AdminContext{db()}, nick + QStringLiteral("ов"), company + QStringLiteral("orp"), 6);
  EXPECT_EQ(Str("select nik from client where id_client=?", {key}), nick);
  EXPECT_EQ(Str("select name from client where id_client=?", {key}), nick);
  EXPECT_EQ(Str("select company from client where id_client=?", {key}), company);
  EXPECT_EQ(DuplicateWarning(db(), nick + QStringLiteral("ин"), QString(), nullptr),
            nick + QStringLiteral("\n\n уже определен\n\n"));

  const int group = AddClientGroup(db(), QString(55, u'G'));
  EXPECT_EQ(Str("select name from clgroup where id_clgroup=?", {group}), QString(50, u'G'));
  EXPECT_TRUE(GroupNameTaken(db(), QString(55, u'G')));
  RenameClientGroup(db(), group, QString(52, u'H'));
  EXPECT_EQ(Str("select name from clgroup where id_clgroup=?", {group}), QString(50, u'H'));
}

TEST_P(ClientBaseTest, GroupsTakeTheirOwnKeyOnly) {
  const qint64 odd =
      Put(QStringLiteral("clgroup"), QStringLiteral("id_index"), {{"id_clgroup", 77}, {"name", "Odd"}, {"status", 0}});
  const int id = AddClientGroup(db(), "  Wholesale ");
  EXPECT_EQ(Str("select name from clgroup where id_clgroup=?", {id}), "Wholesale");
  EXPECT_EQ(Int("select id_index from clgroup where id_clgroup=?", {id}), id);
  EXPECT_EQ(Int("select id_clgroup from clgroup where id_index=?", {odd}), 77);
  EXPECT_TRUE(GroupNameTaken(db(), "Wholesale"));
  RenameClientGroup(db(), id, "Retail");
  DeleteClientGroup(db(), 77);
  QStringList names;
  for (const ClientGroup& g : LiveClientGroups(db())) names << g.name;
  EXPECT_TRUE(names.contains("Retail"));
  EXPECT_FALSE(names.contains("Odd"));
}

VLS_INSTANTIATE_BACKEND_TEST(ClientBaseTest);

// "Сохранить данные на сервере" of the price list: changed clients without a
// server identifier take their own key, then no client is marked changed;
// where the server numbers clients itself nothing happens.
TEST_P(ClientBaseTest, ClientIdentifierFixUpWhereTheDatabaseDoesNotNumberClients) {
  const struct {
    bool serverMode;
    int replication;
    bool runs;
  } cases[] = {{false, 0, true}, {true, 1, true}, {true, 0, false}};
  for (const auto& c : cases) {
    db().exec("delete from client where id_server<>1");
    const qint64 fresh = PutClient({{"nik", "Fresh"}, {"id_server", 0}, {"canupdate", 1}});
    const qint64 sent = PutClient({{"nik", "Sent"}, {"id_server", 500}, {"canupdate", 1}});
    const qint64 quiet = PutClient({{"nik", "Quiet"}, {"id_server", 0}, {"canupdate", 0}});
    AdminContext ctx = Ctx();
    ctx.serverMode = c.serverMode;
    ctx.replication = c.replication;
    FixClientIds(ctx);
    const auto row = [&](qint64 id) {
      return QString::number(Int("select id_server from client where id_client=?", {id})) + "|" +
             QString::number(Int("select canupdate from client where id_client=?", {id}));
    };
    const QString freshId = QString::number(fresh);
    if (c.runs) {
      EXPECT_EQ(row(fresh), freshId + "|0") << c.serverMode;
      EXPECT_EQ(row(sent), "500|0") << c.serverMode;
    } else {
      EXPECT_EQ(row(fresh), "0|1");
      EXPECT_EQ(row(sent), "500|1");
    }
    EXPECT_EQ(row(quiet), "0|0") << "an unchanged client is left alone";
  }
}

}  // namespace
