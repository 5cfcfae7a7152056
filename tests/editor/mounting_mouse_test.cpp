// The mouse editor of the mounting plan without a view: presses, moves and
// releases as pixels, a host that stores into a drawing text and keeps the
// list, the hit regions, the vertex pick and the dimension snap, the corner
// offsets, the placing and dragging records, the ruler listing; and the
// overlay drawn through the recording canvas.

#include "editor/mounting/mountmouse.h"
#include "tests/editor/mounting_cases.h"
#include "mounting/mountoverlay.h"
#include "mounting/planpainter.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace vls::mounting;

namespace {

// Image height in pixels. Pixels count downwards and plan centimetres upwards, so plan y is taken
// off the bottom: with the margin of 50 and scale 1, corner A (0, 0) lies at pixel (50, 950).
constexpr int MmHeight = 1000;

// A 400 × 300 room: A (0,0), B (400,0), C (400,300), D (0,300).
const Rows MmRoomX{{0, 400, 400, 0}}, MmRoomY{{0, 0, 300, 300}};

using vls::test::MountElementOf;

// MmHost keeps a reference to a view and the view holds its host by value, so one must be declared
// ahead. The host's members that use the view are defined below, once MmView is complete.
struct MmView;

// The editor's host of a test: forwards to the view's fields.
class MmHost final : public MountMouseHost {
 public:
  explicit MmHost(MmView& view) : v(view) {}
  MountScene scene() const override;
  MountElement pageElement(int kind) const override;
  bool store(const QString& text) override;
  void selectLine(int line) override;
  void showOnPage(const MountElement& e) override;
  void overlay(QPointF p) override;
  void status(const QString& s) override;
  void lightEdits(QPointF p, double size) override;
  void rulerLines(const QStringList& lines) override;
  void raiseTools() override;
  QString text(vls::TextId id) const override {
    return id.number() == 4200 ? QStringLiteral("off the ceiling") : QStringLiteral("Координата:");
  }
  void refused(const QString& text) override;

 private:
  MmView& v;
};

// The plan view of a test: the scene it shows, the pages as typed, and what
// the editor asked of it.
struct MmView {
  MountScene scene;
  std::map<int, MountElement> pages;
  bool storeFails = false;
  QStringList stored;
  std::vector<QPointF> overlays;
  QStringList statuses;
  std::vector<MountElement> shown;
  // Stays without a value until the editor lists something, which tells no call from a call with
  // an empty list.
  std::optional<QStringList> ruler;
  std::vector<std::pair<QPointF, double>> lightEdits;
  QStringList refusals;
  int raised = 0;
  // The order of these two counts: members are built as declared, and the mouse is given the host.
  // The host refers to this very view, so the host in a copied view would still write into the
  // original.
  MmHost host{*this};
  MountMouse mouse{host};

  explicit MmView(const QString& text, double scale = 1.0) {
    scene.scale = scale;
    scene.imageHeight = MmHeight;
    scene.x = MmRoomX;
    scene.y = MmRoomY;
    SetText(text);
  }
  // The list lines are derived from the text, so the two are renewed together and a line number
  // can be looked up in the text it belongs to. The selected line is left as it is.
  void SetText(const QString& text) {
    scene.drawingText = text;
    scene.lines = ListedRecordsOf(text);
  }
  // The pixel of a plan point.
  QPointF Pixel(double x, double y) const { return QPointF(50 + scene.scale * x, MmHeight - 50 - scene.scale * y); }
  void Press(double x, double y) { mouse.Press({Pixel(x, y)}); }
  void Move(double x, double y) { mouse.Move({Pixel(x, y)}); }
  void Release(double x, double y) { mouse.Release({Pixel(x, y)}); }
  // Index 0 is the count record, so Record(1) is the first element. An index past the end yields a
  // bare ";", which fails a comparison instead of crashing.
  QString Record(int index) const { return scene.drawingText.split(u';', Qt::SkipEmptyParts).value(index) + u';'; }
};

MountScene MmHost::scene() const { return v.scene; }
MountElement MmHost::pageElement(int kind) const {
  auto it = v.pages.find(kind);
  return it != v.pages.end() ? it->second : MountElementOf(kind, {});
}
// False stands for a failed write and for an unchanged text alike, so stored holds only real
// changes. After a write the lines are listed anew from the new text, before the editor goes on.
bool MmHost::store(const QString& text) {
  if (v.storeFails || text == v.scene.drawingText) return false;
  v.stored << text;
  v.SetText(text);
  return true;
}
void MmHost::selectLine(int line) { v.scene.selectedLine = line; }
// Showing feeds back into the editor: the next drag reads the mode and sizes from pages. A test
// that changes pages between press and release therefore acts as a user typing on the page.
void MmHost::showOnPage(const MountElement& e) {
  v.shown.push_back(e);
  v.pages[e.kind] = e;  // the page shows what it was given
}
void MmHost::overlay(QPointF p) { v.overlays.push_back(p); }
void MmHost::status(const QString& s) { v.statuses << s; }
void MmHost::lightEdits(QPointF p, double size) { v.lightEdits.emplace_back(p, size); }
void MmHost::rulerLines(const QStringList& lines) { v.ruler = lines; }
void MmHost::raiseTools() { ++v.raised; }
void MmHost::refused(const QString& text) { v.refusals << text; }

void MmNear(QPointF got, QPointF want, const char* what, double tolerance = 1e-6) {
  EXPECT_NEAR(got.x(), want.x(), tolerance) << what;
  EXPECT_NEAR(got.y(), want.y(), tolerance) << what;
}

}  // namespace

