// The common end of the import on SQLite and PostgreSQL: short lists refused,
// the insert's values by form and column, texture, colour and client binding
// through a scripted chooser, numbering and identifiers, pictures, and the one
// transaction that leaves nothing behind when a step fails.

#include "catalog/clientname.h"
#include "catalog/datacatalog.h"
#include "clients/clientbase.h"
#include "files/import/importchooser.h"
#include "files/import/importclients.h"
#include "files/import/importtail.h"
#include "files/import/orderfileloader.h"
#include "files/orderfile.h"
#include "files/orderfilecodec.h"
#include "images/picturestore.h"
#include "geometry/multifactory.h"
#include "orders/ceilingparts.h"
#include "orders/orderlookups.h"
#include "platform/daynumber.h"
#include "platform/database.h"
#include "platform/indexorder.h"
#include "platform/transaction.h"
#include "platform/prompt.h"
#include "tests/files/wholefile.h"
#include "tests/orders/ordertestutil.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using namespace vls::files::import;

namespace {

// Answers the import's questions from queues; records what it was asked.
class TailScriptedChooser : public ImportChooser {
 public:
  // Each entry answers one dialog: a number is the index of the taken item in the offered list,
  // nullopt is the user cancelling. Next() takes them from the front, so a test lists its answers
  // in the order the import will ask.
  std::deque<std::optional<int>> textures, colours;
  // By default the chooser accepts the dialog as it was prepared: same page, same selected row,
  // same typed texts. An import without a script of its own therefore books the order to whichever
  // client the import itself proposed, or makes a new one when it proposed the new-client page.
  std::function<std::optional<ClientChoice>(const ClientRequest&)> client = [](const ClientRequest& r) {
    return std::optional<ClientChoice>(ClientChoice{r.page, r.currentRow, r.typed});
  };
  // The answer to the question raised when a new client's name is already in the base: true books
  // the order to the existing client, false makes a second one of that name.
  bool useExisting = true;

  // The requests pile up over all imports of a test. A check that looks at the first request, or
  // at none having come, has to clear the list before the run it means.
  QList<ReplacementRequest> textureAsked, colourAsked;
  QList<ClientRequest> clientAsked;             // without their lists, which end with the step
  // One inner list per client dialog, at the same index as its request in clientAsked.
  QList<QList<ImportClientRow>> clientsListed;  // the rows each list held when asked
  int existingAsked = 0;

  std::optional<int> ChooseTexture(const ReplacementRequest& r) override {
    textureAsked << r;
    return Next(textures);
  }
  std::optional<int> ChooseColour(const ReplacementRequest& r) override {
    colourAsked << r;
    return Next(colours);
  }
  std::optional<ClientChoice> ChooseClient(const ClientRequest& r) override {
    // The rows are copied out while the list is still alive, because a test looks at them after
    // the import has returned. A request without a list gives an empty copy, but is still recorded
    // so that both records stay in step.
    QList<ImportClientRow> listed;
    for (int i = 0; r.clients && i < r.clients->Count(); ++i) listed << r.clients->At(i);
    clientsListed << listed;
    clientAsked << r;
    // The kept copy must not hold a pointer to a list that is gone by the time the test reads it.
    // The request handed to the script on the next line is the original one, so a script can still
    // search the list.
    clientAsked.last().clients = nullptr;
    return client(r);
  }
  bool UseExistingClient(const QString&, const QString&) override {
    ++existingAsked;
    return useExisting;
  }

 private:
  // An empty queue answers like a cancelled dialog. A dialog the test did not expect thus ends the
  // import as Cancelled and shows up in the result, where front() on an empty deque would be
  // undefined behaviour.
  static std::optional<int> Next(std::deque<std::optional<int>>& q) {
    if (q.empty()) return std::nullopt;
    const std::optional<int> v = q.front();
    q.pop_front();
    return v;
  }
};

// The lines of an order file as the writer lays them out: `count` lines, all
// "null" but the ones an order always has.
QStringList TailOrderLines(int count = 111) {
  // The pairs name a line by its index from 0, as the tests do with lines[22] and the like. Quotes
  // belong to the value: a text line is written 'Ivanov', a number or null stands bare. The
  // highest index named is 46, so 47 lines are the shortest list that has them all.
  return vls::test::NumberedLines(count, QStringLiteral("null"),
                                  {{0, "0"},
                                   {1, "5"},
                                   {2, "0"},
                                   {6, "45000"},
                                   {11, "'Last=4;S1=2=300;S2=3=400;'"},
                                   {15, "1"},
                                   {16, "0"},
                                   {17, "0.05"},
                                   {21, "'Stroy'"},
                                   {22, "'Ivanov'"},
                                   {30, "'123-45'"},
                                   {46, "null"}});
}

// Sets up one import context on the backend under test, with the scripted chooser in place of the
// dialogs. A test changes settings, catalog or chooser and then runs the import, either through
// Run() from ready lines or through LoadOrderFile() from a file on disk.
class ImportTailTest : public orderstest::OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    // A skip or a fatal failure in the base SetUp() only returns from that function, so it has to
    // be asked for here. Without the check the context would be built on a database that was not
    // opened.
    if (IsSkipped() || HasFatalFailure()) return;
    // The context works on the fixture's own objects: tests set settings and the chooser's script
    // after this point, and the next import has to follow them.
    ictx = std::make_unique<ImportContext>(db(), settings, catalog, chooser);
    // Four different numbers, so that a mix-up shows in the stored order: 12 is expected in
    // id_man, 3 in id_group, 4 in id_fabrik and 77 in repcode.
    ictx->session.UserId = 12;
    ictx->session.UserGroup = 3;
    ictx->session.FactoryId = 4;
    ictx->session.RepCode = 77;
    // The import takes its time from the fixture's clock, read at the call. That is what lets a
    // test compare stored dates with the clock for equality instead of within a tolerance.
    ictx->now = [this] { return clock; };
  }

  // Goes straight to the common end, past the file loader and its readers. The demands a reader
  // makes on its format do not apply here: 50 lines pass as an own order, while the loader refuses
  // a vlq file of 110.
  ImportOutcome Run(const QStringList& lines, ImportFileKind kind = ImportFileKind::OwnOrder) {
    return RunImportTail(*ictx, kind, ImportValueLines::FromLines(lines));
  }
  // The table name becomes part of the statement's text, since a bound value cannot stand for a
  // table. Pass literal names.
  int Count(const char* table) { return Int(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))); }

  TailScriptedChooser chooser;
  CDataCatalog catalog;
  // Declared after the chooser and the catalogue, so it is destroyed before them: members go in
  // reverse order, and the context must not outlive what it works on.
  std::unique_ptr<ImportContext> ictx;
};

// The chooser takes the new-client page with the file's texts.
std::optional<ClientChoice> TakeNewClient(const ClientRequest& r) {
  // The row is -1 because nothing of the list is taken. r.typed comes back unchanged, which means
  // the new client gets the nick, phone and company the import filled in from the file.
  return ClientChoice{ClientRequest::Page::NewClient, -1, r.typed};
}

