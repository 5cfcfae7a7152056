/*
 * Builds the modal dialog in which a drawing figure is typed in or edited, with one page per
 * figure kind made from a table of layouts. The dialog is kept between figures: ResetForAdd
 * prepares it for a new one, Fill loads a stored one, and Fields reads the page on show back into
 * a plain record of texts. Values are addressed by their position in the layout table, and corners
 * and modes by list index, so the order in those tables is part of the contract with the code that
 * reads the record. Vertex labels and the room's outline are handed in from outside and feed the
 * corner lists, the proposed point counts and the default points. SetOrderSource has to supply a
 * database before the picker buttons for other orders and pictures can be used.
 */
#include "editor/ui/figuredialog.h"

#include "editor/shapes/figuresketches.h"
#include "editor/shapes/modepictures.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "finance/textids.h"
#include "editor/textids.h"

#include "construct/cut/seampairs.h"
#include "editor/pickers/pickerdialogs.h"
#include "images/ui/applyimagesdialog.h"
#include "images/ui/dbimagesdialog.h"
#include "platform/databaseerror.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/ui/dialogplace.h"
#include "shell/commafilter.h"
#include "texts/texttable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vls::editor::ui {

namespace shapes = vls::editor::shapes;

namespace {

constexpr TextId TextCm = txt::Cm;
constexpr TextId TextCancel = txt::Cancel;
constexpr TextId TextOk = txt::OK;
constexpr TextId TextCaption = txt::AddInsEditor;
constexpr TextId TextFromCorner = txt::FromThe;
constexpr TextId TextSizes = txt::Dimensions;
constexpr TextId TextOffsets = txt::TypeDimensions;
constexpr TextId TextPosition = txt::Position;
constexpr TextId TextFigureUndefined = txt::DraftNotDefined;
constexpr TextId TextDeviation = txt::Deviation;            // "Погрешность"
constexpr TextId TextFigureNotBuilt = txt::FigureNotBuilt;  // "Фигура не построена"
constexpr TextId TextPolygonError = txt::Error;             // "Ошибка:", the label before any polygon was solved

// Selector items in their fixed order: the text of each item (0 for a
// separator) and the page it opens.
struct SelectorItem {
  int text;
  int page;
};
// An entry's position here is the index in the selector, and it differs from the page number:
// index 6 opens page 6, but index 0 opens page 1 and index 10 opens page 0. Convert with
// PageOfSelectorItem instead of using the index directly. Pages 19 to 22 have no entry, so they
// are reached by a tool code or by Fill.
constexpr SelectorItem FigureSelectorItems[TFormEditF::SelectorItems] = {
    {63, 1}, {66, 4}, {67, 5}, {81, 15}, {72, 10}, {0, -1},  {68, 6},  {70, 8},  {69, 7},  {0, -1},   {62, 0},
    {65, 3}, {64, 2}, {71, 9}, {0, -1},  {83, 16}, {73, 11}, {74, 12}, {77, 13}, {80, 14}, {785, 17}, {574, 18}};

// Kind written by each page (page 12 writes one of four kinds by its sub-page;
// its first one stands for it).
constexpr int FigurePageKinds[TFormEditF::PageCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                        12, 15, 16, 17, 19, 50, 51, 52, 54, 56, 57};

QLabel* FigureLabel(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// Mode items that are letters, not texts: the corner cut's sides.
enum : int { ItemRight = -1, ItemLeft = -2 };

// The explanatory pictures of the figure pages. Each is shown for the modes
// whose item index is a bit of `modes` (0: every mode) and the check mark
// `flag` (-1: either), and carries the base-corner word at (5, baseWordY)
// (0: none) and, when `nextWord`, the next-corner word at (5, 3).
constexpr vls::TextId TextBaseCorner{724}, TextNextCorner{725};
// One explanatory picture with the conditions under which FollowPictures shows it. Its `name`
// becomes the label's object name.
struct PageSketch {
  int kind;
  const char* name;
  shapes::Sketch sketch;
  unsigned modes;
  int flag;
  int baseWordY;
  bool nextWord;
};
// Bit n stands for the radio button with id n. 0b011 covers ids 0 and 1, 0b100 covers id 2, the
// same id that FollowPosition tests for a cut-out.
constexpr unsigned OnSide = 0b011, CutOut = 0b100;  // "Наружу" and "Внутрь"; "Вырез"
using S = shapes::Sketch;
// The conditions within one kind must exclude each other, or two pictures would stand side by
// side. The rectangle (kind 1) shows Image2_1 for modes 0 and 1; for mode 2 the check mark decides
// between Image2 (clear) and Image2_2 (set). Rows of the same kind are added to the page in the
// order given here.
constexpr PageSketch PageSketches[] = {
    {0, "Image1_1", S::TriangleOnSide, OnSide, -1, 135, false},
    {0, "Image1", S::TriangleCutOut, CutOut, -1, 135, true},
    {1, "Image2_1", S::RectangleOnSide, OnSide, -1, 135, false},
    {1, "Image2", S::RectangleCutOut, CutOut, 0, 135, true},
    {1, "Image2_2", S::RectangleCutOutSquare, CutOut, 1, 135, false},
    {2, "Image3_1", S::ParallelogramOnSide, OnSide, -1, 135, false},
    {2, "Image3", S::ParallelogramCutOut, CutOut, -1, 135, false},
    {3, "Image4_1", S::TrapeziumOnSide, OnSide, -1, 0, false},
    {3, "Image4", S::TrapeziumCutOut, CutOut, -1, 0, false},
    {4, "Image5", S::Segment, 0, -1, 135, false},
    {5, "Image6", S::CutCorner, 0, -1, 135, false},
    {6, "Image7", S::CircleFromCorners, 0b0001, -1, 100, false},
    {6, "Image7_1", S::CircleSquareToEdge, 0b0010, -1, 100, false},
    {6, "Image7_2", S::CircleSquareToCentre, 0b0100, -1, 100, false},
    {6, "Image7_3", S::CircleFromCornersToCentre, 0b1000, -1, 100, false},
    {7, "Image8", S::PolygonFromCorners, 0, 0, 89, false},
    {7, "Image8_1", S::PolygonSquare, 0, 1, 89, false},
    {8, "Image9", S::EllipseFromCorners, 0b001, -1, 0, false},
    {8, "Image9_1", S::EllipseSquareToEdge, 0b010, -1, 0, false},
    {8, "Image9_2", S::EllipseSquareToCentre, 0b100, -1, 0, false},
    {9, "Image10", S::Rhombus, 0, -1, 135, false},
};

// The unit beside a field of this label: none for counts, degrees for angles.
int UnitOfLabel(int label) {
  // The result is the number of a text, not a unit code. Zero means that no unit label is made at
  // all, which BuildKindPage relies on. A new count or angle label has to be added here, otherwise
  // its field is shown with centimetres.
  switch (label) {
    case 735:
    case 789:
    case 790:
      return 0;
    case 748:
    case 773:
    case 779:
      return 330;
    default:
      return TextCm.number();
  }
}

}  // namespace

// The order matters: BuildPages leaves a mark on each page that the loop after it reads through
// PageBuilt, and the selector is connected last, so filling it cannot switch pages while they are
// still being made.
TFormEditF::TFormEditF(const vls::TextTable& texts, QWidget* parent) : QDialog(parent), m_texts(texts) {
  setObjectName(QStringLiteral("TFormEditF"));
  setWindowTitle(Text(TextCaption));
  setModal(true);
  // Kept between figures, it opens where the user looks for it each time.
  vls::ui::OpenCentredOnOwner(*this);
  auto* outer = new QVBoxLayout(this);
  ComboBoxF = new QComboBox(this);
  ComboBoxF->setObjectName(QStringLiteral("ComboBoxF"));
  auto* model = new QStandardItemModel(ComboBoxF);
  for (const SelectorItem& item : FigureSelectorItems) {
    auto* row = new QStandardItem(item.text ? Text(vls::TextId::FromNumber(item.text)) : QString(20, u'-'));
    // A separator cannot be selected. SelectorChanged would ignore it as well, because its page is
    // -1.
    if (item.page < 0) row->setFlags(Qt::NoItemFlags);
    model->appendRow(row);
  }
  ComboBoxF->setModel(model);
  outer->addWidget(ComboBoxF);
  PageControlFigures = new QStackedWidget(this);
  PageControlFigures->setObjectName(QStringLiteral("PageControl2"));
  outer->addWidget(PageControlFigures, 1);
  auto* buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(Text(TextOk), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("Button1"));
  ButtonCancel = buttons->addButton(Text(TextCancel), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  outer->addWidget(buttons);
  // QDialog::accept is virtual, so this connection reaches the override below and AcceptCheck is
  // asked before the dialog closes.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  BuildPages();
  // The items of kinds whose page is not built yet cannot be chosen.
  for (int i = 0; i < SelectorItems; ++i)
    if (FigureSelectorItems[i].page >= 0 && !PageBuilt(FigureSelectorItems[i].page))
      model->item(i)->setFlags(Qt::NoItemFlags);
  connect(ComboBoxF, &QComboBox::currentIndexChanged, this, [this](int item) { SelectorChanged(item); });
}

QString TFormEditF::Text(vls::TextId id) const { return m_texts.text(id); }

// AcceptCheck is an optional callback. When it returns false the dialog stays open with everything
// typed still in place; without a callback OK simply closes it.
void TFormEditF::accept() {
  if (AcceptCheck && !AcceptCheck()) return;
  QDialog::accept();
}

// Shows one of three states: no check yet gives the plain label, a check that built nothing gives
// the "not built" text, and a built polygon gives its deviation in percent. The label exists once
// the polygon page is made, hence the test for null.
void TFormEditF::ShowPolygonCheck(const std::optional<vls::drawing::DrawingState::PolygonCheck>& check) {
  if (!LabelPolygonError) return;
  if (!check)
    LabelPolygonError->setText(Text(TextPolygonError));
  else if (!check->built)
    LabelPolygonError->setText(Text(TextFigureNotBuilt));
  else
    LabelPolygonError->setText(Text(TextDeviation) + u' ' + vls::FloatToSqlTextF(check->errorPercent, 2) + u'%');
}

// Makes every page from the layout table, then adds them to the stack in page order, so that a
// page number is also its index in the stack. The order of the table itself fixes just the order
// of m_pages and, for the four shifts and rotations, the order of their sub-pages.
void TFormEditF::BuildPages() {
  using L = PageLayout;
  // Pairs a figure kind with its layout. The position of a field in `fields` is its index
  // everywhere else: the polygon's count is fields[3], a circle's radius fields[3] and its count
  // fields[4]. Inserting or moving a field therefore means changing the code that uses these
  // indices and the readers of FigureFields. Numbers beside the names are text numbers; a field
  // with label 0 is created but hidden.
  const std::pair<int, PageLayout> layouts[] = {
      {6,
       {"TabSheet7",
        68,
        "EditAngF7",
        TextFromCorner.number(),
        {{"EditF7_l1", 712}, {"EditF7_l2", 713}, {"EditF7_a", 0}, {"EditF7_r1", 739}, {"EditF7_N", 735}},
        "RadioGroupF7",
        TextOffsets.number(),
        {742, 743, 744, 745},
        740}},
      {8,
       {"TabSheet12",
        70,
        "EditAngF9",
        TextFromCorner.number(),
        {{"EditF9_l1", 712},
         {"EditF9_l2", 713},
         {"EditF9_a", 748},
         {"EditF9_r1", 749},
         {"EditF9_r2", 750},
         {"EditF9_N", 735}},
        "RadioGroupF9",
        TextOffsets.number(),
        {742, 743, 744},
        751}},
      {9,
       {"TabSheet13",
        71,
        "EditAngF10",
        TextFromCorner.number(),
        {{"EditF10_l1", 712}, {"EditF10_l2", 713}, {"EditF10_l3", 717}, {"EditF10_a", 715}, {"EditF10_b", 752}},
        nullptr,
        0,
        {},
        0}},
      {5,
       {"TabSheet6",
        67,
        "EditAngF6",
        TextFromCorner.number(),
        {{"EditF6_l1", 737}, {"EditF6_l2", 738}},
        nullptr,
        0,
        {},
        0}},
      {10, {"TabSheet16", 72, "EditAngF11", 72, {}, nullptr, 0, {}, 0}},
      {17,
       {"TabSheet11",
        81,
        "EditAngF17",
        TextFromCorner.number(),
        {{"EditF17_l1", 712}, {"EditF17_l2", 713}, {"EditF17_l3", 735}},
        "RadioGroupF17",
        TextPosition.number(),
        {721, 722},
        0}},
      {4,
       {"TabSheet5",
        66,
        "EditAngF5",
        TextFromCorner.number(),
        {{"EditF5_h", 732}, {"EditF5_l1", 733}, {"EditF5_c", 734}, {"EditF5_N", 735}, {"EditF5_S", 731}},
        "RadioGroupF5",
        TextPosition.number(),
        {721, 722},
        736}},
      {0,
       {"SheetTriAng",
        62,
        "EditAngF1",
        TextFromCorner.number(),
        // Field a is the base (the record's value 3), b and c the sides
        // from the base's ends: each under its own caption.
        {{"EditF1_l1", 712},
         {"EditF1_l2", 713},
         {"EditF1_l3", 717},
         {"EditF1_a", 715},
         {"EditF1_b", 714},
         {"EditF1_c", 716}},
        "RadioGroupF1",
        TextPosition.number(),
        {721, 722, 723},
        0,
        {1, 2}}},
      {1,
       {"SheetPrym",
        63,
        "EditAngF2",
        TextFromCorner.number(),
        {{"EditF2_l1", 712}, {"EditF2_l2", 713}, {"EditF2_l3", 717}, {"EditF2_a", 715}, {"EditF2_b", 714}},
        "RadioGroupF2",
        TextPosition.number(),
        {721, 722, 723},
        0,
        {1, 2},
        "CheckBoxF2",
        727}},
      {2,
       {"TabSheet3",
        64,
        "EditAngF3",
        TextFromCorner.number(),
        {{"EditF3_l1", 712},
         {"EditF3_l2", 713},
         {"EditF3_l3", 717},
         {"EditF3_l4", 728},
         {"EditF3_a", 729},
         {"EditF3_b", 730}},
        "RadioGroupF3",
        TextPosition.number(),
        {721, 722, 723},
        0,
        {3, 5}}},
      {3,
       {"TabSheet1",
        65,
        "EditAngF4",
        TextFromCorner.number(),
        {{"EditF4_l1", 712},
         {"EditF4_l2", 713},
         {"EditF4_l3", 717},
         {"EditF4_l4", 728},
         {"EditF4_l5", 729},
         {"EditF4_l6", 730},
         {"EditF4_a", 715}},
        "RadioGroupF4",
        TextPosition.number(),
        {721, 722, 723},
        0,
        {3, 5}}},
      {7, L{.sheet = "TabSheet8",
            .heading = 69,
            .cornerBox = "EditAngF8",
            .cornerLabel = TextFromCorner.number(),
            .fields = {{"EditF8_l1", 712}, {"EditF8_l2", 713}, {"EditF8_l3", 717}, {"EditF8_N", 735}},
            .modeGroup = nullptr,
            .modeTitle = 0,
            .modeItems = {},
            .hint = 0,
            .cutOutOnly = {},
            .flagBox = "CheckBoxF8",
            .flagText = 727,
            .grid = "TreeViewF9",
            .gridTitles = {746, TextCm.number()},
            .button = "Button4",
            .buttonText = 747}},
      {11, L{.sheet = "TabSheet2",
             .heading = 73,
             .cornerBox = "EditAngF12_1",
             .cornerLabel = 753,
             .fields = {},
             .modeGroup = "RadioOtstV",
             .modeTitle = TextOffsets.number(),
             .modeItems = {757, 758, 759},
             .hint = 0,
             .cutOutOnly = {},
             .flagBox = "CheckL",
             .flagText = 756,
             .secondBox = "EditAngF12_2",
             .secondLabel = 754,
             .grid = "StringOtst",
             .gridTitles = {762, 761},
             .modePictures = {"Image11_3", "Image11_2", "Image11"}}},
      {12, L{.sheet = "TabShift",
             .heading = 768,
             .cornerBox = "EditAngF12",
             .cornerLabel = 769,
             .fields = {{"EditF12_l1", 770}, {"EditF12_l2", 771}}}},
      {13, L{.sheet = "TabShiftCont",
             .heading = 768,
             .cornerBox = nullptr,
             .cornerLabel = 0,
             .fields = {{"EditF13_l1", 770}, {"EditF13_l2", 771}},
             .secondBox = "ComboCont",
             .secondLabel = 772}},
      {14, L{.sheet = "TabRot",
             .heading = 768,
             .cornerBox = "EditAngF14",
             .cornerLabel = 774,
             .fields = {{"EditF14_l1", 773}},
             .secondBox = "ComboCont1",
             .secondLabel = 772}},
      {18, L{.sheet = "TabShiftSide",
             .heading = 768,
             .cornerBox = "EditAngF18",
             .cornerLabel = 775,
             .fields = {{"EditF18_l1", 770}, {"EditF18_l2", 771}}}},
      {15, L{.sheet = "TabSheet9",
             .heading = 77,
             .cornerBox = "EditAngF15",
             .cornerLabel = 776,
             .fields = {{"EditF15_N", 735}},
             .grid = "StringF15",
             .gridTitles = {778, 0, 0},
             .button = "BitBtn1",
             .buttonText = 777}},
      {16, L{.sheet = "TabSheet10",
             .heading = 80,
             .cornerBox = "EditAngF16",
             .cornerLabel = TextFromCorner.number(),
             .fields = {{"EditF16_l1", 712},
                        {"EditF16_l2", 713},
                        {"EditF16_l3", 779},
                        {"EditF16_a", 780},
                        {"EditF16_b", 0},
                        {"EditF16_ba", 1254}},
             .modeGroup = nullptr,
             .modeTitle = 0,
             .modeItems = {},
             .hint = 782,
             .cutOutOnly = {},
             .flagBox = "CheckBoxF16",
             .flagText = 781,
             .button = "Button5",
             .buttonText = 783,
             .pictureList = "DrawGrid2",
             .previewName = "ImageLoad"}},
      {54, L{.sheet = "TabSheet19",
             .heading = 1299,
             .cornerBox = "EditAngF20",
             .cornerLabel = 0,
             .fields = {{"EditF20_l1", 712},
                        {"EditF20_l2", 713},
                        {"EditF20_l3", 779},
                        {"EditF20_a", 1302},
                        {"EditF20_b", 0},
                        {"EditF20_ba", 1254}},
             .modeGroup = nullptr,
             .modeTitle = 0,
             .modeItems = {},
             .hint = 0,
             .cutOutOnly = {},
             .flagBox = "CheckBoxF20",
             .flagText = 781,
             .button = "ButtonApplyBase",
             .buttonText = 1665,
             .pictureList = "DrawGrid1",
             .previewName = "Image18"}},
      {19, L{.sheet = "TabSheet14",
             .heading = 83,
             .cornerBox = "EditAngF19",
             .cornerLabel = TextFromCorner.number(),
             .fields = {{"EditF19_l1", 712}}}},
      {50, L{.sheet = "TabSheet15",
             .heading = 785,
             .cornerBox = "EditAngF50",
             .cornerLabel = TextFromCorner.number(),
             .fields = {{"EditF50_l1", 712}}}},
      {51, L{.sheet = "TabSheet17",
             .heading = 574,
             .cornerBox = "EditAngF51_1",
             .cornerLabel = 786,
             .fields = {{"EditF51_l1", 712}, {"EditF51_l2", 713}},
             .secondBox = "EditAngF51_2",
             .secondLabel = 787}},
      {52, L{.sheet = "TabSheet18",
             .heading = 575,
             .cornerBox = "EditAngF52",
             .cornerLabel = 788,
             .fields = {{"EditF52_N1", 789}, {"EditF52_N2", 790}},
             .modeGroup = "RadioGroupF52",
             .modeTitle = 791,
             .modeItems = {792, 793},
             .grid = "StringF52",
             .gridTitles = {778, 0, 0}}},
      {56, L{.sheet = "TabSheet20",
             .heading = 1621,
             .cornerBox = "EditAngF56_1",
             .cornerLabel = 786,
             .fields = {{"EditF56_l1", 760}},
             .secondBox = "EditAngF56_2",
             .secondLabel = 787}},
      {57, L{.sheet = "TabSheet21",
             .heading = 1622,
             .cornerBox = "EditAngF57",
             .cornerLabel = TextFromCorner.number(),
             .fields = {{"EditF57_l1", 760}, {"EditF57_l2", 760}},
             .modeGroup = "RadioGroupF57",
             .modeTitle = TextPosition.number(),
             .modeItems = {ItemRight, ItemLeft}}},
  };
  // The loop below walks the table and m_pages with one index, so their lengths have to agree. The
  // fixed size also means the entries of m_pages stay where they are, which the lambdas holding
  // references to them depend on.
  static_assert(std::size(layouts) == std::tuple_size_v<decltype(m_pages)>);
  // Indexed by page number, not by kind or table position. A slot left null gets an empty
  // placeholder further down.
  QWidget* built[PageCount] = {};
  // Page 12 holds the four shifts and rotations as sub-pages chosen by its radio group.
  auto* shifts = new QWidget(PageControlFigures);
  shifts->setObjectName(QStringLiteral("TabSheet4"));
  auto* shiftsBox = new QVBoxLayout(shifts);
  auto* freeHand = new QGroupBox(Text(txt::ShiftRotation), shifts);
  freeHand->setObjectName(QStringLiteral("RadioFreeHand"));
  auto* freeHandRow = new QHBoxLayout(freeHand);
  RadioFreeHand = new QButtonGroup(freeHand);
  // The button ids 0 to 3 equal the sub-page indices in PageControlShifts. Those follow from the
  // order of kinds 12, 13, 14 and 18 in the layout table, and Fields repeats the same order in
  // subKinds; the three must change together.
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(Text(vls::TextId::FromNumber(764 + i)), freeHand);
    freeHandRow->addWidget(radio);
    RadioFreeHand->addButton(radio, i);
  }
  RadioFreeHand->button(0)->setChecked(true);
  shiftsBox->addWidget(freeHand);
  PageControlShifts = new QStackedWidget(shifts);
  PageControlShifts->setObjectName(QStringLiteral("PageControl5"));
  shiftsBox->addWidget(PageControlShifts, 1);
  // A change of choice reports two toggles, one for the button going off and one for the button
  // going on. Acting on the second alone switches the sub-page once.
  connect(RadioFreeHand, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) PageControlShifts->setCurrentIndex(id);
  });
  // The loop below fills the other slots but puts kinds 12, 13, 14 and 18 inside this container,
  // so slot 12 is set by hand.
  built[12] = shifts;
  for (size_t i = 0; i < m_pages.size(); ++i) {
    const int kind = layouts[i].first;
    // The kind has to be stored before BuildKindPage runs, because that method chooses
    // connections, pictures and headings by page.kind.
    m_pages[i].kind = kind;
    const int page = PageOfKind(kind);
    QWidget* w = BuildKindPage(
        m_pages[i], layouts[i].second,
        page == 12 ? static_cast<QWidget*>(PageControlShifts) : static_cast<QWidget*>(PageControlFigures));
    if (page == 12)
      PageControlShifts->addWidget(w);
    else
      built[page] = w;
  }
  for (int page = 0; page < PageCount; ++page) {
    // A missing page still takes its place in the stack. Without the placeholder the pages after
    // it would move down by one and page numbers would no longer match stack indices.
    QWidget* w = built[page] ? built[page] : new QWidget(PageControlFigures);
    // Read back by PageBuilt, which decides whether the selector offers the page and whether a
    // tool code may open it.
    w->setProperty("figurePageBuilt", built[page] != nullptr);
    PageControlFigures->addWidget(w);
  }
  // The Apply strip is placed from its corner without showing it.
  if (KindPage* apply = const_cast<KindPage*>(PageFor(static_cast<int>(shapes::FigureKind::ApplyStrip))))
    apply->corner->hide();
  // The level transition's "set all": the value goes into every offset cell.
  if (KindPage* level = const_cast<KindPage*>(PageFor(static_cast<int>(shapes::FigureKind::LevelTransition)))) {
    auto* row = new QHBoxLayout;
    row->addWidget(FigureLabel(Text(txt::AssignAll), level->grid->parentWidget()));
    auto* all = new QLineEdit(level->grid->parentWidget());
    all->setObjectName(QStringLiteral("EditDefOtst"));
    all->setMaximumWidth(90);
    vls::shell::InstallCommaToPoint(all);
    row->addWidget(all);
    row->addWidget(FigureLabel(Text(TextCm), level->grid->parentWidget()));
    auto* accept = new QPushButton(Text(txt::Apply), level->grid->parentWidget());
    accept->setObjectName(QStringLiteral("Button3"));
    row->addWidget(accept);
    row->addStretch(1);
    // Position 2 is behind the heading (0) and the layout with the corner boxes (1), so the row
    // lands directly above the table. Adding something to the page before the table would require
    // a new position here.
    static_cast<QVBoxLayout*>(level->grid->parentWidget()->layout())->insertLayout(2, row);
    // Overwrites the offset in column 1 of each present row with the text as typed; an empty text
    // clears them. The cells can be used without a null test because SetGridRows creates an item
    // for each cell of the rows it makes.
    connect(accept, &QPushButton::clicked, this, [level, all] {
      for (int r = 0; r < level->grid->rowCount(); ++r) level->grid->item(r, 1)->setText(all->text());
    });
  }
}

