/*
 * Builds the stack of mounting pages from one static table and carries values between their
 * controls and mounting records. Build creates the widgets and connects them, PrepareForTool
 * writes a tool's starting sizes, Read turns a page into a record, and Show puts a record back on
 * its page. The position of a row in the table, the page number and the index in m_pages are the
 * same number, and the order of a page's edits is the order of the record's values. Each corner
 * chooser is a spin box holding the vertex index, with a line edit beside it showing that index as
 * a label; the spin box is the one that counts.
 */
#include "editor/ui/mountingpages.h"

#include "editor/mounting/mountedits.h"
#include "platform/numtext.h"
#include "mounting/textids.h"
#include "texts/texttable.h"

#include <QButtonGroup>

#include <climits>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <optional>

namespace vls::editor::ui {

namespace {

constexpr vls::TextId TxtAccept{35};
constexpr vls::TextId TxtX{324};
constexpr vls::TextId TxtY{325};
constexpr vls::TextId TxtRadius{326};
constexpr vls::TextId TxtWidth{327};
constexpr vls::TextId TxtNew{331};
constexpr vls::TextId TxtFromCorner{333};
constexpr vls::TextId TxtAbsolute{334};
constexpr vls::TextId TxtLength{335};
constexpr vls::TextId TxtAngle{336};
constexpr vls::TextId TxtCoords{338};
constexpr vls::TextId TxtCount{340};
constexpr vls::TextId TxtDiameter{342};
constexpr vls::TextId TxtCentre{344};
constexpr vls::TextId TxtHint{345};
constexpr vls::TextId TxtChandelierType{348};
constexpr vls::TextId TxtRectangular{349};
constexpr vls::TextId TxtRound{350};
constexpr vls::TextId TxtNewFem{839};
constexpr vls::TextId TxtRemoveDimensions{346};
constexpr vls::TextId TxtDX{770};
constexpr vls::TextId TxtDY{771};
constexpr vls::TextId TxtArcRadius{1913};
constexpr vls::TextId TxtSpeakerType{1914};

// One value edit: its object name and the text number of the label beside it.
struct EditSpec {
  const char* name;
  vls::TextId caption;
};

// A starting size a tool writes into its page: always, when the edit is
// empty, or when its text reads as the integer 0.
enum class StartRule { Always, WhenEmpty, WhenNoWhole };
// The value member is an index into the page's edits, not a size: {2, "40"} writes 40 into the
// third edit.
struct StartSize {
  int value;
  const char* text;
  StartRule rule;
};

// One page of the table: its controls' names, the value edits in record
// order, the buttons and their captions.
struct PageSpec {
  // Must equal the row's position in the table, because pages are looked up by position while the
  // kind is worked out from this number.
  int page;
  const char* sheet;
  vls::TextId title;
  const char* coords;  // "Координаты" group, null for the unpositioned pages
  const char* suffix;  // chooser and label edit: UpDown<suffix>, EditAng<suffix>
  const char* shape;   // shape-type group, null where the kind has one shape
  std::optional<vls::TextId> shapeCaption{};
  // Id of the shape button checked at the start: 0 rectangular, 1 round. It has no effect where
  // shape is null.
  int shapeStart;
  // The order here is the order of the values in the record, so moving an entry changes the
  // meaning of what Read writes and Show displays.
  std::vector<EditSpec> edits;
  const char* create;  // null: no new button
  std::optional<vls::TextId> createCaption{};
  const char* accept;
  const char* centre;  // "По центру", null where the page has none
  std::vector<StartSize> starts = {};
};

// Built on the first call and kept for the life of the program. The rows are filled by position,
// so a new member in PageSpec shifts every later entry unless it goes at the end. A new page
// belongs at the end as well, since the code below reaches pages 2, 6 and 12 by number.
const std::vector<PageSpec>& PageTable() {
  static const std::vector<PageSpec> table = {
      {0, "TabSheet0", TxtHint, nullptr, nullptr, nullptr, {}, 0, {}, nullptr, {}, nullptr, nullptr},
      {1,
       "TabSheet1",
       vls::txt::Lamp,
       "RadioGroupF1",
       "F1",
       nullptr,
       {},
       0,
       {{"EditMontXF1", TxtX},
        {"EditMontYF1", TxtY},
        {"EditRF1", TxtRadius},
        {"EditMontF1Kol", TxtCount},
        {"EditMontF1DX", TxtDX},
        {"EditMontF1DY", TxtDY},
        {"EditMontF1R", TxtArcRadius}},
       "ButtonNewSvet",
       TxtNew,
       "Button9",
       nullptr,
       {{2, "4", StartRule::WhenEmpty}}},
      {2,
       "TabSheet3",
       vls::txt::CeilingMountedChandelier,
       "RadioGroupF2_1",
       "F2",
       "RadioGroupF2",
       TxtChandelierType,
       0,
       {{"EditMontXF2", TxtX},
        {"EditMontYF2", TxtY},
        {"EditSF2", TxtWidth},
        {"EditDF2", TxtLength},
        {"EditAF2", TxtAngle}},
       "Button10",
       TxtNewFem,
       "Button11",
       "Button18",
       {{2, "40", StartRule::Always}, {3, "40", StartRule::Always}}},
      {3,
       "TabSheet6",
       vls::txt::ChandelierHook,
       "RadioGroupF3",
       "F3",
       nullptr,
       {},
       0,
       {{"EditMontXF3", TxtX}, {"EditMontYF3", TxtY}},
       "Button29",
       TxtNew,
       "Button30",
       "Button19"},
      {4,
       "TabSheet7",
       vls::txt::EdgingPipe,
       "RadioGroupF4",
       "F4",
       nullptr,
       {},
       0,
       {{"EditMontXF4", TxtX}, {"EditMontYF4", TxtY}, {"EditRF4", TxtDiameter}},
       "Button14",
       TxtNew,
       "Button15",
       nullptr,
       {{2, "5", StartRule::WhenNoWhole}}},
      {5,
       "TabSheet8",
       vls::txt::Split,
       "RadioGroupF5",
       "F5",
       nullptr,
       {},
       0,
       {{"EditMontXF5", TxtX},
        {"EditMontYF5", TxtY},
        {"EditSF5", TxtWidth},
        {"EditDF5", TxtLength},
        {"EditAF5", TxtAngle}},
       "Button16",
       TxtNewFem,
       "Button17",
       "Button20",
       {{3, "100", StartRule::Always}, {2, "100", StartRule::Always}}},
      {6,
       "TabSheet12",
       vls::txt::FittingDimensions,
       nullptr,
       nullptr,
       nullptr,
       {},
       0,
       {},
       nullptr,
       {},
       "Button21",
       nullptr},
      {7,
       "TabSheet19",
       vls::txt::Ledge,
       "RadioGroupF6",
       "F6",
       nullptr,
       {},
       0,
       {{"EditMontXF6", TxtX},
        {"EditMontYF6", TxtY},
        {"EditSF6", TxtWidth},
        {"EditDF6", TxtLength},
        {"EditAF6", TxtAngle}},
       "Button27",
       TxtNew,
       "Button28",
       nullptr,
       {{3, "100", StartRule::Always}, {2, "10", StartRule::Always}}},
      {8,
       "TabSheet20",
       vls::txt::Fan,
       "RadioGroupF7",
       "F7",
       nullptr,
       {},
       0,
       {{"EditMontXF7", TxtX}, {"EditMontYF7", TxtY}, {"EditSF7", TxtRadius}},
       "ButtonNewFan",
       TxtNew,
       "ButtonApplyFan",
       nullptr,
       {{2, "3", StartRule::WhenEmpty}}},
      {9,
       "TabSheet21",
       vls::txt::Alarm,
       "RadioGroupF8",
       "F8",
       nullptr,
       {},
       0,
       {{"EditMontXF8", TxtX}, {"EditMontYF8", TxtY}, {"EditSF8", TxtRadius}},
       "Button12",
       TxtNew,
       "Button13",
       nullptr,
       {{2, "3", StartRule::WhenEmpty}}},
      {10, "TabSheet22", vls::txt::SoftWall, nullptr, nullptr, nullptr, {}, 0, {}, nullptr, {}, "Button35", nullptr},
      {11,
       "TabSheet23",
       vls::txt::Transformer,
       "RadioGroupF10",
       "F10",
       nullptr,
       {},
       0,
       {{"EditMontXF10", TxtX}, {"EditMontYF10", TxtY}},
       "Button31",
       TxtNew,
       "Button32",
       nullptr},
      {12,
       "TabSheet24",
       vls::txt::Speaker,
       "RadioGroupF11",
       "F11",
       "RadioGroupF11_1",
       TxtSpeakerType,
       1,
       {{"EditMontXF11", TxtX},
        {"EditMontYF11", TxtY},
        {"EditSF11", TxtRadius},
        {"EditDF11", TxtLength},
        {"EditAF11", TxtAngle}},
       "Button33",
       TxtNew,
       "Button34",
       nullptr,
       {{2, "6", StartRule::WhenEmpty}}},
      {13,
       "TabSheet25",
       vls::txt::Furniture,
       "RadioGroupF12",
       "F12",
       nullptr,
       {},
       0,
       {{"EditMontXF12", TxtX},
        {"EditMontYF12", TxtY},
        {"EditSF12", TxtWidth},
        {"EditDF12", TxtLength},
        {"EditAF12", TxtAngle}},
       "Button36",
       TxtNewFem,
       "Button37",
       nullptr,
       {{3, "80", StartRule::Always}, {2, "40", StartRule::Always}}},
      {14, "TabSheet26", vls::txt::HardWall, nullptr, nullptr, nullptr, {}, 0, {}, nullptr, {}, "Button38", nullptr},
      {15,
       "TabSheet27",
       vls::txt::FixingPart,
       "RadioGroupF14",
       "F14",
       nullptr,
       {},
       0,
       {{"EditMontXF14", TxtX}, {"EditMontYF14", TxtY}},
       "Button39",
       TxtNew,
       "Button40",
       nullptr},
      {16,
       "TabSheet13",
       vls::txt::GypsumFiberSheet,
       nullptr,
       nullptr,
       nullptr,
       {},
       0,
       {},
       nullptr,
       {},
       "Button7",
       nullptr}};
  return table;
}

// Makes a titled box with two radio buttons, ids 0 and 1, the first one checked. If firstRow is
// given, it receives the widget holding the first button, so that the caller can place more
// controls on the same line.
QButtonGroup* Choice(QWidget* parent, QVBoxLayout* box, const char* name, const QString& caption, const QString& first,
                     const QString& second, QWidget** firstRow) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(QLatin1StringView(name));
  auto* layout = new QVBoxLayout(group);
  // The two buttons have different parents, and Qt makes radio buttons exclusive by themselves
  // only among siblings. The button group is what lets one switch the other off, and it also
  // supplies the ids.
  auto* buttons = new QButtonGroup(group);
  auto* row = new QWidget(group);
  auto* rowBox = new QHBoxLayout(row);
  rowBox->setContentsMargins(0, 0, 0, 0);
  auto* a = new QRadioButton(first, row);
  rowBox->addWidget(a);
  layout->addWidget(row);
  auto* b = new QRadioButton(second, group);
  layout->addWidget(b);
  buttons->addButton(a, 0);
  buttons->addButton(b, 1);
  a->setChecked(true);
  box->addWidget(group);
  if (firstRow) *firstRow = row;
  return buttons;
}

}  // namespace