// Writes files of growing length around both limits and loads each by its path: 46 and 47 lines
// for kq2, 110 and 111 for vlq. A refused file must give its exact message, raise no dialog and
// store nothing.
TEST_P(ImportTailTest, ShortListsAreRefusedThroughTheLoader) {
  QTemporaryDir dir;
  const int clients = Count("client");
  // The designer program's files are taken line by line: the common end
  // needs 47 lines. The program's own order file has all of its lines or
  // was cut short.
  const struct {
    // The suffix chooses the reader, and so which of the two limits applies: 47 lines are enough
    // for kq2, but a cut file for vlq.
    const char* suffix;
    int lines;
    bool imported;
    const char16_t* message;
  } cases[] = {
      {"kq2", 30, false,
       u"Ошибки данных файла:\nЗаказ не загружен: в файле нет данных, нужных для заказа, или он повреждён. Проверьте "
       u"файл или попросите прислать его заново."},
      {"kq2", 45, false,
       u"Ошибки данных файла:\nЗаказ не загружен: в файле нет данных, нужных для заказа, или он повреждён. Проверьте "
       u"файл или попросите прислать его заново."},
      {"kq2", 46, false,
       u"Ошибки данных файла:\nЗаказ не загружен: в файле нет данных, нужных для заказа, или он повреждён. Проверьте "
       u"файл или попросите прислать его заново."},
      {"kq2", 47, true, u""},
      {"vlq", 47, false,
       u"Ошибки данных файла:\nФайл обрезан: он кончается раньше, чем его формат.\nЗаказ не загружен: в файле нет "
       u"данных, нужных для заказа, или он повреждён. Проверьте файл или попросите прислать его заново."},
      {"vlq", 110, false,
       u"Ошибки данных файла:\nФайл обрезан: он кончается раньше, чем его формат.\nЗаказ не загружен: в файле нет "
       u"данных, нужных для заказа, или он повреждён. Проверьте файл или попросите прислать его заново."},
      {"vlq", 111, true, u""},
  };
  for (const auto& c : cases) {
    // Length and suffix together make the name, so the two files of 47 lines do not overwrite each
    // other.
    const QString path = dir.filePath(QStringLiteral("order%1.%2").arg(c.lines).arg(QLatin1String(c.suffix)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray text = vls::files::JoinOrderFileLines(TailOrderLines(c.lines));
    // A vlq file is scrambled on disk and a kq2 file is plain text. Written the other way round,
    // the reader would find no order lines and the length limit would not be what is measured.
    file.write(QLatin1String(c.suffix) == QLatin1String("vlq") ? vls::files::ScrambleOrderFile(text) : text);
    file.close();
    vls::ScriptedPrompt prompt;
    // Requests of the preceding case would otherwise still be in the record and break the check
    // that a refused file asks nothing.
    chooser.clientAsked.clear();
    chooser.client = TakeNewClient;
    const ImportOutcome out = LoadOrderFile(*ictx, StandardImportReaders(), prompt, path);
    // Both sides are reduced to a bool, as the table says whether an order came in and leaves open
    // which kind of refusal it was.
    EXPECT_EQ(out.result == ImportOutcome::Result::Imported, c.imported) << c.suffix << c.lines;
    if (!c.imported) {
      EXPECT_EQ(prompt.texts(), QList<QString>{QString::fromUtf16(c.message)}) << c.suffix << c.lines;
      EXPECT_TRUE(chooser.clientAsked.isEmpty()) << "nothing is asked of a refused file";
    }
  }
  // The two cases marked true: kq2 with 47 lines and vlq with 111.
  EXPECT_EQ(Count("zakaz"), 2);
  // Both files name Ivanov and both are answered with the new-client page. The first import makes
  // him; at the second the name is taken, the chooser's useExisting is true, and no second row
  // appears.
  EXPECT_EQ(Count("client"), clients + 1) << "the second order takes the client the first one made";
}

// These refusals come from the name, the size or the failed opening, ahead of any look at the
// lines. They end as Cancelled, unlike a file whose contents are found bad, which ends as Refused.
TEST_P(ImportTailTest, FilesTheLoaderRefusesBeforeReadingThem) {
  QTemporaryDir dir;
  // The message, %1 standing for the file's path.
  const struct {
    // The upper-case suffixes belong to the test: plan.DXF gets the message of a known type and
    // empty.VLQ that of an order file, so the suffix is matched without regard to case.
    const char* name;
    bool empty;
    const char16_t* message;
  } cases[] = {
      {"plan.DXF", false, u"Загрузка файлов этого типа пока недоступна: %1"},
      {"order.zdq", false, u"Загрузка файлов этого типа пока недоступна: %1"},
      {"notes.txt", false, u"Файл этого типа не загружается: %1"},
      {"noext", false, u"Файл этого типа не загружается: %1"},
      // An order file of nothing says so, not that it cannot be opened.
      {"empty.VLQ", true, u"Файл %1 пуст: в нём нет заказа. Проверьте файл или попросите прислать его заново."},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    // A file that is not meant to be empty holds a full order of 111 lines. The refusal can then
    // be due to the file's type alone, not to poor contents.
    ASSERT_TRUE(
        vls::test::WriteWholeFile(path, c.empty ? QByteArray() : vls::files::JoinOrderFileLines(TailOrderLines())));
    vls::ScriptedPrompt prompt;
    EXPECT_EQ(LoadOrderFile(*ictx, StandardImportReaders(), prompt, path).result, ImportOutcome::Result::Cancelled);
    // The whole list of messages is compared, so a second message after the right one fails as
    // well.
    EXPECT_EQ(prompt.texts(), QList<QString>{QString::fromUtf16(c.message).arg(path)}) << c.name;
  }
  // A file that cannot be opened says so, with its path.
  const QString gone = dir.filePath(QStringLiteral("gone.vlq"));
  vls::ScriptedPrompt prompt;
  // The path lies in the existing temporary directory, but nothing was written there. The file is
  // missing while its suffix is a loadable one, which takes the loader past the type check to the
  // opening.
  LoadOrderFile(*ictx, StandardImportReaders(), prompt, gone);
  ASSERT_EQ(prompt.texts().size(), 1);
  // The text is compared up to the end of the path; whatever follows it is left open.
  EXPECT_TRUE(prompt.texts().value(0).startsWith(QStringLiteral("Невозможно открыть файл: ") + gone))
      << prompt.texts().value(0).toStdString();
  EXPECT_EQ(Count("zakaz"), 0);
}

// Each case changes one line of an otherwise plain order, imports it and reads the one column that
// line goes to. It fixes how quoted, hexadecimal, damaged, comma-decimal and null forms are read.
TEST_P(ImportTailTest, LineFormsReachTheirColumns) {
  settings.dis_changenumonload = 1;  // the file's number stays
  const struct {
    int line;
    const char* value;
    const char* column;
    // The type of this value also chooses the comparison below: an empty QVariant demands a null
    // column, a double is compared as a number, the rest as text.
    QVariant stored;
  } cases[] = {
      {21, "'a''b'", "company", QStringLiteral("a'b")},
      {21, "0x4100", "company", QStringLiteral("A")},
      {1, "12abc", "numzak", 12},
      {1, "null", "numzak", 0},
      {17, "0,25", "kusad", 0.25},
      {8, "null", "numschet", QVariant()},
      {24, "'Lenina 5'", "ulica", QStringLiteral("Lenina 5")},
      {110, "'Mira 1'", "zakulica", QStringLiteral("Mira 1")},
      {93, "0", "fmirror", 1},
      // a null kind flag would hide the order from every list
      {84, "null", "fmultfakt", 0},
      {84, "1", "fmultfakt", 1},
  };
  settings.fl_mirror = true;
  // A client of the base: a new client would number the order 1.
  AddClient({{"nik", "Ivanov"}, {"id_server", 41}});
  for (const auto& c : cases) {
    // A fresh list for each case, so a changed line does not carry over into the next.
    QStringList lines = TailOrderLines();
    lines[c.line] = QString::fromUtf8(c.value);
    const ImportOutcome out = Run(lines);
    ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << c.value;
    const QVariant stored = OrderValue(out.orderId, QString::fromLatin1(c.column));
    // Null is asked first, because a null column turns into 0 or an empty text on conversion and
    // would pass for a stored value. Comparing whole numbers as text leaves room for a driver that
    // returns another integer type.
    if (c.stored.isNull())
      EXPECT_TRUE(stored.isNull()) << c.value;
    else if (c.stored.typeId() == QMetaType::Double)
      EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored.toDouble()) << c.value;
    else
      EXPECT_EQ(stored.toString(), c.stored.toString()) << c.value;
  }
}

TEST_P(ImportTailTest, ShortAndLongInserts) {
  chooser.client = TakeNewClient;
  // 50 lines: the short insert keeps the file's date and plans for today.
  const ImportOutcome shortOne = Run(TailOrderLines(50));
  ASSERT_EQ(shortOne.result, ImportOutcome::Result::Imported);
  EXPECT_DOUBLE_EQ(OrderValue(shortOne.orderId, "zakdate").toDouble(), 45000);
  // The day number of the date alone, without a time of day.
  EXPECT_DOUBLE_EQ(OrderValue(shortOne.orderId, "dateplan").toDouble(), vls::toDayNumber(clock.date()));
  // 51 lines: the long insert dates the order now.
  const ImportOutcome longOne = Run(TailOrderLines(51));
  ASSERT_EQ(longOne.result, ImportOutcome::Result::Imported);
  // The clock's full date and time here, so the day number has a fraction for the hour. The file's
  // 45000 is not used.
  EXPECT_DOUBLE_EQ(OrderValue(longOne.orderId, "zakdate").toDouble(), vls::toDayNumber(clock));
  // What both inserts must fill in alike: the user, group and representative of the session
  // instead of anything from the file, and the order's own key in id_zakazdb.
  for (int id : {shortOne.orderId, longOne.orderId}) {
    EXPECT_EQ(OrderValue(id, "nsatzak").toInt(), 1);
    EXPECT_EQ(OrderValue(id, "id_man").toInt(), 12);
    EXPECT_EQ(OrderValue(id, "id_group").toInt(), 3);
    EXPECT_EQ(OrderValue(id, "repcode").toInt(), 77);
    EXPECT_EQ(OrderValue(id, "id_zakazdb").toInt(), id);
  }
  // The session's FactoryId; checked for the long insert.
  EXPECT_EQ(OrderValue(longOne.orderId, "id_fabrik").toInt(), 4);
}

TEST_P(ImportTailTest, RemarkAndItsNote) {
  const struct {
    // Four hex digits a character with the high byte first: 0041 is A, and 00410042 is AB. This is
    // the opposite byte order to the 0x4100 form of a text line.
    const char* remarkHex;  // line 56
    const char* number;     // line 96
    QVariant prim;
  } cases[] = {
      {"0041", "null", QStringLiteral("A")},  // one character is a remark too
      {"00410042", "'7-12'", QStringLiteral("AB Загружен из заказа с номером: 7-12")},
      {"null", "'7-12'", QStringLiteral("Загружен из заказа с номером: 7-12")},
      {"null", "''", QStringLiteral("Загружен из заказа с номером:")},  // no number: no blank after the words
      {"null", "null", QVariant()},
  };
  chooser.client = TakeNewClient;
  for (const auto& c : cases) {
    QStringList lines = TailOrderLines();
    lines[19] = QStringLiteral("'ignored'");
    lines[56] = QString::fromLatin1(c.remarkHex);
    lines[96] = QString::fromUtf8(c.number);
    const ImportOutcome out = Run(lines);
    ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
    EXPECT_EQ(OrderValue(out.orderId, "prim").toString(), c.prim.toString()) << c.remarkHex;
  }
}

// Who the client dialog shows first, and what it leaves in the order.
// The client the file names is found in the base by the file's key where the
// client under it agrees with the file, else by nick, else by full name with
// phone or street; the dialog offers it, names it in its heading by the one
// client name, and offers no client at all when none matches.
TEST_P(ImportTailTest, ClientMatching) {
  // The cases share one client table and run in this order. The default chooser accepts the
  // proposal, so a case with no match makes a new client that later cases find in the base; moving
  // a case can change what the following ones match.
  const struct {
    const char* name;
    const char* key;     // line 2
    const char* nick;    // line 22
    const char* full;    // line 97, the full name
    const char* phone;   // line 30
    const char* street;  // line 24
    const char* found;   // the client offered: its nick, else its full name; "" none
    const char* heading;
  } cases[] = {
      {"nick found", "0", "'Ivanov'", "null", "null", "null", "Ivanov", "клиент - Ivanov, компании - Stroy"},
      {"several with one nick: the oldest", "0", "'Ivanov'", "null", "null", "null", "Ivanov", nullptr},
      {"nick not found", "0", "'Sidorov'", "null", "null", "null", "", "клиент - Sidorov, компании - Stroy"},
      {"placeholder nick and no name", "0", "'svg'", "null", "null", "null", "", "клиент - Stroy"},
      {"a foreign key is not taken on its own", "40", "'Kuznetsov'", "null", "null", "null", "", nullptr},
      {"key and nick agree", "41", "'Ivanov'", "null", "null", "null", "Ivanov", nullptr},
      // A client made in the new-order dialog: no nick (the dealer's blank one), a full name.
      {"key and full name agree", "43", "' '", "'Сидоров Пётр'", "null", "null", "Сидоров Пётр",
       "клиент - Сидоров Пётр, компании - Stroy"},
      // The card's contact another person than the client: the street is still the client's.
      {"key and street agree", "43", "' '", "'Мария'", "'555-77'", "'Mira 1'", "Сидоров Пётр", nullptr},
      // The dealer's nick, which the dealer's own client row of the base has.
      {"key and full name agree, the nick another client's", "43", "'Ivanov'", "'Сидоров Пётр'", "null", "null",
       "Сидоров Пётр", nullptr},
      {"full name with phone", "999", "' '", "'сидоров пётр'", "'555-01'", "null", "Сидоров Пётр", nullptr},
      {"full name with street", "0", "null", "'Сидоров Пётр'", "null", "'Mira 1'", "Сидоров Пётр", nullptr},
      {"full name alone is not enough", "0", "null", "'Сидоров Пётр'", "null", "null", "", nullptr},
      {"another client's key and phone", "40", "null", "'Сидоров Пётр'", "'555-09'", "null", "", nullptr},
  };
  // Clients without a nick that the base holds before this test adds its own; the last check
  // counts from here.
  const int nickless = Int("select count(*) from client where nik is null");
  AddClient({{"nik", "Petrov"}, {"id_server", 40}, {"tel", "555-09"}});
  // Added before the other Ivanov and so with the lower id_client. This is the one a search by
  // nick alone must offer.
  const int older = AddClient({{"nik", "Ivanov"}, {"id_server", 41}, {"company", "First"}});
  AddClient({{"nik", "Ivanov"}, {"id_server", 42}, {"company", "Second"}});
  AddClient({{"name", "Сидоров Пётр"}, {"id_server", 43}, {"tel", "555-01"}, {"ulica", "Mira 1"}});
  AddClient({{"nik", "Store"}, {"typeclient", 1}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both records are emptied, so that first() below belongs to this case.
    chooser.clientAsked.clear();
    chooser.clientsListed.clear();
    QStringList lines = TailOrderLines();
    lines[2] = QString::fromLatin1(c.key);
    lines[22] = QString::fromUtf8(c.nick);
    lines[30] = QString::fromUtf8(c.phone);
    lines[24] = QString::fromUtf8(c.street);
    lines[97] = QString::fromUtf8(c.full);
    const ImportOutcome out = Run(lines);
    ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
    ASSERT_EQ(chooser.clientAsked.size(), 1);
    const ClientRequest& r = chooser.clientAsked.first();
    // A null heading in the table means the heading is not compared for that case.
    if (c.heading) {
      EXPECT_EQ(r.heading, QStringLiteral("В заказе определен ") + QString::fromUtf8(c.heading));
    }
    const QList<ImportClientRow>& listed = chooser.clientsListed.first();
    for (const ImportClientRow& row : listed)
      EXPECT_NE(row.nik, QStringLiteral("Store")) << "store clients are not offered";
    const QString found = QString::fromUtf8(c.found);
    // Without a match the dialog must open on the new-client page with no row selected. A
    // preselected stranger would be booked by a user who just confirms.
    if (found.isEmpty()) {
      EXPECT_EQ(r.currentRow, -1) << "no client of the list is offered for the file's";
      EXPECT_EQ(r.page, ClientRequest::Page::NewClient);
      continue;
    }
    EXPECT_EQ(r.page, ClientRequest::Page::FromBase);
    // Fatal checks, since the row is used as an index into the copied list right after them.
    ASSERT_GE(r.currentRow, 0);
    ASSERT_LT(r.currentRow, listed.size());
    const ImportClientRow& offered = listed[r.currentRow];
    // The name shown for a client is the nick, or the full name where the nick is missing. The
    // company is passed as empty, so it cannot stand in for a missing name and hide a wrong match.
    EXPECT_EQ(catalog::ClientDisplayName(offered.nik, offered.name, QString()), found);
    // Two clients are shown as Ivanov, so the name does not settle which one was offered; the key
    // does. It must be the older one also when the file carries key 41 along with the nick.
    if (found == QLatin1String("Ivanov")) {
      EXPECT_EQ(offered.id_client, older);
    }
    // An order names its client by the client's id_server, not by the local id_client. For the
    // older Ivanov that is 41.
    EXPECT_EQ(OrderValue(out.orderId, "id_client").toInt(), offered.id_server);
  }
  EXPECT_EQ(Int("select count(*) from client where nik='svg'"), 0) << "no client is made with a placeholder";
  // The file with an unknown nick did make its client, once.
  EXPECT_EQ(Int("select count(*) from client where nik='Sidorov'"), 1);
  EXPECT_EQ(Int("select count(*) from client where nik='Petrov'"), 1) << "the foreign key took no client";
  EXPECT_EQ(Int("select count(*) from client where name='Сидоров Пётр'"), 3)
      << "two files that did not name him made two";
  // The four are the Сидоров Пётр added above, the client made for the placeholder nick, and the
  // two made by the cases where his full name was not confirmed by phone or street.
  EXPECT_EQ(Int("select count(*) from client where nik is null"), nickless + 4);
}

// A client of the list other than the file's, taken by the user: the order
// is booked to it and carries its texts, none of the file's client.
TEST_P(ImportTailTest, AnotherClientTakenFromTheList) {
  // Petrov has a name and a town but no phone and no company, while the file has a phone and a
  // company. Each of these columns can therefore show whose texts went into the order.
  const int petrov = AddClient({{"nik", "Petrov"}, {"id_server", 40}, {"name", "Пётр Петров"}, {"gorod", "Perm"}});
  chooser.client = [petrov](const ClientRequest& r) {
    // Looks for Petrov by key, as his place depends on the sorting. If he were not in the list,
    // the row would stay -1 and no client would be taken.
    int row = -1;
    for (int i = 0; i < r.clients->Count(); ++i)
      if (r.clients->KeyAt(i) == petrov) row = i;
    return std::optional<ClientChoice>(ClientChoice{ClientRequest::Page::FromBase, row, {}});
  };
  QStringList lines = TailOrderLines(111);
  lines[97] = "'Иван Иванов'";
  const ImportOutcome out = Run(lines);
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  // Petrov's id_server. The four text checks after it cover his own values, and the two null
  // checks the values that must not be left over from the file.
  EXPECT_EQ(OrderValue(out.orderId, "id_client").toInt(), 40);
  EXPECT_EQ(OrderValue(out.orderId, "nik").toString(), "Petrov");
  EXPECT_EQ(OrderValue(out.orderId, "name").toString(), "Пётр Петров");
  EXPECT_EQ(OrderValue(out.orderId, "gorod").toString(), "Perm");
  EXPECT_TRUE(OrderValue(out.orderId, "tel").isNull()) << "the file's client's phone is not Petrov's";
  EXPECT_TRUE(OrderValue(out.orderId, "company").isNull());
}

// The dialog's list reads the keys of a search and then its rows a block at
// a time: the same clients in the same order as the whole rows read at once,
// across more than one block, and the client a file names found in it
// however far down.
TEST_P(ImportTailTest, TheClientListReadsTheSameRowsBlockByBlock) {
  // The added clients are shown by different fields: a nick, a full name where there is no nick, a
  // company where the nick is blank. The deleted one (status 1) and the store (typeclient 1) must
  // stay out of the list.
  AddClient({{"nik", "Тюльпан"}, {"name", "Петров"}, {"company", "Цветы"}, {"id_server", 7}});
  AddClient({{"name", "Сидоров"}, {"ulica", "Ленина 1"}, {"id_server", 8}});
  AddClient({{"nik", "  "}, {"company", "ООО Ромашка"}, {"id_server", 9}});
  AddClient({{"nik", "Gone"}, {"status", 1}});
  AddClient({{"nik", "Store"}, {"typeclient", 1}});
  // Two of one name stand by their key; enough clients for a second block.
  for (int i = 0; i < 70; ++i) AddClient({{"nik", QStringLiteral("Клиент %1").arg(i % 35)}, {"id_server", 100 + i}});
  const QString shown = catalog::ClientDisplayNameSql();
  // The yardstick: one query reads all rows in the order of the shown name and then the key, and
  // the search is applied afterwards in C++. It takes the search as plain characters and ignores
  // case in Cyrillic too.
  const auto whole = [&](const QString& search) {
    QList<QPair<int, QString>> out;
    vls::RowSet rows = db().query(
        QStringLiteral("select id_client,%1 as shown from client where status=0 and coalesce(typeclient,0)<>1 order by "
                       "%1,id_client")
            .arg(shown));
    for (rows.first(); !rows.eof(); rows.next())
      if (rows.asString("shown").contains(search, Qt::CaseInsensitive))
        out.append({rows.asInt("id_client"), rows.asString("shown")});
    return out;
  };
  ImportClientList list(db());
  // Besides the empty search these try another letter case, a piece from the middle of a name, and
  // a percent sign, which must be looked for as a character: as a wildcard it would bring back
  // every client, unlike the yardstick. The last text is in none of the names added here.
  for (const char* search : {"", "клиент 3", "ромаш", "%", "нет такого"}) {
    list.Find(QString::fromUtf8(search));
    QList<QPair<int, QString>> paged;
    // Reading every row by its number takes the list over the border between two blocks, where a
    // row could be lost, doubled or misplaced.
    for (int r = 0; r < list.Count(); ++r)
      paged.append(
          {list.At(r).id_client, catalog::ClientDisplayName(list.At(r).nik, list.At(r).name, list.At(r).company)});
    EXPECT_EQ(paged, whole(QString::fromUtf8(search))) << search;
  }
  // Back to the whole list after the last search; the look-ups below need all the clients in it.
  list.Find();
  EXPECT_GT(list.Count(), 64);
  // The names repeat after 35, so this nick belongs to the clients made with i = 9 and i = 44,
  // with server keys 109 and 144. The one with the higher id_client is the one with 144.
  const int last = Int("select max(id_client) from client where nik=?", {QStringLiteral("Клиент 9")});
  // Key 0 names nobody, so the nick decides. It is given with blanks around it and a small first
  // letter and must still be found, and of its two owners the first in the list is returned.
  EXPECT_EQ(list.FindFileClient({0, QStringLiteral(" клиент 9 "), QString(), QString(), QString(), QString()}),
            Int("select min(id_client) from client where nik=?", {QStringLiteral("Клиент 9")}))
      << "the first of the nick in the list's order";
  // The same nick, but now with key 144: the client under that key has this nick, so the key picks
  // the second of the two over the first.
  EXPECT_EQ(list.FindFileClient({144, QStringLiteral("Клиент 9"), QString(), QString(), QString(), QString()}), last)
      << "the key's client agrees with the file";
  // The names sort as text, so 9 comes after 34 and is the last of the 35. Its second owner has at
  // least 69 rows before it, beyond the first block, and the row is still found.
  EXPECT_GT(list.RowOf(last), 64);
  // A store client is not in the list, so its exact nick finds nobody; 0 is the answer for no
  // client.
  EXPECT_EQ(list.FindFileClient({0, QStringLiteral("Store"), QString(), QString(), QString(), QString()}), 0);
  EXPECT_EQ(list.FindFileClient({0, QStringLiteral("Клиент"), QString(), QString(), QString(), QString()}), 0)
      << "a nick holding the file's is not the file's";
}

// The client lists of a large base (the pickers, the add-order dialog, this
// dialog) read their keys from one index each in the list's order, with no
// sort of the whole base.
TEST_P(ImportTailTest, TheClientListsReadTheirKeysInTheOrderOfAnIndex) {
  const bool pg = dialect().isPostgres();
  // KeysSql takes a list for the values of its statement. The statements here are made for an
  // empty search, and the plan query below runs them without values.
  QVariantList unused;
  const struct {
    const char* name;
    QString sql;
    const char* index;
  } cases[] = {
      {"the picker", vls::clients::PickerClientList::KeysSql(dialect(), vls::clients::PickerKind::Clients, {}, &unused),
       "shown_client"},
      {"the dealer picker",
       vls::clients::PickerClientList::KeysSql(dialect(), vls::clients::PickerKind::Dealers, {}, &unused),
       "shown_client"},
      {"the loaded order's client", ImportClientList::KeysSql(dialect(), {}, &unused), "shown_client"},
      {"the add-order dialog", vls::orders::NewOrderClientList::KeysSql(dialect(), {}, &unused), "name_folded_client"},
  };
  // The plan is read through ReadInIndexOrder, the way meant for such lists, so that it is the
  // plan made under those conditions. The last column is taken because SQLite puts the plan's text
  // there after some numbers, while PostgreSQL returns a single column.
  const auto planOf = [&](const QString& sql) {
    QString plan;
    vls::ReadInIndexOrder(db(), (pg ? QStringLiteral("explain ") : QStringLiteral("explain query plan ")) + sql, {},
                          [&](vls::RowReader& r) {
                            while (r.next()) plan += r.textAt(r.fieldCount() - 1) + u'\n';
                          });
    return plan;
  };
  for (const auto& c : cases) {
    const QString plan = planOf(c.sql);
    // Two conditions are needed: a plan can name the index and still sort afterwards, and then the
    // whole base would be read before the first row comes out.
    EXPECT_TRUE(plan.contains(QLatin1String(c.index))) << c.name << "\n" << plan.toStdString();
    // The words with which each database reports a sort: a Sort node in PostgreSQL, a temporary
    // B-tree for the ordering in SQLite.
    EXPECT_FALSE(plan.contains(pg ? QStringLiteral("Sort") : QStringLiteral("TEMP B-TREE"))) << c.name << "\n"
                                                                                             << plan.toStdString();
  }
  // The rest is about enable_sort, a setting that SQLite does not have.
  if (!pg) return;
  // The server sorts again as before after such a read, alone or within a
  // longer transaction.
  EXPECT_EQ(db().scalar("show enable_sort").toString(), "on");
  vls::Transaction tx(db());
  planOf(cases[0].sql);
  // Asked before the commit on purpose. A setting made for the current transaction would last
  // until its end, and later statements of the same transaction would be planned with it.
  EXPECT_EQ(db().scalar("show enable_sort").toString(), "on");
  tx.commit();
}

// The new-client page is taken for a name the base already has, once with each answer to the
// question that follows. Then the keys of new clients and orders are checked in the networked
// dealer mode, in a local database and on the server database, and last a cancelled dialog.
TEST_P(ImportTailTest, NewClientRowsAndTheQuestion) {
  AddClient({{"nik", "Ivanov"}, {"id_server", 41}, {"tel", "999"}});
  const int clients = Count("client");
  chooser.client = TakeNewClient;

  chooser.useExisting = true;
  ImportOutcome out = Run(TailOrderLines());
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  // Exactly one question, and the answer yes makes no client. The order then carries the phone 999
  // of the client in the base, not 123-45 from the file.
  EXPECT_EQ(chooser.existingAsked, 1);
  EXPECT_FALSE(out.clientCreated);
  EXPECT_EQ(Count("client"), clients);
  EXPECT_EQ(OrderValue(out.orderId, "id_client").toInt(), 41);
  EXPECT_EQ(OrderValue(out.orderId, "tel").toString(), QStringLiteral("999"));

  // The networked dealer mode: the new client and order wait for the keys
  // the upload gives them; the order names its client by the client's
  // provisional identifier, which the upload's write-back replaces.
  chooser.useExisting = false;
  settings.NetDealerMode = 1;
  out = Run(TailOrderLines());
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  EXPECT_TRUE(out.clientCreated);
  // More than one Ivanov is in the table now. Sorted by falling key, the first row is the one just
  // made, and that is the row asInt() and asString() read here.
  const vls::RowSet made = db().query("select * from client where nik='Ivanov' order by id_client desc");
  // The provisional server key is the client's own key with a minus sign, so it cannot be taken
  // for a real positive one. A client with id_client 12 gets -12, and the order below names it by
  // the same -12.
  EXPECT_EQ(made.asInt("id_server"), -made.asInt("id_client"));
  EXPECT_EQ(made.asInt("id_clientdb"), made.asInt("id_client"));
  // The answer was no, so phone and company come from the file, where the existing Ivanov has 999.
  EXPECT_EQ(made.asString("tel"), QStringLiteral("123-45"));
  EXPECT_EQ(made.asString("company"), QStringLiteral("Stroy"));
  EXPECT_EQ(made.asInt("canupdate"), 1);
  EXPECT_EQ(made.asInt("repcode"), 77);
  EXPECT_EQ(OrderValue(out.orderId, "id_client").toInt(), -made.asInt("id_client"));
  // 0 means the order has no server key yet, in contrast to the two modes checked below.
  EXPECT_EQ(OrderValue(out.orderId, "id_server").toInt(), 0);

  // The local database: the new client's and order's server keys are their
  // own keys, so the order finds its client (an order at 0 would show, and
  // save, whichever client is at 0). The earlier imports' orders are gone:
  // their numbers, made with the same nick, would be this one's.
  settings.NetDealerMode = 0;
  db().exec("update zakaz set status=1");
  out = Run(TailOrderLines());
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  const vls::RowSet local = db().query("select * from client where nik='Ivanov' order by id_client desc");
  // The answer to the question is still no, so this is another new Ivanov and the newest row. Here
  // the server key is positive and equal to the own key.
  EXPECT_EQ(local.asInt("id_server"), local.asInt("id_client"));
  EXPECT_EQ(OrderValue(out.orderId, "id_client").toInt(), local.asInt("id_client"));
  EXPECT_EQ(OrderValue(out.orderId, "id_server").toInt(), out.orderId);
  // The new client's counter starts with its first order, not at 0.
  EXPECT_EQ(OrderValue(out.orderId, "numzak").toInt(), 1);
  // The counter holds the next number to give out: the first order took 1, so 2 is left.
  EXPECT_EQ(local.asInt("numzak"), 2);

  // The server database without replication: a new client's server key is its key.
  settings.SqlServerMode = 1;
  // The nick is changed in the dialog, so the client is made from what was typed there and not
  // from the file. The apostrophe would end a text pasted into a statement, which the insert of
  // both the client and the order has to cope with.
  chooser.client = [](const ClientRequest& r) {
    ClientChoice c{ClientRequest::Page::NewClient, -1, r.typed};
    c.typed.nik = QStringLiteral("O'Neil");
    return std::optional<ClientChoice>(c);
  };
  out = Run(TailOrderLines());
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  const vls::RowSet own = db().query("select * from client where nik=?", {QStringLiteral("O'Neil")});
  EXPECT_EQ(own.asInt("id_server"), own.asInt("id_client"));
  EXPECT_EQ(OrderValue(out.orderId, "id_client").toInt(), own.asInt("id_client"));
  EXPECT_EQ(OrderValue(out.orderId, "nik").toString(), QStringLiteral("O'Neil"));
  EXPECT_EQ(OrderValue(out.orderId, "id_server").toInt(), out.orderId);

  // Cancelling the dialog leaves nothing.
  chooser.client = [](const ClientRequest&) { return std::optional<ClientChoice>(); };
  // The imports above left orders behind, so the cancelled one is measured against the present
  // count and not against 0.
  const int orders = Count("zakaz");
  EXPECT_EQ(Run(TailOrderLines()).result, ImportOutcome::Result::Cancelled);
  EXPECT_EQ(Count("zakaz"), orders);
}

// The client is made and a number is drawn from the counter before the order's own values prove
// unusable. All of it lies in one transaction, so none of it may remain.
TEST_P(ImportTailTest, AFailureAfterTheClientStepLeavesNothing) {
  settings.type_k = 6;  // the global counter
  // A known start for the counter, so that both a number lost by the failed import and the one
  // used by the good import can be seen.
  db().exec("update sdparam set numzak=100");
  chooser.client = TakeNewClient;
  QStringList lines = TailOrderLines();
  lines[22] = QStringLiteral("'Newman'");
  // A decimal comma is turned into a point, which makes this 1.5.2. The usable 1,5 further down
  // becomes 1.5.
  lines[44] = QStringLiteral("1,5,2");  // no number once its commas are mended
  const int clients = Count("client");
  const ImportOutcome out = Run(lines);
  EXPECT_EQ(out.result, ImportOutcome::Result::Refused);
  // The nick is new to the base, so a client row left over from the failed import would raise this
  // count.
  EXPECT_EQ(Count("client"), clients);
  EXPECT_EQ(Count("zakaz"), 0);
  // Still 100: a refused file leaves no gap in the numbering.
  EXPECT_EQ(Int("select numzak from sdparam"), 100);

  // The same file with a usable line numbers the order from the counter.
  lines[44] = QStringLiteral("1,5");
  const ImportOutcome ok = Run(lines);
  ASSERT_EQ(ok.result, ImportOutcome::Result::Imported);
  EXPECT_EQ(OrderValue(ok.orderId, "numzak").toInt(), 100);
  // The printed number is the client's nick and the counter's value with a hyphen between them.
  EXPECT_EQ(OrderValue(ok.orderId, "numzaks").toString(), QStringLiteral("Newman-100"));
  EXPECT_DOUBLE_EQ(OrderValue(ok.orderId, "dcut").toDouble(), 1.5);
  EXPECT_EQ(Int("select numzak from sdparam"), 101);
}

// A texture is recognised by name and width, and a colour by name among those linked to the
// texture. What is not recognised is asked for, and the answers come from the two queues.
TEST_P(ImportTailTest, TextureAndColour) {
  // Two textures of one width, so the name tells them apart. By the links below, texture 7 comes
  // in colour 70 alone and texture 8 in colours 71 and 72.
  db().exec("insert into faktura (id_server,name,sfakt,status) values (7,'Satin',320,0),(8,'Matt',320,0)");
  db().exec("insert into mcolor (id_server,name) values (70,'White'),(71,'Ivory'),(72,'Beige')");
  db().exec("insert into faktwc (id_faktura,id_color,status) values (7,70,0),(8,71,0),(8,72,0)");
  // The loaded catalogue knows Satin but not Matt. Matt is still offered for replacement, as the
  // check of the offered items at the end shows.
  catalog.AddFactura(1, 7, 0, 320, 6, 0, 0, 0, QStringLiteral("Satin"));
  chooser.client = TakeNewClient;
  const struct {
    const char* name;
    const char* texture;  // line 36
    const char* width;    // line 38
    const char* colour;   // line 40
    // Indexes into lists sorted by name. Texture 0 is Matt (8), ahead of Satin; for Matt colour 0
    // is Beige (72) and colour 1 is Ivory (71). For Satin colour 0 is White (70), its single one.
    std::deque<std::optional<int>> textures, colours;
    ImportOutcome::Result result;
    int id_faktura, id_color;
  } cases[] = {
      {"found in the catalogue and its links",
       "'Satin'",
       "320.0004",
       "'White'",
       {},
       {},
       ImportOutcome::Result::Imported,
       7,
       70},
      {"width off by more than truncation",
       "'Satin'",
       "320.002",
       "'White'",
       {0},
       {1},
       ImportOutcome::Result::Imported,
       8,
       71},
      {"unknown texture, chosen", "'Gloss'", "300", "null", {0}, {0}, ImportOutcome::Result::Imported, 8, 72},
      {"known texture, unknown colour", "'Satin'", "320", "'Red'", {}, {0}, ImportOutcome::Result::Imported, 7, 70},
      {"texture dialog cancelled",
       "'Gloss'",
       "300",
       "null",
       {std::nullopt},
       {},
       ImportOutcome::Result::Cancelled,
       0,
       0},
      {"colour dialog cancelled",
       "'Gloss'",
       "300",
       "null",
       {0},
       {std::nullopt},
       ImportOutcome::Result::Cancelled,
       0,
       0},
  };
  for (const auto& c : cases) {
    const int before = Count("zakaz");
    // Loaded anew for each case; leftovers would answer a dialog of the next one.
    chooser.textures = c.textures;
    chooser.colours = c.colours;
    QStringList lines = TailOrderLines();
    lines[36] = QString::fromLatin1(c.texture);
    lines[38] = QString::fromLatin1(c.width);
    lines[40] = QString::fromLatin1(c.colour);
    // A width of 320.0004 in the file is still taken as 320, while 320.002 is not and leads to the
    // texture dialog although the name fits.
    const ImportOutcome out = Run(lines);
    EXPECT_EQ(out.result, c.result) << c.name;
    // Empty queues prove that the expected dialogs came. A dialog too many would find its queue
    // empty, be taken as cancelled and fail the result check above.
    EXPECT_TRUE(chooser.textures.empty() && chooser.colours.empty()) << c.name << ": every dialog asked";
    // There is no order to look at after a cancelled dialog; what counts is that none was stored.
    if (c.result != ImportOutcome::Result::Imported) {
      EXPECT_EQ(Count("zakaz"), before) << c.name;
      continue;
    }
    EXPECT_EQ(OrderValue(out.orderId, "id_faktura").toInt(), c.id_faktura) << c.name;
    EXPECT_EQ(OrderValue(out.orderId, "id_color").toInt(), c.id_color) << c.name;
  }
  // Fatal, because first() on an empty list is not allowed.
  ASSERT_FALSE(chooser.textureAsked.isEmpty());
  const ReplacementRequest& t = chooser.textureAsked.first();
  // The first texture dialog belongs to the second case, since the first one finds everything by
  // itself. The file's width is shown as it was given, which explains to the user why a texture of
  // this name was not taken.
  EXPECT_EQ(t.named, QStringLiteral("Satin(320.002)"));
  EXPECT_EQ(t.items, (QStringList{QStringLiteral("Matt (320)"), QStringLiteral("Satin (320)")}));
}

TEST_P(ImportTailTest, SpecificationRowsTakeTheServerKey) {
  settings.SqlServerMode = 1;  // own keys
  chooser.client = TakeNewClient;
  const ImportOutcome out = Run(TailOrderLines());
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  // Rows are put in after the fact to see the re-linking alone: run it again.
  db().exec("insert into speccomp (id_zakaz,id_servzak) values (?,99),(?,99)", {out.orderId, out.orderId + 1});
  const ImportOutcome second = Run(TailOrderLines());
  ASSERT_EQ(second.result, ImportOutcome::Result::Imported);
  // With own keys the order's server key is its id_zakaz, and the row waiting under that key now
  // carries it in place of 99.
  EXPECT_EQ(Int("select id_servzak from speccomp where id_zakaz=?", {second.orderId}), second.orderId);
  EXPECT_EQ(Int("select id_servzak from speccomp where id_zakaz=?", {out.orderId}), 99)
      << "rows of another order are never touched";
}

// Gives a small one-coloured picture as the hex text in which the picture line of an order file
// carries its bytes. Width and height differ, so a swap of the two would show after decoding.
QString PngHex(const QColor& colour) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  // The buffer writes straight into bytes and has to be open for writing before the image is saved
  // to it.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toHex());
}

// Takes one order through three kinds of picture entry: a new one that is stored, one the table
// already has, and ones that cannot be read. Good pictures must be linked into the drawing, and
// the bad ones must not stop the import.
TEST_P(ImportTailTest, PicturesStoredOnceAndElementsRepointed) {
  chooser.client = TakeNewClient;
  // The table's own picture with server key 500 and checksum d1. The second entry of the file
  // carries both, so it must be tied to this row instead of adding one.
  db().exec("insert into vlnimage (id_server,filname,md5,status,type) values (500,'known.jpg','d1',0,2)");
  const int known = Int("select id_image from vlnimage where id_server=500");
  QStringList lines = TailOrderLines();
  lines[11] = QStringLiteral(
      "'Last=4;Form3(16,2,4,1,100,200,50,0,1,17,A,0);Form4(16,2,4,1,1,2,3,4,5,18,B,500);"
      "Form5(16,2,4,1,1,2,3,4,5,19,C,0);'");
  // Entries end with a semicolon and their fields are parted by commas. The third has letters that
  // are no hex digits in its data, and the last has two fields where the others have six.
  lines[101] =
      QStringLiteral("3,17,sky.png,,%1,0;4,18,known.jpg,d1,00,500;5,19,broken.png,,0102zz,0;x,y;").arg(PngHex(Qt::red));
  // Taken before the import, so that a change can be seen afterwards.
  const quint64 generation = vls::images::PictureTablesGeneration();
  const ImportOutcome out = Run(lines);
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  EXPECT_TRUE(out.picturesRan);
  EXPECT_NE(vls::images::PictureTablesGeneration(), generation) << "the painters' picture caches read the table anew";
  // Both bad entries are named in a single warning, so the user gets one message and not one for
  // each picture.
  EXPECT_EQ(out.warnings.size(), 1);
  EXPECT_TRUE(out.warnings.value(0).contains(QStringLiteral("broken.png"))) << out.warnings.value(0).toStdString();
  EXPECT_TRUE(out.warnings.value(0).contains(QStringLiteral("x,y")));

  const vls::RowSet stored = db().query("select * from vlnimage where filname='sky.png'");
  ASSERT_EQ(stored.recordCount(), 1);
  EXPECT_EQ(stored.asInt("type"), 2);
  QImage decoded;
  // The file brought a PNG, but the stored bytes must read as JPEG: the picture is converted on
  // its way into the table.
  ASSERT_TRUE(decoded.loadFromData(stored.value("data").toByteArray(), "JPEG"));
  EXPECT_EQ(decoded.size(), QSize(4, 3));
  const int sky = stored.asInt("id_image");
  // The two elements with a good picture get the table's id_image in place of 17 and 18, their
  // numbers are written with four decimals and the name field is emptied. Form5, whose picture
  // failed, must stay exactly as the file had it.
  EXPECT_EQ(OrderValue(out.orderId, "bform").toString(),
            QStringLiteral("Last=4;Form3(16,2,4,1,100.0000,200.0000,50.0000,0.0000,1.0000,%1,,0);"
                           "Form4(16,2,4,1,1.0000,2.0000,3.0000,4.0000,5.0000,%2,,500);"
                           "Form5(16,2,4,1,1,2,3,4,5,19,C,0);")
                .arg(sky)
                .arg(known));
  // The known picture and sky.png.
  EXPECT_EQ(Count("vlnimage"), 2) << "a known picture is not stored again";
}

// An order file the program's own writer made brings back the column values
// of the order it was written from.
TEST_P(ImportTailTest, AnOrderFileOfTheWriterImportsToTheSameValues) {
  const int client = AddClient({{"nik", "Ivanov"}, {"id_server", 41}, {"company", "Stroy"}});
  Q_UNUSED(client);
  // The dates run from 45001 to 45011 without a repeat, so two swapped date columns would be
  // noticed. The remark has quotes inside, which must survive being quoted in the file, and the
  // datenew value has a fraction for the time of day.
  const QMap<QString, QVariant> columns = {{"numzak", 5},
                                           {"id_client", 41},
                                           {"id_art", 3},
                                           {"id_faktura", 9},
                                           {"id_garpun", 2},
                                           {"id_color", 11},
                                           {"numschet", "S-1"},
                                           {"schetdate", 45001.0},
                                           {"bform", "Last=4;S1=2=300;"},
                                           {"datenew", 45002.25},
                                           {"dateproiz", 45003.0},
                                           {"dateizg", 45004.0},
                                           {"steps", 31},
                                           {"kusad", 0.05},
                                           {"mshov", "M;"},
                                           {"prim", "Remark 'quoted'"},
                                           {"dvers", "2"},
                                           {"dkoord", "0;0;300;0;"},
                                           {"dang", 1},
                                           {"dcut", 1.25},
                                           {"dscut", 2.5},
                                           {"qang", "Q;"},
                                           {"cod", 17},
                                           {"nik", "Ivanov"},
                                           {"company", "Stroy"},
                                           {"ulica", "Lenina 5"},
                                           {"gorod", "Omsk"},
                                           {"email", "a@b.c"},
                                           {"tel", "123"},
                                           {"namezamer", "Z"},
                                           {"namesost", "S"},
                                           {"nameizg", "I"},
                                           {"kusady", 0.07},
                                           {"shovshift", 1.5},
                                           {"angcurv", "A;"},
                                           {"splen", 3.25},
                                           {"splenm", 4.5},
                                           {"formopl", "cash"},
                                           {"dost", "yes"},
                                           {"datezamer", 45005.0},
                                           {"dateobr", 45006.0},
                                           {"dateotgr", 45007.0},
                                           {"idmanobr", 6},
                                           {"nameotgr", "N"},
                                           {"allprice", 1234.5},
                                           {"proizvnum", 8},
                                           {"stateopl", 1},
                                           {"datedost", 45008.0},
                                           {"PForm", 12.5},
                                           {"SForm", 9.75},
                                           {"Lprezerv", 1.0},
                                           {"Lisp", 2.0},
                                           {"Lotxod", 3.0},
                                           {"Lspisan", 4.0},
                                           {"Lobrez", 5.0},
                                           {"id_comp", 21},
                                           {"garpunshift", 0.5},
                                           {"id_comp1", 22},
                                           {"fmultfakt", 1},
                                           {"fldealer", 1},
                                           {"flbrak", 1},
                                           {"primbrak", "Defect"},
                                           {"dateplan", 45009.0},
                                           {"brakman", "B"},
                                           {"brakdate", 45010.0},
                                           {"partm", 1},
                                           {"ndogovor", "D-7"},
                                           {"primmont", "PM"},
                                           {"primproiz", "PP"},
                                           {"primspis", "PS"},
                                           {"id_manmont", 23},
                                           {"id_manzamer", 24},
                                           {"datedogovor", 45011.0},
                                           {"zakulica", "Mira 1"},
                                           {"drawturn", 4.71238898038469}};
  const int source = AddOrder(columns);

  vls::files::OrderFileWriter writer(db(), {});
  const QStringList written = writer.OrderTextLines(source, QStringLiteral("0"));
  // The full length of the format; one line less and the loader would refuse the file as cut.
  ASSERT_EQ(written.size(), 111);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("order.vlq"));
  // The lines are joined and then scrambled, in that order, which gives what the vlq reader
  // expects on disk.
  ASSERT_TRUE(vls::test::WriteWholeFile(path, vls::files::ScrambleOrderFile(vls::files::JoinOrderFileLines(written))));

  vls::ScriptedPrompt prompt;
  const ImportOutcome out = LoadOrderFile(*ictx, StandardImportReaders(), prompt, path);
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << prompt.texts().join(u'|').toStdString();
  EXPECT_TRUE(prompt.texts().isEmpty());
  // Both orders are read back from the database and compared with each other. A conversion that a
  // column makes on storing affects both sides alike and is not taken for an error of the file.
  for (auto it = columns.begin(); it != columns.end(); ++it) {
    if (it.key() == QLatin1String("numzak")) continue;  // numbered anew
    const QVariant was = OrderValue(source, it.key());
    const QVariant now = OrderValue(out.orderId, it.key());
    if (it.value().typeId() == QMetaType::Double)
      EXPECT_DOUBLE_EQ(now.toDouble(), was.toDouble()) << it.key().toStdString();
    else
      EXPECT_EQ(now.toString(), was.toString()) << it.key().toStdString();
  }
}