// Builds one page from top to bottom and stores its controls in `page`; a part whose name is null
// in the layout is skipped, and other methods test for that. The connected lambdas hold a
// reference to `page`, so it must be an entry of m_pages and not a temporary. The returned widget
// belongs to `parent`.
QWidget* TFormEditF::BuildKindPage(KindPage& page, const PageLayout& layout, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(layout.sheet));
  auto* box = new QVBoxLayout(w);
  auto* title = FigureLabel(Text(vls::TextId::FromNumber(layout.heading)), w);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  box->addWidget(title);
  auto* grid = new QGridLayout;
  int row = 0;
  if (layout.cornerBox) {
    if (layout.cornerLabel) grid->addWidget(FigureLabel(Text(vls::TextId::FromNumber(layout.cornerLabel)), w), row, 0);
    page.corner = new QComboBox(w);
    page.corner->setObjectName(QString::fromLatin1(layout.cornerBox));
    grid->addWidget(page.corner, row++, 1);
  }
  if (layout.secondBox) {
    grid->addWidget(FigureLabel(Text(vls::TextId::FromNumber(layout.secondLabel)), w), row, 0);
    page.corner2 = new QComboBox(w);
    page.corner2->setObjectName(QString::fromLatin1(layout.secondBox));
    grid->addWidget(page.corner2, row++, 1);
  }
  // Makes SetVertexLabels fill the first box with side names such as AB instead of vertex names.
  // The index is the same in both lists: side i starts at vertex i.
  page.sides = page.kind == static_cast<int>(shapes::FigureKind::SideShift) ||
               page.kind == static_cast<int>(shapes::FigureKind::Curve);
  // The "dimensions" heading stands above the fields of the kinds below 12 that also have a corner
  // box; the later kinds go without it.
  if (!layout.fields.empty() && layout.cornerBox && page.kind < 12)
    grid->addWidget(FigureLabel(Text(TextSizes), w), row++, 0, 1, 3);
  for (const auto& [name, label] : layout.fields) {
    auto* edit = new QLineEdit(w);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(90);
    vls::shell::InstallCommaToPoint(edit);
    // Fields and labels grow together, also for a hidden field, so index i means the same field in
    // both and in the layout. For a hidden field labels[i] stays an empty list.
    page.fields.push_back(edit);
    page.labels.emplace_back();
    // Kept from the stored record but not shown: the circle's angle (a circle
    // is the same turned any way), the pictures' proportion.
    if (label == 0) {
      edit->hide();
      continue;
    }
    QLabel* caption = FigureLabel(Text(vls::TextId::FromNumber(label)), w);
    caption->setBuddy(edit);
    page.labels.back().push_back(caption);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    if (const int unit = UnitOfLabel(label)) {
      QLabel* units = FigureLabel(Text(vls::TextId::FromNumber(unit)), w);
      page.labels.back().push_back(units);
      grid->addWidget(units, row, 2);
    }
    ++row;
  }
  // The pictures stand beside the fields they explain; one shows at a time.
  QStringList fieldLabels;
  // One entry per field, an empty text for a hidden one, so that the drawing code gets the names
  // by field position.
  for (const auto& field : layout.fields)
    fieldLabels << (field.second ? Text(vls::TextId::FromNumber(field.second)) : QString());
  QHBoxLayout* fieldsRow = nullptr;
  // The row that holds fields and pictures side by side is made at the first matching sketch. A
  // kind without sketches leaves fieldsRow null and its grid goes straight into the page.
  for (const PageSketch& sketch : PageSketches) {
    if (sketch.kind != page.kind) continue;
    if (!fieldsRow) {
      fieldsRow = new QHBoxLayout;
      fieldsRow->addLayout(grid);
    }
    std::vector<shapes::PictureHint> words;
    if (sketch.baseWordY) words.push_back({QPoint(5, sketch.baseWordY), Text(TextBaseCorner)});
    if (sketch.nextWord) words.push_back({QPoint(5, 3), Text(TextNextCorner)});
    auto* picture = new QLabel(w);
    picture->setObjectName(QString::fromLatin1(sketch.name));
    picture->setPixmap(QPixmap::fromImage(shapes::FigureSketch(sketch.sketch, fieldLabels, words)));
    fieldsRow->addWidget(picture, 0, Qt::AlignTop);
    page.sketches.push_back({picture, sketch.modes, sketch.flag});
  }
  if (fieldsRow) {
    fieldsRow->addStretch(1);
    box->addLayout(fieldsRow);
  } else {
    box->addLayout(grid);
  }
  if (layout.grid) {
    page.grid = new QTableWidget(0, static_cast<int>(layout.gridTitles.size()), w);
    page.grid->setObjectName(QString::fromLatin1(layout.grid));
    QStringList titles;
    // A title number of 0 stands for a coordinate column: column 1 is headed x, another one y.
    // With {778, 0, 0} the headings are text 778, x and y.
    for (size_t i = 0; i < layout.gridTitles.size(); ++i)
      titles << (layout.gridTitles[i] ? Text(vls::TextId::FromNumber(layout.gridTitles[i]))
                                      : (i == 1 ? QStringLiteral("  x  ") : QStringLiteral("  y  ")));
    page.grid->setHorizontalHeaderLabels(titles);
    // Each column at least as wide as its title ("Стороны и диагонали").
    page.grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    page.grid->horizontalHeader()->setStretchLastSection(true);
    page.grid->verticalHeader()->hide();
    page.grid->setMinimumHeight(140);
    box->addWidget(page.grid, 1);
    // The table starts with one row whose cells already exist. For the polygon that row stays
    // unnamed until a count builds its list of sides.
    SetGridRows(page, 1);
  }
  if (layout.flagBox) {
    page.flag = new QCheckBox(Text(vls::TextId::FromNumber(layout.flagText)), w);
    page.flag->setObjectName(QString::fromLatin1(layout.flagBox));
    box->addWidget(page.flag);
  }
  // Stored before the mode group is made, because FollowPosition at the end of that block reads
  // it. The check box is made earlier for the same reason.
  page.cutOutOnly = layout.cutOutOnly;
  if (layout.modeGroup) {
    auto* group = new QGroupBox(Text(vls::TextId::FromNumber(layout.modeTitle)), w);
    group->setObjectName(QString::fromLatin1(layout.modeGroup));
    auto* radios = new QVBoxLayout(group);
    page.mode = new QButtonGroup(group);
    // The button's id is its place in modeItems and is what FieldsOf returns as the mode.
    // Reordering the items would change the meaning of stored modes. The two negative items are
    // written as the letters R and L instead of being looked up as texts.
    for (size_t i = 0; i < layout.modeItems.size(); ++i) {
      const int item = layout.modeItems[i];
      auto* radio = new QRadioButton(item == ItemRight  ? QStringLiteral("R")
                                     : item == ItemLeft ? QStringLiteral("L")
                                                        : Text(vls::TextId::FromNumber(item)),
                                     group);
      radios->addWidget(radio);
      page.mode->addButton(radio, static_cast<int>(i));
    }
    page.mode->button(0)->setChecked(true);
    box->addWidget(group);
    // Picture i belongs to mode i: it is drawn for the OffsetMode with that value and gets the bit
    // 1 << i, so picture 2 has 0b100 and shows for id 2. The list must keep the order of the
    // modes.
    for (size_t i = 0; i < layout.modePictures.size(); ++i) {
      auto* picture = new QLabel(w);
      picture->setObjectName(QString::fromLatin1(layout.modePictures[i]));
      picture->setPixmap(QPixmap::fromImage(shapes::LevelTransitionModePicture(
          static_cast<shapes::OffsetMode>(i), Text(vls::TextId::FromNumber(layout.cornerLabel)),
          Text(vls::TextId::FromNumber(layout.secondLabel)))));
      box->addWidget(picture);
      page.sketches.push_back({picture, 1u << i, -1});
    }
    connect(page.mode, &QButtonGroup::idToggled, this, [this, &page](int, bool on) {
      if (on) FollowPosition(page);
    });
    // The first button was checked before the connection existed, so the state that goes with it
    // is set up here by a direct call.
    FollowPosition(page);
  }
  if (layout.pictureList) {
    auto* row = new QHBoxLayout;
    page.pictures = new QListWidget(w);
    page.pictures->setObjectName(QString::fromLatin1(layout.pictureList));
    page.pictures->setIconSize(QSize(160, 60));
    page.pictures->setMinimumHeight(150);
    row->addWidget(page.pictures, 1);
    page.preview = new QLabel(w);
    page.preview->setObjectName(QString::fromLatin1(layout.previewName));
    page.preview->setFixedSize(160, 120);
    page.preview->setAlignment(Qt::AlignCenter);
    row->addWidget(page.preview);
    box->addLayout(row, 1);
    // Runs when the user moves through the list. Code that sets the row while signals are blocked
    // has to call ChoosePicture itself, as SetPictures and Fill do. A row of -1 means that no row
    // is current, and the chosen picture is kept.
    connect(page.pictures, &QListWidget::currentRowChanged, this, [this, &page](int at) {
      if (at < 0) return;
      ChoosePicture(page.kind, at);
      // Another Apply picture may ask for a longer strip.
      if (page.kind == static_cast<int>(shapes::FigureKind::ApplyStrip)) RaiseToMinimumLength(page);
    });
  }
  if (layout.button) {
    // The pickers (figures from other orders, the picture windows) open once
    // the dialog knows the database (SetOrderSource).
    page.picker = new QPushButton(Text(vls::TextId::FromNumber(layout.buttonText)), w);
    page.picker->setObjectName(QString::fromLatin1(layout.button));
    page.picker->setEnabled(false);
    box->addWidget(page.picker);
    if (page.kind == static_cast<int>(shapes::FigureKind::Polygon)) {
      connect(page.picker, &QPushButton::clicked, this, [this] { OpenFigurePicker(); });
      // How far the last solved polygon departs from its lengths.
      LabelPolygonError = new QLabel(Text(TextPolygonError), w);
      LabelPolygonError->setObjectName(QStringLiteral("LabelPogrF9"));
      box->addWidget(LabelPolygonError);
    } else if (page.kind == static_cast<int>(shapes::FigureKind::PointsPolygon))
      connect(page.picker, &QPushButton::clicked, this, [this] { OpenPolygonPicker(); });
    else if (page.kind == static_cast<int>(shapes::FigureKind::Picture) ||
             page.kind == static_cast<int>(shapes::FigureKind::ApplyStrip))
      connect(page.picker, &QPushButton::clicked, this, [this, kind = page.kind] { OpenPictureWindow(kind); });
  }
  if (layout.hint) {
    auto* note = FigureLabel(Text(vls::TextId::FromNumber(layout.hint)), w);
    note->setWordWrap(true);
    box->addWidget(note);
  }
  // The table and the picture list already take the spare height. Other pages need the stretch so
  // that their fields stay together at the top.
  if (!layout.grid && !layout.pictureList) box->addStretch(1);
  if (page.flag) connect(page.flag, &QCheckBox::toggled, this, [this, &page] { FollowPictures(page); });
  // Sets the first state of the pictures, also on pages that have neither a mode group nor a check
  // box. It has to come after both of these are made, since the visibility depends on them.
  FollowPictures(page);
  // A count rebuilds the grid; the level transition's corners size its run.
  if (page.grid && !page.fields.empty())
    connect(page.kind == static_cast<int>(shapes::FigureKind::Curve) ? page.fields.front() : page.fields.back(),
            &QLineEdit::textEdited, this, [this, &page] { FollowCount(page); });
  // `activated` reports a choice by the user and not an index set by code. Fill can therefore set
  // the corners and then give the table the number of stored rows without FollowRun interfering.
  if (page.kind == static_cast<int>(shapes::FigureKind::LevelTransition)) {
    connect(page.corner, &QComboBox::activated, this, [this, &page] { FollowRun(page); });
    connect(page.corner2, &QComboBox::activated, this, [this, &page] { FollowRun(page); });
  }
  // The default points lie along the side of the chosen corner, so another corner means other
  // defaults, and points typed into the table are replaced.
  if (page.kind == static_cast<int>(shapes::FigureKind::Curve))
    connect(page.corner, &QComboBox::activated, this, [this, &page] { FollowCount(page); });
  // The arc, the height, the chord and the offset of a segment, the radii of
  // a circle and of an ellipse propose its number of points.
  std::vector<int> sizing;
  // The indices are those of the fields in the layout. The count field itself (3 for the segment,
  // 4 for the circle, 5 for the ellipse) is left out because it is the one being proposed.
  if (page.kind == static_cast<int>(shapes::FigureKind::Segment)) sizing = {0, 1, 2, 4};
  if (page.kind == static_cast<int>(shapes::FigureKind::Circle)) sizing = {3};
  if (page.kind == static_cast<int>(shapes::FigureKind::Ellipse)) sizing = {3, 4};
  for (int i : sizing)
    if (i < static_cast<int>(page.fields.size()))
      connect(page.fields[static_cast<size_t>(i)], &QLineEdit::textEdited, this,
              [this, &page] { ProposePointCount(page); });
  // A segment is given by its arc length or by its height: either one, once
  // given, disables the other.
  if (page.kind == static_cast<int>(shapes::FigureKind::Segment) && page.fields.size() > 4) {
    // Uses textChanged, which also reports texts set by code, so the pair is right after Fill and
    // after ResetForAdd clears the page. A disabled field keeps its text. Typing 120 as the arc
    // length disables the height; bringing the arc length back to 0 enables it again.
    const auto excludes = [this, &page](size_t given, size_t other) {
      connect(page.fields[given], &QLineEdit::textChanged, this, [&page, other](const QString& text) {
        const bool free = !(shapes::FieldNumber(text) > 0);
        page.fields[other]->setEnabled(free);
        for (QWidget* label : page.labels[other]) label->setEnabled(free);
      });
    };
    excludes(4, 0);  // the arc length disables the height
    excludes(0, 4);  // the height disables the arc length
  }
  return w;
}