// Mounting kinds start at 20 for page 1, so kind 31 gives page 12. Every other kind falls back to
// page 0, the hint page without controls.
int MountingPages::PageOfKind(int kind) { return mounting::IsMountingKind(kind) ? kind - 19 : 0; }

MountingPages::MountingPages(const vls::TextTable& texts, QWidget* parent) : QStackedWidget(parent) {
  setObjectName(QStringLiteral("PageControl2"));
  Build(texts);
}

void MountingPages::Build(const vls::TextTable& texts) {
  // The closure holds a reference to the text table, and a copy of it lives on in the chandelier's
  // connection below. The table must therefore outlive these pages.
  auto text = [&texts](vls::TextId n) { return texts.text(n); };
  for (const PageSpec& spec : PageTable()) {
    MountPage p;
    p.page = spec.page;
    // The inverse of PageOfKind; page 0 stands for no kind and gets 0.
    p.kind = spec.page == 0 ? 0 : spec.page + 19;
    p.sheet = new QWidget(this);
    p.sheet->setObjectName(QLatin1StringView(spec.sheet));
    auto* box = new QVBoxLayout(p.sheet);
    box->setContentsMargins(2, 2, 2, 2);
    auto* title = new QLabel(text(spec.title), p.sheet);
    title->setWordWrap(true);
    box->addWidget(title);
    if (spec.shape) {
      p.shape = Choice(p.sheet, box, spec.shape, spec.shapeCaption ? text(*spec.shapeCaption) : QString(),
                       text(TxtRectangular), text(TxtRound), nullptr);
      // Choice always checks the first button, so a page that starts round, as the speaker does,
      // is corrected here. No click signal comes from this, so the dependent fields have to be set
      // separately.
      p.shape->button(spec.shapeStart)->setChecked(true);
    }
    if (spec.coords) {
      QWidget* row = nullptr;
      p.coords = Choice(p.sheet, box, spec.coords, text(TxtCoords), text(TxtFromCorner), text(TxtAbsolute), &row);
      // The label edit and the spin box go into the row of the "from corner" button, which is why
      // Choice hands that row out.
      p.cornerLabel = new QLineEdit(row);
      p.cornerLabel->setObjectName(QStringLiteral("EditAng") + QLatin1StringView(spec.suffix));
      p.cornerLabel->setMaximumWidth(40);
      p.corner = new QSpinBox(row);
      p.corner->setObjectName(QStringLiteral("UpDown") + QLatin1StringView(spec.suffix));
      // Stepping past the last vertex returns to the first and the other way round, as on a closed
      // outline.
      p.corner->setWrapping(true);
      // Only vertex 0 can be chosen until SetVertexCount gives the real range.
      p.corner->setRange(0, 0);
      row->layout()->addWidget(p.cornerLabel);
      row->layout()->addWidget(p.corner);
    }
    auto* form = new QFormLayout;
    for (const EditSpec& e : spec.edits) {
      auto* edit = new QLineEdit(p.sheet);
      edit->setObjectName(QLatin1StringView(e.name));
      auto* label = new QLabel(text(e.caption), p.sheet);
      form->addRow(label, edit);
      // Edits and labels are appended together, so the same index finds a value's edit and its
      // label; the shape switches below rely on this.
      p.values.push_back(edit);
      p.labels.push_back(label);
    }
    // The length edit of this page is kept apart from the values, so Read does not put it into the
    // record; Show works it out from the record's points.
    if (spec.page == 6) {
      p.length = new QLineEdit(p.sheet);
      p.length->setObjectName(QStringLiteral("EditLF6"));
      form->addRow(new QLabel(text(TxtLength), p.sheet), p.length);
      p.removeAll = new QPushButton(text(TxtRemoveDimensions), p.sheet);
      p.removeAll->setObjectName(QStringLiteral("Button22"));
      form->addRow(p.removeAll);
    }
    box->addLayout(form);
    auto* buttons = new QHBoxLayout;
    if (spec.centre) {
      p.centre = new QPushButton(text(TxtCentre), p.sheet);
      p.centre->setObjectName(QLatin1StringView(spec.centre));
      box->addWidget(p.centre);
    }
    // Buttons the table leaves out stay unset in the page, so users of these pointers have to test
    // them first.
    if (spec.create) {
      p.create = new QPushButton(spec.createCaption ? text(*spec.createCaption) : QString(), p.sheet);
      p.create->setObjectName(QLatin1StringView(spec.create));
      buttons->addWidget(p.create);
    }
    if (spec.accept) {
      p.accept = new QPushButton(text(TxtAccept), p.sheet);
      p.accept->setObjectName(QLatin1StringView(spec.accept));
      buttons->addWidget(p.accept);
    }
    box->addLayout(buttons);
    box->addStretch(1);
    addWidget(p.sheet);
    m_pages.push_back(p);
  }
  // The connections wait for a second loop because they keep pointers into m_pages, and adding a
  // page can move the earlier ones. For the same reason m_pages must not grow or be refilled once
  // they are made.
  for (MountPage& p : m_pages) {
    if (!p.coords) continue;
    MountPage* page = &p;
    // Back to "От угла": the label edit shows the chooser's corner again,
    // whatever was typed into it meanwhile.
    connect(p.coords, &QButtonGroup::idClicked, this, [this, page](int id) {
      // The corner matters only for coordinates measured from a corner (id 0), so both controls
      // disappear for absolute ones.
      page->cornerLabel->setVisible(id == 0);
      page->corner->setVisible(id == 0);
      if (id == 0) FollowCorner(*page);
    });
    // A step of any chooser rewrites every label edit.
    connect(p.corner, &QSpinBox::valueChanged, this, [this] {
      // SetVertexCount also ends up here when a smaller outline forces a chooser down to a lower
      // vertex.
      for (MountPage& q : m_pages)
        if (q.corner) FollowCorner(q);
    });
    // textEdited fires for the user's typing only, so the setText inside does not call this again.
    // setText moves the cursor to the end; putting it back lets the user edit in the middle of a
    // label.
    connect(p.cornerLabel, &QLineEdit::textEdited, p.cornerLabel, [edit = p.cornerLabel](const QString& t) {
      const int at = edit->cursorPosition();
      edit->setText(t.toUpper());
      edit->setCursorPosition(at);
    });
    // A typed label takes effect on Enter, not while it is being typed, so half a label never
    // moves the chooser.
    connect(p.cornerLabel, &QLineEdit::returnPressed, this, [this, page] { TypedCorner(*page); });
    // Shows the label of vertex 0 from the start, as no signal has fired yet.
    FollowCorner(p);
  }
  // The round chandelier has no length or angle; the round speaker's are greyed.
  MountPage& chandelier = m_pages[2];
  // No first call is needed here: the page starts rectangular with everything visible. For the
  // round shape the third edit stays in use but is captioned as a diameter.
  connect(chandelier.shape, &QButtonGroup::idClicked, this, [&chandelier, text](int id) {
    chandelier.labels[2]->setText(text(id == 0 ? TxtWidth : TxtDiameter));
    for (size_t k : {3u, 4u}) {
      chandelier.values[k]->setVisible(id == 0);
      chandelier.labels[k]->setVisible(id == 0);
    }
  });
  MountPage& speaker = m_pages[12];
  // Indexes 3 and 4 are length and angle, which only the rectangular speaker uses.
  auto speakerShape = [&speaker](int id) {
    for (size_t k : {3u, 4u}) {
      speaker.values[k]->setEnabled(id == 0);
      speaker.labels[k]->setEnabled(id == 0);
    }
  };
  connect(speaker.shape, &QButtonGroup::idClicked, this, speakerShape);
  // The speaker page starts round without a click, so its fields are greyed by hand once.
  speakerShape(1);
}