// State 1 means selected, state 2 that a drag is armed; a press on an element not yet selected
// only selects it. The displacement runs from the press point, not from the element's centre: from
// (102, 101) to (132.5, 96) it is (30.5, -5), which takes (100, 100) to (130.5, 95).
TEST(MountMouse, PressesSelectThenArmTheDragAndTheReleaseStoresTheDisplacement) {
  MmView v("Last=4;Form1(20,0,1,0,100,100,10,1,0,0,0);Form2(20,0,1,0,300,200,10,1,0,0,0);");
  v.Press(102, 101);
  EXPECT_TRUE(v.mouse.MountPressed);
  EXPECT_EQ(v.mouse.MountDragState, 1);
  EXPECT_EQ(v.scene.selectedLine, 0);
  ASSERT_EQ(v.shown.size(), 1u);
  EXPECT_EQ(v.shown[0].number, 1);
  ASSERT_EQ(v.statuses.size(), 1u);
  EXPECT_EQ(v.statuses[0], "Координата: X=100.00,  Y=100.00");
  // State 1: moves show no preview, the release writes nothing.
  v.overlays.clear();
  v.Move(132, 101);
  EXPECT_TRUE(v.overlays.empty());
  v.Release(132, 101);
  EXPECT_TRUE(v.stored.isEmpty());
  EXPECT_FALSE(v.mouse.MountPressed);
  EXPECT_EQ(v.raised, 1);

  // A further press on the selected element arms the drag.
  v.Press(102, 101);
  EXPECT_EQ(v.mouse.MountDragState, 2);
  v.overlays.clear();
  v.Move(132, 101);
  ASSERT_EQ(v.overlays.size(), 1u);
  MmNear(v.overlays[0], {130, 100}, "30 cm further");
  v.Release(132.5, 96);
  ASSERT_EQ(v.stored.size(), 1);
  EXPECT_EQ(v.Record(1), "Form1(20,0,1,0,130.5000,95.0000,10.0000,1.0000,0.0000,0.0000,0.0000);");
  EXPECT_EQ(v.Record(2), "Form2(20,0,1,0,300,200,10,1,0,0,0);");
  EXPECT_EQ(v.mouse.MountDragState, 1);
  EXPECT_EQ(v.scene.selectedLine, 0);
  // Without a press the mouse drags nothing.
  v.overlays.clear();
  v.Move(140, 101);
  EXPECT_TRUE(v.overlays.empty());

  // A press on the other element selects it without a drag.
  v.Press(300, 200);
  EXPECT_EQ(v.scene.selectedLine, 1);
  EXPECT_EQ(v.mouse.MountDragState, 1);
  v.Release(310, 200);
  EXPECT_EQ(v.stored.size(), 1);

  // The armed drag's record follows the page even where the release moves nothing.
  v.Press(300, 200);
  ASSERT_EQ(v.mouse.MountDragState, 2);
  v.pages[KindLight].values[2] = 6;
  v.Release(300, 200);
  ASSERT_EQ(v.stored.size(), 2);
  EXPECT_EQ(v.Record(2), "Form2(20,0,1,0,300.0000,200.0000,6.0000,1.0000,0.0000,0.0000,0.0000);");
}

TEST(MountMouse, ARecordWithoutItsCoordinatesIsPickedAtThePlanOrigin) {
  // A transformer from corner C; with fewer than two values it stands at (0, 0), not at C.
  MmView v("Last=4;Form1(30,0,0,2,10);");
  // The record's corner C lies here, yet with a single value the position falls back to (0, 0).
  // The press at (1, 1) hits because it is within the transformer's 5 cm.
  v.Press(400, 300);
  EXPECT_FALSE(v.mouse.MountPressed);
  v.Press(1, 1);
  EXPECT_TRUE(v.mouse.MountPressed);
  MmNear({v.mouse.MountDragOriginX, v.mouse.MountDragOriginY}, {0, 0}, "the origin");
}

TEST(MountMouse, AnElementChosenInTheListIsDraggedFromTheFirstPress) {
  MmView v("Last=4;Form1(20,0,1,0,100,100,10,1,0,0,0);");
  v.scene.selectedLine = 0;
  // ElementChosen does for a choice in the list what the first press does on the plan, so a single
  // press then arms the drag. From (105, 100) to (125, 90) moves the light by (20, -10) to (120,
  // 90).
  v.mouse.ElementChosen({100, 100});
  v.Press(105, 100);
  EXPECT_EQ(v.mouse.MountDragState, 2);
  v.Release(125, 90);
  ASSERT_EQ(v.stored.size(), 1);
  EXPECT_EQ(v.Record(1), "Form1(20,0,1,0,120.0000,90.0000,10.0000,1.0000,0.0000,0.0000,0.0000);");
  // A tool click ends the pick: the next move previews nothing.
  v.mouse.ToolChosen();
  v.overlays.clear();
  v.Move(130, 90);
  EXPECT_TRUE(v.overlays.empty());
}

// The point (101, 100) lies within both regions, and the later record takes the press. Each press
// ends in state 1, so pressing again does not arm a drag here; the drag origin is the later
// element's place.
TEST(MountMouse, OverlappingElementsLeaveTheLaterSelectedWithoutADrag) {
  MmView v("Last=4;Form1(20,0,1,0,100,100,10,1,0,0,0);Form2(27,0,1,0,102,100,10);");
  for (int press = 0; press < 3; ++press) {
    v.Press(101, 100);
    EXPECT_EQ(v.scene.selectedLine, 1);
    EXPECT_EQ(v.mouse.MountDragState, 1) << press;
  }
  MmNear({v.mouse.MountDragOriginX, v.mouse.MountDragOriginY}, {102, 100}, "the later element");
}

TEST(MountMouse, ADragRebuildsTheRecordInThePageModeAndShowsTheStoredRecord) {
  // Corner C (400,300), its side towards D runs along -x: the room lies on
  // its left, at negative offsets across it.
  MmView v("Last=4;Form7(20,0,0,2,-10,10,4,1,0,0,0);Form7(5,0,0,0,1,2);");
  // The offset across the side comes first, the one along it second. C's side runs along -x, so
  // (-10, 10) is 10 below and 10 left of C, at (390, 290), and the target (-20, 35.5) is (364.5,
  // 280).
  const QPointF at = CornerFrameAt(MmRoomX, MmRoomY, 2).place(-10, 10);
  const QPointF to = CornerFrameAt(MmRoomX, MmRoomY, 2).place(-20, 35.5);
  v.Press(at.x(), at.y());
  v.Press(at.x(), at.y());
  ASSERT_EQ(v.mouse.MountDragState, 2);
  v.Release(to.x(), to.y());
  ASSERT_EQ(v.stored.size(), 1);
  EXPECT_EQ(v.Record(1), "Form7(20,0,0,2,-20.0000,35.5000,4.0000,1.0000,0.0000,0.0000,0.0000);");
  // Only the record of the selected line: the figure with the same number stays.
  EXPECT_EQ(v.Record(2), "Form7(5,0,0,0,1,2);");
  ASSERT_FALSE(v.shown.empty());
  EXPECT_EQ(v.shown.back().mode, 0);
  EXPECT_EQ(v.shown.back().corner, 2);
  MmNear({v.shown.back().value(0), v.shown.back().value(1)}, {-20, 35.5}, "the page's offsets");

  // The page switched to absolute coordinates before the drag: the record follows the page.
  v.Press(to.x(), to.y());
  // Mode 1 turns the two values into plan coordinates, here (365.5, 280). The corner 2 stays in
  // the record although it no longer places the element.
  v.pages[KindLight].mode = 1;
  v.Release(to.x() + 1, to.y());
  ASSERT_EQ(v.stored.size(), 2);
  EXPECT_TRUE(
      v.Record(1).startsWith(QStringLiteral("Form7(20,0,1,2,%1,%2,").arg(to.x() + 1, 0, 'f', 4).arg(to.y(), 0, 'f', 4)))
      << v.Record(1).toStdString();
  EXPECT_EQ(v.shown.back().mode, 1);
}

