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
#include "editor/drawingedits.h"
#include "editor/multi/childorders.h"
#include "editor/multi/outlinechange.h"
#include "editor/views/multitexture.h"
#include "files/import/importchooser.h"
#include "files/import/orderfileloader.h"
#include "files/orderfile.h"
#include "geometry/multifactory.h"
#include "geometry/pointdata.h"
#include "geometry/shape.h"
#include "orders/orderarchive.h"
#include "orders/ordercopy.h"
#include "orders/store/orderstore.h"
#include "platform/canvas.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/schema/ordersteps.h"
#include "tests/multi/multi_room.h"
#include "tests/orders/ordertestutil.h"
#include "calc/textids.h"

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
    EXPECT_EQ(editor.AddArc(), std::nullopt);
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
      EXPECT_EQ(editor.AddPart(), std::nullopt);
    }
  }
  int arc = -1;
};

// A room split into parts with the window's editor: the dots the cuts run
// between, then each part as the points it runs through (the outline's
// vertices first, then the dots in the order they were added).
struct SplitRoom : vls::test::multi::MultiRoom {
  SplitRoom(std::vector<double> xs, std::vector<double> ys, const QList<std::pair<double, double>>& dots,
            const QList<QList<int>>& parts)
      : MultiRoom(std::move(xs), std::move(ys)) {
    for (const auto& [dx, dy] : dots) {
      editor.Fields.X = QString::number(dx);
      editor.Fields.Y = QString::number(dy);
      editor.AddDot();
    }
    int texture = 5;
    for (const QList<int>& shapes : parts) {
      editor.PickedShapes = shapes;
      editor.PickedDirs = QList<int>(shapes.size(), 0);
      editor.Fields.Texture = texture++;
      editor.Fields.Colour = Colour;
      editor.Fields.ShrinkAcross = QStringLiteral("0.07");
      editor.Fields.ShrinkAlong = QStringLiteral("0.07");
      EXPECT_EQ(editor.AddPart(), std::nullopt);
    }
  }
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
    place.today = QDate(2024, 3, 15);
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
    // The texts are their numbers; one that names an order keeps its place.
    vls::calc::CalcCommands commands(
        db(), prompt, catalog,
        [](vls::TextId n) {
          return n == vls::txt::PartOrderNotCut ? QStringLiteral("4000 %1") : QString::number(n.number());
        },
        place, config);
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

// A cut and calculated divided ceiling archived with its part orders and
// taken out of the archive again is the same ceiling: its parts name its part
// orders by their new keys and its positions price them, whether the cloud
// service had numbered the orders (each order's own key as its number) or
// they were never uploaded.
TEST_P(DividedCeilingTest, AnArchivedCeilingComesBackWithItsPartOrdersAndPositions) {
  for (const bool networked : {false, true}) {
    SCOPED_TRACE(networked ? "never uploaded" : "numbered");
    settings.NetDealerMode = networked ? 1 : 0;
    session.networked = networked;
    DividedRoom room;
    areas.clear();
    points.clear();
    notes.clear();
    for (const CShape* part : room.f.Parts) {
      areas << RingArea(part->Points);
      points << int(part->Points.size());
    }
    // As a new order is made: its own key, and as its number too unless
    // the cloud service gives it one.
    const int ceiling = AddCeiling(room.f.Text);
    db().exec("update zakaz set id_zakazdb=id_zakaz, id_server=? where id_zakaz=?", {networked ? 0 : ceiling, ceiling});
    WeldedSides welded;
    ASSERT_EQ(MakeChildOrders(db(), session, ceiling, room.f, LiveChildren(db(), ceiling, room.f),
                              QStringLiteral("Стороны спайки"), welded)
                  .inserted,
              3);
    for (int id : PartOrders(ceiling)) notes << OrderValue(id, "primproiz").toString();
    CutParts(ceiling);
    ASSERT_TRUE(Calculate(ceiling)) << prompt.texts().join(u'|').toStdString();
    const DoubleRows x = room.x, y = room.y;
    ExpectWhole(ceiling, x, y, true, true);

    QList<int> orders = PartOrders(ceiling);
    orders.prepend(ceiling);
    ASSERT_EQ(vls::orders::ArchiveOrders(*ctx, orders).archived, 4);
    QList<int> archived;
    for (const auto& [server, id] : vls::orders::ArchiveIndex(db())) archived << id;
    const QList<int> back = vls::orders::RestoreArchivedOrders(*ctx, archived);
    ASSERT_EQ(back.size(), 4);
    const int restored = Int("select id_zakaz from zakaz where spayk=1 and status=0");
    ASSERT_GT(restored, 0);
    for (int id : PartOrders(restored)) EXPECT_TRUE(back.contains(id)) << id;
    ExpectWhole(restored, x, y, true, true);
    db().exec("delete from zakaz");
    db().exec("delete from speccomp");
  }
}

// Each part order counts the corners of its own part, as its cut is made:
// on its card (dang), on the parts grid, and in the grid's total row, which
// sums the part orders' corners, shrunk areas and films.
TEST_P(DividedCeilingTest, EveryPartOrderCountsItsOwnCorners) {
  const struct Case {
    const char* name;
    std::vector<double> x, y;
    QList<std::pair<double, double>> dots;
    QList<QList<int>> parts;
    QList<int> corners;
  } cases[] = {
      {"a rectangle split in two",
       {0, 400, 400, 0},
       {0, 0, 300, 300},
       {{200, 0}, {200, 300}},
       {{0, 3, 5, 4}, {4, 5, 2, 1}},
       {4, 4}},
      {"an L split into a strip and an L",
       {0, 400, 400, 200, 200, 0},
       {0, 0, 150, 150, 300, 300},
       {{0, 100}, {400, 100}},
       {{0, 6, 7, 1}, {6, 5, 4, 3, 2, 7}},
       {4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SplitRoom room(c.x, c.y, c.dots, c.parts);
    ASSERT_EQ(room.f.Parts.size(), c.parts.size());
    const int ceiling = AddCeiling(room.f.Text);
    WeldedSides welded;
    MakeChildOrders(db(), session, ceiling, room.f, LiveChildren(db(), ceiling, room.f),
                    QStringLiteral("Стороны спайки"), welded);
    CutParts(ceiling);
    const QList<int> orders = PartOrders(ceiling);
    ASSERT_EQ(orders.size(), c.corners.size());
    int corners = 0;
    double susad = 0, splen = 0, splenm = 0;
    for (qsizetype p = 0; p < orders.size(); ++p) {
      EXPECT_EQ(OrderValue(orders[p], "dang").toInt(), c.corners[p]) << "part " << p + 1;
      EXPECT_EQ(OrderValue(orders[p], "id_garpun").toInt(), 3) << "the harpoon is the whole ceiling's";
      corners += c.corners[p];
      susad += OrderValue(orders[p], "susad").toDouble();
      splen += OrderValue(orders[p], "splen").toDouble();
      splenm += OrderValue(orders[p], "splenm").toDouble();
      // Accepted on the cutting tab, the part's figures show on its row.
      db().exec("update zakaz set steps=? where id_zakaz=?",
                {OrderValue(orders[p], "steps").toInt() | vls::OrderSteps::CutAccepted, orders[p]});
    }

    vls::drawing::DrawingState drawing;
    drawing.ContourX = room.x;
    drawing.ContourY = room.y;
    const vls::TextTable texts = vls::test::multi::MultiTexts();
    vls::editor::MultiTextureView view(db(), texts, {});
    vls::RecordingCanvas canvas;
    const QString fpoint = OrderValue(ceiling, "fpoint").toString();
    const vls::editor::MultiPage page = view.Paint(canvas, 600, 400, true, drawing, {ceiling, true, fpoint, QString()});
    ASSERT_EQ(page.rows.size(), orders.size() + 2);
    for (qsizetype p = 0; p < orders.size(); ++p)
      EXPECT_EQ(page.rows[p + 1][3], QString::number(c.corners[p])) << "part " << p + 1;
    const auto fixed = [](double v) { return vls::FloatToSqlTextF(v, 1); };
    const QStringList& total = page.rows.last();
    EXPECT_EQ(total[1], QString()) << "every part has its order";
    EXPECT_EQ(total[3], QString::number(corners));
    EXPECT_EQ(total[4], fixed(susad));
    EXPECT_EQ(total[5], fixed(splen) + u'(' + fixed(splenm) + u')');
  }
}

namespace {

// The figures of a part order that an outline change may write and an undo
// must bring back.
QVariantList PartOrderRow(vls::Database& db, int id) {
  const vls::RowSet r = db.query(
      "select status, bform, steps, dvers, primproiz, dkoord, sopl, splenm, dang, susad from zakaz where id_zakaz=?",
      {id});
  QVariantList values;
  for (const char* c : {"status", "bform", "steps", "dvers", "primproiz", "dkoord", "sopl", "splenm", "dang", "susad"})
    values << (r.value(QLatin1StringView(c)).isNull() ? QVariant()
                                                      : QVariant(r.value(QLatin1StringView(c)).toString()));
  return values;
}

}  // namespace

// Changes of a divided ceiling's outline as the shapes tab writes them: a
// cut-out that takes a corner of part 1 (the part goes, its order stays), one
// inside part 3 away from every cut (part 3's order is written again), each
// undone in one step that brings back the parts and their orders as they
// were. Dividing again after the part went keeps every live part order's
// number its own; the ceiling calculated before its rewritten parts are cut
// names them and prices no film for them, and once they are cut prices them
// from their figures.
TEST_P(DividedCeilingTest, OutlineChangesOnADividedCeilingAndTheirUndo) {
  DividedRoom room;
  const int ceiling = AddCeiling(room.f.Text);
  WeldedSides welded;
  MakeChildOrders(db(), session, ceiling, room.f, LiveChildren(db(), ceiling, room.f), QStringLiteral("Стороны спайки"),
                  welded);
  CutParts(ceiling);
  ASSERT_TRUE(Calculate(ceiling));
  const QList<int> orders = PartOrders(ceiling);
  ASSERT_EQ(orders.size(), 3);
  const auto films = [&] {
    return db()
        .scalar("select sum(Lprezerv*sprice) from speccomp where status=0 and id_zakaz=? and id_fakt>0", {ceiling})
        .toDouble();
  };
  const double priced = films();
  ASSERT_GT(priced, 0);
  const auto rows = [&] {
    QList<QVariantList> all;
    for (int id : orders) all << PartOrderRow(db(), id);
    return all;
  };
  const QString fpoint = OrderValue(ceiling, "fpoint").toString();
  const QString bform = OrderValue(ceiling, "bform").toString();
  const QList<QVariantList> cut = rows();
  const vls::TextTable texts = vls::test::multi::MultiTexts();
  vls::editor::DrawingEdits edits(db());
  edits.OrderShown(ceiling);

  // The change as the shapes tab stores it: the drawing text (a record
  // standing for the cut-out) as one recorded step, with the parts carried.
  DoubleRows x = room.x, y = room.y;
  const auto change = [&](const DoubleRows& nx, const DoubleRows& ny) {
    const CarriedParts carried =
        CarryParts(db(), ceiling, x, y, nx, ny, OrderValue(ceiling, "fpoint").toString(), texts, {});
    const QString text = OrderValue(ceiling, "bform").toString() + QStringLiteral("Form9(15,1,0,0,0);");
    EXPECT_TRUE(edits.WriteCarryingParts(
        ceiling,
        [&] {
          edits.RecordedEdit(ceiling, [&] { vls::orders::OrderStore(db()).SetMeasurements(ceiling, text, 31, true); });
          return true;
        },
        [&] { StoreCarriedParts(db(), session, ceiling, carried, nx, ny, texts, {}); }));
    x = nx;
    y = ny;
    return carried;
  };
  const DoubleRows notchX{{0, 400, 400, 50, 50, 0}}, notchY{{0, 0, 300, 300, 260, 260}};
  DoubleRows holeX = room.x, holeY = room.y;
  holeX.push_back({320, 360, 360, 320});
  holeY.push_back({40, 40, 80, 80});
  const struct Case {
    const char* name;
    DoubleRows x, y;
    QList<int> parts;    // the part orders the ceiling names after the change
    QList<int> written;  // the part orders written again, to be cut again
    int dropped;
  } cases[] = {
      {"a cut-out taking corner D of part 1", notchX, notchY, {orders[1], orders[2]}, {}, 1},
      {"a cut-out inside part 3, away from the cuts", holeX, holeY, orders, {orders[2]}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CarriedParts carried = change(c.x, c.y);
    EXPECT_EQ(carried.dropped.size(), c.dropped);
    EXPECT_EQ(PartOrders(ceiling), c.parts);
    for (int id : c.written) {
      EXPECT_EQ(OrderValue(id, "steps").toInt(), int(vls::OrderSteps::NewDrawing)) << "to be cut again";
      EXPECT_TRUE(OrderValue(id, "sopl").isNull()) << "the old cut's figures go";
      EXPECT_TRUE(OrderValue(id, "dang").isNull());
    }
    for (int p = 0; p < 3; ++p) EXPECT_EQ(OrderValue(orders[p], "status").toInt(), 0) << "every part order stays";

    // One undo: the drawing, the part text and every part order as before.
    EXPECT_TRUE(edits.UndoBringsParts(ceiling));
    ASSERT_TRUE(edits.Undo(ceiling));
    x = room.x;
    y = room.y;
    EXPECT_EQ(OrderValue(ceiling, "bform").toString(), bform);
    EXPECT_EQ(OrderValue(ceiling, "fpoint").toString(), fpoint);
    EXPECT_EQ(rows(), cut);
    ASSERT_TRUE(Calculate(ceiling)) << prompt.texts().join(u'|').toStdString();
    EXPECT_NEAR(films(), priced, 1e-6);
    EXPECT_FALSE(prompt.texts().join(u'|').contains(QStringLiteral("4000")));
    // And redo brings the change back with its parts.
    EXPECT_TRUE(edits.RedoBringsParts(ceiling));
    ASSERT_TRUE(edits.Redo(ceiling));
    EXPECT_EQ(PartOrders(ceiling), c.parts);
    ASSERT_TRUE(edits.Undo(ceiling));
    EXPECT_EQ(rows(), cut);
  }

  // With part 1 dropped the ceiling is divided again: parts 2 and 3 are written
  // again; part 1's order keeps its number and the others do not take it.
  change(notchX, notchY);
  StoredParts stored(OrderValue(ceiling, "fpoint").toString(), x, y);
  ASSERT_EQ(stored.f.Parts.size(), 2);
  const ChildOrdersRun again = MakeChildOrders(db(), session, ceiling, stored.f, LiveChildren(db(), ceiling, stored.f),
                                               QStringLiteral("Стороны спайки"), welded);
  EXPECT_EQ(again.rewritten, 2);
  EXPECT_EQ(again.inserted, 0);
  EXPECT_EQ(again.orphans, QStringList{OrderValue(orders[0], "numzaks").toString() + "-1"});
  const vls::RowSet live =
      db().query("select id_zakaz, dvers from zakaz where partm=1 and status=0 and numzak=? order by id_zakaz",
                 {OrderValue(ceiling, "numzak")});
  QStringList numbers;
  for (int r = 0; r < live.recordCount(); ++r) numbers << live.valueAt(r, "dvers").toString();
  EXPECT_EQ(numbers, (QStringList{"1", "2", "3"})) << "no two live part orders share a number";
  for (int id : {orders[1], orders[2]}) {
    EXPECT_EQ(OrderValue(id, "steps").toInt(), int(vls::OrderSteps::NewDrawing));
    EXPECT_TRUE(OrderValue(id, "splenm").isNull());
    EXPECT_TRUE(OrderValue(id, "dkoord").isNull());
  }

  // Calculated before they are cut: each uncut part is named, none is priced.
  ASSERT_TRUE(Calculate(ceiling));
  const QString told = prompt.texts().join(u'|');
  for (int id : {orders[1], orders[2]})
    EXPECT_TRUE(told.contains(QStringLiteral("4000 ") + OrderValue(id, "numzaks").toString() + u'-' +
                              OrderValue(id, "dvers").toString()))
        << told.toStdString();
  EXPECT_NEAR(films(), 0, 1e-9);
  CutParts(ceiling);
  ASSERT_TRUE(Calculate(ceiling));
  EXPECT_FALSE(prompt.texts().join(u'|').contains(QStringLiteral("4000")));
  double expected = 0;
  for (int id : {orders[1], orders[2]})
    expected += std::round(OrderValue(id, "splenm").toDouble() * 100 / RollWidth * 100) / 100 *
                FilmPrices.at(OrderValue(id, "id_faktura").toInt());
  EXPECT_GT(expected, 0);
  EXPECT_NEAR(films(), expected, 1e-6);
}

VLS_INSTANTIATE_BACKEND_TEST(DividedCeilingTest);