// A multi-texture order saved to its file and loaded back keeps every row:
// the parent and both part orders, each part order under the parent's client
// and new number, and the parent's part records naming the new rows - in
// either layout of the part text.
TEST_P(ImportTailTest, AMultiPartOrderRoundTripKeepsItsPartOrders) {
  AddClient({{"nik", "Ivanov"}, {"id_server", 41}, {"company", "Stroy"}});
  // The two part orders differ in each value given here, so a mix-up of the parts, or a value
  // taken over from the parent, would be seen.
  const QMap<QString, QVariant> first = {{"bform", "Last=4;0_1=300.00;1_2=200.00;"},
                                         {"id_faktura", 9},
                                         {"id_color", 11},
                                         {"kusad", 0.05},
                                         {"kusady", 0.07},
                                         {"dvers", "1"},
                                         {"primproiz", "AB BC "}};
  const QMap<QString, QVariant> second = {{"bform", "Last=3;0_1=150.00;"},
                                          {"id_faktura", 12},
                                          {"id_color", 13},
                                          {"kusad", 0.06},
                                          {"kusady", 0.08},
                                          {"dvers", "2"},
                                          {"primproiz", "CD "},
                                          {"drawturn", 1.5707963267949}};
  const struct {
    const char* name;
    const char* fpoint;    // %1, %2: the part orders' keys
    // Each marker stands twice: the file's record has the part order's key followed by 0, and
    // after loading both places hold the new key. QString::arg() fills all places with the same
    // marker at once.
    const char* reloaded;  // %1, %2: the new part orders' keys (their own keys are their shared ones)
  } cases[] = {
      {"records", "Form1(1,10,20);Form5(2,9,11,0.05,0.07,%1,0,0,0,1,0);Form6(2,12,13,0.06,0.08,%2,0,1,0,2,0);",
       "Form1(1,10,20);Form5(2,9,11,0.05,0.07,%1,%1,0,0,1,0);Form6(2,12,13,0.06,0.08,%2,%2,1,0,2,0);"},
      {"older entries", "10;20;a;9;11;0.05;%1;0;0.07;0;1;b;12;13;0.06;%2;0;0.08;1;2;",
       "10;20;a;9;11;0.05;%1;%1;0.07;0;1;b;12;13;0.06;%2;%2;0.08;1;2;"},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    // Adds what makes a row a part order of this ceiling: the parent's number, client and nick,
    // and partm 1. It works on a copy, because the two maps are compared with the loaded rows
    // later and must stay free of these columns.
    auto partOrder = [&](const QMap<QString, QVariant>& columns) {
      QMap<QString, QVariant> row = columns;
      row.insert("numzak", 7);
      row.insert("numzaks", "Ivanov-7");
      row.insert("partm", 1);
      row.insert("id_client", 41);
      row.insert("nik", "Ivanov");
      row.insert("steps", 31);
      row.insert("nsatzak", 1);
      row.insert("status", 0);
      return AddOrder(row);
    };
    // The part orders come first, since the parent's part text has to name their keys.
    const int a = partOrder(first);
    const int b = partOrder(second);
    const int parent = AddOrder({{"numzak", 7},
                                 {"numzaks", "Ivanov-7"},
                                 {"spayk", 1},
                                 {"id_client", 41},
                                 {"nik", "Ivanov"},
                                 {"bform", "Last=5;"},
                                 {"steps", 31},
                                 {"nsatzak", 1},
                                 {"status", 0},
                                 {"fpoint", QString::fromLatin1(c.fpoint).arg(a).arg(b)}});
    // Counted anew for each layout, as the orders of the preceding one are still in the table.
    const int before = Count("zakaz");

    vls::files::OrderFileWriter writer(db(), {});
    const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".vlq"));
    // SaveBytes() returns the finished contents of a vlq file, so the bytes go to disk without a
    // further scrambling.
    ASSERT_TRUE(vls::test::WriteWholeFile(path, writer.SaveBytes(parent)));

    vls::ScriptedPrompt prompt;
    const ImportOutcome out = LoadOrderFile(*ictx, StandardImportReaders(), prompt, path);
    ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << c.name << prompt.texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt.texts().isEmpty()) << c.name << prompt.texts().join(u'|').toStdString();
    // The parent and its two part orders.
    EXPECT_EQ(Count("zakaz"), before + 3) << c.name;

    const int number = OrderValue(out.orderId, "numzak").toInt();
    const QString numberText = OrderValue(out.orderId, "numzaks").toString();
    // Rows with a key above the old parent's are the ones this load made, and leaving out the new
    // parent gives its parts. The lower key is taken as the first part, which relies on the parts
    // being stored in the order of their records.
    const int newA = Int("select min(id_zakaz) from zakaz where id_zakaz>? and id_zakaz<>?", {parent, out.orderId});
    const int newB = Int("select max(id_zakaz) from zakaz where id_zakaz>? and id_zakaz<>?", {parent, out.orderId});
    // With a single part order stored, the smallest and the largest key would be the same row.
    ASSERT_NE(newA, newB) << c.name;
    EXPECT_EQ(OrderValue(out.orderId, "fpoint").toString(), QString::fromLatin1(c.reloaded).arg(newA).arg(newB))
        << c.name;
    const std::pair<int, const QMap<QString, QVariant>*> parts[] = {{newA, &first}, {newB, &second}};
    for (const auto& [id, columns] : parts) {
      // Compared with the values the test wrote, column by column, each new row against the part
      // it came from.
      for (auto it = columns->begin(); it != columns->end(); ++it) {
        const QVariant v = OrderValue(id, it.key());
        if (it.value().typeId() == QMetaType::Double)
          EXPECT_DOUBLE_EQ(v.toDouble(), it.value().toDouble()) << c.name << " " << it.key().toStdString();
        else
          EXPECT_EQ(v.toString(), it.value().toString()) << c.name << " " << it.key().toStdString();
      }
      // A live part of the new parent: its number, its client, a part order.
      EXPECT_EQ(OrderValue(id, "numzak").toInt(), number) << c.name;
      EXPECT_EQ(OrderValue(id, "numzaks").toString(), numberText) << c.name;
      EXPECT_EQ(OrderValue(id, "partm").toInt(), 1) << c.name;
      EXPECT_EQ(OrderValue(id, "id_client").toInt(), 41) << c.name;
      EXPECT_EQ(OrderValue(id, "nik").toString(), "Ivanov") << c.name;
      EXPECT_EQ(OrderValue(id, "id_zakazdb").toInt(), id) << c.name;
      EXPECT_EQ(OrderValue(id, "id_server").toInt(), id) << c.name;
    }
    // The orders the file was written from are left as they were.
    EXPECT_EQ(OrderValue(parent, "fpoint").toString(), QString::fromLatin1(c.fpoint).arg(a).arg(b)) << c.name;
  }
}