// Writes the count that suits the present dimensions into the count field, replacing whatever it
// holds, even a number typed by the user. It runs on typing in one of the sizing fields, not when
// Fill sets them.
void TFormEditF::ProposePointCount(KindPage& page) {
  auto number = [&](size_t i) { return shapes::FieldNumber(page.fields[i]->text()); };
  switch (page.kind) {
    case static_cast<int>(shapes::FigureKind::Segment): {
      // The side from the chosen corner of the outline; its last corner's
      // side closes the outline.
      if (m_outline.contourSizes.empty() || m_outline.contourSizes.front() <= 0) return;
      // The guard above ensures that `last` is at least 0, which std::clamp needs for a valid
      // range. With an outline of four vertices `last` is 3; an unchosen corner (-1) is treated as
      // 0.
      const int last = m_outline.contourSizes.front() - 1;
      const int corner = std::clamp(page.corner->currentIndex(), 0, last);
      const std::optional<int> n =
          shapes::SegmentPointCount(number(4), number(0), number(1), number(2), SideOf(corner));
      // Without a result the count already in the field stays.
      if (n) Propose(page.fields[3], QString::number(*n));
      return;
    }
    case static_cast<int>(shapes::FigureKind::Circle):
      Propose(page.fields[4], QString::number(shapes::CirclePointCount(number(3))));
      return;
    case static_cast<int>(shapes::FigureKind::Ellipse):
      Propose(page.fields[5], QString::number(shapes::EllipsePointCount(number(3), number(4))));
      return;
    default:
      return;
  }
}

