// The per-order 1C export on SQLite and PostgreSQL: the checks before
// anything is written, the page files of both phases, the cleaned base name,
// the ini-style order file (byte for byte and key by key) and the order XML
// file.

#include "catalog/datacatalog.h"
#include "files/accounting/orderexport.h"
#include "files/accounting/orderxml.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/databaseerror.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"
#include "print/sheetpainters.h"
#include "tests/orders/ordertestutil.h"
#include "tests/support/outsidetools.h"
#include "tests/support/pdfpages.h"
#include "tests/support/qstring_print.h"
#include "documents/spreadsheet/textids.h"
#include "files/accounting/textids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using orderstest::OrdersDbTest;
using namespace vls::files::accounting;
using vls::print::SheetKind;

namespace {

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string Describe(const OrderExportResult& r) {
  QStringList out;
  for (const OrderExportError& e : r.errors) out << e.file + ": " + e.reason;
  return out.join("\n").toStdString();
}

TEST(OrderExport1C, BaseNameCleaning) {
  const struct {
    const char* name;
    const char* base;
  } cases[] = {
      {"A/12:3*", "A123"},        {"«x»", "x»"}, {"say \"hi\"", "say \"hi\""}, {"+++", "125"},
      {"a\\b?c<d>e|f", "abcdef"}, {"", "125"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CleanBaseName(QString::fromUtf8(c.name), "125"), QString::fromUtf8(c.base)) << c.name;
}

TEST(OrderExport1C, SeamCentringFlag) {
  using M = SeamControls;
  const struct {
    M::Mode mode;
    int reference;
    const char* offset;
    int flag;
  } cases[] = {
      {M::Perpendicular, 3, "0", 0}, {M::Perpendicular, 3, "1.5", 1}, {M::Perpendicular, 3, "abc", 0},
      {M::Perpendicular, 5, "", 1},  {M::Perpendicular, 0, "2cm", 1}, {M::Parallel, 1, "", 1},
      {M::Parallel, 0, "", 0},       {M::Parallel, 0, "-1", 0},       {M::NoMode, 2, ".5", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SeamCentred({c.mode, c.reference, QString::fromLatin1(c.offset)}), c.flag)
        << c.mode << " " << c.reference << " " << c.offset;
}

class OrderExportTest : public OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped()) return;
    catalog.AddCatalog(1, 4, 0, "Pongs");
    catalog.AddFactura(1, 31, 0, 320, 7, 0, 0, 4, "Mat");
    catalog.AddColor(1, 5, 0, 0xFFFFFF, "White");
    settings.pdf_print = {1, 1, 1, 1, 1};
    view.text = [](vls::TextId n) { return QStringLiteral("T%1").arg(n.number()); };
    for (SheetKind kind :
         {SheetKind::Fax, SheetKind::Picture, SheetKind::WorkingDrawing, SheetKind::Panels, SheetKind::Coordinates})
      painters.Register(kind, [this, kind](vls::print::SheetPage& page) {
        painted << kind;
        // Something to see on the page, so a painted page is not blank.
        page.canvas->FillRect(page.geometry.MapX(1), page.geometry.MapY(1), page.geometry.MapX(2),
                              page.geometry.MapY(2));
      });
    view.painters = &painters;
    view.coordinatePages = 3;
  }

  // The order 125 with an empty repcode, its texture in the catalogue and its cutting applied.
  int Order125(const QMap<QString, QVariant>& more = {}) {
    QMap<QString, QVariant> c{{"id_zakaz", 125},  {"id_server", 900}, {"numzaks", "15"},
                              {"id_faktura", 31}, {"id_color", 5},    {"steps", 32 | 1}};
    for (auto it = more.begin(); it != more.end(); ++it) c[it.key()] = it.value();
    return AddOrder(c);
  }

  OrderExportResult Export(const QString& name = QStringLiteral("Order 15")) {
    return ExportOrderFor1C(db(), catalog, 125, dir.path(), name, settings, view);
  }
  QString Page(const QString& word) const { return dir.filePath("pdf/125" + word); }