// Called with a page number from 0 to 16; at() throws for anything else. The shape and coordinate
// choices stay as the user left them, and only the edits named in the table can change.
void MountingPages::PrepareForTool(int page) {
  MountPage& p = m_pages.at(size_t(page));
  if (p.corner) FollowCorner(p);
  // With the Always rule a size typed earlier is replaced: a ceiling chandelier goes back to 40 by
  // 40 each time. The lamp's radius becomes 4 only if the edit is empty, so a typed 6 stays, and a
  // pipe diameter of "0" becomes 5.
  for (const StartSize& start : PageTable().at(size_t(page)).starts) {
    QLineEdit* edit = p.values.at(size_t(start.value));
    const bool write = start.rule == StartRule::Always ||
                       (start.rule == StartRule::WhenEmpty && edit->text().isEmpty()) ||
                       (start.rule == StartRule::WhenNoWhole && vls::LeadingInt(edit->text()) == 0);
    if (write) edit->setText(QLatin1StringView(start.text));
  }
}

QString MountingPages::Label(int vertex) { return mounting::LetterLabel(vertex); }

// Copies from the spin box to the label edit, never back; TypedCorner is the way in the other
// direction.
void MountingPages::FollowCorner(MountPage& page) { page.cornerLabel->setText(Label(page.corner->value())); }