// The boxes that only a cut-out uses are enabled for the cut-out alone; the
// rectangle's check box too (it keeps its check mark when disabled).
void TFormEditF::FollowPosition(KindPage& page) {
  // Relies on the cut-out being the third item of the group, id 2. A page without a mode group
  // counts as not cut out. Disabled fields are not cleared, so FieldsOf still returns their texts.
  const bool cutOut = page.mode && page.mode->checkedId() == 2;
  for (int i : page.cutOutOnly)
    if (i >= 0 && i < static_cast<int>(page.fields.size())) page.fields[static_cast<size_t>(i)]->setEnabled(cutOut);
  if (page.flag) page.flag->setEnabled(cutOut);
  FollowPictures(page);
}

void TFormEditF::FollowPictures(KindPage& page) {
  const int mode = page.mode ? page.mode->checkedId() : 0;
  const int flag = page.flag && page.flag->isChecked() ? 1 : 0;
  // Works out the visibility of each picture from the mode's bit and the check mark. For the
  // rectangle in mode 2 with the mark set, 0b100 >> 2 & 1 is 1, so the mode fits both cut-out
  // pictures and the flag picks Image2_2. The range test on the mode keeps the shift defined when
  // no button is checked and the id is -1.
  for (const KindPage::Picture& picture : page.sketches) {
    // No chosen mode (a stored mode the page does not offer) shows none.
    const bool ofMode = picture.modes == 0 || (mode >= 0 && mode < 32 && (picture.modes >> mode & 1u));
    picture.label->setVisible(ofMode && (picture.flag < 0 || picture.flag == flag));
  }
}