  QStringList IniLines(const QMap<QString, QVariant>& columns) {
    const int id = AddOrder(columns);
    const vls::RowSet row = db().query("select " + OrderExportColumns + " from zakaz where id_zakaz=?", {id});
    return OrderIniLines(row, LookUpCatalogValues(catalog, row), "F/pdf/P", settings, view, pagesMade);
  }
  QStringList pagesMade;  // the page files IniLines treats as written

  CDataCatalog catalog;
  OrderExportSettings settings;
  OrderExportView view;
  vls::print::SheetPainterRegistry painters;
  QList<SheetKind> painted;
  QTemporaryDir dir;
};
using OrderExportDbTest = OrderExportTest;

TEST_P(OrderExportDbTest, ChecksStopBeforeAnythingIsWritten) {
  AddOrder({{"id_zakaz", 125}, {"id_faktura", 0}, {"steps", 0}});
  OrderExportResult r = Export();
  EXPECT_EQ(r.outcome, OrderExportResult::Outcome::NoTexture);
  EXPECT_EQ(r.message, vls::txt::TextureNotDefined);  // texture first, even without the cutting bit
  db().exec("update zakaz set id_faktura=31, steps=31 where id_zakaz=125");
  r = Export();
  EXPECT_EQ(r.outcome, OrderExportResult::Outcome::NotCut);
  EXPECT_EQ(r.message, vls::txt::CuttingNotPrepared);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_P(OrderExportDbTest, PageImagesOfTheImagePhase) {
  Order125();
  settings.export_jpg = 1;
  OrderExportResult r = Export();
  ASSERT_TRUE(r.ok()) << Describe(r);
  EXPECT_EQ(r.pages, (QStringList{Page(".jpg"), Page("fax.jpg"), Page("ris.jpg"), Page("cuts.jpg")}));
  EXPECT_EQ(painted, (QList<SheetKind>{SheetKind::Picture, SheetKind::Fax, SheetKind::Picture, SheetKind::Panels}));
  EXPECT_EQ(r.panelImages, 1);
  for (const QString& page : r.pages) {
    const QImage image(page);
    EXPECT_EQ(image.size(), QSize(2480, 3507)) << page.toStdString();
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 0.5) << page.toStdString();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white)) << page.toStdString();
  }
  EXPECT_EQ(r.orderFile, dir.filePath("Order 15.ini"));

  // No panels image with pdf_print3 0.
  QDir(dir.filePath("pdf")).removeRecursively();
  settings.pdf_print[2] = 0;
  r = Export();
  EXPECT_EQ(r.pages, (QStringList{Page(".jpg"), Page("fax.jpg"), Page("ris.jpg")}));
  EXPECT_EQ(r.panelImages, 0);

  // Any other value: the drawing image alone, and still the order file.
  QDir(dir.filePath("pdf")).removeRecursively();
  settings.export_jpg = 2;
  r = Export();
  EXPECT_EQ(r.pages, QStringList{Page(".jpg")});
  EXPECT_EQ(QDir(dir.filePath("pdf")).entryList(QDir::Files), QStringList{"125.jpg"});
  EXPECT_FALSE(r.orderFile.isEmpty());

  // The dealer code follows the order's key as its text: 0 too.
  db().exec("update zakaz set repcode=0 where id_zakaz=125");
  r = Export();
  EXPECT_EQ(r.pages, QStringList{Page("0.jpg")});
}

TEST_P(OrderExportDbTest, PdfFilesOfThePdfPhase) {
  Order125();
  settings.export_jpg = 0;
  OrderExportResult r = Export();
  ASSERT_TRUE(r.ok()) << Describe(r);
  // The mounting page that the order file names is made with the others.
  EXPECT_EQ(r.pages, (QStringList{Page(".jpg"), Page("fax.pdf"), Page("ris.pdf"), Page("draft.pdf"), Page("cuts.pdf"),
                                  Page("coord.pdf"), Page("mont.pdf")}));
  EXPECT_TRUE(FileBytes(Page("fax.pdf")).startsWith("%PDF"));
  EXPECT_EQ(vls::test::PdfPageCount(Page("fax.pdf")), 1);
  EXPECT_EQ(vls::test::PdfPageCount(Page("coord.pdf")), 3);
  EXPECT_EQ(painted.count(SheetKind::Coordinates), 3);
  // Nothing is left under a temporary name.
  EXPECT_EQ(QDir(dir.filePath("pdf")).entryList(QDir::Files).size(), 7);

  // A switch other than 1 leaves its file out.
  QDir(dir.filePath("pdf")).removeRecursively();
  settings.pdf_print = {0, 1, 2, 1, 0};
  r = Export();
  EXPECT_EQ(r.pages, (QStringList{Page(".jpg"), Page("ris.pdf"), Page("cuts.pdf"), Page("mont.pdf")}));
}