// The position comes from the drop point; what follows depends on the kind. Split unit, surface
// chandelier and tall furniture keep their stored sizes, with missing ones written as 0 and a
// sixth value dropped. Ventilation, speaker and pipe take the page's sizes, where a pipe diameter
// of 0 becomes 8 instead of 4.
TEST(MountMouse, DraggedRecordsPerKind) {
  MmView v("Last=4;");
  const struct {
    MountElement stored, page;
    const char* record;
  } cases[] = {
      // Sized kinds keep their own values 2 to 4, also of a short record.
      {MountElementOf(KindSplitUnit, {0, 0, 80, 40, 30, 9}), MountElementOf(KindSplitUnit, {0, 0, 1, 1, 1}),
       "Form3(24,0,1,0,50.0000,60.0000,80.0000,40.0000,30.0000);"},
      {MountElementOf(KindSurfaceChandelier, {0, 0, 60}, 1, 0, 1), MountElementOf(KindSurfaceChandelier, {}, 1, 0, 1),
       "Form3(21,1,1,0,50.0000,60.0000,60.0000,0.0000,0.0000);"},
      // Stored sizes are written again as they are, without defaults.
      {MountElementOf(KindTallFurniture, {0, 0, 0, -5, 10}), MountElementOf(KindTallFurniture, {0, 0, 1, 1, 1}),
       "Form3(32,0,1,0,50.0000,60.0000,0.0000,-5.0000,10.0000);"},
      // A radius of 0 or less from the page is 4; the speaker's length and angle stay as typed.
      {MountElementOf(KindVentilation, {0, 0, 12}), MountElementOf(KindVentilation, {0, 0, 0}),
       "Form3(27,0,1,0,50.0000,60.0000,4.0000);"},
      {MountElementOf(KindSpeaker, {0, 0, 20, 100, 15}), MountElementOf(KindSpeaker, {0, 0, -1, 0, 0}),
       "Form3(31,0,1,0,50.0000,60.0000,4.0000,0.0000,0.0000);"},
      {MountElementOf(KindHookChandelier, {0, 0, 9}), MountElementOf(KindHookChandelier, {}),
       "Form3(22,0,1,0,50.0000,60.0000,4.0000);"},
      {MountElementOf(KindPipeBypass, {0, 0, 12}), MountElementOf(KindPipeBypass, {0, 0, 0}),
       "Form3(23,0,1,0,50.0000,60.0000,8.0000);"},
      {MountElementOf(KindTransformer, {0, 0, 5}), MountElementOf(KindTransformer, {}),
       "Form3(30,0,1,0,50.0000,60.0000);"},
      {MountElementOf(KindSpeaker, {0, 0, 20, 100, 15}, 1, 0, 0),
       MountElementOf(KindSpeaker, {0, 0, 25, 90, 10}, 1, 0, 0),
       "Form3(31,0,1,0,50.0000,60.0000,25.0000,90.0000,10.0000);"},
  };
  for (const auto& c : cases) {
    v.pages[c.page.kind] = c.page;
    MountElement stored = c.stored;
    stored.number = 3;
    // DraggedElement is called directly, without a press or a store, so the result shows the
    // rebuilding of the record alone. For a dimension it gives no element.
    const auto moved = v.mouse.DraggedElement(v.scene, stored, {50, 60});
    ASSERT_TRUE(moved) << c.record;
    EXPECT_EQ(FormatMountElement(*moved), c.record);
  }
  EXPECT_FALSE(v.mouse.DraggedElement(v.scene, MountElementOf(KindDimension, {0, 0, 5, 5}), {1, 1}));
}

TEST(MountMouse, AFailedStoreLeavesNoArmedDragAndNothingSelected) {
  MmView v("Last=4;Form1(20,0,1,0,100,100,10,1,0,0,0);");
  v.storeFails = true;
  v.Press(100, 100);
  // The second press arms the drag, so the release does reach the failing store. The state then
  // falls back to 1 and no press stays open.
  v.Press(100, 100);
  v.Release(120, 100);
  EXPECT_EQ(v.mouse.MountDragState, 1);
  EXPECT_FALSE(v.mouse.MountPressed);
  // The same failure while placing: with the light tool armed and the light page open this press
  // would place an element. As nothing was stored, no line is selected and the light page is not
  // told.
  v.scene.armedTool = KindLight;
  v.scene.pageKind = KindLight;
  v.scene.selectedLine = -1;
  v.Press(200, 200);
  EXPECT_EQ(v.scene.selectedLine, -1);
  EXPECT_TRUE(v.lightEdits.empty());
}

TEST(MountMouse, NothingHappensWithoutAPositiveScale) {
  for (const double scale : {0.0, -1.0}) {
    MmView v("Last=4;Form1(20,0,1,0,100,100,10,1,0,0,0);", 1.0);
    // Turning a pixel back into a plan point divides by the scale, which has no meaning at 0 or
    // below. The armed drag is set by hand, because a press does not get there at such a scale.
    v.scene.scale = scale;
    v.mouse.MountPressed = true;
    v.mouse.MountDragState = 2;
    v.scene.selectedLine = 0;
    v.mouse.Move({QPointF(300, 300)});
    v.mouse.Release({QPointF(300, 300)});
    v.scene.armedTool = KindLight;
    v.scene.pageKind = KindLight;
    v.mouse.Press({QPointF(300, 300)});
    EXPECT_TRUE(v.stored.isEmpty());
    EXPECT_TRUE(v.overlays.empty());
  }
}