// Finds the vertex for a typed label by producing the labels of the first 500 indexes and
// comparing. The match is exact, and a text that matches none of them leaves both the chooser and
// the typed text alone.
void MountingPages::TypedCorner(MountPage& page) {
  const QString typed = page.cornerLabel->text();
  for (int i = 0; i < 500; ++i) {
    if (Label(i) != typed) continue;
    // A label beyond the outline selects the last vertex. With four vertices the maximum is 3, so
    // the label of index 5 chooses vertex 3.
    page.corner->setValue(std::min(i, page.corner->maximum()));
    // setValue sends no signal when the value stays the same, so a label that was cut back to the
    // current vertex would otherwise remain in the edit as typed.
    FollowCorner(page);
    return;
  }
}

// Four vertices give the range 0 to 3; no vertices leave just 0. Call it before Show, because the
// spin box cuts a record's corner down to its current maximum.
void MountingPages::SetVertexCount(int vertices) {
  for (MountPage& p : m_pages)
    if (p.corner) p.corner->setMaximum(std::max(0, vertices - 1));
}

// Collects a page into a new record with the given number. Edits that are hidden or greyed for the
// round shape are read too, so a value keeps its position whatever shape is chosen. On pages
// without a shape, coordinate or corner control the matching members keep their initial values.
mounting::MountElement MountingPages::Read(int page, int number) const {
  const MountPage& p = m_pages.at(size_t(page));
  mounting::MountElement e;
  e.number = number;
  e.kind = p.kind;
  // checkedId() is -1 when no button is checked; the record then gets 0, the first choice.
  if (p.shape) e.t2 = std::max(0, p.shape->checkedId());
  if (p.coords) e.mode = std::max(0, p.coords->checkedId());
  if (p.corner) e.corner = p.corner->value();
  for (const QLineEdit* edit : p.values) e.values.push_back(mounting::PageValue(edit->text()));
  // This kind carries one fixed value after those of its edits. Show passes over it, since it only
  // fills as many values as the page has edits.
  if (p.kind == mounting::KindHookChandelier) e.values.push_back(4.0);
  return e;
}

