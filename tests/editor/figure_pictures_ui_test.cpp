// The figure dialog's explanatory pictures: which one each page shows after
// the add flow's reset, after a click on a position or offset choice or on a
// check box, and after the edit flow's fill; and the base- and next-corner
// words written on them in the dialog's language.

#include "editor/shapes/figurerecords.h"
#include "editor/ui/figuredialog.h"
#include "tests/support/testapp.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStackedWidget>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

using vls::editor::ui::TFormEditF;
namespace shapes = vls::editor::shapes;

namespace {

// The embedded texts go in first and the slot is chosen afterwards, so the same filling serves any
// language. The table is returned by value; each caller holds it in a local declared before its
// dialog, so it outlives the dialog.
vls::TextTable FilledTexts(int slot) {
  vls::TextTable table;
  vls::FillLanguageTable(table, vls::BuiltInTexts::Embedded(), {});
  table.setSlot(slot);
  return table;
}

// The numbered pictures of a kind's page that are not hidden.
QStringList ShownPictures(const TFormEditF& dialog, int kind) {
  // Names come in the order the search walks the page's child tree, and the callers compare the
  // whole list, so a second picture left showing fails a case just as a missing one does.
  QStringList names;
  const QWidget* page = dialog.PageControlFigures->widget(TFormEditF::PageOfKind(kind));
  // The search is recursive, so pictures nested in inner containers count too. The test goes by
  // isHidden() because these tests never show the dialog, and isVisible() is false for children of
  // an unshown window.
  for (const QLabel* label : page->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Image\\d"))))
    if (!label->isHidden()) names << label->objectName();
  return names;
}

// A step of the user on a page: a click on the item of the position or
// offset choice, or on the page's check box.
struct Step {
  // Picks the widget that is clicked: Mode a button of the kind's group, Flag its check box.
  enum { Mode, Flag } what;
  // Button id within the mode group; a Flag step leaves it at 0 and it is not read.
  int item = 0;
};

}  // namespace

// One dialog serves all cases, so state left on a page by one case is what the next reset has to
// clear. Several cases revisit a choice to show that the picture follows the present state and not
// the last click alone.
TEST(FigureDialogPictures, EachChoiceShowsItsPictureAlone) {
  vls::test::EnsureApplication();
  const vls::TextTable texts = FilledTexts(vls::SlotRussian);
  TFormEditF dialog(texts);
  const Step flag{Step::Flag};
  const auto mode = [](int item) { return Step{Step::Mode, item}; };
  const struct Case {
    const char* what;
    int kind;
    std::vector<Step> steps;
    QStringList shown;
  } cases[] = {
      {"triangle, reset: on the side", 0, {}, {"Image1_1"}},
      {"triangle, inward: on the side", 0, {mode(1)}, {"Image1_1"}},
      {"triangle, cut-out", 0, {mode(2)}, {"Image1"}},
      {"triangle, cut-out and back outward", 0, {mode(2), mode(0)}, {"Image1_1"}},
      {"rectangle, reset", 1, {}, {"Image2_1"}},
      {"rectangle, cut-out", 1, {mode(2)}, {"Image2"}},
      {"rectangle, cut-out by orthogonal offsets", 1, {mode(2), flag}, {"Image2_2"}},
      {"rectangle, orthogonal offsets unticked", 1, {mode(2), flag, flag}, {"Image2"}},
      {"rectangle, ticked cut-out taken back to the side", 1, {mode(2), flag, mode(1)}, {"Image2_1"}},
      {"rectangle, cut-out again keeps the tick", 1, {mode(2), flag, mode(1), mode(2)}, {"Image2_2"}},
      {"parallelogram, reset", 2, {}, {"Image3_1"}},
      {"parallelogram, cut-out", 2, {mode(2)}, {"Image3"}},
      {"trapezium, reset", 3, {}, {"Image4_1"}},
      {"trapezium, cut-out", 3, {mode(2)}, {"Image4"}},
      {"segment, outward", 4, {}, {"Image5"}},
      {"segment, inward", 4, {mode(1)}, {"Image5"}},
      {"cut corner", 5, {}, {"Image6"}},
      {"circle, reset: from the adjoining corners", 6, {}, {"Image7"}},
      {"circle, orthogonal to the edge", 6, {mode(1)}, {"Image7_1"}},
      {"circle, orthogonal to the centre", 6, {mode(2)}, {"Image7_2"}},
      {"circle, from the adjoining corners to the centre", 6, {mode(3)}, {"Image7_3"}},
      {"polygon, reset", 7, {}, {"Image8"}},
      {"polygon, orthogonal offsets", 7, {flag}, {"Image8_1"}},
      {"ellipse, reset", 8, {}, {"Image9"}},
      {"ellipse, orthogonal to the edge", 8, {mode(1)}, {"Image9_1"}},
      {"ellipse, orthogonal to the centre", 8, {mode(2)}, {"Image9_2"}},
      {"rhombus: its offsets, side and diagonal", 9, {}, {"Image10"}},
      {"level transition, reset: equidistant", 11, {}, {"Image11_3"}},
      {"level transition, bisectors", 11, {mode(1)}, {"Image11_2"}},
      {"level transition, orthogonals", 11, {mode(2)}, {"Image11"}},
  };
  for (const Case& c : cases) {
    // Each case starts from the add flow's reset on a page left in another state.
    dialog.ResetForAdd(c.kind, false);
    // The pictures are read from the kind's own page, so the reset must have brought that page to
    // the front first.
    ASSERT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(c.kind)) << c.what;
    for (const Step& step : c.steps) {
      // Both sorts of step end in a QAbstractButton, so one path of checks and one click serve
      // radio choices and check boxes alike.
      QAbstractButton* button = step.what == Step::Mode ? dialog.ModeGroup(c.kind)->button(step.item)
                                                        : static_cast<QAbstractButton*>(dialog.FlagBox(c.kind));
      // QButtonGroup::button() gives null for an id the group lacks, which would otherwise crash
      // at the click.
      ASSERT_NE(button, nullptr) << c.what;
      // click() does nothing on a disabled button; without this check a case that expects an
      // unchanged picture could pass with no click made.
      ASSERT_TRUE(button->isEnabled()) << c.what;
      // click() toggles a check box, so two Flag steps leave it unticked. For kind 1 the steps 2,
      // flag, 1, 2 should pass through Image2, Image2_2 and Image2_1 and end at Image2_2, as the
      // tick outlives the change of position.
      button->click();
    }
    EXPECT_EQ(ShownPictures(dialog, c.kind), c.shown) << c.what;
  }
}