// The region is a box with open borders, not the drawn shape: (108, 108) is 11.3 from a light of
// radius 10 and still hits, while (110, 100) on the border does not. A group answers at its first
// light only. The chandelier's box turns with its angle: 100 by 40 at 90 degrees reaches 50
// upwards but only 20 sideways.
TEST(MountMouse, HitRegions) {
  const struct {
    const char* what;
    MountElement e;
    QPointF at;
    double scale;
    bool hit;
  } cases[] = {
      {"light inside the radius", MountElementOf(KindLight, {100, 100, 10}), {109.9, 91}, 1, true},
      {"light in the square's corner", MountElementOf(KindLight, {100, 100, 10}), {108, 108}, 1, true},
      {"light on the border", MountElementOf(KindLight, {100, 100, 10}), {110, 100}, 1, false},
      {"light group beyond its first light",
       MountElementOf(KindLight, {100, 100, 10, 3, 60, 0, 0}),
       {160, 100},
       1,
       false},
      {"chandelier at 90 above", MountElementOf(KindSurfaceChandelier, {100, 100, 100, 40, 90}), {100, 145}, 1, true},
      {"chandelier at 90 right", MountElementOf(KindSurfaceChandelier, {100, 100, 100, 40, 90}), {125, 100}, 1, false},
      {"round chandelier outside its circle",
       MountElementOf(KindSurfaceChandelier, {100, 100, 60}, 1, 0, 1),
       {155, 155},
       1,
       true},
      {"cornice just inside", MountElementOf(KindCornice, {100, 100, 50, 20, 0}), {100.1, 100.1}, 1, true},
      {"cornice just outside its corner", MountElementOf(KindCornice, {100, 100, 50, 20, 0}), {99.9, 100.1}, 1, false},
      {"transformer at 4.99", MountElementOf(KindTransformer, {100, 100}), {104.99, 95.01}, 2, true},
      {"transformer at 5", MountElementOf(KindTransformer, {100, 100}), {105, 100}, 2, false},
      {"level mount at 1.49", MountElementOf(KindLevelMount, {100, 100}), {101.49, 98.51}, 2, true},
      {"level mount at 1.5", MountElementOf(KindLevelMount, {100, 100}), {100, 101.5}, 2, false},
      {"speaker within its width", MountElementOf(KindSpeaker, {100, 100, 20, 100, 0}), {119, 100}, 1, true},
      {"speaker along its length", MountElementOf(KindSpeaker, {100, 100, 20, 100, 0}), {100, 125}, 1, false},
      {"pipe within half its diameter", MountElementOf(KindPipeBypass, {100, 100, 30}), {114, 86}, 1, true},
      {"pipe beyond half its diameter", MountElementOf(KindPipeBypass, {100, 100, 30}), {116, 100}, 1, false},
      {"dimension on its line", MountElementOf(KindDimension, {100, 100, 200, 100}), {100, 100}, 1, false},
      {"wall list", MountElementOf(KindLooseWalls, {0, 1, 0}), {0, 0}, 1, false},
  };
  for (const auto& c : cases) {
    // At scale 2 the transformer reaches 5 cm and the level mount 1.5 cm, which is 3 pixels / 2.
    // The cornice starts at its point instead of lying around it, so x = 99.9 misses. The
    // dimension and the wall list are not hit at all.
    const ElementFrame frame = FrameOf(c.e, MmRoomX, MmRoomY);
    EXPECT_EQ(HitsElement(c.e, frame, c.at, c.scale), c.hit) << c.what;
  }
}

TEST(MountMouse, ARecordOfAnotherModeIsPickedWhereThePlanDrawsIt) {
  // Mode 2 is not "absolute": the element stands at its offsets from corner A.
  MmView v("Last=4;Form1(27,0,2,0,30,50,5);");
  // The offsets (30, 50) from A mean 30 across the side, below the room, and 50 along it: plan
  // point (50, -30). The first press takes them for plan coordinates and misses.
  const QPointF drawn = FrameOf(*ReadMountElement("Form1(27,0,2,0,30,50,5);"), MmRoomX, MmRoomY).position;
  v.Press(30, 50);
  EXPECT_FALSE(v.mouse.MountPressed);
  v.Press(drawn.x(), drawn.y());
  EXPECT_TRUE(v.mouse.MountPressed);
}

TEST(MountMouse, VertexPickAndDimensionSnap) {
  // The second contour repeats the point (100, 0) as its vertex 0, so the index found tells which
  // contour answered.
  const Rows x{{0, 100, 100}, {100}}, y{{0, 0, 50}, {0}};
  const struct {
    double px;
    std::optional<int> index;
  } picks[] = {{96.9, std::nullopt}, {97, 1}, {102, 1}, {102.1, std::nullopt}, {-2, 0}, {2, 0}, {-2.1, std::nullopt}};
  for (const auto& p : picks) {
    // At scale 2 the picks fit 5 pixels / 2 = 2.5 cm either side with both bounds cut towards
    // zero: 97.5 becomes 97 and 102.5 becomes 102 around vertex 1, but -2 to 2 around vertex 0.
    // The snap below is strict instead: at scale 1 a distance of 4 snaps and 5 does not.
    const auto v = PickVertex(x, y, {p.px, 0}, 2);
    EXPECT_EQ(v.has_value(), p.index.has_value()) << p.px;
    if (v && p.index) {
      EXPECT_EQ(v->contour, 0) << "the earlier contour wins";
      EXPECT_EQ(v->index, *p.index) << p.px;
    }
  }
  const struct {
    QPointF press, snapped;
  } snaps[] = {{{104, 4}, {100, 0}}, {{96, -4}, {100, 0}}, {{105, 4}, {105, 4}}, {{104, 5}, {104, 5}}};
  for (const auto& s : snaps) MmNear(SnapToVertex(x, y, s.press, 1), s.snapped, "snap");
}