// Switches to the page of the record's kind and fills it, writing coordinates with the given
// number of digits. A record of any other kind ends on page 0, where there is nothing to fill.
void MountingPages::Show(const mounting::MountElement& e, int digits) {
  const int page = PageOfKind(e.kind);
  setCurrentIndex(page);
  MountPage& p = m_pages.at(size_t(page));
  auto choose = [](QButtonGroup* group, int id) {
    // Pages without the group, and a choice that is already right, need no change and send no
    // signal.
    if (!group || !group->button(id) || group->checkedId() == id) return;
    group->button(id)->setChecked(true);
    // setChecked does not emit idClicked, so it is sent by hand. The slots from Build then show,
    // hide or grey the fields that depend on the choice, exactly as after a click.
    emit group->idClicked(id);
  };
  choose(p.shape, e.round() ? 1 : 0);
  choose(p.coords, e.absolute() ? 1 : 0);
  if (p.corner) {
    // Keeps valueChanged quiet while the record is loaded, so nothing reacts as if the user had
    // stepped the corner. The label is therefore refreshed directly on the next lines.
    const QSignalBlocker quiet(p.corner);
    p.corner->setValue(e.corner);
    FollowCorner(p);
  }
  // The light's group values stay as they were when the record holds none;
  // the hook chandelier's symbol radius is no edit.
  // The light's group fields (count, offsets, arc radius) come only from a
  // record of more than four values; the count is a whole number.
  const bool light = e.kind == mounting::KindLight;
  for (size_t k = 0; k < p.values.size(); ++k) {
    // Skipped edits keep their old text. A light with three values fills x, y and radius and
    // leaves the group fields alone, while one with seven fills all of them.
    if (int(k) >= e.valueCount() || (light && k >= 3 && e.valueCount() <= 4)) continue;
    p.values[k]->setText(light && k == 3 ? QString::number(mounting::ClampedTrunc(e.values[k], INT_MIN, INT_MAX))
                                         : vls::FloatToSqlTextF(e.values[k], digits));
  }
  if (p.length) {
    // The first four values are taken as two points, x and y of each: 0, 0, 3, 4 give a length of
    // 5. The length is written with two digits regardless of the digits argument.
    const double length = std::hypot(e.value(2) - e.value(0), e.value(3) - e.value(1));
    p.length->setText(vls::FloatToSqlTextF(length, 2));
  }
}

}  // namespace vls::editor::ui

#include "moc_mountingpages.cpp"