TEST_P(OrderExportDbTest, FailuresAreReported) {
  Order125();
  // The page folder cannot be made: a file stands in its place. The failure
  // is reported, and the order file is written all the same.
  QFile blocker(dir.filePath("pdf"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  OrderExportResult r = Export();
  EXPECT_EQ(r.outcome, OrderExportResult::Outcome::Failed);
  ASSERT_EQ(r.errors.size(), 1);
  EXPECT_EQ(r.errors[0].file, dir.filePath("pdf"));
  EXPECT_EQ(r.errors[0].reason, view.text(vls::txt::UnableCreateFolder));
  EXPECT_TRUE(r.pages.isEmpty());
  EXPECT_TRUE(QFile::exists(dir.filePath("Order 15.ini")));
  settings.format1c = 1;
  r = Export();
  EXPECT_TRUE(QFile::exists(dir.filePath("Order 15.xml")));

  // A painter that fails ends the order's export without an order file.
  QFile::remove(dir.filePath("pdf"));
  QFile::remove(dir.filePath("Order 15.ini"));
  settings.format1c = 0;
  painters.Register(SheetKind::Fax, [](vls::print::SheetPage&) { throw std::runtime_error("no paper"); });
  settings.export_jpg = 0;
  r = Export();
  EXPECT_EQ(r.outcome, OrderExportResult::Outcome::Failed);
  ASSERT_EQ(r.errors.size(), 1);
  EXPECT_EQ(r.errors[0].reason, "no paper");
  EXPECT_EQ(r.errors[0].file, Page("fax.pdf"));
  EXPECT_FALSE(QFile::exists(dir.filePath("Order 15.ini")));
  EXPECT_FALSE(QFile::exists(Page("fax.pdf")));

  // A page whose database fails while it is painted, in either phase, hands
  // on the failure itself, so the program words it in the interface language
  // instead of showing the statement.
  painters.Register(SheetKind::Fax, [](vls::print::SheetPage&) {
    throw vls::DatabaseError("no such column: fax\nStatement: select fax from zakaz");
  });
  for (const int phase : {0, 1}) {
    SCOPED_TRACE(phase);
    settings.export_jpg = phase;
    settings.pdf_print = {1, 0, 0, 0, 0};
    r = Export();
    ASSERT_EQ(r.errors.size(), 1);
    ASSERT_TRUE(r.errors[0].failure);
    EXPECT_THROW(std::rethrow_exception(r.errors[0].failure), vls::DatabaseError);
  }
}

TEST_P(OrderExportDbTest, GoldenIniFile) {
  Order125({{"nik", "IVN"},
            {"dvers", "2"},
            {"sopl", 12.5},
            {"dang", 6},
            {"splenm", 14.25},
            {"susad", 13},
            {"lobrez", 0.5},
            {"lotxod", 0.25},
            {"id_garpun", 2},
            {"pusad", 4.5},
            {"pdug", 1.5},
            {"dscut", 1.6},
            {"pcut", 2},
            {"dcut", 2.1},
            {"pform", 15.4},
            {"lpshov", 10},
            {"kusady", 0.05},
            {"lspayk", 3},
            {"zakulica", "Lenina 1\r\nkv. 5"},
            {"tel", "+7 900"},
            {"dateplan", vls::toDayNumber(QDateTime(QDate(2024, 3, 5), QTime(14, 30)))}});
  settings.export_jpg = 1;
  view.artPrintArea = 2.5;
  view.seam = {SeamControls::Parallel, 1, "0"};
  ASSERT_TRUE(Export("Order 15").ok());
  const QString p = QDir::toNativeSeparators(dir.filePath("pdf/125"));
  const QString expected =
      QStringLiteral(
          "[Заказ]\r\nОрганизация=\r\nКонтрагент=IVN\r\nНомерРасчета=15-2\r\nИндексПотолка=900\r\n"
          "КоличествоПродукция=12.5\r\nКоличествоУглов=6\r\nМатериалМатериал=Mat\r\nМатериалЦвет=White\r\n"
          "МатериалКаталог=Pongs\r\nКоличествоРасход=14.25\r\nКоличествоВыработка=13\r\nКоличествоОбрезки=0.5\r\n"
          "КоличествоДелОтход=0.25\r\nМатериалГарпун=T415\r\nКоличествоГарпун=4.5\r\nПериметрКривых=1.5\r\n"
          "ПериметрКривыхВыработка=1.6\r\nПериметрВырезов=2\r\nПериметрВырезовВыработка=2.1\r\n"
          "ПериметрПомещения=15.4\r\nВыполненаЦентровкаШва=1\r\nЧертежПокупатель=%1.jpg\r\nШиринаПолотна=320\r\n"
          "ДлинаВырезаApply=0\r\nПлощадьФотопечати=2.5\r\nДлинаШвов=10.53\r\nДлинаШвовВыработка=10\r\n"
          "ДлинаПользовательскихШвов=3\r\n[Контрагент]\r\nНаименование=IVN\r\nАдрес=Lenina 1kv. 5\r\n"
          "Телефон=+7 900\r\nПланируемаяДата=05.03.2024\r\nПланируемоеВремя=14:30:00\r\n[PDF]\r\n"
          "PDFQVФакс=%1fax.jpg\r\nPDFQVРисунок=%1ris.jpg\r\nPDFQVЧертеж=\r\nPDFQVПолотна=%1cuts.jpg\r\n"
          "PDFQVКоординаты=\r\nPDFQVМонтаж=\r\n")
          .arg(p);
  EXPECT_EQ(FileBytes(dir.filePath("Order 15.ini")), vls::toCp1251(expected));
}

TEST_P(OrderExportDbTest, IniKeys) {
  auto has = [](const QStringList& lines, const QString& line) { return lines.contains(line); };
  // The calculation number.
  const struct {
    int type_out_1c;
    const char* dvers;
    const char* number;
  } numbers[] = {{1, "2", "НомерРасчета=15"},
                 {0, "2", "НомерРасчета=15-2"},
                 {0, " ", "НомерРасчета=15"},
                 {0, "", "НомерРасчета=15"},
                 {0, " x", "НомерРасчета=15- x"}};
  for (const auto& c : numbers) {
    settings.type_out_1c = c.type_out_1c;
    EXPECT_TRUE(has(IniLines({{"numzaks", "15"}, {"dvers", c.dvers}}), QString::fromUtf8(c.number)))
        << c.type_out_1c << " '" << c.dvers << "'";
  }
  settings.type_out_1c = 0;

  settings.type_ind_1c = 0;
  QStringList lines = IniLines({{"id_server", 900},
                                {"id_faktura", 31},
                                {"id_color", 5},
                                {"id_garpun", 3},
                                {"pusad", 4.5},
                                {"lpshov", 10},
                                {"kusady", 0.05}});
  EXPECT_TRUE(has(lines, "ИндексПотолка="));
  // The code lines are absent at the default 0.
  const int texture = int(lines.indexOf("МатериалМатериал=Mat"));
  ASSERT_GE(texture, 0);
  EXPECT_EQ(lines[texture + 1], "МатериалЦвет=White");
  EXPECT_EQ(lines[texture + 2], "МатериалКаталог=Pongs");
  EXPECT_TRUE(has(lines, "КоличествоГарпун=0"));
  EXPECT_TRUE(has(lines, "МатериалГарпун=T416"));
  EXPECT_TRUE(has(lines, "ДлинаШвов=10.53"));
  settings.id_faktura_def = 1;
  settings.id_color_def = 1;
  lines = IniLines({{"id_faktura", 31}, {"id_color", 5}});
  EXPECT_TRUE(has(lines, "МатериалКод=31") && has(lines, "МатериалЦветКод=5"));

  // A texture not in the catalogue: no names and a roll width of 0.
  lines = IniLines({{"id_faktura", 77}, {"id_color", 5}});
  EXPECT_TRUE(has(lines, "МатериалМатериал=") && has(lines, "МатериалЦвет=") && has(lines, "ШиринаПолотна=0"));

  // A shrink of 1 or more gives an empty seam length, not an infinity.
  lines = IniLines({{"lpshov", 10}, {"kusady", 1}});
  EXPECT_TRUE(has(lines, "ДлинаШвов="));
  EXPECT_TRUE(has(IniLines({{"lpshov", 0}}), "ДлинаШвов=0"));

  // The art-print area in the fixed form.
  view.artPrintArea = 0;
  settings.nDigit = 1;
  EXPECT_TRUE(has(IniLines({}), "ПлощадьФотопечати=0.0"));

  // The planned date as it is stored; an unset or unreadable one stays empty
  // instead of turning into 30.12.1899.
  struct Plan {
    QVariant stored;
    const char *date, *time;
  };
  QList<Plan> plans{
      {vls::toDayNumber(QDateTime(QDate(2026, 12, 18), QTime(18, 0))), "18.12.2026", "18:00:00"},
      {QVariant(), "", ""},
      {0.0, "", ""},
  };
  // An SQLite file keeps what an older writer put into the column as text.
  if (!isPostgres())
    plans << Plan{QStringLiteral("46374.75"), "18.12.2026", "18:00:00"}
          << Plan{QStringLiteral("2026-12-18T18:00:00"), "18.12.2026", "18:00:00"}
          << Plan{QStringLiteral("someday"), "", ""};
  for (const Plan& c : plans) {
    lines = IniLines({{"dateplan", c.stored}});
    EXPECT_TRUE(has(lines, QStringLiteral("ПланируемаяДата=") + c.date)) << c.stored.toString().toStdString();
    EXPECT_TRUE(has(lines, QStringLiteral("ПланируемоеВремя=") + c.time)) << c.stored.toString().toStdString();
  }

  // The counterparty is the buyer as the invoice and the acts name him (the
  // company, else the customer's full name, else the nick) and the address
  // the mounting address, else the order's street: an order made in the
  // window carries no nick and often no mounting address, and an empty
  // counterparty tells the accounting nothing.
  const struct {
    const char *nik, *company, *name, *zakulica, *ulica, *party, *address;
  } parties[] = {
      {"IVN", "Firm", "Ivanov", "Mira 2", "Lenina 1", "Firm", "Mira 2"},
      {"IVN", "", "Ivanov", "", "Lenina 1", "Ivanov", "Lenina 1"},
      {"IVN", " ", "", "", "Lenina 1", "IVN", "Lenina 1"},
      {"", "Firm", "Ivanov", "", "Lenina 1", "Firm", "Lenina 1"},
      {" ", "", "Ivanov", " ", "Lenina 1", "Ivanov", "Lenina 1"},
      {"", "", "", "", "", "", ""},
  };
  for (const auto& c : parties) {
    lines = IniLines(
        {{"nik", c.nik}, {"company", c.company}, {"name", c.name}, {"zakulica", c.zakulica}, {"ulica", c.ulica}});
    EXPECT_TRUE(has(lines, QStringLiteral("Контрагент=") + c.party)) << c.nik << "|" << c.company;
    EXPECT_TRUE(has(lines, QStringLiteral("Наименование=") + c.party)) << c.nik << "|" << c.company;
    EXPECT_TRUE(has(lines, QStringLiteral("Адрес=") + c.address)) << c.zakulica << "|" << c.ulica;
  }

  // Line breaks in any value would start a new key: they are dropped.
  lines = IniLines({{"nik", "IVN\r\n[PDF]"}, {"tel", "1\n2"}, {"ulica", " Main st \t"}});
  EXPECT_TRUE(has(lines, "Контрагент=IVN[PDF]") && has(lines, "Телефон=12"));
  EXPECT_EQ(lines.count("[PDF]"), 1);
  settings.mont_adres1c = 0;
  EXPECT_TRUE(has(IniLines({{"ulica", " Main st \t"}}), "Адрес=Main st"));

  // Every page key names its file under the page step's name when the step
  // wrote it, and holds nothing when it did not; export_jpg picks the
  // images' words.
  settings.export_jpg = 1;
  const QString prefix = "F/pdf/P";
  pagesMade = {prefix + ".jpg", prefix + "fax.jpg", prefix + "ris.jpg", prefix + "cuts.jpg"};
  lines = IniLines({});
  EXPECT_TRUE(has(lines, "ЧертежПокупатель=" + prefix + ".jpg"));
  EXPECT_EQ(lines.mid(lines.indexOf("[PDF]") + 1),
            (QStringList{"PDFQVФакс=" + prefix + "fax.jpg", "PDFQVРисунок=" + prefix + "ris.jpg",
                         "PDFQVЧертеж=", "PDFQVПолотна=" + prefix + "cuts.jpg", "PDFQVКоординаты=", "PDFQVМонтаж="}));
  settings.export_jpg = 0;
  pagesMade = {prefix + ".jpg",     prefix + "fax.pdf",   prefix + "ris.pdf", prefix + "draft.pdf",
               prefix + "cuts.pdf", prefix + "coord.pdf", prefix + "mont.pdf"};
  lines = IniLines({});
  EXPECT_EQ(lines.mid(lines.indexOf("[PDF]") + 1),
            (QStringList{"PDFQVФакс=" + prefix + "fax.pdf", "PDFQVРисунок=" + prefix + "ris.pdf",
                         "PDFQVЧертеж=" + prefix + "draft.pdf", "PDFQVПолотна=" + prefix + "cuts.pdf",
                         "PDFQVКоординаты=" + prefix + "coord.pdf", "PDFQVМонтаж=" + prefix + "mont.pdf"}));
  pagesMade.clear();
  lines = IniLines({});
  EXPECT_TRUE(has(lines, "ЧертежПокупатель=")) << "no page folder: no page is named";

  // Characters outside Windows-1251 become "?".
  EXPECT_EQ(IniBytes({QStringLiteral("Адрес=a€😀")}), vls::toCp1251(QStringLiteral("Адрес=a€?\r\n")));
}

TEST_P(OrderExportDbTest, OrderXmlFile) {
  Order125({{"fmultfakt", 1}, {"dvers", "2"}, {"numzak", 3}, {"id_client", 999}, {"nik", "A&B"}});
  settings.format1c = 1;
  const OrderExportResult r = Export("«15»");
  ASSERT_TRUE(r.ok()) << Describe(r);
  EXPECT_EQ(r.orderFile, dir.filePath("15».xml"));
  EXPECT_FALSE(QFile::exists(dir.filePath("15».ini")));
  const QByteArray bytes = FileBytes(r.orderFile);
  ASSERT_FALSE(bytes.startsWith("\xff\xfe"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
  const QStringList lines = text.split("\r\n");
  EXPECT_TRUE(lines.value(7).startsWith("<datezak>")) << lines.value(7).toStdString();
  QStringList got = lines.mid(2, 17);
  got.removeAt(5);
  const QStringList expected{"<zakaz numer=\"1\">",         "<type>2</type>",
                             "<id_zakaz>900</id_zakaz>",    "<nik>A&amp;B</nik>",
                             "<numzak>15К-2</numzak>",      "<client>",
                             "<id_client>0</id_client>",    "<company>  </company>",
                             "<inncompany>  </inncompany>", "</client>",
                             "<ndogovor></ndogovor>",       "<fio></fio>",
                             "<faktura>Mat</faktura>",      "<id_faktura>31</id_faktura>",
                             "<color>White</color>",        "<id_color>5</id_color>"};
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(text.endsWith("</zakaz>\r\n</data>\r\n"));

  if (vls::test::HasTool("xmllint")) {
    EXPECT_TRUE(vls::test::XmlLintAccepts(r.orderFile));
  }
}

VLS_INSTANTIATE_BACKEND_TEST(OrderExportDbTest);

}  // namespace