TEST(MountMouse, PlacingElementsAndDimensions) {
  // No element record: number 1. Corner-mode light at C with empty edits.
  MmView v("Last=4;Form1(20,0,1,0,5,5,4);");
  v.SetText("Last=4;");
  v.scene.armedTool = KindLight;
  v.scene.pageKind = KindLight;
  v.pages[KindLight] = MountElementOf(KindLight, {0, 0, 0, 0, 0, 0, 0}, 0, 2);
  // (300, 250) lies 100 along C's side and 50 across it into the room, so the record holds (-50,
  // 100); the radius 0 becomes 4.
  v.Press(300, 250);
  ASSERT_EQ(v.stored.size(), 1);
  const QPointF off = CornerFrameAt(MmRoomX, MmRoomY, 2).offsets({300, 250});
  EXPECT_EQ(v.Record(1), QStringLiteral("Form1(20,0,0,2,%1,%2,4.0000,0.0000,0.0000,0.0000,0.0000);")
                             .arg(off.x(), 0, 'f', 4)
                             .arg(off.y(), 0, 'f', 4));
  EXPECT_EQ(v.scene.selectedLine, 0);
  ASSERT_EQ(v.lightEdits.size(), 1u);
  MmNear(v.lightEdits[0].first, off, "the light page shows the light as stored, from its corner");
  EXPECT_EQ(v.lightEdits[0].second, 4.0);

  // The largest number, 7, belongs to a figure: the new element is 8.
  v.SetText("Last=4;Form7(5,0,0,0,1,2);Form3(20,0,1,0,1,1,4);");
  // The pipe page holds a diameter of 12, stored as it is, while the light page shows a radius: 12
  // / 2 = 6.
  v.pages[KindPipeBypass] = MountElementOf(KindPipeBypass, {0, 0, 12});
  v.scene.pageKind = KindPipeBypass;
  v.scene.armedTool = KindPipeBypass;
  v.Press(10, 20);
  EXPECT_EQ(v.Record(3), "Form8(23,0,1,0,10.0000,20.0000,12.0000);");
  EXPECT_EQ(v.lightEdits.back().second, 6.0);

  // A page that places nothing writes nothing; the light page takes the press.
  for (const int page : {19, int(KindDimension), int(KindLooseWalls), int(KindTiledWalls), int(KindGypsumSheets)}) {
    // The pipe tool stays armed, but these pages build no record for a press. The light page is
    // then given the pressed point and a radius of 4, and the drawing text stays as it was.
    v.scene.pageKind = page;
    v.lightEdits.clear();
    v.Press(10, 20);
    ASSERT_EQ(v.lightEdits.size(), 1u) << page;
    MmNear(v.lightEdits[0].first, {10, 20}, "the press");
    EXPECT_EQ(v.lightEdits[0].second, 4.0) << page;
  }
  EXPECT_EQ(v.stored.size(), 2);

  // A dimension: the first press stores nothing, the second one record, a third starts anew.
  v.scene.armedTool = KindDimension;
  v.scene.pageKind = KindDimension;
  // The first end waits in the editor and a move previews the line; only the second press writes.
  // Both ends are stored as plan coordinates although the mode in the record is 0.
  v.Press(404, 4);  // snaps to B
  EXPECT_EQ(v.stored.size(), 2);
  EXPECT_TRUE(v.mouse.MountDimPending);
  v.overlays.clear();
  v.Move(200, 100);
  ASSERT_EQ(v.overlays.size(), 1u);
  v.Press(250, 120);
  ASSERT_EQ(v.stored.size(), 3);
  EXPECT_EQ(v.Record(4), "Form9(25,0,0,0,400.0000,0.0000,250.0000,120.0000);");
  v.Press(10, 10);
  EXPECT_EQ(v.stored.size(), 3);
  EXPECT_TRUE(v.mouse.MountDimPending);
}

