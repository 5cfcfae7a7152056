// The child orders of a multi-texture ceiling: the drawing text and the
// welded-sides note of each part, and the child rows on SQLite and
// PostgreSQL.

#include "editor/multi/childorders.h"
#include "geometry/contour.h"
#include "geometry/partcontour.h"
#include "platform/database.h"
#include "platform/schema/schemabuilder.h"
#include "tests/multi/multi_room.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vls::editor::multi;

namespace {

using Ring = std::vector<std::pair<double, double>>;

template <typename Shape>
Shape* ShapeOf(const Ring& ring) {
  auto* s = new Shape;
  for (const auto& [x, y] : ring) s->AddPoint(QString(), x, y);
  return s;
}

// A drawing of loose parts and inner contours (entry 0 of the contours, the
// outline, is never looked at).
struct Parts {
  explicit Parts(const std::vector<Ring>& parts, const std::vector<Ring>& holes = {}) {
    for (const Ring& r : parts) f.Parts.append(ShapeOf<CPartContour>(r));
    f.Contours.append(ShapeOf<CContour>({{-1000, -1000}, {-1000, 1000}, {1000, 1000}, {1000, -1000}}));
    for (const Ring& r : holes) f.Contours.append(ShapeOf<CContour>(r));
  }
  ChildDrawing Build(int m) { return BuildChildDrawing(f, m, QStringLiteral("Стороны спайки"), welded); }
  CMultiFactory f;
  WeldedSides welded;
};

QStringList Keys(const QString& text) {
  QStringList keys;
  for (const QString& record : text.split(u';', Qt::SkipEmptyParts))
    if (!record.startsWith(u"Form")) keys << record.section(u'=', 0, 0);
  return keys;
}

Ring RegularPolygon(int n) {
  Ring r;
  for (int i = 0; i < n; ++i) r.push_back({100 * std::cos(-2 * M_PI * i / n), 100 * std::sin(-2 * M_PI * i / n)});
  return r;
}

const Ring Rectangle10x5{{100, 100}, {110, 100}, {110, 105}, {100, 105}};

}  // namespace

TEST(ChildDrawing, MeasurementRecordsInTheirOrder) {
  struct Case {
    int n;
    QStringList afterFirstSide;  // the diagonals, then the other sides
  };
  const Case cases[] = {
      {3, {"1_2", "2_0"}},
      {4, {"0_2", "0_3", "2_0", "1_2", "2_3", "3_0"}},
      {5, {"0_2", "0_3", "0_4", "2_0", "2_4", "1_2", "2_3", "3_4", "4_0"}},
      {6,
       {"0_2", "0_3", "0_4", "0_5", "2_0", "2_4", "2_5", "3_0", "3_1", "3_5", "4_0", "4_1", "4_2", "1_2", "2_3", "3_4",
        "4_5", "5_0"}},
  };
  for (const Case& c : cases) {
    Parts p({RegularPolygon(c.n)});
    EXPECT_EQ(Keys(p.Build(0).text), QStringList({"Last", "0_1"}) + c.afterFirstSide) << c.n;
  }
}

TEST(ChildDrawing, LengthsAndPolygonValuesInThePartsFrame) {
  Parts p({Rectangle10x5});
  EXPECT_EQ(p.Build(0).text, QStringLiteral("Last=4;0_1=10.0000;0_2=11.1803;0_3=5.0000;2_0=11.1803;1_2=5.0000;"
                                            "2_3=10.0000;3_0=5.0000;"));

  // The first side runs along +x from (100,100): (130,120) lies 30 along it, 20 to its left.
  Parts q({{{100, 100}, {200, 100}, {200, 200}, {100, 200}}, {{130, 120}, {140, 120}, {140, 110}, {130, 110}}});
  const QString text = q.Build(0).text;
  EXPECT_TRUE(text.contains(QStringLiteral("Form1(15,2,4,0,4,-20.00,30.00,-20.00,40.00,-10.00,40.00,-10.00,30.00);")))
      << qPrintable(text);
}

