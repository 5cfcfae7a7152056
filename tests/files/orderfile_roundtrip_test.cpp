// An order as the program writes it (its client made by the add-order dialog,
// its card typed, its texture chosen, its drawing and positions stored),
// saved to its order file and loaded back - into the same database, and into
// another installation's database that has no such client, a client of the
// same name under another key, or the same client downloaded - gives back
// the same record, and saved again gives the same file.

#include "catalog/datacatalog.h"
#include "files/import/importchooser.h"
#include "files/import/importclients.h"
#include "files/import/importtail.h"
#include "files/import/orderfileloader.h"
#include "files/orderfile.h"
#include "files/orderfilecodec.h"
#include "images/picturestore.h"
#include "orders/cardwrites.h"
#include "orders/neworder.h"
#include "orders/orderscontext.h"
#include "platform/daynumber.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "tests/files/wholefile.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/dbtest.h"
#include "tests/support/qstring_print.h"
#include "tests/support/upgradedschema.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace vls::files::import;

namespace {

// The user confirms what the import shows: the client page and row it
// offers, and the first texture or colour of a replacement list.
class ConfirmingChooser : public ImportChooser {
 public:
  std::optional<int> ChooseTexture(const ReplacementRequest&) override {
    ++replacements;
    return 0;
  }
  std::optional<int> ChooseColour(const ReplacementRequest&) override {
    ++replacements;
    return 0;
  }
  std::optional<ClientChoice> ChooseClient(const ClientRequest& r) override {
    offered = r.page;
    return ClientChoice{r.page, r.currentRow, r.typed};
  }
  bool UseExistingClient(const QString&, const QString&) override { return true; }