// An element set into the film stands on the ceiling or nowhere: a press
// beside the outline or in a cut-out stores nothing and says why, and a drag
// there leaves the element where it stood. What hangs beside the ceiling (a
// transformer, a cornice) is placed wherever it is pressed.
TEST(MountMouse, ElementsSetIntoTheFilmStayOnTheCeiling) {
  const struct {
    const char* what;
    int kind;
    QPointF press;
    bool placed;
  } cases[] = {
      {"a light 13.7 cm left of the room", KindLight, {-13.7, 150}, false},
      {"a light inside", KindLight, {120, 150}, true},
      {"a light in the column's cut-out", KindLight, {210, 110}, false},
      {"a light beside the cut-out", KindLight, {230, 110}, true},
      {"a light above the room", KindLight, {200, 300.5}, false},
      {"a surface chandelier below the room", KindSurfaceChandelier, {200, -1}, false},
      {"a pipe bypass in the cut-out", KindPipeBypass, {205, 105}, false},
      {"a speaker right of the room", KindSpeaker, {401, 10}, false},
      {"a transformer beside the room", KindTransformer, {-13.7, 150}, true},
      {"a cornice beside the room", KindCornice, {420, 150}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The second contour is the hole: a point inside it is off the ceiling although it lies within
    // the room. Each page gets the same positive sizes, so a refusal comes from the position
    // alone.
    MmView v("Last=8;");
    // A column of 20 x 20 cm cut out of the film.
    v.scene.x = {MmRoomX[0], {200, 220, 220, 200}};
    v.scene.y = {MmRoomY[0], {100, 100, 120, 120}};
    v.scene.armedTool = v.scene.pageKind = c.kind;
    v.pages[c.kind] = MountElementOf(c.kind, {0, 0, 10, 10, 0});
    v.Press(c.press.x(), c.press.y());
    EXPECT_EQ(v.stored.size(), c.placed ? 1 : 0);
    EXPECT_EQ(v.refusals, c.placed ? QStringList() : QStringList{"off the ceiling"});
    if (!c.placed) {
      EXPECT_EQ(v.scene.drawingText, "Last=8;");
      EXPECT_TRUE(v.lightEdits.empty()) << "the light page keeps what it showed";
    }
  }

  // A light dragged off the ceiling stays where it was.
  MmView v("Last=4;Form1(20,0,1,0,100,100,10,1,0,0,0);");
  v.Press(100, 100);
  v.Release(100, 100);
  v.Press(100, 100);
  ASSERT_EQ(v.mouse.MountDragState, 2);
  // The drop point is refused and the text keeps its record exactly as written. The element stays
  // selected, so a single press is enough to arm the next drag.
  v.Release(-20, 100);
  EXPECT_TRUE(v.stored.isEmpty());
  EXPECT_EQ(v.refusals, QStringList{"off the ceiling"});
  EXPECT_EQ(v.scene.drawingText, "Last=4;Form1(20,0,1,0,100,100,10,1,0,0,0);");
  // Dragged within it, it moves.
  v.Press(100, 100);
  v.Release(150, 120);
  ASSERT_EQ(v.stored.size(), 1);
  EXPECT_EQ(v.Record(1), "Form1(20,0,1,0,150.0000,120.0000,10.0000,1.0000,0.0000,0.0000,0.0000);");
}

// Where a record puts an element decides, in either coordinate mode: a
// corner's offsets are taken in the frame of its side (A to B runs along +x
// here, so X across it points below the room).
TEST(MountMouse, AnElementSetIntoTheFilmMayStandOnlyOnTheCeiling) {
  // From A, the offset (0, 50) is the point (50, 0) on AB and (-50, 100) is (100, 50) inside,
  // while (50, 100) is (100, -50) below the room. From C, (-10, -30) steps back past the corner to
  // (430, 290).
  const Rows x{MmRoomX[0], {200, 220, 220, 200}}, y{MmRoomY[0], {100, 100, 120, 120}};
  const struct {
    const char* what;
    const char* record;
    bool may;
  } cases[] = {
      {"a light inside, absolute", "Form1(20,0,1,0,100,100,4);", true},
      {"a light on the left side", "Form1(20,0,1,0,0,100,4);", true},
      {"a light on the right side", "Form1(20,0,1,0,400,100,4);", true},
      {"a light on corner D", "Form1(20,0,1,0,0,300,4);", true},
      {"a light on side AB from corner A", "Form1(20,0,0,0,0,50,4);", true},
      {"a light on side DA from corner D", "Form1(20,0,0,3,0,50,4);", true},
      {"a light left of the room", "Form1(20,0,1,0,-20,100,4);", false},
      {"a light a hair left of the room", "Form1(20,0,1,0,-0.01,100,4);", false},
      {"a light in the cut-out", "Form1(20,0,1,0,210,110,4);", false},
      {"a light on the cut-out's left side", "Form1(20,0,1,0,200,110,4);", true},
      {"a light on the cut-out's right side", "Form1(20,0,1,0,220,110,4);", true},
      {"a light 50 cm inside from corner A", "Form1(20,0,0,0,-50,100,4);", true},
      {"a light 50 cm outside from corner A", "Form1(20,0,0,0,50,100,4);", false},
      {"a light before corner C on its side", "Form1(20,0,0,2,-10,-30,4);", false},
      {"a hook chandelier above the room", "Form1(22,0,1,0,100,301,4);", false},
      {"a vent right of the room", "Form1(27,0,1,0,401,10,5);", false},
      {"an alarm sensor inside", "Form1(28,0,1,0,390,290,5);", true},
      {"a split unit beside the room", "Form1(24,0,1,0,-20,100,80,30,0);", true},
      {"a level-transition mount beside the room", "Form1(34,0,1,0,500,500);", true},
  };
  for (const auto& c : cases) {
    const auto e = ReadMountElement(c.record);
    ASSERT_TRUE(e) << c.what;
    // Borders belong to the ceiling, those of the hole included, but 0.01 cm beyond one is already
    // outside. The split unit and the level mount pass beside the room, as they are not set into
    // the film.
    EXPECT_EQ(StandsWhereItMay(*e, x, y), c.may) << c.what;
  }
}

TEST(MountMouse, PlacedSizesTakeTheLightRadiusAndTheirOwnDefaults) {
  const struct {
    MountElement page;
    double lightRadius;
    const char* record;
    double lightEdit;  // what the light page's radius edit shows afterwards
  } cases[] = {
      {MountElementOf(KindSurfaceChandelier, {0, 0, 0, 0, 30}), 10,
       "Form1(21,0,1,0,10.0000,20.0000,10.0000,4.0000,30.0000);", 10},
      {MountElementOf(KindSurfaceChandelier, {0, 0, 0, 0, 0}), 0,
       "Form1(21,0,1,0,10.0000,20.0000,4.0000,4.0000,0.0000);", 4},
      {MountElementOf(KindSplitUnit, {0, 0, 80, -2, 0}), 6, "Form1(24,0,1,0,10.0000,20.0000,80.0000,4.0000,0.0000);",
       80},
      {MountElementOf(KindPipeBypass, {0, 0, 0}), 10, "Form1(23,0,1,0,10.0000,20.0000,8.0000);", 4},
      {MountElementOf(KindVentilation, {0, 0, 0}), 10, "Form1(27,0,1,0,10.0000,20.0000,0.0000);", 0},
      {MountElementOf(KindSpeaker, {0, 0, 0, 0, 0}), 10, "Form1(31,0,1,0,10.0000,20.0000,0.0000,0.0000,0.0000);", 0},
      {MountElementOf(KindHookChandelier, {0, 0, 4}), 10, "Form1(22,0,1,0,10.0000,20.0000,4);", 10},
      {MountElementOf(KindTransformer, {0, 0}), -3, "Form1(30,0,1,0,10.0000,20.0000);", 4},
  };
  // Placing has its own defaults. A surface chandelier's first size of 0 takes the light page's
  // radius, 10, or 4 when that is 0 too; its second becomes 4. A pipe of 0 becomes 8 and shows 8 /
  // 2 = 4 as its radius, while ventilation and speaker keep their 0. For the hook chandelier and
  // the transformer the light page's own radius comes back, with 4 in place of -3.
  for (const auto& c : cases) {
    MmView v("Last=4;");
    v.pages[KindLight] = MountElementOf(KindLight, {0, 0, c.lightRadius, 0, 0, 0, 0});
    v.pages[c.page.kind] = c.page;
    v.scene.armedTool = v.scene.pageKind = c.page.kind;
    v.Press(10, 20);
    ASSERT_EQ(v.stored.size(), 1) << c.record;
    EXPECT_EQ(v.Record(1), c.record);
    ASSERT_EQ(v.lightEdits.size(), 1u) << c.record;
    EXPECT_DOUBLE_EQ(v.lightEdits[0].second, c.lightEdit) << c.record;
  }
}

TEST(MountMouse, CornerOffsetsAreTheInverseOfThePlacement) {
  const struct {
    const char* what;
    Rows x, y;
    QPointF offsets;
  } sides[] = {
      {"side along +x", {{0, 100, 100}}, {{0, 0, 50}}, {20, 30}},
      {"side along +y", {{0, 0, -50}}, {{0, 100, 100}}, {30, -20}},
      {"coinciding next vertex", {{0, 0, 50}}, {{0, 0, 50}}, {20, 30}},
  };
  // The point (30, -20) lies below a side along +x: 20 across, on the positive side, and 30 along.
  // A next vertex that coincides with the corner gives no direction, so +x is taken.
  for (const auto& s : sides) MmNear(CornerOffsets(s.x, s.y, 0, {30, -20}), s.offsets, s.what);
  EXPECT_EQ(CornerOffsets(MmRoomX, MmRoomY, 9, {30, -20}), QPointF(0, 0));
  // The four corners cover the four directions of a side, and the point lies outside the room, so
  // a sign that only works indoors would show.
  for (int corner = 0; corner < 4; ++corner) {
    const QPointF p(123.5, -47.25);
    const QPointF o = CornerOffsets(MmRoomX, MmRoomY, corner, p);
    MmNear(CornerFrameAt(MmRoomX, MmRoomY, corner).place(o.x(), o.y()), p, "round trip");
  }
}

TEST(MountMouse, StatusAndRulerListing) {
  EXPECT_EQ(StatusText(QStringLiteral("Координата:"), {120.5, 80}), "Координата: X=120.50,  Y=80.00");

  MmView v("Last=4;");
  v.scene.ruler = true;
  v.mouse.ContoursShown(MmRoomX, MmRoomY);
  // A, B, C, D, A picked: AB and CD are listed, the fifth waits for its pair.
  for (const QPointF p : {QPointF(0, 0), QPointF(400, 0), QPointF(400, 300), QPointF(0, 300), QPointF(1, 1)})
    v.Press(p.x(), p.y());
  // Five picks make ten entries, two for each. Pairs are formed in the order picked, A with B and
  // C with D, so BC is not listed though both its ends were picked.
  EXPECT_EQ(v.mouse.RulerPoints.size(), 10u);
  EXPECT_TRUE(v.mouse.RulerOpen);
  v.Release(1, 1);
  ASSERT_TRUE(v.ruler);
  EXPECT_EQ(*v.ruler, QStringList({"AB=400.0", "CD=400.0"}));

  // With the protractor down the list stays as it was.
  v.ruler.reset();
  v.scene.protractor = true;
  v.Release(1, 1);
  EXPECT_FALSE(v.ruler);

  // Pairs whose vertices are gone are left out; new contours empty the picks.
  v.scene.protractor = false;
  // The contours change in the scene alone, without ContoursShown, so the old picks remain. With
  // three vertices left D, index 3, is gone, and the pair CD falls out of the list.
  v.scene.x = {{0, 400, 400}};
  v.scene.y = {{0, 0, 300}};
  v.Release(1, 1);
  ASSERT_TRUE(v.ruler);
  EXPECT_EQ(*v.ruler, QStringList({"AB=400.0"}));
  v.mouse.ContoursShown(v.scene.x, v.scene.y);
  EXPECT_TRUE(v.mouse.RulerPoints.empty());
  EXPECT_FALSE(v.mouse.RulerOpen);
}

// ---------------------------------------------------------------- overlay

namespace {

struct MmOverlay {
  vls::RecordingCanvas canvas;
  OverlayResult result;
  QImage plan{20, 20, QImage::Format_RGB32};

  // Painting happens in the constructor, so an MmOverlay is a finished drawing whose operations
  // and result can be read at once. The light radius is passed apart from the page, because the
  // page of another kind does not hold it.
  MmOverlay(const MountElement& page, QPointF at, OverlayMode mode = OverlayMode::Placing, double scale = 1,
            const Rows& x = MmRoomX, const Rows& y = MmRoomY, double lightRadius = 0) {
    OverlayInput in;
    in.mode = mode;
    in.point = at;
    in.page = page;
    in.lightRadius = lightRadius;
    in.x = x;
    in.y = y;
    in.scale = scale;
    in.imageHeight = MmHeight;
    result = PaintOverlay(in, plan, canvas);
  }
  static QPoint Px(QPointF p, double scale = 1) { return PlanPixel(p.x(), p.y(), scale, MmHeight); }
  static QList<QPoint> Pxs(std::initializer_list<QPointF> ps) {
    QList<QPoint> out;
    for (const QPointF& p : ps) out << Px(p);
    return out;
  }
  // Centres and radii of the ellipses, in plan cm at scale 1.
  std::vector<std::pair<QPointF, double>> Circles() const {
    std::vector<std::pair<QPointF, double>> out;
    // An ellipse is recorded by two opposite corners of its box. Their middle, less the margin of
    // 50 and turned upright, is the centre in plan cm, and half the width is the radius. Pixels
    // are whole numbers, so the tests allow the centres a difference of 1.
    for (const vls::CanvasOp& op : canvas.opsOf(vls::CanvasOp::Ellipse)) {
      const QPointF c((op.points[0].x() + op.points[1].x()) / 2.0 - 50,
                      MmHeight - 50 - (op.points[0].y() + op.points[1].y()) / 2.0);
      out.emplace_back(c, (op.points[1].x() - op.points[0].x()) / 2.0);
    }
    return out;
  }
  QList<QList<QPoint>> Lines() const {
    QList<QList<QPoint>> out;
    for (const vls::CanvasOp& op : canvas.opsOf(vls::CanvasOp::Line)) out << op.points;
    return out;
  }
};

}  // namespace

TEST(MountOverlay, CrossesCirclesAndRectangles) {
  {
    // The cross reaches 3 beyond the radius of 4, so 7 either way: the upright line from 193 to
    // 207 comes first, then the level one.
    MmOverlay o(MountElementOf(KindHookChandelier, {0, 0, 4}), {100, 200});
    EXPECT_EQ(o.Lines(), QList<QList<QPoint>>(
                             {MmOverlay::Pxs({{100, 193}, {100, 207}}), MmOverlay::Pxs({{93, 200}, {107, 200}})}));
    EXPECT_EQ(o.canvas.opsOf(vls::CanvasOp::Image).size(), 1) << "the plan copy restored";
  }
  // The diameter is halved to the radius; without one the light page's radius is used, and without
  // that 4.
  const struct { double diameter, lightRadius, radius; } pipes[] = {{30, 0, 15}, {0, 10, 10}, {0, 0, 4}};
  for (const auto& p : pipes) {
    MmOverlay o(MountElementOf(KindPipeBypass, {0, 0, p.diameter}), {100, 200}, OverlayMode::Placing, 1, MmRoomX,
                MmRoomY, p.lightRadius);
    ASSERT_EQ(o.Circles().size(), 1u);
    EXPECT_EQ(o.Circles()[0].second, p.radius);
    const QList<QList<QPoint>> lines = o.Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1][1].x() - lines[1][0].x(), 2 * int(p.radius + 3));
  }
  {
    MmOverlay o(MountElementOf(KindSplitUnit, {0, 0, 80, 40, 0}), {100, 200}, OverlayMode::Picked);
    const auto poly = o.canvas.opsOf(vls::CanvasOp::Polyline);
    ASSERT_EQ(poly.size(), 1);
    // One stroke draws the outline, closes it and goes on along a diagonal; the other diagonal is
    // a line of its own. The 80 by 40 lie evenly around (100, 200).
    EXPECT_EQ(poly[0].points, MmOverlay::Pxs({{60, 180}, {140, 180}, {140, 220}, {60, 220}, {60, 180}, {140, 220}}));
    EXPECT_EQ(poly[0].pen.Color, QColor(vls::vcl::Red));
    EXPECT_EQ(o.Lines(), QList<QList<QPoint>>({MmOverlay::Pxs({{140, 180}, {60, 220}})}));
    EXPECT_EQ(o.result.coordinates, QPointF(100, 200));
  }
  {
    // From corner A, whose side runs along +x: turned by a right angle.
    MmOverlay o(MountElementOf(KindSplitUnit, {0, 0, 80, 40, 0}, 0, 0), {100, 200}, OverlayMode::Picked);
    const auto poly = o.canvas.opsOf(vls::CanvasOp::Polyline);
    ASSERT_EQ(poly.size(), 1);
    // The 80 now stand upright, from 160 to 240 in y, and the 40 lie from 80 to 120 in x. Only the
    // first four points are compared, the corners before the stroke closes.
    const QList<QPoint> want = MmOverlay::Pxs({{80, 240}, {80, 160}, {120, 160}, {120, 240}});
    for (int k = 0; k < 4; ++k) {  // the turned sides may fall a pixel short when truncated
      EXPECT_LE(std::abs(poly[0].points[k].x() - want[k].x()), 1) << k;
      EXPECT_LE(std::abs(poly[0].points[k].y() - want[k].y()), 1) << k;
    }
    EXPECT_FALSE(o.result.coordinates) << "a picked element from a corner keeps its edits";
  }
}