int TFormEditF::PageOfKind(int kind) {
  // These three kinds have no entry of their own in FigurePageKinds because they share the page of
  // kind 12. An unknown kind gives -1.
  if (kind == 13 || kind == 14 || kind == 18) return 12;
  for (int page = 0; page < PageCount; ++page)
    if (FigurePageKinds[page] == kind) return page;
  return -1;
}

// Not a full inverse of PageOfKind: page 12 gives 12 whichever sub-page is on show. Fields looks
// at the sub-page for that reason.
int TFormEditF::KindOfPage(int page) { return page >= 0 && page < PageCount ? FigurePageKinds[page] : -1; }

// The codes equal the kinds except for one: code 20 opens page 20, whose kind is 54. Codes 12, 13,
// 14 and 18 lead to the shared page 12, where ResetForAdd shows the first sub-page. -1 means that
// the code has no page of its own.
int TFormEditF::PageOfToolCode(int code) {
  if (code >= 0 && code <= 11) return code;
  switch (code) {
    case 12:
    case 13:
    case 14:
    case 18:
      return 12;
    case 15:
      return 13;
    case 16:
      return 14;
    case 17:
      return 15;
    case 19:
      return 16;
    case 20:
      return 20;
    case 50:
      return 17;
    case 51:
      return 18;
    case 52:
      return 19;
    case 56:
      return 21;
    case 57:
      return 22;
    default:
      return -1;
  }
}

int TFormEditF::PageOfSelectorItem(int item) {
  return item >= 0 && item < SelectorItems ? FigureSelectorItems[item].page : -1;
}

// A page number outside the stack gives a null widget and so counts as not built.
bool TFormEditF::PageBuilt(int page) const {
  QWidget* w = PageControlFigures->widget(page);
  return w && w->property("figurePageBuilt").toBool();
}

namespace {

// Refills a corner list and keeps the chosen index when the new list still has it. Index 5 in a
// list that now has four labels falls back to 0, and so does an empty choice; an empty list gives
// -1. Signals are blocked, so listeners are not told about a choice the user did not make. A page
// without the box passes null.
void FillCorner(QComboBox* box, const QStringList& labels) {
  if (!box) return;
  const int at = box->currentIndex();
  const QSignalBlocker block(box);
  box->clear();
  box->addItems(labels);
  box->setCurrentIndex(at >= 0 && at < labels.size() ? at : (labels.isEmpty() ? -1 : 0));
}

// A QTableWidget has no item in a new cell until one is set. This makes it on first use and hands
// it to the table, which then owns it.
QTableWidgetItem* GridCell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  return item;
}

}  // namespace

void TFormEditF::SetVertexLabels(const QStringList& labels) {
  // Kept so that SetOutline can build the lists again with the same labels.
  m_labels = labels;
  // Side names: a vertex's label and the label of the next vertex of its contour.
  QStringList sides;
  int first = 0;
  // `first` is the index of the contour's first vertex in the numbering that runs through all
  // contours. For sizes {4, 3} and labels A to G the sides are AB, BC, CD, DA, EF, FG, GE: the
  // last vertex of a contour joins its own first one. Labels beyond the contours stand in for
  // their side, so both lists have one entry per label and the indices agree.
  for (int size : m_outline.contourSizes) {
    for (int i = 0; i < size && first + i < labels.size(); ++i)
      sides << labels[first + i] + labels.value(first + (i + 1 < size ? i + 1 : 0));
    first += size;
  }
  while (sides.size() < labels.size()) sides << labels[sides.size()];
  // The standard figures stand at a corner of the room's outline: their
  // "from the corner" lists offer the outline's vertices, not the points of
  // the cut-outs (the outline's points come first, so an index is the same).
  const QStringList outline =
      m_outline.contourSizes.empty() ? labels : labels.mid(0, std::max(0, m_outline.contourSizes.front()));
  const auto onOutline = [](int kind) {
    return (kind >= static_cast<int>(shapes::FigureKind::Triangle) &&
            kind <= static_cast<int>(shapes::FigureKind::RemovedCorner)) ||
           kind == static_cast<int>(shapes::FigureKind::Rounding) ||
           kind == static_cast<int>(shapes::FigureKind::CornerCut);
  };
  // Each page gets the list that suits its kind, and FillCorner keeps the present choice where it
  // can. The second box lists whole contours for the contour shift and rotation, so its index is
  // then a contour number and not a vertex.
  for (KindPage& page : m_pages) {
    FillCorner(page.corner, page.sides ? sides : (onOutline(page.kind) ? outline : labels));
    const bool contours = page.kind == static_cast<int>(shapes::FigureKind::ContourShift) ||
                          page.kind == static_cast<int>(shapes::FigureKind::ContourRotation);
    FillCorner(page.corner2, contours ? m_outline.contourNames : labels);
  }
}

// The side names, the outline's corner list and the contour names all depend on the outline, so
// the lists are filled again from the labels known so far. Labels and outline can therefore be set
// in either order.
void TFormEditF::SetOutline(const Outline& outline) {
  m_outline = outline;
  SetVertexLabels(m_labels);
}

// Replaces the picture list of a kind and tries to keep the picture the page holds, matched by its
// key and not by its row; otherwise the first row is taken. Kinds without a picture list are
// ignored. With no rows at all the page forgets its picture.
void TFormEditF::SetPictures(int kind, std::vector<shapes::PictureRow> rows) {
  KindPage* page = const_cast<KindPage*>(PageFor(kind));
  if (!page || !page->pictures) return;
  page->rows = std::move(rows);
  // Clearing and filling would otherwise report row changes in between, and these would overwrite
  // page->picture before it has been compared with the new rows. For the same reason ChoosePicture
  // is called directly at the end.
  const QSignalBlocker block(page->pictures);
  page->pictures->clear();
  int current = page->rows.empty() ? -1 : 0;
  for (size_t i = 0; i < page->rows.size(); ++i) {
    const shapes::PictureRow& row = page->rows[i];
    const QImage picture = shapes::PictureOf(row);
    auto* item = new QListWidgetItem(row.name, page->pictures);
    if (!picture.isNull()) item->setIcon(QPixmap::fromImage(picture.scaled(160, 60, Qt::KeepAspectRatio)));
    // Art pictures are identified by the image key, Apply pictures by the server key.
    const bool same = kind == static_cast<int>(shapes::FigureKind::Picture) ? row.keys.image == page->picture.image
                                                                            : row.keys.server == page->picture.server;
    if (same && !page->picture.server.isEmpty()) current = static_cast<int>(i);
  }
  if (current < 0) {
    page->picture = {};
    page->preview->clear();
    return;
  }
  page->pictures->setCurrentRow(current);
  ChoosePicture(kind, current);
}

// Makes row `at` the page's picture: its keys, minimum length, scaling lock, preview and
// proportion. It does not select the row in the list, so callers do that themselves. A row out of
// range changes nothing.
void TFormEditF::ChoosePicture(int kind, int at) {
  KindPage* page = const_cast<KindPage*>(PageFor(kind));
  if (!page || at < 0 || at >= static_cast<int>(page->rows.size())) return;
  const shapes::PictureRow& row = page->rows[static_cast<size_t>(at)];
  page->picture = row.keys;
  page->minLength = row.minLength;
  page->lockedScale = row.blocksize == 1;
  const QImage picture = shapes::PictureOf(row);
  if (picture.isNull())
    page->preview->clear();
  else
    page->preview->setPixmap(QPixmap::fromImage(picture.scaled(page->preview->size(), Qt::KeepAspectRatio)));
  page->proportion = shapes::PictureProportion(picture);
  // A strip whose scaling is locked has no width of its own to type.
  if (kind == static_cast<int>(shapes::FigureKind::ApplyStrip)) {
    // Field 5 is the strip's width. Its caption and unit are hidden along with it, otherwise they
    // would stand beside an empty place.
    page->fields[5]->setVisible(!page->lockedScale);
    for (QWidget* label : page->labels[5]) label->setVisible(!page->lockedScale);
  }
  // The Apply strip takes the picture's proportion when its scaling is
  // locked, or when the page holds none that is plausible.
  if (kind == static_cast<int>(shapes::FigureKind::ApplyStrip) && !page->proportion.isEmpty()) {
    // Field 4 is the proportion of width to length. With free scaling a value from 0.01 to 20 is
    // kept: 1.5 stays, while 25 gives way to the picture's own proportion. With locked scaling the
    // picture's value replaces any.
    const double k = shapes::FieldNumber(page->fields[4]->text());
    if (page->lockedScale || k < 0.01 || k > 20) page->fields[4]->setText(page->proportion);
  }
}

// A strip shorter than its picture's minimum length (metres) takes that length.
bool TFormEditF::RaiseToMinimumLength(KindPage& page) {
  // The result tells whether the picture has a minimum length, not whether the field was changed;
  // ApplyLengthRule uses it to decide about the width. The field is in centimetres: a minimum of
  // 2.5 m turns 180 into 250 and leaves 300 alone.
  if (page.rows.empty() || !(page.minLength > 0)) return false;
  if (shapes::FieldNumber(page.fields[3]->text()) < page.minLength * 100)
    page.fields[3]->setText(vls::FloatToSqlText(page.minLength * 100));
  return true;
}

// The Apply strip is at least its picture's minimum length; the width follows.
void TFormEditF::ApplyLengthRule(KindPage& page) {
  // Without a minimum length the width is not touched. Otherwise it is length times proportion,
  // rounded to two decimals: 250 with 0.33 gives 82.5. The length has to be raised first, since
  // the width is worked out from it.
  if (!RaiseToMinimumLength(page)) return;
  const double width = shapes::FieldNumber(page.fields[3]->text()) * shapes::FieldNumber(page.fields[4]->text());
  page.fields[5]->setText(vls::FloatToSqlText(vls::RoundHalfEven(width, 2)));
}