TEST(ChildDrawing, EnclosedPartsAndWeldedSides) {
  // A small part inside a large one, touching nothing.
  Parts p({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{40, 40}, {40, 60}, {60, 60}, {60, 40}}});
  const ChildDrawing large = p.Build(0);
  EXPECT_EQ(large.text.count(QStringLiteral("Form")), 1);
  EXPECT_TRUE(large.text.contains(QStringLiteral("Form1(15,2,4,0,4,"))) << qPrintable(large.text);
  // The labels go on after the large part's own A..D.
  EXPECT_EQ(large.note, QStringLiteral("Стороны спайки EF FG GH HE "));
  const ChildDrawing small = p.Build(1);
  EXPECT_FALSE(small.text.contains(QStringLiteral("Form")));
  EXPECT_EQ(small.note, QStringLiteral("Стороны спайки AB BC CD DA "));
  ASSERT_EQ(p.welded.List.size(), 4);  // the small part's sides, once
  for (const SideSpayk* s : p.welded.List) EXPECT_EQ(s->Part, 1);
  EXPECT_DOUBLE_EQ(p.welded.Length(), 80);

  // Two rectangles sharing one side: each note names it, the list holds it once.
  Parts two({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{100, 0}, {100, 100}, {200, 100}, {200, 0}}});
  EXPECT_EQ(two.Build(0).note, QStringLiteral("Стороны спайки CD "));
  EXPECT_EQ(two.Build(1).note, QStringLiteral("Стороны спайки AB "));
  ASSERT_EQ(two.welded.List.size(), 1);
  EXPECT_DOUBLE_EQ(two.welded.List[0]->Length, 100);
}

TEST(ChildDrawing, AVertexAtThePointsHeightIsCrossedOnce) {
  // The vertex (0,100) points sideways at the height of (200,100).
  const Ring part{{0, 100}, {100, 200}, {300, 200}, {300, 0}, {100, 0}};
  Parts p({part, {{150, 100}, {150, 150}, {250, 150}, {250, 100}}});
  EXPECT_TRUE(InsidePolygon(pointdata{QString(), 200, 100}, p.f.Parts[0]->Points));
  EXPECT_FALSE(InsidePolygon(pointdata{QString(), 350, 100}, p.f.Parts[0]->Points));
  EXPECT_TRUE(p.Build(0).text.contains(QStringLiteral("Form1(15,2,4,0,4,")));
}