TEST(MountOverlay, CoordinatesOfTheGreenElementFollowThePoint) {
  const struct {
    Rows x, y;
    QPointF shown;
  } corners[] = {{{{0, 0, -50}}, {{0, 100, 100}}, {30, 20}}, {{{0, 100, 100}}, {{0, 0, 50}}, {-20, 30}}};
  for (const auto& c : corners) {
    // The point (30, 20) is seen from a corner at (0, 0). Beside a side along +y it is 30 across
    // and 20 along; above a side along +x it is 20 across on the room's side, hence -20, and 30
    // along.
    MmOverlay o(MountElementOf(KindTallFurniture, {}, 0, 0), {30, 20}, OverlayMode::Placing, 1, c.x, c.y);
    ASSERT_TRUE(o.result.coordinates);
    MmNear(*o.result.coordinates, c.shown, "offsets from the corner");
  }
  MmOverlay beyond(MountElementOf(KindTallFurniture, {}, 0, 9), {30, 20});
  EXPECT_EQ(beyond.result.coordinates, QPointF(0, 0));
  MmOverlay absolute(MountElementOf(KindTallFurniture, {}, 1, 0), {30, 20});
  EXPECT_EQ(absolute.result.coordinates, QPointF(30, 20));
}

TEST(MountOverlay, SpeakersLightsAndMarks) {
  {
    MmOverlay o(MountElementOf(KindSpeaker, {0, 0, 80, 40, 0}), {100, 200}, OverlayMode::Picked);
    const auto images = o.canvas.opsOf(vls::CanvasOp::Image);
    // The first image is the plan restored, the second the speaker, 40 by 40 around the point. Its
    // corners are given upper left and lower right, and plan y grows upwards, hence 220 before
    // 180.
    ASSERT_EQ(images.size(), 2);
    const QPoint a = MmOverlay::Px({80, 220}), b = MmOverlay::Px({120, 180});
    EXPECT_EQ(images[1].points, QList<QPoint>({a, b}));
  }
  {
    MmOverlay o(MountElementOf(KindSpeaker, {}), {100, 200});
    const auto poly = o.canvas.opsOf(vls::CanvasOp::Polyline);
    ASSERT_EQ(poly.size(), 1);
    EXPECT_EQ(poly[0].points.mid(0, 4), MmOverlay::Pxs({{96, 198}, {104, 198}, {104, 202}, {96, 202}}));
    EXPECT_EQ(poly[0].pen.Color, QColor(vls::vcl::Green));
  }
  {
    // Four lights on a ring of radius 50 average out to its centre, so the mean shows where the
    // ring lies whichever way it runs round.
    MmOverlay o(MountElementOf(KindLight, {0, 0, 0, 4, 0, 0, 50}), {100, 200});
    const auto circles = o.Circles();
    ASSERT_EQ(circles.size(), 4u);
    QPointF sum;
    for (const auto& c : circles) sum += c.first;
    MmNear(sum / 4, {50, 200}, "the ring's centre at X - R", 1);
    MmNear(circles[0].first, {100, 200}, "the first light at the point", 1);
  }
  {
    MmOverlay o(MountElementOf(KindLight, {0, 0, 0, 4, 30, 0, 0}), {100, 200});
    const auto circles = o.Circles();
    ASSERT_EQ(circles.size(), 4u);
    // A row of 30 with 4 lights has 3 gaps of 10, and the first light stands at the point itself.
    for (int i = 0; i < 4; ++i) MmNear(circles[size_t(i)].first, {100.0 + 10 * i, 200}, "the row", 1);
  }
  {
    // In corner mode the row turns with the corner's side as the plan draws it.
    const MountElement row = MountElementOf(KindLight, {0, 0, 0, 2, 30, 0, 0}, 0, 2);
    MmOverlay o(row, {100, 200});
    // The frame is built by hand, since the overlay puts the element at the pointer and not at the
    // record's own offsets (0, 0).
    ElementFrame f;
    f.absolute = false;
    f.corner = CornerFrameAt(MmRoomX, MmRoomY, 2);
    f.position = {100, 200};
    const auto plan = LightPositions(row, f);
    ASSERT_EQ(o.Circles().size(), 2u);
    MmNear(o.Circles()[1].first, plan[1], "the plan's second light", 1);
  }
  {
    // The transformer is sized in cm and grows with the scale, 2 * 5 * 2 = 20 pixels; the level
    // mount below is sized in pixels, 3 either side, in both modes.
    MmOverlay o(MountElementOf(KindTransformer, {}), {100, 200}, OverlayMode::Placing, 2);
    const auto rects = o.canvas.opsOf(vls::CanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0].points[1].x() - rects[0].points[0].x(), 20) << "a half side of 5 cm at 2 px/cm";
  }
  for (const int mode : {0, 1}) {
    MmOverlay o(MountElementOf(KindLevelMount, {}, mode, 0), {100, 200}, OverlayMode::Picked, 2);
    const auto rects = o.canvas.opsOf(vls::CanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0].points[1].x() - rects[0].points[0].x(), 6) << "3 pixels either side, mode " << mode;
  }
  {
    MmOverlay o(MountElementOf(KindDimension, {}), {100, 200}, OverlayMode::Dimension);
    EXPECT_EQ(o.Lines().size(), 1);
    EXPECT_FALSE(o.result.coordinates);
  }
}

TEST(MountOverlay, NothingWithoutAScaleOrAContour) {
  // Without a scale or a contour there is no place to draw, so not even the plan copy is painted,
  // and drawn tells the caller so.
  MmOverlay noScale(MountElementOf(KindLight, {}), {100, 200}, OverlayMode::Placing, 0);
  EXPECT_FALSE(noScale.result.drawn);
  EXPECT_TRUE(noScale.canvas.Ops.isEmpty());
  MmOverlay noContour(MountElementOf(KindLight, {}), {100, 200}, OverlayMode::Placing, 1, {}, {});
  EXPECT_FALSE(noContour.result.drawn);
  EXPECT_TRUE(noContour.canvas.Ops.isEmpty());
  // A default element has no shape to show, but the plan is still restored, which wipes an earlier
  // preview, and this counts as drawn.
  MmOverlay hint(MountElement{}, {100, 200});
  EXPECT_TRUE(hint.result.drawn);
  EXPECT_EQ(hint.canvas.Ops.size(), 1) << "only the plan restored";
}