QListWidget* TFormEditF::PictureList(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->pictures : nullptr;
}

// Length of the side that starts at the given corner, or 0 when the corner is not chosen or no
// length is known for it. Callers take 0 as "no side".
double TFormEditF::SideOf(int corner) const {
  return corner >= 0 && corner < static_cast<int>(m_outline.sideLengths.size())
             ? m_outline.sideLengths[static_cast<size_t>(corner)]
             : 0;
}

// Sets the number of rows, makes the missing cells and names the rows. Rows that remain keep their
// typed values, so a caller that wants an empty table sets the row count to 0 first. The page must
// have a table; a negative number counts as 0.
void TFormEditF::SetGridRows(KindPage& page, int rows) {
  QTableWidget* grid = page.grid;
  grid->setRowCount(std::max(0, rows));
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 0; c < grid->columnCount(); ++c) GridCell(grid, r, c);
    // The first column names the row and is not typed into.
    QTableWidgetItem* name = grid->item(r, 0);
    // The polygon's rows are named after pairs of vertices, which FollowCount and TakeFigure know
    // and this method does not.
    if (page.kind == static_cast<int>(shapes::FigureKind::Polygon)) continue;
    if (page.kind == static_cast<int>(shapes::FigureKind::LevelTransition))
      name->setText(Text(txt::Indent) + QStringLiteral(" l") + QString::number(r + 1));
    else if (page.kind == static_cast<int>(shapes::FigureKind::PointsPolygon))
      name->setText(vls::cut::VertexLabel(r, false));
    else
      name->setText(QString::number(r + 1));
    // Takes away the editable flag and leaves the others, so the cell can still be selected.
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
  }
}

// A new count: the polygon's tree of sides and diagonals, the points' rows,
// the curve's default base points along the side of its corner.
void TFormEditF::FollowCount(KindPage& page) {
  // Called when the user edits the count, and directly by Fill and ResetForAdd, because a text set
  // by code does not send textEdited. Polygon and curve start from an empty table, while the
  // points polygon keeps the points already typed.
  switch (page.kind) {
    case static_cast<int>(shapes::FigureKind::Polygon): {
      const int vertices = shapes::FieldCount(page.fields[3]->text());
      // A triangle is the smallest polygon. While 12 is being typed, the first digit alone leaves
      // the old table standing.
      if (vertices < 3) return;
      const auto pairs = shapes::PolygonPairs(vertices);
      // The rows stand for other sides and diagonals once the count changes, so the old lengths
      // must not stay beside the new names.
      page.grid->setRowCount(0);
      SetGridRows(page, static_cast<int>(pairs.size()));
      for (size_t r = 0; r < pairs.size(); ++r) {
        const auto [i, j] = pairs[r];
        QTableWidgetItem* name = page.grid->item(static_cast<int>(r), 0);
        // The closing side is named from its last vertex: DA.
        name->setText(r + 1 == pairs.size() ? vls::cut::VertexLabel(j, false) + vls::cut::VertexLabel(i, false)
                                            : vls::cut::VertexLabel(i, false) + vls::cut::VertexLabel(j, false));
        // The vertex indices are stored with the cell, and FieldsOf and Fill work with them; the
        // visible name is for the user alone. For four vertices the closing pair is 0 and 3, shown
        // as DA but stored as 0, 3.
        name->setData(Qt::UserRole, i);
        name->setData(Qt::UserRole + 1, j);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
      }
      return;
    }
    case static_cast<int>(shapes::FigureKind::PointsPolygon): {
      const int points = shapes::FieldCount(page.fields[0]->text());
      if (points >= 1) SetGridRows(page, points);
      return;
    }
    case static_cast<int>(shapes::FigureKind::Curve): {
      const auto rows =
          shapes::CurveDefaultPoints(shapes::FieldCount(page.fields[0]->text()), SideOf(page.corner->currentIndex()));
      page.grid->setRowCount(0);
      SetGridRows(page, static_cast<int>(rows.size()));
      for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c) page.grid->item(static_cast<int>(r), c)->setText(rows[r][c]);
      // Proposes as many points as there are base points in the table. This overwrites the second
      // field, which is why Fill saves and restores it around the call.
      Propose(page.fields[1], QString::number(rows.size()));
      return;
    }
    default:
      return;
  }
}

namespace {
// A field whose text the dialog proposed and the user has not typed into.
constexpr char ProposedText[] = "vlsProposedText";
}  // namespace

// setText does not send textEdited, so the mark set below survives until the user types. Code
// outside this method that sets the text leaves the mark as it was.
void TFormEditF::Propose(QLineEdit* field, const QString& text) {
  field->setText(text);
  // The property is absent until the first proposal and later holds true or false. That makes it a
  // test for the first call, so the filter and the connection are added once per field and not
  // again with each proposal.
  if (!field->property(ProposedText).isValid()) {
    field->installEventFilter(this);
    // Typed into, the text is the user's: a later visit keeps the cursor.
    connect(field, &QLineEdit::textEdited, field, [field] { field->setProperty(ProposedText, false); });
  }
  field->setProperty(ProposedText, true);
}

// A proposed text is taken whole when the field is entered, by the mouse as
// by the keyboard, so that typing replaces it instead of running on after it.
bool TFormEditF::eventFilter(QObject* watched, QEvent* event) {
  // The event itself is passed on in any case; the filter just adds the later selection. A mark
  // set to false by typing means that the field behaves like an ordinary one.
  if (event->type() == QEvent::FocusIn)
    if (auto* field = qobject_cast<QLineEdit*>(watched); field && field->property(ProposedText).toBool())
      // After the press that gave the focus has placed the cursor.
      QTimer::singleShot(0, field, [field] {
        // The call comes from the event loop, by which time the focus may have moved on. The field
        // is also the timer's context, so nothing runs if it has been destroyed.
        if (field->hasFocus()) field->selectAll();
      });
  return QDialog::eventFilter(watched, event);
}

// The level transition's run from its first corner forward to its last: one
// offset row per vertex, the run going round its contour when needed.
void TFormEditF::FollowRun(KindPage& page) {
  // The corners are indices into the labels of all contours, while a run lies within one contour.
  // With an unchosen corner, or with corners on two different contours, the table stays as it is.
  const int from = page.corner->currentIndex(), to = page.corner2->currentIndex();
  if (from < 0 || to < 0) return;
  int first = 0;
  for (int size : m_outline.contourSizes) {
    if (from >= first && from < first + size) {
      // Adding the size before the remainder keeps the value from going negative. On a contour of
      // five vertices a run from 3 to 1 gives (1 - 3 + 5) % 5 + 1 = 4 rows, for vertices 3, 4, 0
      // and 1. The same corner twice gives one row.
      if (to >= first && to < first + size) SetGridRows(page, (to - from + size) % size + 1);
      return;
    }
    first += size;
  }
}

// A separator or a page that is not built leaves the present page on show.
void TFormEditF::SelectorChanged(int item) {
  const int page = PageOfSelectorItem(item);
  if (page >= 0 && PageBuilt(page)) PageControlFigures->setCurrentIndex(page);
}

// Prepares all pages for a new figure, not just the one that opens, because the user can change
// the kind in the selector afterwards. What a kind keeps from its last use is decided below, kind
// by kind. The labels and the outline should be set before this, as the curve's default points are
// worked out from them.
void TFormEditF::ResetForAdd(int toolCode, bool showSelector) {
  for (KindPage& page : m_pages) {
    const int kind = page.kind;
    // The point shift, contour shift and rotation keep their values; the
    // points polygon keeps its count.
    const bool keepsFields = kind == static_cast<int>(shapes::FigureKind::PointShift) ||
                             kind == static_cast<int>(shapes::FigureKind::ContourShift) ||
                             kind == static_cast<int>(shapes::FigureKind::ContourRotation) ||
                             kind == static_cast<int>(shapes::FigureKind::PointsPolygon);
    // The Apply strip's width box keeps its text.
    if (!keepsFields)
      for (size_t i = 0; i < page.fields.size(); ++i)
        if (!(kind == static_cast<int>(shapes::FigureKind::ApplyStrip) && i == 5)) page.fields[i]->clear();
    // Takes the keys from the row selected in the list, since Fill may have left the page with the
    // picture of a stored element. It also gives the strip its proportion again after the fields
    // were cleared.
    if (page.pictures && page.pictures->currentRow() >= 0) ChoosePicture(kind, page.pictures->currentRow());
    // Has to follow ChoosePicture, which supplies the minimum length and the proportion used here.
    // The width box is rewritten when the picture has a minimum length and keeps its text
    // otherwise.
    if (kind == static_cast<int>(shapes::FigureKind::ApplyStrip)) ApplyLengthRule(page);
    // The removed corner and the ellipse keep the corner of their last use;
    // the rhombus's and the level transition's corner boxes start without a
    // label; the others on "A".
    if (page.corner && !(keepsFields && kind != static_cast<int>(shapes::FigureKind::PointsPolygon))) {
      if (kind == static_cast<int>(shapes::FigureKind::RemovedCorner) ||
          kind == static_cast<int>(shapes::FigureKind::Ellipse)) {
        if (page.corner->currentIndex() < 0 && page.corner->count()) page.corner->setCurrentIndex(0);
      } else {
        const bool blank = kind == static_cast<int>(shapes::FigureKind::Rhombus) ||
                           kind == static_cast<int>(shapes::FigureKind::LevelTransition);
        // An index of -1 shows the box without a choice; a box with no labels ends there too, as
        // it has no first entry.
        page.corner->setCurrentIndex(blank || !page.corner->count() ? -1 : 0);
      }
    }
    if (page.corner2 && !keepsFields)
      page.corner2->setCurrentIndex(
          kind == static_cast<int>(shapes::FigureKind::LevelTransition) || !page.corner2->count() ? -1 : 0);
    // An edited level transition locked its corners; a new one chooses them.
    if (kind == static_cast<int>(shapes::FigureKind::LevelTransition)) {
      page.corner->setEnabled(true);
      page.corner2->setEnabled(true);
    }
    // The rounding and the curve keep the position and type of their last use.
    if (page.mode && kind != static_cast<int>(shapes::FigureKind::Rounding) &&
        kind != static_cast<int>(shapes::FigureKind::Curve))
      page.mode->button(0)->setChecked(true);
    if (page.flag) page.flag->setChecked(false);
    // Going through 0 rows drops the old values, which SetGridRows alone would keep. The polygon
    // stays without rows until a count is typed.
    if (page.grid && kind != static_cast<int>(shapes::FigureKind::Curve)) {
      page.grid->setRowCount(0);
      if (kind != static_cast<int>(shapes::FigureKind::Polygon)) SetGridRows(page, 1);
    }
    if (kind == static_cast<int>(shapes::FigureKind::Curve)) {
      // The proposed 4 does not send textEdited, so the points are made by the direct call. The
      // corner was reset above, and the defaults follow the side of that corner.
      Propose(page.fields[0], QStringLiteral("4"));
      FollowCount(page);
    }
  }
  RadioFreeHand->button(0)->setChecked(true);
  PageControlShifts->setCurrentIndex(0);
  // From here on -1 means the general add. A page without a selector entry, such as 19, is still
  // opened through `start`, while `item` stays at 0.
  int start = PageOfToolCode(toolCode);
  // The general add starts on the first figure whose page is built.
  if (start < 0 || !PageBuilt(start)) start = -1;
  int item = 0;
  for (int i = 0; i < SelectorItems; ++i) {
    const int page = FigureSelectorItems[i].page;
    if (page >= 0 && PageBuilt(page) && (start < 0 || page == start)) {
      item = i;
      break;
    }
  }
  {
    // Without the block SelectorChanged would switch to the page of `item`; the page is set
    // explicitly below.
    const QSignalBlocker block(ComboBoxF);
    ComboBoxF->setCurrentIndex(item);
  }
  PageControlFigures->setCurrentIndex(start >= 0 ? start : PageOfSelectorItem(item));
  ComboBoxF->setVisible(showSelector);
}