// A part record the file brings no part order for (its order was gone when
// the file was written) names none once loaded: the shared key it carried
// names another order here, a part order of the same number, which is none
// of the loaded ceiling's.
TEST_P(ImportTailTest, APartWithoutItsOrderInTheFileNamesNoOrderOfThisDatabase) {
  settings.dis_changenumonload = 1;  // the file's number stays
  AddClient({{"nik", "Ivanov"}, {"id_server", 41}});
  // Shared by the ceiling, its part and the later stranger. With the same number, client and nick
  // on all three, none of these can tell a part of the loaded ceiling from a foreign one.
  const QMap<QString, QVariant> common = {{"numzak", 7}, {"numzaks", "Ivanov-7"}, {"id_client", 41}, {"nik", "Ivanov"},
                                          {"steps", 31}, {"nsatzak", 1},          {"status", 0}};
  QMap<QString, QVariant> part = common;
  part.insert("partm", 1);
  part.insert("dvers", "1");
  part.insert("bform", "Last=4;0_1=300.00;1_2=200.00;");
  const int kept = AddOrder(part);
  QMap<QString, QVariant> ceiling = common;
  ceiling.insert("spayk", 1);
  ceiling.insert("bform", "Last=5;");
  // The first record names an order that exists. The second names a key 1000 higher, which no
  // order has, along with the shared key 9002, so the writer can put just one part order into the
  // file.
  ceiling.insert("fpoint", QStringLiteral("Form1(1,10,20);Form5(2,9,11,0.05,0.07,%1,0,0,0,1,0);"
                                          "Form6(2,12,13,0.06,0.08,%2,9002,1,0,2,0);")
                               .arg(kept)
                               .arg(kept + 1000));
  const int source = AddOrder(ceiling);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ceiling.vlq"));
  vls::files::OrderFileWriter writer(db(), {});
  // The file has to be written before the stranger is added; at that moment the key 9002 leads
  // nowhere.
  ASSERT_TRUE(vls::test::WriteWholeFile(path, writer.SaveBytes(source)));
  // Here that shared key is a part order's of the same number.
  part.insert("dvers", "2");
  part.insert("id_server", 9002);
  // The last order added before the load, so any key above this one belongs to a row the load
  // made.
  const int stranger = AddOrder(part);

  vls::ScriptedPrompt prompt;
  const ImportOutcome out = LoadOrderFile(*ictx, StandardImportReaders(), prompt, path);
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << prompt.texts().join(u'|').toStdString();
  const QString fpoint = OrderValue(out.orderId, "fpoint").toString();
  const QList<PartRecord> records = CMultiFactory::PartRecordsOf(fpoint);
  // Both records stay, also the one without an order: the part is still in the ceiling's
  // description, and the indexes below need two.
  ASSERT_EQ(records.size(), 2);
  EXPECT_GT(records[0].ChildOrderId, stranger) << "the loaded part order";
  // Both the own key and the shared key have to be cleared. With 9002 left in place, the record
  // would lead to the stranger.
  EXPECT_EQ(records[1].ChildOrderId, 0) << fpoint.toStdString();
  EXPECT_EQ(records[1].ChildServerId, 0) << fpoint.toStdString();
  // The same fact seen from the side of the orders: the search for the new ceiling's parts must
  // find the one that was loaded and pass over the stranger in spite of its equal number.
  const QList<vls::orders::PartOrder> parts =
      vls::orders::CeilingPartOrders(db(), out.orderId, vls::orders::PartState::NotDeleted);
  ASSERT_EQ(parts.size(), 1);
  EXPECT_EQ(parts[0].id, records[0].ChildOrderId);
}