  ClientRequest::Page offered = ClientRequest::Page::FromBase;
  int replacements = 0;
};

// The catalogue of both installations: the texture "Мат 'Premium'" of roll
// width 320 in two catalogues (keys 18 and 8, the first one first in the
// cache), and of the colours named "Слоновая кость" 81 of the first, 91 and 71
// of the second (91 linked first). The orders are of texture 8 in colour 71.
void AddCatalogue(vls::Database& db, CDataCatalog& catalog) {
  const QString texture = QStringLiteral("Мат 'Premium'");
  const QString colour = QStringLiteral("Слоновая кость");
  db.exec("insert into faktura (id_server,name,kpr,sfakt,status,id_basecatalog) values (18,?,0.06,320,0,2)", {texture});
  db.exec("insert into faktura (id_server,name,kpr,sfakt,status,id_basecatalog) values (8,?,0.07,320,0,1)", {texture});
  for (const int key : {81, 91, 71}) db.exec("insert into mcolor (id_server,name) values (?,?)", {key, colour});
  for (const auto& [t, c] : {std::pair{18, 81}, std::pair{8, 91}, std::pair{8, 71}})
    db.exec("insert into faktwc (id_faktura,id_color,status) values (?,?,0)", {t, c});
  catalog.AddFactura(1, 18, 0, 320, 0.06, 0, 0, 2, texture);
  catalog.AddFactura(2, 8, 0, 320, 0.07, 0, 0, 1, texture);
  for (const int key : {81, 91, 71}) catalog.AddColor(key, key, 0, 0, colour);
}

// The nick of the dealer whose orders the files carry.
const QString kDealerNick = QStringLiteral("ИП Смирнов");

// The client as the add-order dialog takes it.
vls::orders::NewClientTexts TheClient() {
  vls::orders::NewClientTexts t;
  t.name = QStringLiteral("Пётр Иванович О'Нил");
  t.company = QStringLiteral("ООО \"Ёлка\" и 'Сосна'");
  t.city = QStringLiteral("Санкт-Петербург");
  t.street = QStringLiteral("ул. Льва Толстого, д. 5, кв. 12");
  t.phone = QStringLiteral("+7 (812) 555-01-02");
  t.email = QStringLiteral("petr@example.ru");
  return t;
}

// A drawing with a curved and a turned side, a cut-out, two lights and a
// pipe, as the construction, shapes and mounting tabs store it.
const QString kDrawing = QStringLiteral(
    "Last=5;0_1=412.50;1_2=298.30;2_3=150.00;3_4=148.30;4_0=262.50;0_2=507.12;"
    "Form1(3,2,4,0,120.0000,80.0000,40.0000,40.0000,0.0000);"
    "Form2(20,0,1,0,100.2500,100.7500,10,1,0,0,0);Form3(20,0,1,0,300,200,10,1,0,0,0);"
    "Form4(27,0,1,0,102,100,10);");

// The order of `db` made and filled as a user does, with its client; returns
// the order's key.
int MakeOrderAsTheProgramDoes(vls::Database& db, vls::Settings& settings, const CDataCatalog& catalog,
                              const QDateTime& now) {
  vls::orders::OrdersContext ctx(db, settings);
  ctx.session.UserId = 12;
  ctx.session.UserGroup = 3;
  ctx.now = [now] { return now; };
  vls::orders::NewOrderRequest request;
  request.page = vls::orders::NewOrderRequest::Page::NewClient;
  request.newClient = TheClient();
  request.addToBase = true;
  const int order = vls::orders::CreateNewOrder(ctx, request).orderId;
  // The client's own trimmings, which the order takes with its texture.
  settings.client_obrez = 1;
  db.exec("update client set sobr=3.5,ksobr=20 where id_server=(select id_client from zakaz where id_zakaz=?)",
          {order});

  using vls::orders::CardText;
  const std::pair<CardText, QString> typed[] = {
      {CardText::Note, QStringLiteral("Позвонить за час.\r\nДомофон «12К», код 'ключ'.")},
      {CardText::MountAddress, QStringLiteral("пр. Мира, 7 — подъезд 2")},
      {CardText::MountName, QStringLiteral("Пётр Иванович О'Нил")},
      {CardText::MountPhone, QStringLiteral("+7 (921) 000-11-22")},
      {CardText::Contract, QStringLiteral("Д-17/'24")},
      {CardText::Version, QStringLiteral("3")},
      {CardText::Invoice, QStringLiteral("С-5")},
      {CardText::Amount, QStringLiteral("12345.67")},
      {CardText::DefectReason, QStringLiteral("Прокол у окна,\nзамена полотна")},
      {CardText::DefectBy, QStringLiteral("Сидоров")},
  };
  for (const auto& [field, text] : typed) vls::orders::WriteCardText(ctx, order, field, text);
  vls::orders::ChooseTexture(ctx, order, 8, {71}, catalog);
  vls::orders::ChooseColor(ctx, order, 71);
  vls::orders::SetContractDate(ctx, order, QDateTime(QDate(2024, 3, 14), QTime(16, 45, 30)));
  vls::orders::SetShipDate(ctx, order, QDateTime(QDate(2024, 3, 22), QTime(9, 5)));
  vls::orders::SetPlanDate(ctx, order, vls::orders::PlanColumn::Workshop, QDate(2024, 3, 20), QStringLiteral("14:30"),
                           false);
  vls::orders::SetPlanDate(ctx, order, vls::orders::PlanColumn::Delivery, QDate(2024, 3, 21), QStringLiteral("08:15"),
                           false);
  vls::orders::SetPaymentForm(ctx, order, QStringLiteral("Наличные"));
  vls::orders::SetShipWay(ctx, order, QStringLiteral("Самовывоз"));

  // The drawing, cut and areas as the construction and cut tabs store them.
  db.exec(
      QStringLiteral("update zakaz set bform=?,dkoord=?,angcurv=?,qang=?,mshov=?,dang=5,dcut=1.25,dscut=0.375,"
                     "steps=31,splen=412.5,splenm=3.1416,pform=18.4275,sform=17.0021,drawturn=?,"
                     "datezamer=?,primmont=?,primproiz=?,primspis=? where id_zakaz=?"),
      {kDrawing, QStringLiteral("0;0;412.5;0;412.5;298.3;262.5;298.3;0;150;"), QStringLiteral("1=35.5;3=-12.25;"),
       QStringLiteral("0=90;1=90;2=135;3=135;4=90;"), QStringLiteral("0;1;"), 0.5235987755983,
       vls::toDayNumber(QDateTime(QDate(2024, 3, 12), QTime(11, 20, 15))), QStringLiteral("Стремянка 3 м;\nпылесос"),
       QStringLiteral("Шов по центру, 'без' смещения"), QStringLiteral("Списано 2,5 м"), order});
  // Two positions of the calculation, with decimals.
  for (const auto& [comp, length, price] : {std::tuple{101, 12.75, 350.5}, std::tuple{102, 0.333, 1200.0}})
    db.exec(QStringLiteral("insert into speccomp (id_zakaz,id_comp,typecomp,edizm,Lrezerv,sprice,status) "
                           "values (?,?,1,?,?,?,0)"),
            {order, comp, QStringLiteral("м.п."), length, price});
  return order;
}

// The columns of the order the file carries back as they were. Left out:
// what the import makes anew (numbers, keys, the order date, the user, the
// mirror setting) and the remark, which gains the note of its source.
const char* const kCarriedColumns[] = {
    "id_art",      "id_faktura",  "id_garpun", "id_color",    "numschet", "schetdate", "bform",       "datenew",
    "dateproiz",   "dateizg",     "steps",     "status",      "kusad",    "mshov",     "dvers",       "dkoord",
    "dang",        "dcut",        "dscut",     "qang",        "cod",      "nik",       "company",     "ulica",
    "gorod",       "email",       "tel",       "namezamer",   "namesost", "nameizg",   "kusady",      "shovshift",
    "angcurv",     "splen",       "splenm",    "formopl",     "dost",     "datezamer", "dateobr",     "dateotgr",
    "idmanobr",    "nameotgr",    "allprice",  "proizvnum",   "stateopl", "datedost",  "PForm",       "SForm",
    "Lprezerv",    "Lisp",        "Lotxod",    "Lspisan",     "Lobrez",   "id_comp",   "garpunshift", "id_comp1",
    "compdata",    "fmultfakt",   "fldealer",  "flbrak",      "primbrak", "dateplan",  "brakman",     "brakdate",
    "partm",       "ndogovor",    "name",      "id_manproiz", "primmont", "primproiz", "primspis",    "id_manmont",
    "id_manzamer", "datedogovor", "zakulica",  "drawturn",    "sobr",     "ksobr",
};

QVariant Column(vls::Database& db, int order, const char* column) {
  return db.scalar(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(QLatin1String(column)), {order});
}

// Lines of the second file that differ from the first by design: the number
// (2), the client's key in another base (3), the order date (7), the remark
// with its note (20, 57), the user (21, 48, 100), the displayed number (97),
// the user's group (99), the mirror setting (94), and the client's house,
// postcode, country, mobile, fax and remark that the import does not read
// (26, 28, 29, 32, 33, 34).
// The positions copy (84) is renewed from the order's positions on every
// save, and a loaded order has the copy alone.
const QSet<int> kLinesMadeAnew = {2, 3, 7, 20, 21, 26, 28, 29, 32, 33, 34, 48, 57, 84, 94, 97, 99, 100};

// Columns whose null comes back as 0: integers, which the file writes so,
// and the flags and amounts the import defaults to 0; and their lines.
const QSet<QString> kNullAsZero = {"cod", "stateopl", "garpunshift", "id_manmont", "id_manzamer"};
const QSet<int> kNullAsZeroLines = {72, 82};

class OrderFileRoundTripTest : public orderstest::OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ictx = std::make_unique<ImportContext>(db(), settings, catalog, chooser);
    ictx->session.UserId = 12;
    ictx->session.UserGroup = 3;
    ictx->now = [this] { return clock; };
    AddCatalogue(db(), catalog);
  }

  // `bytes` loaded as an order file.
  ImportOutcome Load(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("order%1.vlq").arg(++files));
    EXPECT_TRUE(vls::test::WriteWholeFile(path, bytes));
    const ImportOutcome out = LoadOrderFile(*ictx, StandardImportReaders(), prompt, path);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
    return out;
  }

  // The order `loaded` of db() holds what `source` of `from` held, and saved
  // again gives the lines of `file`.
  void ExpectSameOrder(vls::Database& from, int source, int loaded, const QByteArray& file, const char* where) {
    for (const char* column : kCarriedColumns) {
      const QVariant was = Column(from, source, column);
      const QVariant now = Column(db(), loaded, column);
      if (was.isNull() && kNullAsZero.contains(QLatin1String(column)) && now.toInt() == 0) continue;
      if (was.isNull() || now.isNull())
        EXPECT_EQ(was.isNull(), now.isNull()) << where << " " << column << ": " << now.toString().toStdString();
      else if (was.typeId() == QMetaType::Double || now.typeId() == QMetaType::Double)
        EXPECT_NEAR(now.toDouble(), was.toDouble(), 1e-9) << where << " " << column;
      else
        EXPECT_EQ(now.toString(), was.toString()) << where << " " << column;
    }
    EXPECT_TRUE(Column(db(), loaded, "prim").toString().startsWith(Column(from, source, "prim").toString()))
        << where << ": " << Column(db(), loaded, "prim").toString().toStdString();

    const QStringList first = vls::files::SplitOrderFileLines(vls::files::ScrambleOrderFile(file));
    const QStringList second = vls::files::SplitOrderFileLines(vls::files::ScrambleOrderFile(
        vls::files::OrderFileWriter(db(), vls::files::OrderFileOptionsOf(settings)).SaveBytes(loaded)));
    ASSERT_EQ(second.size(), first.size()) << where;
    for (int i = 0; i < first.size(); ++i) {
      if (kLinesMadeAnew.contains(i + 1)) continue;
      if (kNullAsZeroLines.contains(i + 1) && first[i] == u"null" && second[i] == u"0") continue;
      EXPECT_EQ(second[i], first[i]) << where << " line " << i + 1;
    }
  }

  // The database of another installation, on the local file `file`; null
  // (a failure added) when it cannot be made.
  std::unique_ptr<vls::Database> OpenOtherInstallation(const vls::test::TempSqliteFile& file) {
    auto other = std::make_unique<vls::Database>(vls::test::uniqueConnectionName(QStringLiteral("sender")));
    if (!other->openSqlite(file.path())) {
      ADD_FAILURE() << other->errorText().toStdString();
      return nullptr;
    }
    vls::test::RunUpgradeOnEmptyDatabase(*other);
    return other;
  }

  int ClientOf(int order) {
    return Int(QStringLiteral("select c.id_client from zakaz z join client c on c.id_server=z.id_client "
                              "where z.id_zakaz=?"),
               {order});
  }

  ConfirmingChooser chooser;
  CDataCatalog catalog;
  std::unique_ptr<ImportContext> ictx;
  vls::ScriptedPrompt prompt;
  QTemporaryDir dir;
  int files = 0;
};