// Loads a stored figure for editing. The selector is hidden, so the kind cannot be changed. The
// fields and corners are set before the table because FollowCount reads the count and the corner's
// side from them. For a kind without a page nothing else changes.
void TFormEditF::Fill(const shapes::FigureFields& fields) {
  ComboBoxF->hide();
  KindPage* page = const_cast<KindPage*>(PageFor(fields.kind));
  if (!page) return;
  // Values are taken by position. A record with fewer values than the page has fields leaves the
  // rest empty, so nothing remains from the figure shown before.
  for (size_t i = 0; i < page->fields.size(); ++i)
    page->fields[i]->setText(i < static_cast<size_t>(fields.fields.size()) ? fields.fields[static_cast<qsizetype>(i)]
                                                                           : QString());
  if (page->corner)
    page->corner->setCurrentIndex(fields.corner >= 0 && fields.corner < page->corner->count() ? fields.corner : -1);
  if (page->corner2)
    page->corner2->setCurrentIndex(fields.corner2 >= 0 && fields.corner2 < page->corner2->count() ? fields.corner2
                                                                                                  : -1);
  // When the stored mode has no button, the first one is checked; the level transition is the
  // exception and keeps the state its group had.
  if (page->mode) {
    // A mode the page does not offer leaves the group as it was.
    if (QAbstractButton* mode = page->mode->button(fields.mode))
      mode->setChecked(true);
    else if (fields.kind != static_cast<int>(shapes::FigureKind::LevelTransition))
      page->mode->button(0)->setChecked(true);
  }
  if (page->flag) page->flag->setChecked(fields.flag);
  page->picture = fields.picture;
  if (page->pictures) {
    // The stored picture is shown when it is listed; the element keeps its
    // own picture until another is chosen.
    const QSignalBlocker block(page->pictures);
    for (size_t i = 0; i < page->rows.size(); ++i) {
      const bool same = fields.kind == static_cast<int>(shapes::FigureKind::Picture)
                            ? page->rows[i].keys.image == fields.picture.image
                            : page->rows[i].keys.server == fields.picture.server;
      if (!same) continue;
      page->pictures->setCurrentRow(static_cast<int>(i));
      // Loads the preview, the minimum length and the scaling lock of the listed picture. It also
      // writes that row's keys into page->picture, so the stored keys are put back after the loop.
      ChoosePicture(fields.kind, static_cast<int>(i));
      break;
    }
    page->picture = fields.picture;
    // ChoosePicture may have replaced the proportion, so the width is worked out again from length
    // and proportion instead of being taken from the record: 200 by 0.5 gives 100.
    const double width = shapes::FieldNumber(page->fields[3]->text()) * shapes::FieldNumber(page->fields[4]->text());
    page->fields[5]->setText(vls::FloatToSqlText(vls::RoundHalfEven(width, 2)));
  }
  if (page->grid) {
    const auto rows = [&] { return static_cast<int>(fields.rows.size()); };
    switch (fields.kind) {
      case static_cast<int>(shapes::FigureKind::Polygon):
        // A fresh tree for the count; the stored pairs give their lengths.
        page->grid->setRowCount(0);
        FollowCount(*page);
        // Stored lengths are matched by their pair of vertex indices, not by row number, so the
        // order of the record does not matter. A pair that is not in the table is dropped, and a
        // length that is not above 0 is shown as an empty cell.
        for (const QStringList& row : fields.rows)
          for (int r = 0; r < page->grid->rowCount(); ++r) {
            QTableWidgetItem* name = page->grid->item(r, 0);
            if (name->data(Qt::UserRole).toInt() == shapes::FieldCount(row.value(0)) &&
                name->data(Qt::UserRole + 1).toInt() == shapes::FieldCount(row.value(1)))
              page->grid->item(r, 1)->setText(shapes::FieldNumber(row.value(2)) > 0 ? row.value(2) : QString());
          }
        break;
      case static_cast<int>(shapes::FigureKind::LevelTransition):
        // The run of a stored transition cannot change.
        page->corner->setEnabled(false);
        page->corner2->setEnabled(false);
        // The number of rows comes from the record and not from the two corners, so FollowRun is
        // not needed here.
        SetGridRows(*page, rows());
        for (int r = 0; r < rows(); ++r) page->grid->item(r, 1)->setText(fields.rows[r].value(0));
        break;
      case static_cast<int>(shapes::FigureKind::PointsPolygon):
        // At least one row is kept even when the count is missing. Stored points beyond the count
        // are not shown. Values 0 and 1 of a stored row go to columns 1 and 2, behind the name.
        SetGridRows(*page, std::max(1, shapes::FieldCount(page->fields[0]->text())));
        for (int r = 0; r < rows() && r < page->grid->rowCount(); ++r)
          for (int c = 0; c < 2; ++c) page->grid->item(r, c + 1)->setText(fields.rows[r].value(c));
        break;
      case static_cast<int>(shapes::FigureKind::Curve): {
        // Defaults along the corner's side first; the stored points over them.
        const QString n2 = page->fields[1]->text();
        FollowCount(*page);
        page->fields[1]->setText(n2);
        for (int r = 0; r < rows() && r < page->grid->rowCount(); ++r)
          for (int c = 1; c < 3; ++c) page->grid->item(r, c)->setText(fields.rows[r].value(c));
        break;
      }
      default:
        break;
    }
  }
  const int at = PageOfKind(fields.kind);
  if (at == 12) {
    // Each field is a child of its sub-page's widget, so the first field leads to the sub-page and
    // its index. Button ids and sub-page indices are the same numbers.
    const int sub = PageControlShifts->indexOf(page->fields.front()->parentWidget());
    RadioFreeHand->button(sub)->setChecked(true);
    PageControlShifts->setCurrentIndex(sub);
  }
  PageControlFigures->setCurrentIndex(at);
}

int TFormEditF::ActivePage() const { return PageControlFigures->currentIndex(); }

// Reads the page on show. For page 12 the index of the sub-page picks the kind, in the order in
// which BuildPages added them: index 3 is kind 18. The clamp keeps the lookup within the array if
// no sub-page is current.
shapes::FigureFields TFormEditF::Fields() const {
  // The shifts and rotation: the sub-page shown decides.
  static constexpr int subKinds[] = {12, 13, 14, 18};
  return FieldsOf(ActivePage() == 12 ? subKinds[std::clamp(PageControlShifts->currentIndex(), 0, 3)]
                                     : KindOfPage(ActivePage()));
}

// Copies the controls of one kind into a record, the counterpart of Fill. Nothing is checked here:
// the texts are passed on as typed, including those of hidden and disabled fields. A kind without
// a page gives a record with just the kind set.
shapes::FigureFields TFormEditF::FieldsOf(int kind) const {
  shapes::FigureFields out;
  out.kind = kind;
  const KindPage* page = PageFor(out.kind);
  if (!page) return out;
  // An unchosen first corner is returned as 0, the same as a chosen "A". A caller that must tell
  // the two apart has to look at CornerBox.
  out.corner = page->corner ? std::max(0, page->corner->currentIndex()) : 0;
  out.corner2 = page->corner2 ? page->corner2->currentIndex() : 0;
  // Corners are global vertex indices; an unchosen second corner counts as A.
  if (page->corner2 && out.kind != static_cast<int>(shapes::FigureKind::ContourShift) &&
      out.kind != static_cast<int>(shapes::FigureKind::ContourRotation))
    out.corner2 = std::max(0, out.corner2);
  out.mode = page->mode ? page->mode->checkedId() : 0;
  // For the level transition -1 is passed on, meaning that no mode is checked. Other kinds get 0,
  // their first option, in that case.
  if (out.kind != static_cast<int>(shapes::FigureKind::LevelTransition)) out.mode = std::max(0, out.mode);
  out.flag = page->flag && page->flag->isChecked();
  for (QLineEdit* edit : page->fields) out.fields.append(edit->text());
  out.picture = page->picture;
  out.minLength = page->minLength;
  out.lockedScale = page->lockedScale;
  // A picture without a typed width keeps its own proportion.
  if (out.kind == static_cast<int>(shapes::FigureKind::Picture) && !(shapes::FieldNumber(out.fields.value(5)) > 0) &&
      !page->proportion.isEmpty())
    out.fields[4] = page->proportion;
  if (page->grid) {
    for (int r = 0; r < page->grid->rowCount(); ++r) {
      const auto cell = [&](int c) {
        const QTableWidgetItem* item = page->grid->item(r, c);
        return item ? item->text() : QString();
      };
      // The shape of a row depends on the kind and has to match what Fill reads: two vertex
      // indices and a length for the polygon, one offset for the level transition, x and y for the
      // points polygon. The default case serves the curve with name, x and y, which is why Fill
      // starts there at column 1.
      switch (out.kind) {
        case static_cast<int>(shapes::FigureKind::Polygon): {
          const QTableWidgetItem* name = page->grid->item(r, 0);
          out.rows.push_back({name->data(Qt::UserRole).toString(), name->data(Qt::UserRole + 1).toString(), cell(1)});
          break;
        }
        case static_cast<int>(shapes::FigureKind::LevelTransition):
          out.rows.push_back({cell(1)});
          break;
        case static_cast<int>(shapes::FigureKind::PointsPolygon):
          out.rows.push_back({cell(1), cell(2)});
          break;
        default:
          out.rows.push_back({cell(0), cell(1), cell(2)});
          break;
      }
    }
  }
  return out;
}