// A file that lost its end, or whose part order text is damaged, is refused
// with the reason and stores nothing.
TEST_P(ImportTailTest, CutAndDamagedOrderFilesAreRefusedWithTheReason) {
  AddClient({{"nik", "Ivanov"}, {"id_server", 41}});
  const int part = AddOrder({{"numzak", 7}, {"partm", 1}, {"bform", "Last=3;"}, {"steps", 31}, {"status", 0}});
  const int parent = AddOrder({{"numzak", 7},
                               {"spayk", 1},
                               {"nik", "Ivanov"},
                               {"steps", 31},
                               {"status", 0},
                               {"fpoint", QString("Form5(2,9,11,0,0,%1,0,0,0);").arg(part)}});
  vls::files::OrderFileWriter writer(db(), {});
  // Scrambling a second time restores the text, so the same function turns the saved bytes back
  // into readable lines that can be damaged on purpose.
  const QByteArray whole = vls::files::ScrambleOrderFile(writer.SaveBytes(parent));
  QStringList lines = vls::files::SplitOrderFileLines(whole);
  ASSERT_EQ(lines.size(), 111);
  // Every variant starts from a fresh copy of the good lines and has one thing wrong with it, so
  // the reason given can be tied to that one change.
  QStringList damaged = lines;
  damaged[109] = damaged[109].left(damaged[109].size() / 2) + QStringLiteral(";");  // half a part order
  // The first 105 of the 111 lines, each of them whole. A check for a broken last line would not
  // notice this, the line count does.
  QStringList lastLinesLost = lines.mid(0, 105);
  // Corners that are no number, or one no drawing reaches, would store an
  // order that no build solves, shown with an empty area.
  QStringList nanCorners = lines;
  nanCorners[42] = QStringLiteral("'0;0;nan;0;300;400;'");
  QStringList farCorners = lines;
  farCorners[42] = QStringLiteral("'0;0;1e308;0;300;400;'");
  QStringList noNumber = lines;
  noNumber[17] = QStringLiteral("abc");  // the shrink across
  // Said after a reason that does not say what to do itself.
  const QString whatToDo = QStringLiteral(
      "\nЗаказ не загружен: в файле нет данных, нужных для заказа, или он повреждён. Проверьте файл или попросите "
      "прислать его заново.");

  const struct {
    const char* name;
    QByteArray text;  // unscrambled
    QString reason;
  } cases[] = {
      {"cut inside a line", whole.left(whole.size() * 2 / 3),
       QStringLiteral("Файл обрезан: он кончается раньше, чем его формат.") + whatToDo},
      {"cut at a line end", vls::files::JoinOrderFileLines(lastLinesLost),
       QStringLiteral("Файл обрезан: он кончается раньше, чем его формат.") + whatToDo},
      {"damaged part order", vls::files::JoinOrderFileLines(damaged),
       QStringLiteral("Заказ части 1 повреждён.") + whatToDo},
      {"a value its column cannot hold", vls::files::JoinOrderFileLines(noNumber),
       QStringLiteral("Поле «kusad»: значение «abc» не подходит.") + whatToDo},
      {"corner nan", vls::files::JoinOrderFileLines(nanCorners),
       QStringLiteral("Координаты углов в файле недопустимы («nan»): это не число или точка дальше 10 км от начала "
                      "чертежа. Заказ не загружен; попросите прислать файл заново.")},
      {"corner 1e308", vls::files::JoinOrderFileLines(farCorners),
       QStringLiteral("Координаты углов в файле недопустимы («1e308»): это не число или точка дальше 10 км от начала "
                      "чертежа. Заказ не загружен; попросите прислать файл заново.")},
  };
  QTemporaryDir dir;
  const int orders = Count("zakaz");
  const int clients = Count("client");
  for (const auto& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".vlq"));
    ASSERT_TRUE(vls::test::WriteWholeFile(path, vls::files::ScrambleOrderFile(c.text)));
    vls::ScriptedPrompt prompt;
    chooser.client = TakeNewClient;
    // Refused and not Cancelled: the files were opened and read, and their contents were the
    // reason. The chooser stands ready to make a client, so the counts after the loop would show
    // one left behind.
    EXPECT_EQ(LoadOrderFile(*ictx, StandardImportReaders(), prompt, path).result, ImportOutcome::Result::Refused)
        << c.name;
    EXPECT_EQ(prompt.texts(), QList<QString>{QStringLiteral("Ошибки данных файла:\n") + c.reason})
        << c.name << ": " << prompt.texts().join(u'|').toStdString();
  }
  // Measured once after all cases, so it covers each of them.
  EXPECT_EQ(Count("zakaz"), orders);
  EXPECT_EQ(Count("client"), clients);

  // A file far larger than any order is not read at all.
  const QString huge = dir.filePath(QStringLiteral("huge.vlq"));
  QFile file(huge);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // One byte over the limit, the smallest size that must be turned away. resize() sets the length
  // without the test having to write 64 MB.
  ASSERT_TRUE(file.resize(MaxImportFileBytes + 1));
  file.close();
  vls::ScriptedPrompt prompt;
  EXPECT_NE(LoadOrderFile(*ictx, StandardImportReaders(), prompt, huge).result, ImportOutcome::Result::Imported);
  EXPECT_EQ(prompt.texts(), QList<QString>{QStringLiteral("Файл больше 64 МБ: такой файл не загружается.")});
  EXPECT_EQ(Count("zakaz"), orders);
}

// A TEST_P body runs for the parameters it is instantiated with, so this line is what puts all the
// tests above on the database backends.
VLS_INSTANTIATE_BACKEND_TEST(ImportTailTest);

}  // namespace
