// A divided ceiling through its life, on SQLite and PostgreSQL: a 400 x 300
// room cut by two straight lines and an arc into three parts of three films,
// its part orders made, each cut, the ceiling calculated, a cut-out added to
// its outline, the ceiling copied, saved to an order file and loaded back.
// After every step the ceiling's parts keep their outlines, every part has a
// live part order with its own cut figures, the weld sides take in the
// segments at the arc's ends, and the ceiling's calculation prices each part
// once, from the figures of its part order.

#include "calc/calccommands.h"
#include "catalog/datacatalog.h"
#include "construct/cut/ordercut.h"
#include "editor/multi/childorders.h"
#include "editor/multi/outlinechange.h"
#include "files/import/importchooser.h"
#include "files/import/orderfileloader.h"
#include "files/orderfile.h"
#include "geometry/multifactory.h"
#include "geometry/pointdata.h"
#include "geometry/shape.h"
#include "orders/ordercopy.h"
#include "platform/prompt.h"
#include "tests/multi/multi_room.h"
#include "tests/orders/ordertestutil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace vls::editor::multi;

namespace {

constexpr int Colour = 21;
constexpr double RollWidth = 320;
// The price of a square metre of each part's film.
const std::map<int, double> FilmPrices{{5, 500}, {6, 700}, {7, 900}};

// Twice the signed area of a ring, cm².
double RingArea(const QList<pointdata>& ring) {
  double a = 0;
  for (qsizetype i = 0; i < ring.size(); ++i) {
    const pointdata& p = ring[i];
    const pointdata& q = ring[(i + 1) % ring.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::abs(a) / 2;
}

// The room A (0,0), B (400,0), C (400,300), D (0,300), cut from wall to
// wall along x = 130, and along x = 270 from the wall AB up to y = 150, from
// where an arc bulging 30 cm towards BC goes on to the wall CD: part 1 the
// strip left of the first cut, part 2 between the cuts (with the arc's
// bulge), part 3 right of the second cut and the arc.
struct DividedRoom : vls::test::multi::MultiRoom {
  DividedRoom() : MultiRoom({0, 400, 400, 0}, {0, 0, 300, 300}) {
    for (const auto& [x, y] : {std::pair{"130", "0"}, {"130", "300"}, {"270", "0"}, {"270", "150"}, {"270", "300"}}) {
      editor.Fields.X = QString::fromLatin1(x);
      editor.Fields.Y = QString::fromLatin1(y);
      editor.AddDot();  // shapes 4 to 8
    }
    MultiFields& f = editor.Fields;
    f.ArcX1 = "270", f.ArcY1 = "150", f.ArcX2 = "300", f.ArcY2 = "225", f.ArcX3 = "270", f.ArcY3 = "300";
    EXPECT_EQ(editor.AddArc(), 0);
    arc = editor.ArcRows.shapes.value(0, -1);
    const struct {
      QList<int> shapes, dirs;
      int texture;
    } parts[] = {{{0, 3, 5, 4}, {0, 0, 0, 0}, 5},
                 {{4, 5, 8, arc, 7, 6}, {0, 0, 0, 1, 0, 0}, 6},
                 {{6, 7, arc, 8, 2, 1}, {0, 0, 0, 0, 0, 0}, 7}};
    for (const auto& p : parts) {
      editor.PickedShapes = p.shapes;
      editor.PickedDirs = p.dirs;
      f.Texture = p.texture;
      f.Colour = Colour;
      f.ShrinkAcross = QStringLiteral("0.07");
      f.ShrinkAlong = QStringLiteral("0.07");
      EXPECT_EQ(editor.AddPart(), 0);
    }
  }
  int arc = -1;
};

// The parts of a stored part text on the room's outline.
struct StoredParts {
  StoredParts(const QString& fpoint, const DoubleRows& x, const DoubleRows& y) {
    f.Text = fpoint;
    vls::drawing::BuildMultiTextureParts(f, x, y, false, texts, {});
  }
  vls::TextTable texts = vls::test::multi::MultiTexts();
  CMultiFactory f;
};

class NoChoices : public vls::files::import::ImportChooser {
 public:
  std::optional<int> ChooseTexture(const vls::files::import::ReplacementRequest&) override { return std::nullopt; }
  std::optional<int> ChooseColour(const vls::files::import::ReplacementRequest&) override { return std::nullopt; }
  std::optional<vls::files::import::ClientChoice> ChooseClient(const vls::files::import::ClientRequest& r) override {
    return vls::files::import::ClientChoice{r.page, r.currentRow, r.typed};
  }
  bool UseExistingClient(const QString&, const QString&) override { return true; }
};

class DividedCeilingTest : public orderstest::OrdersDbTest {
 protected:
  void SetUp() override {
    OrdersDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    int row = 1;
    for (const auto& [texture, price] : FilmPrices) {
      catalog.AddFactura(row, texture, 0, RollWidth, 7, price, price, 0, QStringLiteral("Film %1").arg(texture));
      orderstest::Insert(db(), "faktura", "id_faktura",
                         {{"id_server", texture},
                          {"name", QStringLiteral("Film %1").arg(texture)},
                          {"sfakt", RollWidth},
                          {"kpr", 0.07},
                          {"price", price},
                          {"status", 0}});
      // The colour is one of the film's, as an order file's load asks.
      orderstest::Insert(db(), "faktwc", "id_num", {{"id_faktura", texture}, {"id_color", Colour}, {"status", 0}});
      ++row;
    }
    catalog.AddColor(1, Colour, 0, 16777215, QStringLiteral("White"));
    orderstest::Insert(db(), "mcolor", "id_color", {{"id_server", Colour}, {"name", "White"}, {"status", 0}});
    client = AddClient({{"nik", "Ivanov"}, {"name", "Ivanov"}});
    place.id_sclad = 1;
    place.today = [] { return QDate(2024, 3, 15); };
    session.userId = ctx->session.UserId;
  }

  // The ceiling's order: the room's measurements, no part orders yet.
  int AddCeiling(const QString& fpoint) {
    return AddOrder({{"numzak", 3},
                     {"numzaks", "3"},
                     {"nik", "Ivanov"},
                     {"id_client", client},
                     {"spayk", 1},
                     {"id_faktura", 5},
                     {"id_color", Colour},
                     {"bform", "Last=4;0_1=400;1_2=300;2_3=400;0_3=300;0_2=500;"},
                     {"steps", 31},
                     {"fpoint", fpoint}});
  }

  // The part orders the ceiling's part text names, in part order.
  QList<int> PartOrders(int ceiling) {
    QList<int> ids;
    for (const PartRecord& p : CMultiFactory::PartRecordsOf(OrderValue(ceiling, "fpoint").toString()))
      ids << int(p.ChildOrderId);
    return ids;
  }

  void CutParts(int ceiling) {
    for (int id : PartOrders(ceiling))
      ASSERT_TRUE(vls::cut::StoreFiguresOfStoredOrder(db(), id, settings))
          << id << " " << OrderValue(id, "bform").toString().toStdString() << " steps "
          << OrderValue(id, "steps").toInt();
  }

  bool Calculate(int ceiling) {
    prompt = vls::ScriptedPrompt();
    vls::calc::CalcCommands commands(
        db(), prompt, catalog, [](int n) { return QString::number(n); }, place, config);
    return commands.Calculate(ceiling);
  }

  // What every step leaves: the three parts on their outlines, each with a
  // live part order of the ceiling holding its own film and weld note, cut
  // with its figures when `cut`; calculated, the ceiling prices each part
  // once from its part order's figures.
  void ExpectWhole(int ceiling, const DoubleRows& x, const DoubleRows& y, bool cut, bool calculated) {
    const QString fpoint = OrderValue(ceiling, "fpoint").toString();
    const StoredParts stored(fpoint, x, y);
    ASSERT_EQ(stored.f.Parts.size(), 3) << fpoint.toStdString();
    const QList<int> orders = PartOrders(ceiling);
    ASSERT_EQ(orders.size(), 3);
    double parts = 0;
    for (int p = 0; p < 3; ++p) {
      SCOPED_TRACE(p + 1);
      const CShape& part = *stored.f.Parts[p];
      EXPECT_NEAR(RingArea(part.Points), areas[p], 0.5) << "the part keeps its outline";
      EXPECT_EQ(part.Points.size(), points[p]);
      const vls::RowSet row = db().query("select * from zakaz where id_zakaz=?", {orders[p]});
      ASSERT_FALSE(row.isEmpty());
      EXPECT_EQ(row.asInt("status"), 0);
      EXPECT_EQ(row.asInt("partm"), 1);
      EXPECT_EQ(row.asInt("numzak"), OrderValue(ceiling, "numzak").toInt());
      EXPECT_EQ(row.asInt("id_faktura"), part.TextureId);
      EXPECT_EQ(row.asString("primproiz"), notes[p]) << "the weld note goes with the part";
      if (!cut) continue;
      // Cut: the part order's area to pay covers the part, less its
      // cut-outs (to the tenth of a square metre it is given in).
      EXPECT_GT(row.asDouble("sopl") * 10000, areas[p] - holes[p] - 500);
      EXPECT_GT(row.asDouble("splenm"), 0);
      if (!calculated) continue;
      // The ceiling's position of the part: the part order's film, its
      // figures, the film's price; the part order points at it.
      const vls::RowSet position = db().query("select * from speccomp where status=0 and id_zakaz=? and id_spec=?",
                                              {ceiling, row.asInt("id_comp1")});
      ASSERT_FALSE(position.isEmpty()) << "the part's film is priced";
      EXPECT_EQ(position.asInt("id_fakt"), part.TextureId);
      EXPECT_NEAR(position.asDouble("sopl"), row.asDouble("sopl"), 1e-9);
      EXPECT_NEAR(position.asDouble("Lprezerv"), std::round(row.asDouble("splenm") * 100 / RollWidth * 100) / 100,
                  1e-9);
      EXPECT_NEAR(position.asDouble("sprice"), FilmPrices.at(part.TextureId), 1e-9);
      parts += position.asDouble("Lprezerv") * FilmPrices.at(part.TextureId);
    }
    if (!calculated) return;
    EXPECT_FALSE(prompt.texts().join(u'|').contains(QStringLiteral("1565"))) << "no part is told as not cut";
    // The ceiling's films are its parts' films, each once.
    const double films = db().scalar(
                                 "select sum(Lprezerv*sprice) from speccomp where status=0 and id_zakaz=? and "
                                 "id_fakt>0",
                                 {ceiling})
                             .toDouble();
    EXPECT_NEAR(films, parts, 1e-6);
  }

  CDataCatalog catalog;
  vls::calc::SpecPlace place;
  vls::calc::AutoSpecSettings config;
  vls::ScriptedPrompt prompt;
  ChildOrderSession session;
  int client = 0;
  // Per part as made: the outline's area (cm²), its corner count, the area
  // of the cut-outs it holds and its weld note.
  QList<double> areas, holes{0, 0, 0};
  QList<int> points;
  QStringList notes;
};

}  // namespace

TEST_P(DividedCeilingTest, PartsStayWholeFromCreationToAReloadedFile) {
  DividedRoom room;
  ASSERT_EQ(room.f.Parts.size(), 3);
  for (const CShape* part : room.f.Parts) {
    areas << RingArea(part->Points);
    points << int(part->Points.size());
  }
  // Part 1 is the strip left of the first cut; the arc's bulge goes to part 2.
  EXPECT_NEAR(areas[0], 130 * 300, 0.5);
  EXPECT_GT(areas[1], 140 * 300);
  EXPECT_NEAR(areas[1] + areas[2], 270 * 300, 0.5);

  const int ceiling = AddCeiling(room.f.Text);
  WeldedSides welded;
  const ChildOrdersRun made = MakeChildOrders(db(), session, ceiling, room.f, LiveChildren(db(), ceiling, room.f),
                                              QStringLiteral("Стороны спайки"), welded);
  ASSERT_EQ(made.inserted, 3);
  // Welded: the first cut (300 cm), the straight piece of the second
  // (150 cm) and the arc, segment by segment, its first and last included.
  const auto* arc = room.f.Shapes.value(room.arc);
  ASSERT_NE(arc, nullptr);
  double arcLength = 0;
  for (qsizetype i = 1; i < arc->Points.size(); ++i)
    arcLength += std::hypot(arc->Points[i].x - arc->Points[i - 1].x, arc->Points[i].y - arc->Points[i - 1].y);
  EXPECT_NEAR(welded.Length(), 300 + 150 + arcLength, 0.5);
  for (int id : PartOrders(ceiling)) notes << OrderValue(id, "primproiz").toString();
  for (const QString& note : notes)
    EXPECT_TRUE(note.startsWith(QStringLiteral("Стороны спайки"))) << note.toStdString();

  const DoubleRows x = room.x, y = room.y;
  ExpectWhole(ceiling, x, y, false, false);
  CutParts(ceiling);
  ExpectWhole(ceiling, x, y, true, false);
  ASSERT_TRUE(Calculate(ceiling)) << prompt.texts().join(u'|').toStdString();
  ExpectWhole(ceiling, x, y, true, true);

  // A cut-out in part 1: the parts stay, part 1's order holds the cut-out
  // and is written again, to be cut again; the others are kept as they are.
  DoubleRows holeX = x, holeY = y;
  holeX.push_back({50, 90, 90, 50});
  holeY.push_back({100, 100, 140, 140});
  const vls::TextTable texts = vls::test::multi::MultiTexts();
  const CarriedParts carried =
      CarryParts(db(), ceiling, x, y, holeX, holeY, OrderValue(ceiling, "fpoint").toString(), texts, {});
  EXPECT_TRUE(carried.dropped.isEmpty());
  EXPECT_EQ(carried.rewrite, (QList<bool>{true, false, false}));
  const QList<int> before = PartOrders(ceiling);
  StoreCarriedParts(db(), session, ceiling, carried, holeX, holeY, texts, {});
  EXPECT_EQ(PartOrders(ceiling), before) << "the part orders stay the ceiling's";
  holes[0] = 40 * 40;
  notes.clear();
  for (int id : PartOrders(ceiling)) notes << OrderValue(id, "primproiz").toString();
  CutParts(ceiling);
  ASSERT_TRUE(Calculate(ceiling)) << prompt.texts().join(u'|').toStdString();
  ExpectWhole(ceiling, holeX, holeY, true, true);
  EXPECT_LT(OrderValue(before[0], "sopl").toDouble() * 10000, areas[0]) << "the cut-out is not paid for";

  // The copy and the reloaded file are ceilings of their own, with part
  // orders of their own, already cut.
  const int copy = vls::orders::CopyOrder(*ctx, ceiling, vls::orders::CopyKind::Copy, QString(), &catalog);
  ASSERT_GT(copy, 0);
  for (int id : PartOrders(copy)) EXPECT_FALSE(before.contains(id)) << id;
  ExpectWhole(copy, holeX, holeY, true, false);
  ASSERT_TRUE(Calculate(copy)) << prompt.texts().join(u'|').toStdString();
  ExpectWhole(copy, holeX, holeY, true, true);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ceiling.vlq"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vls::files::OrderFileWriter(db(), {}).SaveBytes(ceiling));
  }
  NoChoices choices;
  vls::files::import::ImportContext ictx(db(), settings, catalog, choices);
  ictx.session.UserId = ctx->session.UserId;
  ictx.now = [this] { return clock; };
  vls::ScriptedPrompt loading;
  const vls::files::import::ImportOutcome loaded =
      vls::files::import::LoadOrderFile(ictx, vls::files::import::StandardImportReaders(), loading, path);
  ASSERT_EQ(loaded.result, vls::files::import::ImportOutcome::Result::Imported)
      << loading.texts().join(u'|').toStdString();
  for (int id : PartOrders(loaded.orderId)) EXPECT_FALSE(before.contains(id)) << id;
  ExpectWhole(loaded.orderId, holeX, holeY, true, false);
  ASSERT_TRUE(Calculate(loaded.orderId)) << prompt.texts().join(u'|').toStdString();
  ExpectWhole(loaded.orderId, holeX, holeY, true, true);
  // The ceiling the copy and the file were made of is as it was.
  ExpectWhole(ceiling, holeX, holeY, true, true);
}

VLS_INSTANTIATE_BACKEND_TEST(DividedCeilingTest);