// Opened again where it was saved: a new order of the same client, the
// same values and the same file.
TEST_P(OrderFileRoundTripTest, ReopenedInTheSameDatabase) {
  // The dealer keeps itself as a client under the nick every order of its
  // own carries.
  settings.nikdealer = kDealerNick;
  AddClient({{"nik", kDealerNick}, {"name", "Смирнов Олег"}});
  const int source = MakeOrderAsTheProgramDoes(db(), settings, catalog, clock);
  const QByteArray file = vls::files::OrderFileWriter(db(), vls::files::OrderFileOptionsOf(settings)).SaveBytes(source);
  const int clients = Int("select count(*) from client");

  const ImportOutcome out = Load(file);
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  EXPECT_NE(out.orderId, source);
  EXPECT_EQ(chooser.offered, ClientRequest::Page::FromBase);
  EXPECT_EQ(chooser.replacements, 0);
  EXPECT_EQ(ClientOf(out.orderId), ClientOf(source));
  EXPECT_EQ(Int("select count(*) from client"), clients);
  ExpectSameOrder(db(), source, out.orderId, file, "same database");
}

// A null construction state (the order of a shipment between stores has
// none) is written as an empty line and read back as null.
TEST_P(OrderFileRoundTripTest, AnOrderWithoutConstructionStateLoadsBack) {
  const int source = MakeOrderAsTheProgramDoes(db(), settings, catalog, clock);
  db().exec("update zakaz set steps=null where id_zakaz=?", {source});
  const ImportOutcome out =
      Load(vls::files::OrderFileWriter(db(), vls::files::OrderFileOptionsOf(settings)).SaveBytes(source));
  ASSERT_EQ(out.result, ImportOutcome::Result::Imported);
  EXPECT_TRUE(Column(db(), out.orderId, "steps").isNull());
}

