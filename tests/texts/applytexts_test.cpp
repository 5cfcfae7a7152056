/*
 * Checks which controls the language passes write, which they leave alone, and what happens to
 * lists, selections and visibility when the language changes. A fake window holds controls under
 * the object names the passes search for, mostly captioned "design" so that an untouched one is
 * easy to spot. A test fills a text table, selects a slot, runs a pass over the window and
 * compares the captions with the table or with fixed words. The pass for open windows differs: it
 * recognises captions by their text in the old slot, so its test builds a table and widgets of its
 * own.
 */
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "print/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"
#include "texts/ui/applytexts.h"

#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vls;

namespace {

// Returns the object so that a control can be created, named and added in one expression. The
// parent argument is not used: ownership comes from the object's constructor or from the widget it
// is added to.
template <typename T>
T* Named(QObject* parent, const char* name, T* object) {
  object->setObjectName(QString::fromUtf8(name));
  Q_UNUSED(parent);
  return object;
}

// With `firstInRow` the first button shares a row with an edit of its own,
// as the mounting pages' coordinate choice has it.
QGroupBox* RadioGroup(QWidget* parent, const char* name, int items, bool firstInRow = false) {
  auto* group = Named(parent, name, new QGroupBox(parent));
  auto* layout = new QVBoxLayout(group);
  for (int i = 0; i < items; ++i) {
    // The first button ends up one level deeper than the others, inside a row widget. A pass that
    // looked only at the group's direct children would miss it.
    if (i == 0 && firstInRow) {
      auto* row = new QWidget(group);
      auto* rowLayout = new QHBoxLayout(row);
      rowLayout->addWidget(new QRadioButton(QStringLiteral("design %1").arg(i), row));
      rowLayout->addWidget(new QLineEdit(row));
      layout->addWidget(row);
      continue;
    }
    layout->addWidget(new QRadioButton(QStringLiteral("design %1").arg(i), group));
  }
  return group;
}

QStringList Items(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
  return items;
}

QStringList RadioTexts(QWidget* group) {
  QStringList texts;
  // findChildren searches every depth, so a button nested in a row is listed along with its
  // siblings.
  for (QRadioButton* button : group->findChildren<QRadioButton*>()) texts.append(button->text());
  return texts;
}

// A main window with a few controls of each kind the language pass writes.
class FakeMainWindow : public QMainWindow {
 public:
  FakeMainWindow() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    tabs = Named(this, "PageControl1", new QTabWidget(central));
    layout->addWidget(tabs);
    // The pages are created without a parent and get one from addTab; only then can findChild
    // reach them from the window. The controls below go on the first page, TabInput.
    for (const char* name : {"TabInput", "TabBaseForm", "TabOtgr", "TabSpis", "TabCalc"})
      tabs->addTab(Named(this, name, new QWidget), QStringLiteral("design"));
    auto* page = tabs->widget(0);
    auto* pageLayout = new QVBoxLayout(page);
    for (const char* name : {"Label31", "Label140", "Label308", "LabelPogr", "LabelShov", "Label120", "Label229"})
      pageLayout->addWidget(Named(this, name, new QLabel(QStringLiteral("design"), page)));
    for (const char* name : {"BitBtn21", "BitBtn5", "BitBtn20"})
      pageLayout->addWidget(Named(this, name, new QPushButton(QStringLiteral("design"), page)));
    pageLayout->addWidget(Named(this, "ToolSvet", new QToolButton(page)));
    pageLayout->addWidget(RadioGroup(page, "RadioGroupF1", 2, true));
    pageLayout->addWidget(RadioGroup(page, "RadioShovP", 5));
    fopl = Named(this, "ComboBoxFopl", new QComboBox(page));
    // The starting lists are chosen to show what the pass does to them. The blank first item here
    // must survive, the six items of zeroCoord must shrink to four, and direction starts on item 1
    // so that a return to item 0 can be seen.
    fopl->addItems({QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    zeroCoord = Named(this, "Combotype_zero_coord", new QComboBox(page));
    zeroCoord->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6")});
    direction = Named(this, "ComboBoxort_direction", new QComboBox(page));
    direction->addItems({QStringLiteral("x"), QStringLiteral("y")});
    direction->setCurrentIndex(1);
    delivery = Named(this, "DBComboBox2", new QComboBox(page));
    for (int i = 0; i < 7; ++i) delivery->addItem(QStringLiteral("design %1").arg(i));
    for (QComboBox* combo : {fopl, zeroCoord, direction, delivery}) pageLayout->addWidget(combo);

    orders = Named(this, "DBGrid1", new QTableWidget(0, 4, page));
    film = Named(this, "DBGrid12", new QTableView(page));
    // A view does not own its model, so the model gets the view as its parent. Columns 1 and 2
    // start hidden because the Russian pass is expected to show them.
    film->setModel(new QStandardItemModel(0, 4, film));
    film->setColumnHidden(1, true);
    film->setColumnHidden(2, true);
    pageLayout->addWidget(orders);
    pageLayout->addWidget(film);

    auto* menu = Named(this, "N36", menuBar()->addMenu(QStringLiteral("design")));
    Named(this, "N37", menu->addAction(QStringLiteral("design")));
    Named(this, "MenuPlanning", menuBar()->addAction(QStringLiteral("design")));
    Named(this, "N22", menuBar()->addAction(QStringLiteral("design")));
    Named(this, VideoChannelMenuItem, menuBar()->addAction(QStringLiteral("design")));

    // The label itself gets no object name, only the bar does, yet the status text is expected in
    // the label.
    statusLabel = new QLabel(statusBar());
    statusBar()->addWidget(statusLabel);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    openDialog = Named(this, "OpenDialog", new QFileDialog(this));
    // This is a bare QObject and no file dialog, so its filter can only be stored as the dynamic
    // properties filter and filterIndex, where the test reads it.
    Named(this, "OpenDialog2", new QObject(this));
  }

  template <typename T = QObject>
  T* find(const char* name) const {
    return findChild<T*>(QString::fromUtf8(name));
  }
  QString tabText(const char* page) const { return tabs->tabText(tabs->indexOf(find<QWidget>(page))); }
  bool tabVisible(const char* page) const { return tabs->isTabVisible(tabs->indexOf(find<QWidget>(page))); }

  // The window owns these controls through Qt's parent links. The pointers stay valid as long as
  // the window does, and nothing has to delete them.
  QTabWidget* tabs;
  QComboBox *fopl, *zeroCoord, *direction, *delivery;
  QTableWidget* orders;
  QTableView* film;
  QLabel* statusLabel;
  QFileDialog* openDialog;
};

// The fill puts the embedded texts into the table and setSlot then picks the language that text()
// reads. Tests that need a given language whatever the current slot use textIn instead.
TextTable FilledTable(int slot, const LanguageFillFlags& flags = {}) {
  TextTable table;
  FillLanguageTable(table, BuiltInTexts::Embedded(), flags);
  table.setSlot(slot);
  return table;
}

}  // namespace

TEST(ApplyMainWindowTexts, WritesCaptionsHintsMenusTitlesAndFilters) {
  FakeMainWindow window;
  const TextTable table = FilledTable(SlotEnglish);
  ApplyMainWindowTexts(&window, table);

  EXPECT_EQ(window.find<QLabel>("Label31")->text(), table.text(txt::DimensionsTexts));
  EXPECT_EQ(window.tabText("TabInput"), QStringLiteral("Order"));
  EXPECT_EQ(window.tabText("TabBaseForm"), QStringLiteral("Construction"));
  EXPECT_EQ(window.tabText("TabCalc"), QStringLiteral("Calculation"));
  EXPECT_EQ(window.find<QToolButton>("ToolSvet")->toolTip(), QStringLiteral("Lamp"));
  EXPECT_EQ(window.find<QMenu>("N36")->title(), table.text(txt::Documents));
  EXPECT_EQ(window.find<QAction>("N37")->text(), table.text(txt::Contract));
  EXPECT_EQ(window.find<QAction>(VideoChannelMenuItem)->text(), QStringLiteral("YouTube channel"));
  EXPECT_EQ(window.find<QGroupBox>("RadioGroupF1")->title(), QStringLiteral("Coordinates"));

  const QStringList orderTitles{QStringLiteral("Date"), QStringLiteral("Client"), QStringLiteral("Number"),
                                QStringLiteral("Comment")};
  for (int column = 0; column < 4; ++column) {
    // A new table widget has no header items, and horizontalHeaderItem returns null for a missing
    // one, so the pass must have created them by now.
    EXPECT_EQ(window.orders->horizontalHeaderItem(column)->text(), orderTitles.at(column));
  }
  EXPECT_EQ(window.film->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Residue,m"));
  EXPECT_EQ(window.statusLabel->text(), QStringLiteral("Order"));

  EXPECT_EQ(window.openDialog->nameFilters().first(), QStringLiteral("File Velunaris (*.vlq)"));
  EXPECT_EQ(window.openDialog->nameFilters().size(), 6);
  QObject* pictures = window.find("OpenDialog2");
  EXPECT_EQ(pictures->property("filter").toString(), table.text(PictureFilterText));
  EXPECT_EQ(pictures->property("filterIndex").toInt(), 1);
}

// A dialog the window owns keeps its own captions: its "Button5" (the
// picture button of the figure dialog) is not the window's "Button5".
TEST(ApplyMainWindowTexts, DialogsOfTheWindowKeepTheirCaptions) {
  FakeMainWindow window;
  auto* dialog = new QDialog(&window);
  auto* own = new QPushButton(QStringLiteral("Load image"), dialog);
  // The fake window has no Button5 of its own, so a search that went into dialogs would find this
  // one and overwrite it.
  own->setObjectName(QStringLiteral("Button5"));
  ApplyMainWindowTexts(&window, FilledTable(SlotEnglish));
  EXPECT_EQ(own->text(), QStringLiteral("Load image"));
}

TEST(ApplyMainWindowTexts, BuiltAndFixedCaptions) {
  for (int slot : {0, 1, 4}) {
    SCOPED_TRACE(slot);
    FakeMainWindow window;
    const TextTable table = FilledTable(slot);
    ApplyMainWindowTexts(&window, table);
    // Label140 is one text with a colon added, and Label308 is two texts joined by a line break.
    // The three captions after them are the same in every slot tried here.
    EXPECT_EQ(window.find<QLabel>("Label140")->text(), table.text(txt::NameOrders) + u':');
    EXPECT_EQ(window.find<QLabel>("Label308")->text(),
              table.text(txt::CoordinatesTexts) + u'\n' + table.text(txt::FromThe));
    EXPECT_EQ(window.find<QLabel>("LabelPogr")->text(), QStringLiteral("Error: 0%"));
    EXPECT_EQ(window.find<QPushButton>("BitBtn21")->text(), QStringLiteral("OK"));
    EXPECT_TRUE(window.find<QLabel>("LabelShov")->text().isEmpty());
  }
  FakeMainWindow russian;
  ApplyMainWindowTexts(&russian, FilledTable(SlotRussian));
  EXPECT_EQ(russian.find<QLabel>("Label308")->text(), QStringLiteral("Координаты\nОт угла"));
}

// Regression: the quantity dialog the window owns showed the order card's
// "Адрес монт." over its price, its own "Label1" taken for the window's.
TEST(ApplyMainWindowTexts, LeavesTheControlsOfTheWindowsDialogsAlone) {
  FakeMainWindow window;
  auto* dialog = new QDialog(&window);
  auto* price = new QLabel(QStringLiteral("price"), dialog);
  price->setObjectName(QStringLiteral("Label1"));
  auto* caption = new QLabel(QStringLiteral("mine"), dialog);
  // The two labels cover both situations: Label140 exists in the window and in the dialog, while
  // Label1 exists in the dialog alone and must not stand in for a missing one.
  caption->setObjectName(QStringLiteral("Label140"));
  const TextTable table = FilledTable(SlotRussian);
  ApplyMainWindowTexts(&window, table);
  EXPECT_EQ(price->text(), QStringLiteral("price"));
  EXPECT_EQ(caption->text(), QStringLiteral("mine"));
  EXPECT_EQ(window.find<QLabel>("Label140")->text(), table.text(txt::NameOrders) + u':');
  // There is a Label1 below the window, but it sits in a dialog and so counts as missing.
  EXPECT_TRUE(FindMissingTargets(&window).contains(QStringLiteral("Label1")));
}

TEST(ApplyMainWindowTexts, ListsReplacedInPlaceKeepTheirOtherItemsAndEmptiedListsEndExact) {
  FakeMainWindow window;
  // One button is checked beforehand so that the loop below can show that replacing the group's
  // items leaves none checked.
  window.find<QWidget>("RadioShovP")->findChildren<QRadioButton*>().first()->setChecked(true);
  const TextTable table = FilledTable(SlotRussian);
  ApplyMainWindowTexts(&window, table);

  // The blank first item stays and the three after it are replaced.
  EXPECT_EQ(Items(window.fopl), (QStringList{QString(), QStringLiteral("наличные"), QStringLiteral("безналичные"),
                                             QStringLiteral("карточка")}));
  EXPECT_EQ(Items(window.zeroCoord),
            (QStringList{table.text(txt::OriginLeftBottom), table.text(txt::OriginLeftUpper),
                         table.text(txt::OriginRightUpper), table.text(txt::OriginRightBottom)}));
  EXPECT_EQ(RadioTexts(window.find<QWidget>("RadioGroupF1")),
            (QStringList{QStringLiteral("От угла"), QStringLiteral("Абсолютный")}));

  auto* seams = window.find<QWidget>("RadioShovP");
  // Five buttons become three: those beyond the new texts must be gone, not left with their old
  // captions.
  EXPECT_EQ(RadioTexts(seams), (QStringList{QStringLiteral(" Шов от стороны"), QStringLiteral(" Шов от центра фигуры"),
                                            QStringLiteral(" Полотно от центра фигуры")}));
  for (QRadioButton* button : seams->findChildren<QRadioButton*>()) EXPECT_FALSE(button->isChecked());

  EXPECT_EQ(Items(window.direction), (QStringList{table.text(txt::XYCounterclockwise), table.text(txt::XYClockwise)}));
  EXPECT_EQ(window.direction->currentText(), table.text(txt::XYCounterclockwise)) << "the box shows its item 0";
}

TEST(ApplyMainWindowTexts, RunningTwiceGivesWhatRunningOnceGives) {
  FakeMainWindow once, twice;
  const TextTable table = FilledTable(SlotEnglish);
  ApplyMainWindowTexts(&once, table);
  ApplyMainWindowTexts(&twice, table);
  // The second pass starts from the lists the first one left. If it appended instead of replacing,
  // the four coordinate items would become eight.
  ApplyMainWindowTexts(&twice, table);
  EXPECT_EQ(Items(twice.zeroCoord), Items(once.zeroCoord));
  EXPECT_EQ(RadioTexts(twice.find<QWidget>("RadioShovP")), RadioTexts(once.find<QWidget>("RadioShovP")));
  EXPECT_EQ(twice.find<QLabel>("Label308")->text(), once.find<QLabel>("Label308")->text());
  EXPECT_EQ(twice.openDialog->nameFilters(), once.openDialog->nameFilters());
}

TEST(ApplyMainWindowTexts, RussianShowsItsOwnItemsAndOtherSlotsHideSomeOfThem) {
  FakeMainWindow window;
  // Both are hidden by hand, so finding them visible after the Russian pass proves that the pass
  // showed them.
  window.find<QAction>("N22")->setVisible(false);
  window.tabs->setTabVisible(window.tabs->indexOf(window.find<QWidget>("TabSpis")), false);

  TextTable table = FilledTable(SlotRussian);
  ApplyMainWindowTexts(&window, table);
  EXPECT_TRUE(window.find<QAction>("MenuPlanning")->isVisible());
  EXPECT_TRUE(window.find<QAction>("N22")->isVisible());
  // A menu's entry in the menu bar is its menuAction; the QMenu's own visibility only tells
  // whether it is popped up.
  EXPECT_TRUE(window.find<QMenu>("N36")->menuAction()->isVisible());
  EXPECT_TRUE(window.tabVisible("TabOtgr"));
  EXPECT_TRUE(window.tabVisible("TabSpis"));
  EXPECT_FALSE(window.film->isColumnHidden(1));
  EXPECT_FALSE(window.film->isColumnHidden(2));

  table.setSlot(SlotEnglish);
  ApplyMainWindowTexts(&window, table);
  EXPECT_FALSE(window.find<QAction>("MenuPlanning")->isVisible());
  EXPECT_FALSE(window.find<QMenu>("N36")->menuAction()->isVisible());
  EXPECT_FALSE(window.tabVisible("TabOtgr"));
  // The window is never shown, so isVisible would be false for its child widgets in any case.
  // isHidden tells whether the widget was hidden explicitly.
  EXPECT_TRUE(window.find<QPushButton>("BitBtn5")->isHidden());
  EXPECT_TRUE(window.find<QLabel>("Label229")->isHidden());
  // Shown for Russian but not on the hide list: they stay.
  EXPECT_TRUE(window.tabVisible("TabSpis"));
  EXPECT_TRUE(window.find<QAction>("N22")->isVisible());
  EXPECT_FALSE(window.film->isColumnHidden(1));
  // Back to Russian: Label229 is hidden for other slots but not shown for Russian.
  table.setSlot(SlotRussian);
  ApplyMainWindowTexts(&window, table);
  EXPECT_TRUE(window.find<QLabel>("Label229")->isHidden());
  EXPECT_FALSE(window.find<QPushButton>("BitBtn5")->isHidden());
}

TEST(ApplyMainWindowTexts, EmptyTextGivesEmptyCaption) {
  FakeMainWindow window;
  TextTable table = FilledTable(SlotEnglish);
  // Text 417 is the one Label31 shows. An empty text must clear the caption and not be skipped,
  // which would leave "design" standing.
  table.setText(SlotEnglish, vls::TextId::FromNumber(417), QString());
  ApplyMainWindowTexts(&window, table);
  EXPECT_TRUE(window.find<QLabel>("Label31")->text().isEmpty());
}

TEST(FillCaptions, SetFromTheSlotOfTheFillAndLeftByTheLanguagePass) {
  FakeMainWindow window;
  TextTable table = FilledTable(SlotRussian);
  // Label120 and BitBtn20 are written by this call in the slot current at the time. The later pass
  // in English must not touch them, so they keep their Russian text.
  ApplyFillCaptions(&window, table);
  EXPECT_EQ(window.find<QLabel>("Label120")->text(), table.textIn(0, txt::DataWriteOffComponents));
  EXPECT_EQ(window.find<QPushButton>("BitBtn20")->text(), QStringLiteral("Принять"));
  table.setSlot(SlotEnglish);
  ApplyMainWindowTexts(&window, table);
  EXPECT_EQ(window.find<QLabel>("Label120")->text(), table.textIn(0, txt::DataWriteOffComponents)) << "stays Russian";
  EXPECT_EQ(window.find<QPushButton>("BitBtn20")->text(), QStringLiteral("Принять"));
}

TEST(LanguagePick, TakesTheChosenSlotOnlyFromTheShowingDialogAndAppliesTheTextsAlways) {
  // Items 1 and 4, picked in a showing dialog, become the slot. The table starts on Russian, slot
  // 0, and stays there when the dialog is not showing (1, false) or nothing is selected (-1).
  const struct {
    int item;
    bool showing;
    int slot;
  } cases[] = {{1, true, 1}, {4, true, 4}, {1, false, 0}, {-1, true, 0}};
  for (const auto& c : cases) {
    FakeMainWindow window;
    TextTable table = FilledTable(SlotRussian);
    ApplyFillCaptions(&window, table);
    // A wrong caption is planted so that the check below proves the texts are written even where
    // the slot does not change.
    window.find<QLabel>("Label31")->setText(QStringLiteral("stale"));
    EXPECT_EQ(ApplyLanguagePick(&window, table, c.item, c.showing), c.slot) << c.item << c.showing;
    EXPECT_EQ(table.slot(), c.slot);
    EXPECT_EQ(window.find<QLabel>("Label31")->text(), table.textIn(c.slot, txt::DimensionsTexts))
        << "applied in every case";
    EXPECT_EQ(window.find<QLabel>("Label120")->text(), table.textIn(SlotRussian, txt::DataWriteOffComponents))
        << "no second fill";
  }
}

// Slot 2 has no write-off texts of its own: the fill's captions show the English.
// The French slot once lent this caption from the English one; it has its own now.
TEST(FillCaptions, ShowTheCurrentSlotsOwnText) {
  FakeMainWindow window;
  const TextTable table = FilledTable(SlotFrench);
  ApplyFillCaptions(&window, table);
  EXPECT_EQ(window.find<QLabel>("Label120")->text(), table.textIn(SlotFrench, txt::DataWriteOffComponents));
  // Without this inequality the check above would also pass on a French text that merely repeats
  // the English one.
  EXPECT_NE(window.find<QLabel>("Label120")->text(), table.textIn(SlotEnglish, txt::DataWriteOffComponents));
}

TEST(IniTextItems, ReplacedDeliveryKindsBecomeListItems) {
  FakeMainWindow window;
  TextTable table = FilledTable(SlotEnglish);
  ApplyMainWindowTexts(&window, table);
  // The ini texts go into the table first, and the returned list tells the next call which of them
  // to write into the controls. otgr2 is the second delivery kind, so item index 1 changes and
  // item 0 keeps the table's text.
  const QList<int> replaced = ApplyIniTexts(table, {{QStringLiteral("otgr2"), QStringLiteral("Our van")}});
  ApplyIniTextItems(&window, table, replaced);
  EXPECT_EQ(window.delivery->itemText(1), QStringLiteral("Our van"));
  EXPECT_EQ(window.delivery->itemText(0), table.text(txt::SelfShipment));
}

// Two controls with one name: the text goes where findChild finds the name
// (the nearer of them, or the first in child order at the same depth), and
// the other keeps its caption.
TEST(ApplyMainWindowTexts, ANameHeldTwiceIsWrittenWhereFindChildFindsIt) {
  const TextTable table = FilledTable(SlotEnglish);
  const QString design = QStringLiteral("design");
  {
    QWidget root;
    auto* panel = new QWidget(&root);
    // This label is created first and sits under the first child, yet the other one wins, because
    // findChild checks direct children before it goes deeper.
    auto* deep = Named(&root, "Label31", new QLabel(design, panel));
    auto* near = Named(&root, "Label31", new QLabel(design, &root));
    ApplyMainWindowTexts(&root, table);
    ASSERT_EQ(root.findChild<QLabel*>(QStringLiteral("Label31")), near);
    EXPECT_EQ(near->text(), table.text(txt::DimensionsTexts));
    EXPECT_EQ(deep->text(), design);
  }
  {
    QWidget root;
    // Both labels sit two levels down under separate panels, so the order of the panels decides.
    auto* first = Named(&root, "Label31", new QLabel(design, new QWidget(&root)));
    auto* second = Named(&root, "Label31", new QLabel(design, new QWidget(&root)));
    ApplyMainWindowTexts(&root, table);
    ASSERT_EQ(root.findChild<QLabel*>(QStringLiteral("Label31")), first);
    EXPECT_EQ(first->text(), table.text(txt::DimensionsTexts));
    EXPECT_EQ(second->text(), design);
  }
}

TEST(ApplyMainWindowTexts, MissingTargetsAreSkippedAndListed) {
  FakeMainWindow window;
  ApplyMainWindowTexts(&window, FilledTable(SlotEnglish));  // must not stumble over them
  const QStringList missing = FindMissingTargets(&window);
  EXPECT_TRUE(missing.contains(QStringLiteral("Label97")));
  // The last letter of this name is a Cyrillic С. Typed with a Latin C it would be a different
  // string and not be found.
  EXPECT_TRUE(missing.contains(QStringLiteral("Tool1С")));
  EXPECT_FALSE(missing.contains(QStringLiteral("Label31")));
  EXPECT_FALSE(missing.contains(QStringLiteral("StatusBar1")));
  EXPECT_EQ(missing.count(QStringLiteral("Label97")), 1);
}

// A language changed while windows are open: what they show as a text of the
// old slot follows into the new one; values stay as they are.
TEST(FollowLanguageChange, CaptionsOfTheOldSlotTakeTheirTextInTheNewOne) {
  // A small table of its own makes ambiguous texts possible. Numbers 13, 14 and 15 share one
  // Russian word; two of them give Qty and one gives Quantity, so Qty wins two to one.
  TextTable table;
  const struct {
    int number;
    const char* russian;
    const char* english;
  } texts[] = {{10, "Итого", "Total"},
               {11, "Отступ", "Indent"},
               {12, "см", "cm"},
               {13, "Кол-во", "Qty"},
               {14, "Кол-во", "Quantity"},
               {15, "Кол-во", "Qty"},
               {16, "Последний угол-", "Last corner-"},
               {17, "Склад", "Store"}};
  for (const auto& t : texts) {
    table.setText(SlotRussian, vls::TextId::FromNumber(t.number), QString::fromUtf8(t.russian));
    table.setText(SlotEnglish, vls::TextId::FromNumber(t.number), QString::fromUtf8(t.english));
  }
  const struct {
    const char* shown;
    const char* followed;
  } cases[] = {
      {"Итого", "Total"},                      // a text
      {"Итого:", "Total:"},                    // with its colon
      {"Итого = 0.00", "Total = 0.00"},        // with a figure
      {"Отступ см", "Indent cm"},              // a name and its unit
      {"Кол-во", "Qty"},                       // shared: the reading most numbers have
      {"Последний угол-D", "Last corner-D"},   // with a vertex letter
      {"Итого по заказу", "Итого по заказу"},  // with words after it: no text
      {"Петров", "Петров"},                    // no text at all
  };
  // None of these widgets gets an object name: this pass goes by the text a widget shows.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  QList<QLabel*> labels;
  for (const auto& c : cases) labels << new QLabel(QString::fromUtf8(c.shown), &window);
  auto* group = new QGroupBox(QStringLiteral("Склад"), &window);
  auto* button = new QPushButton(QStringLiteral("Итого"), group);
  button->setToolTip(QStringLiteral("Кол-во"));
  // Values: a list's items and a field's text are the user's or the database's.
  auto* list = new QComboBox(&window);
  list->addItem(QStringLiteral("Склад"));
  auto* field = new QLineEdit(QStringLiteral("Склад"), &window);
  // The list type is spelled out because the three pointers have different types, from which no
  // common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{group, list, field}) layout->addWidget(w);

  table.setSlot(SlotEnglish);
  // The table must already be on the new slot. The old one is passed along so that the captions on
  // show can be looked up in the language they were written in.
  FollowLanguageChange({&window}, table, SlotRussian);
  for (int i = 0; i < int(std::size(cases)); ++i)
    EXPECT_EQ(labels[i]->text(), QString::fromUtf8(cases[i].followed)) << cases[i].shown;
  EXPECT_EQ(group->title(), "Store");
  EXPECT_EQ(button->text(), "Total");
  EXPECT_EQ(button->toolTip(), "Qty");
  EXPECT_EQ(list->itemText(0), "Склад");
  EXPECT_EQ(field->text(), "Склад");
  // The same slot again changes nothing.
  FollowLanguageChange({&window}, table, SlotEnglish);
  EXPECT_EQ(group->title(), "Store");
}

// Widgets cannot be created without a QApplication, so it is built before the tests run and lives
// until they have finished. That is why the file has a main of its own.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