// The cutting note of every part order and the parts grid name a part's
// welded sides by one rule: the same sides, the same labels, a cut-out's
// edges in neither.
TEST(ChildDrawing, TheNoteAndThePartsGridNameTheSameWeldedSides) {
  const Ring large{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  const struct Case {
    const char* name;
    std::vector<Ring> parts, holes;
  } cases[] = {
      {"two rectangles sharing a side", {large, {{100, 0}, {100, 100}, {200, 100}, {200, 0}}}, {}},
      {"a part with an island", {large, {{40, 40}, {40, 60}, {60, 60}, {60, 40}}}, {}},
      {"a part holding a cut-out beside another part",
       {large, {{100, 0}, {100, 100}, {200, 100}, {200, 0}}},
       {{{20, 20}, {20, 40}, {40, 40}, {40, 20}}}},
      {"three in a row",
       {large, {{100, 0}, {100, 100}, {200, 100}, {200, 0}}, {{200, 0}, {200, 100}, {300, 100}, {300, 0}}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts p(c.parts, c.holes);
    p.f.FindSharedSides();
    for (int m = 0; m < p.f.Parts.size(); ++m)
      EXPECT_EQ(p.Build(m).note, QStringLiteral("Стороны спайки ") + p.f.Parts[m]->SharedSides) << "part " << m + 1;
  }
}

TEST(ChildDrawing, HolesLabelsAndTheNotesColumn) {
  // An inner contour is written with the next element number; one of two
  // points is not. A cut-out is welded to nothing: the note names none of
  // its edges, as the parts grid names none.
  Parts p({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}}, {{{10, 10}, {10, 20}, {20, 20}}, {{50, 50}, {60, 60}}});
  const ChildDrawing d = p.Build(0);
  EXPECT_EQ(d.text.count(QStringLiteral("Form")), 1);
  EXPECT_TRUE(d.text.contains(QStringLiteral("Form1(15,2,3,0,3,")));
  EXPECT_EQ(d.note, QStringLiteral("Стороны спайки "));
  EXPECT_TRUE(p.welded.List.isEmpty());
  p.f.FindSharedSides();
  EXPECT_EQ(p.f.Parts[0]->SharedSides, QString());

  // Vertex 26 is A1; a part sharing the side A1-B1 names it so.
  Ring many;
  for (int i = 0; i < 28; ++i) many.push_back({double(i), i % 2 ? 10.0 : 0.0});
  many.push_back({27, -50});
  many.push_back({0, -50});
  Parts labels({many, {{26, 0}, {27, 10}, {40, 10}}});
  EXPECT_EQ(labels.Build(0).note, QStringLiteral("Стороны спайки A1B1 "));

  // A note longer than its column is cut after its last whole entry.
  Ring outer;
  for (int i = 0; i <= 60; ++i) outer.push_back({i * 10.0, i % 2 ? 10.0 : 0.0});
  outer.push_back({600, 100});
  outer.push_back({0, 100});
  Ring below;
  for (int i = 60; i >= 0; --i) below.push_back({i * 10.0, i % 2 ? 10.0 : 0.0});
  below.push_back({0, -100});
  below.push_back({600, -100});
  Parts cut({outer, below});
  const QString note = cut.Build(0).note;
  EXPECT_LE(note.size(), NoteColumnWidth);
  EXPECT_TRUE(note.endsWith(u' '));
  EXPECT_GT(note.size(), NoteColumnWidth - 8);
}

namespace {

// Three parts side by side in a 300 x 100 room, made with the window's editor.
struct ThreeParts : vls::test::multi::MultiRoom {
  ThreeParts() : MultiRoom({0, 300, 300, 0}, {0, 0, 100, 100}) {
    for (const auto& [x, y] : {std::pair{"100", "0"}, {"200", "0"}, {"100", "100"}, {"200", "100"}}) {
      editor.Fields.X = QString::fromLatin1(x);
      editor.Fields.Y = QString::fromLatin1(y);
      editor.AddDot();  // shapes 4 to 7
    }
    for (const QList<int>& shapes : {QList<int>{0, 3, 6, 4}, {4, 6, 7, 5}, {5, 7, 2, 1}}) {
      editor.PickedShapes = shapes;
      editor.PickedDirs = QList<int>(shapes.size(), 0);
      editor.Fields.Texture = 5;
      editor.Fields.Colour = 21;
      editor.Fields.ShrinkAcross = QStringLiteral("0.07");
      editor.Fields.ShrinkAlong = QStringLiteral("0.05");
      editor.AddPart();
    }
  }
};

class ChildOrdersDbTest : public vls::test::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    for (const char* table : {"zakaz", "movusers"})
      db().exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QLatin1StringView(table)), dialect()));
    db().exec("insert into movusers(id_man,name) values(4,'Olga')");
    parent = db().insertReturningKey(
        "insert into zakaz(numzak,numzaks,id_client,nik,name,company,ulica,status,partm,canupdate) "
        "values(77,'D-77',12,'D','O''Brien','',null,0,0,0)",
        {}, "id_zakaz");
  }
  ChildOrdersRun Run(ThreeParts& room) {
    session.userId = 4;
    session.dealerCode = 9;
    session.zakdate = 46000.5;
    return MakeChildOrders(db(), session, parent, room.f, LiveChildren(db(), parent, room.f),
                           QStringLiteral("Стороны спайки"), welded);
  }
  QList<qint64> Children() {
    QList<qint64> ids;
    const vls::RowSet rows = db().query("select id_zakaz from zakaz where partm=1 order by id_zakaz");
    for (int r = 0; r < rows.recordCount(); ++r) ids << rows.valueAt(r, "id_zakaz").toLongLong();
    return ids;
  }
  qint64 parent = 0;
  ChildOrderSession session;
  WeldedSides welded;
};

}  // namespace