// Here the picture must follow from values filled in by code, with no click to trigger it.
TEST(FigureDialogPictures, AnEditedElementShowsThePictureOfItsValues) {
  vls::test::EnsureApplication();
  const vls::TextTable texts = FilledTexts(vls::SlotRussian);
  TFormEditF dialog(texts);
  // Sets only the three values the cases vary; the remaining fields keep what a default
  // FigureFields holds.
  const auto fields = [](shapes::FigureKind kind, int mode, bool flag) {
    shapes::FigureFields f;
    f.kind = static_cast<int>(kind);
    f.mode = mode;
    f.flag = flag;
    return f;
  };
  const struct Case {
    const char* what;
    shapes::FigureFields fields;
    QStringList shown;
  } cases[] = {
      {"circle measured to the centre from the corners", fields(shapes::FigureKind::Circle, 3, false), {"Image7_3"}},
      {"polygon with orthogonal offsets", fields(shapes::FigureKind::Polygon, 0, true), {"Image8_1"}},
      {"ellipse orthogonal to the centre", fields(shapes::FigureKind::Ellipse, 2, false), {"Image9_2"}},
      {"ellipse of a mode it does not offer: the first", fields(shapes::FigureKind::Ellipse, 3, false), {"Image9"}},
      {"rectangle cut out by orthogonal offsets", fields(shapes::FigureKind::Rectangle, 2, true), {"Image2_2"}},
      {"trapezium cut out", fields(shapes::FigureKind::Trapezium, 2, false), {"Image4"}},
  };
  for (const Case& c : cases) {
    // Starting from the rectangle page means Fill itself has to switch pages for every other kind.
    dialog.ResetForAdd(1, false);
    dialog.Fill(c.fields);
    ASSERT_EQ(dialog.ActivePage(), TFormEditF::PageOfKind(c.fields.kind)) << c.what;
    EXPECT_EQ(ShownPictures(dialog, c.fields.kind), c.shown) << c.what;
  }
  // A new element starts again from the first picture.
  dialog.ResetForAdd(6, false);
  // The first case filled the circle with mode 3, which showed Image7_3, so this reset has a
  // changed page to bring back.
  EXPECT_EQ(ShownPictures(dialog, 6), QStringList{"Image7"});
}