// The art picture of the drawing travels with the order, stored as the
// program stores a picture: reopened where it was saved the drawing names the
// same picture, stored once; at another installation, whose own picture has
// the same number, the order's picture is stored and named, not that one.
TEST_P(OrderFileRoundTripTest, TheDrawingsPictureTravelsWithTheOrder) {
  using vls::images::PictureStore;
  using vls::images::PictureTable;
  auto solid = [](Qt::GlobalColor colour) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    return image;
  };
  PictureStore(db()).ImportImage(PictureTable::Art, solid(Qt::blue), QStringLiteral("Своя.jpg"));
  // A name with the separators of the file's picture records.
  const QString kPictureName = QStringLiteral("Кухня; вид 2, окно.jpg");
  vls::test::TempSqliteFile otherFile;
  const std::unique_ptr<vls::Database> other = OpenOtherInstallation(otherFile);
  ASSERT_TRUE(other);
  const struct {
    const char* name;
    vls::Database* sender;
    Qt::GlobalColor colour;  // of the order's picture
    int stored;              // pictures the load adds
  } cases[] = {{"same database", &db(), Qt::red, 0}, {"another installation", other.get(), Qt::yellow, 1}};
  for (const auto& c : cases) {
    vls::Database& sender = *c.sender;
    CDataCatalog senderCatalog;
    if (c.sender != &db()) AddCatalogue(sender, senderCatalog);
    const int picture = PictureStore(sender).ImportImage(PictureTable::Art, solid(c.colour), kPictureName).id_image;
    ASSERT_GT(picture, 0) << c.name;
    const int source = MakeOrderAsTheProgramDoes(sender, settings, c.sender == &db() ? catalog : senderCatalog, clock);
    const QString md5 = sender.scalar("select md5 from vlnimage where id_image=?", {picture}).toString();
    const int key = sender.scalar("select id_server from vlnimage where id_image=?", {picture}).toInt();
    sender.exec(
        "update zakaz set bform=? where id_zakaz=?",
        {kDrawing + QStringLiteral("Form9(16,2,4,0,150,100,0,100,0.5,%1,%2,%3);").arg(picture).arg(md5).arg(key),
         source});
    const int pictures = Int("select count(*) from vlnimage");

    const ImportOutcome out =
        Load(vls::files::OrderFileWriter(sender, vls::files::OrderFileOptionsOf(settings)).SaveBytes(source));
    ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << c.name;
    EXPECT_EQ(Int("select count(*) from vlnimage"), pictures + c.stored) << c.name;
    const QString bform = Column(db(), out.orderId, "bform").toString();
    const qsizetype at = bform.indexOf(QStringLiteral("Form9("));
    ASSERT_GE(at, 0) << c.name << ": " << bform.toStdString();
    const QStringList values = bform.mid(at + 6, bform.indexOf(u')', at) - at - 6).split(u',');
    ASSERT_GT(values.size(), 9) << c.name;
    EXPECT_EQ(Text("select filname from vlnimage where id_image=?", {values[9].toInt()}),
              c.stored ? QStringLiteral("Кухня, вид 2, окно.jpg") : kPictureName)
        << c.name;
    const QImage shown = PictureStore(db()).Load(PictureTable::Art, values[9].toInt());
    ASSERT_FALSE(shown.isNull()) << c.name << ": " << bform.toStdString();
    const QColor pixel = shown.pixelColor(4, 3), wanted(c.colour);
    EXPECT_TRUE(std::abs(pixel.red() - wanted.red()) < 40 && std::abs(pixel.green() - wanted.green()) < 40 &&
                std::abs(pixel.blue() - wanted.blue()) < 40)
        << c.name << ": " << pixel.name().toStdString();
  }
}