TEST_P(ChildOrdersDbTest, FirstRunMakesOneChildPerPartAndRecordsThem) {
  ThreeParts room;
  ASSERT_EQ(room.f.Parts.size(), 3);
  EXPECT_EQ(LiveChildren(db(), parent, room.f), (QList<bool>{false, false, false}));
  const ChildOrdersRun run = Run(room);
  EXPECT_EQ(run.inserted, 3);
  const QList<qint64> ids = Children();
  ASSERT_EQ(ids.size(), 3);
  for (int p = 0; p < 3; ++p) {
    const vls::RowSet row = db().query("select * from zakaz where id_zakaz=?", {ids[p]});
    SCOPED_TRACE(p);
    EXPECT_EQ(row.asString("dvers"), QString::number(p + 1));
    EXPECT_EQ(row.asInt("numzak"), 77);
    EXPECT_EQ(row.asString("numzaks"), QStringLiteral("D-77"));
    EXPECT_EQ(row.asInt("nsatzak"), 1);
    EXPECT_EQ(row.asInt("steps"), 31);
    EXPECT_EQ(row.asInt("id_garpun"), 3);
    EXPECT_EQ(row.asInt("shovshift"), 0);
    EXPECT_EQ(row.asInt("canupdate"), 1);
    EXPECT_EQ(row.asInt("id_faktura"), 5);
    EXPECT_EQ(row.asInt("id_color"), 21);
    EXPECT_DOUBLE_EQ(row.asDouble("kusad"), 0.07);
    EXPECT_DOUBLE_EQ(row.asDouble("kusady"), 0.05);
    EXPECT_EQ(row.asInt("id_client"), 12);
    EXPECT_EQ(row.asInt("repcode"), 9);
    EXPECT_EQ(row.asInt("id_zakazdb"), ids[p]);
    EXPECT_EQ(row.asInt("id_server"), ids[p]);  // local mode
    EXPECT_EQ(row.asString("namesost"), QStringLiteral("Olga"));
    // Client texts copied exactly; empty ones null.
    EXPECT_EQ(row.asString("name"), QStringLiteral("O'Brien"));
    EXPECT_TRUE(row.isNull("company"));
    EXPECT_TRUE(row.isNull("ulica"));
    EXPECT_TRUE(row.isNull("dkoord"));
    EXPECT_TRUE(row.asString("bform").startsWith(QStringLiteral("Last=4;0_1=")));
    EXPECT_EQ(room.f.Parts[p]->PartAttr1, ids[p]);
    EXPECT_EQ(room.f.Parts[p]->PartAttr2, ids[p]);
  }
  // The middle part is welded on both sides, the others on one.
  EXPECT_EQ(db().scalar("select primproiz from zakaz where id_zakaz=?", {ids[1]}).toString(),
            QStringLiteral("Стороны спайки AB CD "));
  EXPECT_EQ(welded.List.size(), 2);
  EXPECT_DOUBLE_EQ(welded.Length(), 200);

  // The parent's part text records the children's keys.
  const QString fpoint = db().scalar("select fpoint from zakaz where id_zakaz=?", {parent}).toString();
  EXPECT_EQ(fpoint, room.f.Text);
  EXPECT_EQ(db().scalar("select canupdate from zakaz where id_zakaz=?", {parent}).toInt(), 1);
  EXPECT_EQ(LiveChildren(db(), parent, room.f), (QList<bool>{true, true, true}));
}

TEST_P(ChildOrdersDbTest, LaterRunsRewriteLiveChildrenInPlace) {
  ThreeParts room;
  Run(room);
  const QList<qint64> ids = Children();
  ASSERT_EQ(ids.size(), 3);
  db().exec("update zakaz set canupdate=0, dkoord='1;2;', nsatzak=4, steps=63, dvers='x' where partm=1");

  // A second run rewrites the three rows: same keys, marked, no coordinates,
  // the state of a new drawing (the accepted cut gone) and the part's position.
  room.f.Parts[0]->ShrinkAcross = 0.02;
  const ChildOrdersRun again = Run(room);
  EXPECT_EQ(again.rewritten, 3);
  EXPECT_EQ(again.inserted, 0);
  EXPECT_EQ(Children(), ids);
  EXPECT_EQ(db().scalar("select count(*) from zakaz where partm=1 and canupdate=1 and dkoord is null").toInt(), 3);
  EXPECT_EQ(db().scalar("select count(*) from zakaz where partm=1 and nsatzak=4").toInt(), 3);
  EXPECT_EQ(db().scalar("select count(*) from zakaz where partm=1 and steps=31").toInt(), 3);
  EXPECT_EQ(db().scalar("select dvers from zakaz where id_zakaz=?", {ids[2]}).toString(), QStringLiteral("3"));
  EXPECT_DOUBLE_EQ(db().scalar("select kusad from zakaz where id_zakaz=?", {ids[0]}).toDouble(), 0.02);

  // A deleted second child: its part gets a new row, the deleted one stays.
  db().exec("update zakaz set status=1 where id_zakaz=?", {ids[1]});
  EXPECT_EQ(LiveChildren(db(), parent, room.f), (QList<bool>{true, false, true}));
  Run(room);
  const QList<qint64> now = Children();
  ASSERT_EQ(now.size(), 4);
  EXPECT_EQ(db().scalar("select status from zakaz where id_zakaz=?", {ids[1]}).toInt(), 1);
  EXPECT_EQ(room.f.Parts[1]->PartAttr1, now[3]);
  EXPECT_EQ(room.f.Parts[0]->PartAttr1, ids[0]);

  // A part removed from the drawing: its live child is named, not touched.
  delete room.f.Parts.takeLast();
  const ChildOrdersRun orphaned = Run(room);
  EXPECT_EQ(orphaned.orphans, QStringList{QStringLiteral("D-77-3")});
  EXPECT_EQ(db().scalar("select status from zakaz where id_zakaz=?", {ids[2]}).toInt(), 0);
}