// Returns null for a kind without a page. The non-const methods cast the const away to change the
// page; this is allowed because the dialog they run on is not const itself. The pointer stays
// valid for the life of the dialog.
const TFormEditF::KindPage* TFormEditF::PageFor(int kind) const {
  for (const KindPage& page : m_pages)
    if (page.kind == kind) return &page;
  return nullptr;
}

// The index is the position in the layout table and counts hidden fields too. This and the lookups
// below return null when the kind has no page or its page lacks the control.
QLineEdit* TFormEditF::Field(int kind, int index) const {
  const KindPage* page = PageFor(kind);
  return page && index >= 0 && index < static_cast<int>(page->fields.size()) ? page->fields[static_cast<size_t>(index)]
                                                                             : nullptr;
}

QComboBox* TFormEditF::CornerBox(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->corner : nullptr;
}

QComboBox* TFormEditF::SecondBox(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->corner2 : nullptr;
}

QTableWidget* TFormEditF::Grid(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->grid : nullptr;
}

QCheckBox* TFormEditF::FlagBox(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->flag : nullptr;
}

QButtonGroup* TFormEditF::ModeGroup(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->mode : nullptr;
}

QPushButton* TFormEditF::PickerButton(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->picker : nullptr;
}

// The pointers are kept and used when a picker opens, so both objects have to live as long as the
// dialog may be used. Passing a null database disables the pickers again.
void TFormEditF::SetOrderSource(vls::Database* db, vls::Prompt* prompt, int imageOrder) {
  m_db = db;
  m_prompt = prompt;
  m_imageOrder = imageOrder;
  for (int kind : {static_cast<int>(shapes::FigureKind::Polygon), static_cast<int>(shapes::FigureKind::PointsPolygon),
                   static_cast<int>(shapes::FigureKind::Picture), static_cast<int>(shapes::FigureKind::ApplyStrip)})
    if (QPushButton* button = PickerButton(kind)) button->setEnabled(m_db != nullptr);
}

// The picture database or the Apply catalogue as a picker: what it changed is
// listed anew, and on OK its current picture becomes the page's picture.
void TFormEditF::OpenPictureWindow(int kind) {
  if (!m_db || !m_prompt) return;
  const bool art = kind == static_cast<int>(shapes::FigureKind::Picture);
  int chosenImage = 0, chosenServer = 0;
  bool accepted = false;
  try {
    if (art) {
      // Opens the window on the picture the page holds at present, so that OK without another
      // choice keeps it.
      vls::images::ui::TFormDBImages window(*m_db, m_texts, *m_prompt, vls::images::PictureTable::Art, m_imageOrder,
                                            this);
      if (const KindPage* page = PageFor(kind)) window.Locate(page->picture.image.toInt());
      accepted = window.exec() == QDialog::Accepted;
      if (const auto current = window.Current()) chosenImage = current->id_image;
    } else {
      vls::images::ui::TFormApplyImages window(*m_db, m_texts, *m_prompt, this);
      if (const KindPage* page = PageFor(kind)) window.LocateServer(page->picture.server.toInt());
      accepted = window.exec() == QDialog::Accepted;
      if (const auto current = window.Current()) chosenServer = current->id_server;
    }
    // Read again even after Cancel, since changes made in the window may already be stored. It
    // stays inside the try block because it queries the database too.
    SetPictures(kind, art ? shapes::ArtPictures(*m_db, m_imageOrder) : shapes::ApplyPictures(*m_db));
  } catch (const vls::DatabaseError& e) {
    // After a database error the page keeps the list and the picture it had before, because
    // SetPictures is not reached.
    m_prompt->failure(e);
    return;
  }
  if (!accepted) return;
  KindPage* page = const_cast<KindPage*>(PageFor(kind));
  if (!page) return;
  // Looks for the chosen key in the new rows, as row numbers may have shifted. If the picture is
  // not listed, the choice made by SetPictures stands. ChoosePicture is called directly because
  // selecting a row that is already current sends no signal.
  for (size_t i = 0; i < page->rows.size(); ++i) {
    const shapes::PictureKeys& keys = page->rows[i].keys;
    if ((art && keys.image.toInt() == chosenImage) || (!art && keys.server.toInt() == chosenServer)) {
      page->pictures->setCurrentRow(static_cast<int>(i));
      ChoosePicture(kind, static_cast<int>(i));
      return;
    }
  }
}

void TFormEditF::OpenFigurePicker() {
  if (!m_db) return;
  vls::editor::pickers::OrderPickerDialog picker(*m_db, m_texts, m_prompt, false, this);
  // The outline is read after exec returns, while the picker still exists on the stack. Cancel
  // leaves the page untouched.
  if (picker.exec() == QDialog::Accepted) TakeFigure(picker.Picker().OutlineX(), picker.Picker().OutlineY());
}

void TFormEditF::OpenPolygonPicker() {
  if (!m_db) return;
  // The corner the points are measured from stays as chosen: the taken
  // points are placed from it.
  vls::editor::pickers::OrderPickerDialog picker(*m_db, m_texts, m_prompt, true, this);
  if (picker.exec() == QDialog::Accepted)
    TakePolygon(picker.Picker().OutlineX(), picker.Picker().OutlineY(), picker.Picker().SideAB(),
                picker.EditScale->text(), picker.EditShiftX->text(), picker.EditShiftY->text());
}

// cm between the chosen wall and a figure taken from another order.
constexpr double CutOutWallMargin = 20;

// Returns true when the figure is refused, so callers leave at once. The warning is left out when
// no prompt was set, but the refusal is the same.
bool TFormEditF::RefuseFewPoints(size_t points) {
  if (points >= 3) return false;
  if (m_prompt) m_prompt->warning(QString(), Text(TextFigureUndefined));
  return true;
}

// Takes an outline over as a polygon given by its sides and diagonals. It returns false, with the
// page unchanged, for fewer than three points; lists of unequal length count as long as the
// shorter one.
bool TFormEditF::TakeFigure(const std::vector<double>& x, const std::vector<double>& y) {
  if (RefuseFewPoints(std::min(x.size(), y.size()))) return false;
  KindPage* page = const_cast<KindPage*>(PageFor(static_cast<int>(shapes::FigureKind::Polygon)));
  const auto sides = vls::editor::pickers::FigureSidesAndDiagonals(x, y);
  // Setting the text does not start FollowCount, so the rows are made here, with the names,
  // indices and flags that FollowCount would give them and with the measured lengths added.
  page->fields[3]->setText(QString::number(std::min(x.size(), y.size())));
  page->grid->setRowCount(0);
  SetGridRows(*page, static_cast<int>(sides.size()));
  for (size_t r = 0; r < sides.size(); ++r) {
    const auto& side = sides[r];
    QTableWidgetItem* name = page->grid->item(static_cast<int>(r), 0);
    // The closing side is named from its last vertex: EA.
    name->setText(r + 1 == sides.size()
                      ? vls::cut::VertexLabel(side.second, false) + vls::cut::VertexLabel(side.first, false)
                      : vls::cut::VertexLabel(side.first, false) + vls::cut::VertexLabel(side.second, false));
    name->setData(Qt::UserRole, side.first);
    name->setData(Qt::UserRole + 1, side.second);
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    page->grid->item(static_cast<int>(r), 1)->setText(side.length > 0 ? vls::FloatToSqlText(side.length) : QString());
  }
  // Offsets not typed yet: the figure goes into the room as a cut-out, its
  // first side parallel to the chosen side (so it keeps the turn it had in
  // its own drawing), in the middle of that side and a little off it. With
  // no offsets at all it would stand across the wall.
  const bool untyped = std::all_of(page->fields.begin(), page->fields.begin() + 3,
                                   [](const QLineEdit* f) { return !(shapes::FieldNumber(f->text()) > 0); });
  if (untyped && x.size() >= 2 && y.size() >= 2) {
    // Length of the figure's first side from its first two points: (0, 0) and (30, 40) give 50.
    const double first = std::hypot(x[1] - x[0], y[1] - y[0]);
    const double side = SideOf(page->corner ? page->corner->currentIndex() : -1);
    // Centres the first side on the wall, rounded to whole centimetres: a wall of 400 and a side
    // of 120 give 140. When the wall is shorter, or its length is unknown and therefore 0, the
    // figure starts at the corner.
    const double along = side > first ? std::round((side - first) / 2) : 0;
    page->fields[0]->setText(vls::FloatToSqlText(along));
    // The same distance goes into both of these offsets, which is what keeps the first side
    // parallel to the wall.
    page->fields[1]->setText(vls::FloatToSqlText(CutOutWallMargin));
    page->fields[2]->setText(vls::FloatToSqlText(CutOutWallMargin));
    if (page->flag) page->flag->setChecked(true);
  }
  return true;
}

// Takes an outline over as a list of points, after PolygonPoints has applied the picker's scale
// and shift texts. It follows the same rule on few points as TakeFigure and leaves the corner box
// alone.
bool TFormEditF::TakePolygon(const std::vector<double>& x, const std::vector<double>& y, double sideAB,
                             const QString& wanted, const QString& dx, const QString& dy) {
  if (RefuseFewPoints(std::min(x.size(), y.size()))) return false;
  KindPage* page = const_cast<KindPage*>(PageFor(static_cast<int>(shapes::FigureKind::PointsPolygon)));
  const auto points = vls::editor::pickers::PolygonPoints(x, y, sideAB, wanted, dx, dy);
  page->fields[0]->setText(QString::number(points.size()));
  // The table need not be emptied first, since the loop below overwrites both value columns of
  // every row.
  SetGridRows(*page, static_cast<int>(points.size()));
  for (size_t r = 0; r < points.size(); ++r) {
    page->grid->item(static_cast<int>(r), 1)->setText(points[r].first);
    page->grid->item(static_cast<int>(r), 2)->setText(points[r].second);
  }
  return true;
}

}  // namespace vls::editor::ui

#include "moc_figuredialog.cpp"