// Loaded at another installation: a base without the client makes it anew;
// one with a client of that name under another key (and another client
// under the file's key) takes the named one; one that downloaded the same
// client takes it. The order is the same in every case.
TEST_P(OrderFileRoundTripTest, LoadedAtAnotherInstallation) {
  vls::test::TempSqliteFile otherFile;
  const std::unique_ptr<vls::Database> opened = OpenOtherInstallation(otherFile);
  ASSERT_TRUE(opened);
  vls::Database& other = *opened;
  CDataCatalog otherCatalog;
  AddCatalogue(other, otherCatalog);
  vls::Settings otherSettings;
  otherSettings.nikdealer = kDealerNick;
  // This installation's trimmings differ from the sender's.
  settings.SObr = 2.25;
  settings.KSObr = 0.4;
  const int source = MakeOrderAsTheProgramDoes(other, otherSettings, otherCatalog, clock);
  const int sourceClient = other.scalar("select id_server from zakaz where id_zakaz=?", {source}).toInt();
  const QByteArray file =
      vls::files::OrderFileWriter(other, vls::files::OrderFileOptionsOf(otherSettings)).SaveBytes(source);
  const vls::orders::NewClientTexts t = TheClient();

  const struct {
    const char* name;
    std::function<int()> prepare;  // the client the order must come under, 0: a new one
  } cases[] = {
      {"no such client", [] { return 0; }},
      {"same name, another key",
       [&] {
         db().exec("delete from client");
         AddClient({{"id_server", sourceClient}, {"name", "Другой клиент"}, {"tel", t.phone}});
         return AddClient({{"id_server", sourceClient + 500},
                           {"name", t.name},
                           {"company", t.company},
                           {"tel", t.phone},
                           {"ulica", t.street}});
       }},
      {"same client downloaded",
       [&] {
         db().exec("delete from client");
         return AddClient({{"id_server", sourceClient},
                           {"name", t.name},
                           {"company", t.company},
                           {"tel", t.phone},
                           {"ulica", t.street},
                           {"gorod", t.city},
                           {"email", t.email}});
       }},
  };
  for (const auto& c : cases) {
    const int expected = c.prepare();
    const int clients = Int("select count(*) from client");
    const ImportOutcome out = Load(file);
    ASSERT_EQ(out.result, ImportOutcome::Result::Imported) << c.name;
    if (expected == 0) {
      EXPECT_TRUE(out.clientCreated) << c.name;
      EXPECT_EQ(Int("select count(*) from client"), clients + 1) << c.name;
      EXPECT_EQ(Text("select name from client where id_client=?", {ClientOf(out.orderId)}), t.name) << c.name;
    } else {
      EXPECT_EQ(ClientOf(out.orderId), expected) << c.name;
      EXPECT_EQ(Int("select count(*) from client"), clients) << c.name;
    }
    EXPECT_EQ(chooser.replacements, 0) << c.name;
    ExpectSameOrder(other, source, out.orderId, file, c.name);
  }
}

VLS_INSTANTIATE_BACKEND_TEST(OrderFileRoundTripTest);

}  // namespace