TEST_P(ChildOrdersDbTest, ARecordedIdOfAnotherOrderIsNeverRewritten) {
  ThreeParts room;
  // An unrelated order whose id_server equals the ids the first part records.
  const qint64 other = db().insertReturningKey(
      "insert into zakaz(numzak,numzaks,status,bform,canupdate,id_server) values(5,'5',0,'Last=3;',0,9999)", {},
      "id_zakaz");
  room.f.Parts[0]->PartAttr1 = 9999;
  room.f.Parts[0]->PartAttr2 = 9999;
  EXPECT_EQ(LiveChildren(db(), parent, room.f), (QList<bool>{false, false, false}));
  Run(room);
  const vls::RowSet row = db().query("select bform, canupdate, partm from zakaz where id_zakaz=?", {other});
  EXPECT_EQ(row.asString("bform"), QStringLiteral("Last=3;"));
  EXPECT_EQ(row.asInt("canupdate"), 0);
  EXPECT_EQ(Children().size(), 3);
  EXPECT_NE(room.f.Parts[0]->PartAttr1, 9999);
  // Nor is an order of another number that a part records by its local key.
  room.f.Parts[1]->PartAttr1 = static_cast<int>(other);
  EXPECT_EQ(LiveChildren(db(), parent, room.f), (QList<bool>{true, false, true}));
}

TEST_P(ChildOrdersDbTest, AFailingInsertLeavesNoChildAndTheParentUnchanged) {
  ThreeParts room;
  // The third part's insert is refused by the database.
  db().exec(dialect().backend() == vls::Backend::Postgres
                ? "create or replace function no_third() returns trigger as $$ begin "
                  "if new.dvers = '3' then raise exception 'refused'; end if; return new; end $$ language plpgsql"
                : "create trigger no_third before insert on zakaz when new.dvers = '3' "
                  "begin select raise(abort, 'refused'); end");
  if (dialect().backend() == vls::Backend::Postgres)
    db().exec("create trigger no_third before insert on zakaz for each row execute function no_third()");
  EXPECT_THROW(Run(room), vls::DatabaseError);
  EXPECT_TRUE(Children().isEmpty());
  EXPECT_TRUE(db().scalar("select fpoint from zakaz where id_zakaz=?", {parent}).isNull());
  for (const CShape* p : room.f.Parts) EXPECT_EQ(p->PartAttr1, 0);
}

TEST_P(ChildOrdersDbTest, ANetworkedChildWaitsForItsSharedIdentifier) {
  ThreeParts room;
  session.networked = true;
  Run(room);
  EXPECT_EQ(db().scalar("select count(*) from zakaz where partm=1 and id_server=0 and id_zakazdb=id_zakaz").toInt(), 3);
  EXPECT_EQ(room.f.Parts[0]->PartAttr2, 0);
  // Found again by its local key.
  EXPECT_EQ(LiveChildren(db(), parent, room.f), (QList<bool>{true, true, true}));
}

VLS_INSTANTIATE_BACKEND_TEST(ChildOrdersDbTest);