namespace {

// `word` written as the pictures write it, on its own white cell.
QImage WordCell(const QString& word) {
  // Font, size, pen and hints must match those used for the pictures, since the cells are compared
  // pixel by pixel. QFontMetrics needs the application object, so the caller creates that first.
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  const QFontMetrics metrics(font);
  // The cell is exactly one advance wide and one line high, so its top left corner is the word's
  // position in the picture.
  QImage cell(metrics.horizontalAdvance(word), metrics.height(), QImage::Format_RGB32);
  cell.fill(Qt::white);
  QPainter p(&cell);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(cell.rect(), Qt::AlignLeft | Qt::AlignTop, word);
  return cell;
}

}  // namespace

TEST(FigureDialogPictures, TheCornerWordsAreThoseOfTheDialogsLanguage) {
  vls::test::EnsureApplication();
  // Picture, where its word stands, the word's text number.
  const struct Word {
    const char* picture;
    // Top left corner of the word's cell, in the picture's own pixels.
    QPoint at;
    int text;
  } words[] = {
      {"Image1_1", {5, 135}, 724},   {"Image1", {5, 135}, 724},     {"Image1", {5, 3}, 725},
      {"Image2_2", {5, 135}, 724},   {"Image2", {5, 135}, 724},     {"Image2", {5, 3}, 725},
      {"Image2_1", {5, 135}, 724},   {"Image3", {5, 135}, 724},     {"Image3_1", {5, 135}, 724},
      {"Image5", {5, 135}, 724},     {"Image6", {5, 135}, 724},     {"Image7", {5, 100}, 724},
      {"Image7_1", {5, 100}, 724},   {"Image7_2", {5, 100}, 724},   {"Image7_3", {5, 100}, 724},
      {"Image8", {5, 89}, 724},      {"Image8_1", {5, 89}, 724},    {"Image11_3", {15, 25}, 753},
      {"Image11_3", {15, 120}, 754}, {"Image11", {15, 25}, 753},    {"Image11", {15, 120}, 754},
      {"Image11_2", {15, 25}, 753},  {"Image11_2", {15, 120}, 754},
  };
  for (const int slot : {vls::SlotRussian, vls::SlotEnglish}) {
    const vls::TextTable texts = FilledTexts(slot);
    // A new dialog for each language, built on a table already set to that slot.
    TFormEditF dialog(texts);
    for (const Word& w : words) {
      const QString word = texts.text(vls::TextId::FromNumber(w.text));
      // An empty word would give a cell of no width and nothing to compare.
      ASSERT_FALSE(word.isEmpty()) << w.text;
      // Searches the whole dialog and finds hidden labels too, so no page or choice has to be set
      // up first.
      const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(w.picture));
      ASSERT_NE(label, nullptr) << w.picture;
      const QImage expected = WordCell(word);
      // Brought to the cell's format, because QImage equality also depends on the format.
      const QImage picture = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
      // A font whose line is taller than the one the pictures were drawn
      // for reaches past the picture's edge; the part inside is compared.
      const QRect inside = QRect(w.at, expected.size()).intersected(picture.rect());
      ASSERT_FALSE(inside.isEmpty()) << w.picture;
      // The clipped area is moved back to the cell's origin so both copies cover the same part of
      // the word. For example, a cell 30 by 14 at (5, 135) in a picture 145 high keeps 10 rows,
      // and the cell is cut to (0, 0) with size 30 by 10.
      EXPECT_EQ(picture.copy(inside), expected.copy(inside.translated(-w.at)))
          << w.picture << " slot " << slot << ": " << word.toStdString();
    }
  }
}
