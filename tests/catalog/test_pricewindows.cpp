// The price list, technology links and interchangeable-texture windows driven
// as a person would, on a SQLite order database, and the catalogue commands of
// the databases menu in the running main window.
#include "catalog/ui/catalogreport.h"
#include "catalog/ui/pricelistwindow.h"
#include "catalog/ui/registercatalog.h"
#include "catalog/ui/techlinkswindow.h"
#include "catalog/ui/texturelistswindow.h"

#include "calc/ui/calctab.h"
#include "calc/ui/registercalc.h"
#include "catalog/datacatalog.h"
#include "catalog/pricepages.h"
#include "clients/ui/registerclients.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/schema/schemabuilder.h"
#include "platform/ui/titlefit.h"
#include "tests/support/dbtest.h"
#include "tests/support/calctab.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/testapp.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "texts/texttable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace catalog::ui;

// Runs `act` on the next modal dialog that opens, then lets the caller go on.
void OnNextModal(std::function<void(QWidget*)> act) {
  // The zero-delay timer fires when an event loop next runs, which is normally the loop of the
  // modal dialog itself. So this has to be called before the click or command that opens the
  // dialog. `act` is copied, as the caller returns before it runs; locals it captures by reference
  // must live until the dialog closes. If no modal is open when the timer fires, nothing happens
  // and there is no second try.
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    act(modal);
  });
}

// The application exists before the fixture's dialogs are made.
struct PriceWindowsApp {
  // Widgets cannot be constructed without a QApplication. The fixture holds this as its first
  // member, so it is constructed ahead of the dialogs.
  PriceWindowsApp() { vls::test::EnsureApplication(); }
};

// Gives each test its own SQLite database, the built-in texts, a scripted prompt and the dialogs
// the windows share. Texture 10 is entered both in the faktura table and in the in-memory
// catalogue, and the two have to agree.
class PriceWindows : public ::testing::Test {
 protected:
  PriceWindows() : m_db(vls::test::uniqueConnectionName("pricewin")) {
    vls::FillLanguageTable(m_texts, vls::BuiltInTexts::Embedded(), {});
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(m_db.openSqlite(m_file.path()));
    vls::schema::CreateMissing(m_db);
    m_db.exec(
        "INSERT INTO faktura (id_server, name, sfakt, status, price, priced) VALUES (10, 'Gloss 320', 320, 0, 500, "
        "400)");
    // Works 30 and 31 have the codes 3 and 8, one on each side of the limit of 5 up to which a
    // work is built in. Rows 40, 41 and 42 share the name Lamp so that the rename tests can tell
    // which of them follow.
    m_db.exec(
        "INSERT INTO components (id_comp, typecomp, namecomp, edizmer, numord, status, sprice, sprice4) VALUES "
        "(30, 4, 'Corner', 'pc', '3', 0, 100, NULL), (31, 4, 'Own work', 'pc', '8', 0, 50, NULL), "
        "(40, 3, 'Lamp', 'pc', NULL, 5, 250, NULL), (41, 3, 'Lamp', 'pc', NULL, 0, NULL, NULL), "
        "(42, 15, 'Lamp', 'pc', NULL, 6, 40, NULL), (50, 10, 'Cutting', 'm', NULL, 0, NULL, 1)");
    // The pointer makes row 41 a batch of article 40. Row 42 shares only the name, and the two
    // rename tests come out differently because of it.
    m_db.exec("UPDATE components SET id_compname=40 WHERE id_comp=41");
    m_catalog.AddFactura(1, 10, 0, 320, 7, 500, 400, 0, "Gloss 320");
  }

  PriceWindowContext Context() {
    // The text lookup captures the fixture, so a window made from this context must not outlive
    // it.
    return {m_db,   m_prompt, m_catalog,  [this](vls::TextId n) { return m_texts.text(n); },
            m_item, m_markup, m_wholesale};
  }

  PriceWindowsApp m_app;
  // Declared before m_db and therefore destroyed after it, so the file object outlives the
  // connection that uses it.
  vls::test::TempSqliteFile m_file;
  vls::Database m_db;
  vls::TextTable m_texts;
  vls::ScriptedPrompt m_prompt;
  CDataCatalog m_catalog;
  TInsertTech m_item;
  TInsertTech1 m_markup;
  TFormUpdateprice m_wholesale;
};

TEST_F(PriceWindows, PriceListRefusesWhatItMayNotDo) {
  TFormTech window(Context());
  EXPECT_EQ(window.windowTitle(), "Цены и расценки");
  ASSERT_EQ(window.Page(), catalog::kFilmPage);
  EXPECT_EQ(window.Grid(catalog::kFilmPage)->item(0, 0)->text(), "Gloss 320 (320)");
  EXPECT_EQ(window.Grid(catalog::kFilmPage)->horizontalHeaderItem(4)->text(), "Опт 1");
  EXPECT_FALSE(window.ToolButtonExport->isEnabled()) << "no export without its spreadsheet writer";

  window.InsertClientButton->click();
  window.PagesPriceList->setCurrentIndex(catalog::kHarpoonPage);
  window.ToolButtonWholesalePrices->click();
  // Both refusals are compared at once, in the order of the clicks: the insert on the film page,
  // then wholesale prices on the harpoon page.
  EXPECT_EQ(m_prompt.texts(), (QList<QString>{"Добавление пленки в базе фактур", "Операция недоступна"}));

  window.PagesPriceList->setCurrentIndex(catalog::kRatesPage);
  EXPECT_FALSE(window.InsertClientButton->isEnabled());
  EXPECT_FALSE(window.DeleteClientButton->isEnabled());
  window.PagesPriceList->setCurrentIndex(catalog::kExtraWorksPage);
  EXPECT_TRUE(window.InsertClientButton->isEnabled());
  EXPECT_TRUE(window.DeleteClientButton->isEnabled());

  // The built-in work with code "3" stays; the user's own work goes after a Yes.
  ASSERT_EQ(window.List().recordCount(), 2);
  window.Grid(catalog::kExtraWorksPage)->selectRow(0);
  ASSERT_EQ(window.List().valueAt(0, "numord").toString(), "3");
  window.DeleteClientButton->click();
  EXPECT_EQ(m_prompt.texts().last(), "Удаление заблокировано");
  // The answer is queued before the click, because the question is asked and answered while the
  // click is still being handled.
  m_prompt.answer(vls::PromptAnswer::Yes);
  window.Grid(catalog::kExtraWorksPage)->selectRow(1);
  window.DeleteClientButton->click();
  EXPECT_EQ(m_prompt.texts().last(), "Удалить позицию?");
  EXPECT_EQ(m_db.scalar("SELECT status FROM components WHERE id_comp=30").toInt(), 0);
  // Deleting sets the status to 1 and keeps the row in the table; only the list gets shorter.
  EXPECT_EQ(m_db.scalar("SELECT status FROM components WHERE id_comp=31").toInt(), 1);
  EXPECT_EQ(window.List().recordCount(), 1);
}

TEST_F(PriceWindows, ItemDialogRenamesTheArticleEverywhereItIsCopied) {
  TFormTech window(Context());
  window.PagesPriceList->setCurrentIndex(catalog::kComponentsPage);
  ASSERT_EQ(window.List().recordCount(), 1);
  // Queued ahead of the click below, which does not return until the dialog is closed.
  OnNextModal([](QWidget* w) {
    auto* dlg = qobject_cast<TInsertTech*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->EditPrice->text(), "250");
    EXPECT_TRUE(dlg->Combotypecompl->isVisibleTo(dlg));
    EXPECT_FALSE(dlg->Combotypegarp->isVisibleTo(dlg));
    dlg->EditName->setText("Spot lamp");
    dlg->EditPrice1->clear();
    // Sent as key events, since the change from comma to point and the refused characters belong
    // to typing: "12,5%'" leaves "12.5".
    QTest::keyClicks(dlg->EditPrice1, "12,5%'");
    EXPECT_EQ(dlg->EditPrice1->text(), "12.5") << "a comma typed is a point; % and ' are refused";
    dlg->ButtonOk->click();
  });
  window.EditClientButton->click();
  // Edited from the price list, the new name reaches the article 40, its batch 41 and the link
  // head 42. The same edit from the links window leaves 42 as it was.
  for (int id : {40, 41, 42})
    EXPECT_EQ(m_db.scalar("SELECT namecomp FROM components WHERE id_comp=?", {id}).toString(), "Spot lamp") << id;
  EXPECT_DOUBLE_EQ(m_db.scalar("SELECT sprice1 FROM components WHERE id_comp=40").toDouble(), 12.5);
  EXPECT_EQ(window.Grid(catalog::kComponentsPage)->item(0, 0)->text(), "Spot lamp");
}

TEST_F(PriceWindows, MarkupInsertedThroughItsDialogAndPricesEditedInTheGrid) {
  TFormTech window(Context());
  window.PagesPriceList->setCurrentIndex(catalog::kMarkupsPage);
  OnNextModal([](QWidget* w) {
    auto* dlg = qobject_cast<TInsertTech1*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->EditPrice->text(), "0");
    dlg->EditName->setText("Rush order");
    // QButtonGroup::button takes an id and not a position. Id 4 is what ends up in sprice4, and
    // the grid shows it as a percentage on the whole order.
    dlg->Targets->button(4)->click();
    dlg->ButtonOk->click();
  });
  window.InsertClientButton->click();
  ASSERT_EQ(window.List().recordCount(), 1);
  EXPECT_EQ(window.Grid(catalog::kMarkupsPage)->item(0, 2)->text(), "На весь заказ, %");
  // sprice is 0 because the price field was left at the "0" it opened with.
  EXPECT_EQ(
      m_db.scalar("SELECT COUNT(*) FROM components WHERE typecomp=5 AND sprice=0 AND sprice4=4 AND id_comp>0").toInt(),
      1);

  // A price typed into the film grid is stored and marks the texture for upload.
  window.PagesPriceList->setCurrentIndex(catalog::kFilmPage);
  // Changing the item stands for a finished edit: the window picks it up and writes it to the
  // table. Column 3 of the film page is priced, and a comma is accepted as the decimal point.
  window.Grid(catalog::kFilmPage)->item(0, 3)->setText("375,5");
  EXPECT_DOUBLE_EQ(m_db.scalar("SELECT priced FROM faktura WHERE id_server=10").toDouble(), 375.5);
  EXPECT_EQ(m_db.scalar("SELECT canupdate FROM faktura WHERE id_server=10").toInt(), 1);
  // Lets pending events run before the cell is read again; by then the typed "375,5" has become
  // the stored "375.5".
  QApplication::processEvents();
  EXPECT_EQ(window.Grid(catalog::kFilmPage)->item(0, 3)->text(), "375.5") << "the grid shows what was stored";

  // So is an article's wholesale level, and a price emptied in the grid is no price.
  window.PagesPriceList->setCurrentIndex(catalog::kComponentsPage);
  // Column 5 is sprice11 on this page, but sprice12 on the film page, so a column number cannot be
  // carried from one page to the other.
  window.Grid(catalog::kComponentsPage)->item(0, 5)->setText("7,25");
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(m_db.scalar("SELECT sprice11 FROM components WHERE id_comp=40").toDouble(), 7.25);
  window.Grid(catalog::kComponentsPage)->item(0, 3)->setText("");
  QApplication::processEvents();
  // An emptied cell must be stored as NULL, because 0 would be a price.
  EXPECT_TRUE(m_db.scalar("SELECT sprice FROM components WHERE id_comp=40").isNull());
  EXPECT_EQ(m_db.scalar("SELECT canupdate FROM components WHERE id_comp=40").toInt(), 1);
  EXPECT_EQ(window.Grid(catalog::kComponentsPage)->item(0, 3)->text(), "");
}

TEST_F(PriceWindows, WholesaleDialogSetsTheChosenLevel) {
  m_db.exec("UPDATE faktura SET price=1234.5");
  TFormTech window(Context());
  OnNextModal([](QWidget* w) {
    auto* dlg = qobject_cast<TFormUpdateprice*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->ComboPriceLevel->count(), 6);
    // Index 2 selects the level held in sprice12.
    dlg->ComboPriceLevel->setCurrentIndex(2);
    dlg->EditPercent->clear();
    QTest::keyClicks(dlg->EditPercent, "10");
    dlg->ComboRounding->setCurrentText("-2");
    dlg->ButtonOk->click();
  });
  window.ToolButtonWholesalePrices->click();
  // 1234.5 less 10 percent is 1111.05, and rounding "-2" goes to whole hundreds, which gives 1100.
  EXPECT_DOUBLE_EQ(m_db.scalar("SELECT sprice12 FROM faktura WHERE id_server=10").toDouble(), 1100);
  EXPECT_EQ(window.Grid(catalog::kFilmPage)->item(0, 5)->text(), "1100");
}

TEST_F(PriceWindows, LinksWindowRefusesALinkThatContainsItself) {
  TFormTechBounds window(
      m_db, m_prompt, [this](vls::TextId n) { return m_texts.text(n); }, m_item);
  EXPECT_EQ(window.windowTitle(), "Связи");
  ASSERT_EQ(window.Links().recordCount(), 1) << "the head of the fixture";
  ASSERT_EQ(window.Nomenclature().recordCount(), 1);

  // The lamp is already the base of a calculation link, not of a statement link.
  window.ButtonAddBaseElement->click();
  EXPECT_EQ(m_prompt.texts().last(), "Базовый элемент уже в списке: отредактируйте связь.");
  // The second page holds statement links. The lamp has no head there yet, so the button that was
  // refused on the first page now creates one.
  window.PagesLinkKind->setCurrentIndex(1);
  window.ButtonAddBaseElement->click();
  ASSERT_EQ(window.Links().recordCount(), 1);
  const int key = window.Links().valueAt(0, "id_comp").toInt();
  ASSERT_GT(key, 0);

  // An item whose identifier is the link's own key.
  m_db.exec("INSERT INTO components (id_comp, typecomp, namecomp, status) VALUES (?, 3, 'Clash', 5)", {key});
  // The search narrows the nomenclature to one row, which leaves no doubt about the item the add
  // button takes.
  window.EditSearchComponents->setText("Clash");
  ASSERT_EQ(window.Nomenclature().recordCount(), 1);
  window.EditQuantity->setText("1");
  window.ButtonAddMember->click();
  EXPECT_EQ(m_prompt.texts().last(), "невозможно создать циклическую связь");
  EXPECT_EQ(window.Members().recordCount(), 0);

  // The base element itself may be part of its link.
  window.EditSearchComponents->setText("Lamp");
  ASSERT_EQ(window.Nomenclature().recordCount(), 1);
  // A quantity given with a comma gets the same answer as a missing one; written with a point, as
  // below, it is accepted.
  window.EditQuantity->setText("0,5");
  window.ButtonAddMember->click();
  EXPECT_EQ(m_prompt.texts().last(), "Задайте количество");
  window.EditQuantity->setText("2.5");
  window.EditRounding->setText("1");
  window.ButtonAddMember->click();
  ASSERT_EQ(window.Members().recordCount(), 1);
  EXPECT_EQ(window.GridStatementMembers->item(0, 1)->text(), "2.5");
}

// The links window edits the item on its nomenclature side; the links made
// with the item keep the name they were made with, its stock batches follow.
TEST_F(PriceWindows, LinksWindowEditRenamesTheBatchesButNotTheLinks) {
  TFormTechBounds window(
      m_db, m_prompt, [this](vls::TextId n) { return m_texts.text(n); }, m_item);
  ASSERT_EQ(window.Nomenclature().recordCount(), 1);
  OnNextModal([](QWidget* w) {
    auto* dlg = qobject_cast<TInsertTech*>(w);
    ASSERT_NE(dlg, nullptr);
    // The dialog object is shared and set up by each caller: opened from here it hides the type
    // choice, opened from the components page it shows it.
    EXPECT_FALSE(dlg->Combotypecompl->isVisibleTo(dlg));
    dlg->EditName->setText("Spot lamp");
    dlg->ButtonOk->click();
  });
  window.EditItem();
  EXPECT_EQ(m_db.scalar("SELECT namecomp FROM components WHERE id_comp=40").toString(), "Spot lamp");
  EXPECT_EQ(m_db.scalar("SELECT namecomp FROM components WHERE id_comp=41").toString(), "Spot lamp");
  EXPECT_EQ(m_db.scalar("SELECT namecomp FROM components WHERE id_comp=42").toString(), "Lamp");
  EXPECT_EQ(window.Links().valueAt(0, "namecomp").toString(), "Lamp");
}

TEST_F(PriceWindows, TextureListsWindowCreatesAndFillsLists) {
  m_db.exec("INSERT INTO mcolor (id_server, name, status) VALUES (5, 'White', 0), (6, 'Black', 0)");
  // A typechange of 0 means the link belongs to no list, so both links start out as available.
  m_db.exec(
      "INSERT INTO faktwc (id_server, id_faktura, id_color, status, typechange) VALUES "
      "(1, 10, 5, 0, 0), (2, 10, 6, 0, 0)");
  m_catalog.AddColor(1, 5, 0, 0xFFFFFF, "White");
  m_catalog.AddColor(2, 6, 0, 0, "Black");
  TFormfaktChange window(m_db, m_prompt, m_catalog, [this](vls::TextId n) { return m_texts.text(n); });
  window.Open();
  EXPECT_EQ(window.windowTitle(), "Списки взаимозаменяемых фактур");
  ASSERT_EQ(window.GridAvailable->rowCount(), 2);
  // Black comes first although its link has the higher number, so the rows are not in link order.
  EXPECT_EQ(window.GridAvailable->item(0, 0)->text(), "Gloss 320 (320)-Black");

  // Adding is tried before a list exists on purpose; it must be refused with a message and leave
  // the available links where they are.
  window.ButtonAddToList->click();
  EXPECT_EQ(m_prompt.texts().last(), "Списка не создано");
  window.ButtonCreateList->click();
  ASSERT_EQ(window.Lists(), QList<int>{1});
  EXPECT_EQ(window.GridLists->item(0, 0)->text(), "Список-1");
  // One click takes both available links into list 1 and leaves none, so the next click is refused
  // for want of a texture.
  window.ButtonAddToList->click();
  EXPECT_EQ(window.GridListLinks->rowCount(), 2);
  EXPECT_EQ(window.GridAvailable->rowCount(), 0);
  window.ButtonAddToList->click();
  EXPECT_EQ(m_prompt.texts().last(), "Фактура не задана");

  // Each trigger takes one link out. The list goes with its last link, and both links are
  // available again.
  window.ActionRemoveLink->trigger();
  window.ActionRemoveLink->trigger();
  EXPECT_TRUE(window.Lists().isEmpty()) << "the emptied list is gone";
  EXPECT_EQ(window.GridAvailable->rowCount(), 2);
}

// The databases menu of the running main window: the sample catalogue is
// imported from the menu, and each catalogue window opens from its entry.
TEST(CatalogueMenuInMainWindow, ImportTheSampleAndOpenEachWindow) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterCatalogWindows, vls::clients::ui::RegisterClients}));
  vls::shell::CommandRegistry& commands = run.window.Core.Commands;
  for (const vls::shell::CommandId id :
       {vls::cmd::Prices, vls::cmd::Links, vls::cmd::InterchangeableTextures, vls::cmd::ImportTextures})
    EXPECT_TRUE(commands.isEnabled(id)) << id;
  // "Фактуры" shows the catalogue's check report: with nothing to report it is off.
  EXPECT_FALSE(commands.isEnabled(vls::cmd::TextureEditor));
  // "Экспорт фактур" has nothing to do and is not offered.
  auto* textureExport = run.window.findChild<QAction*>(vls::cmd::ExportTextures.toString());
  ASSERT_NE(textureExport, nullptr);
  EXPECT_FALSE(textureExport->isVisible());
  vls::Database& db = run.db();
  auto* orders = vls::orders::ui::FindOrdersTab(run.window.parts());
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->Catalog().FacturaCount(), 0) << "a new installation has an empty catalogue";

  // Remembering the count so far lets the checks below look at only what the import asks.
  const qsizetype before = run.prompt.asked().size();
  // The path is queued before the command runs, because the import asks for the file while the
  // command is still being handled.
  run.prompt.answerPath(VLS_SAMPLE_CATALOGUE);
  ASSERT_TRUE(commands.trigger(vls::cmd::ImportTextures));
  ASSERT_EQ(run.prompt.asked().size(), before + 2) << "the file, then what was imported";
  EXPECT_TRUE(run.prompt.asked()[before].file.filter.contains("*.xkr"));
  const int textures = db.scalar("SELECT COUNT(*) FROM faktura").toInt();
  EXPECT_GE(textures, 3);
  // The expected counts are taken from the tables after the import, so the message is held to what
  // was stored. Only its beginning is compared; the number of components is left open.
  EXPECT_TRUE(run.prompt.texts().last().startsWith(QStringLiteral("Загружено фактур: %1, цветов: %2, комплектующих: ")
                                                       .arg(textures)
                                                       .arg(db.scalar("SELECT COUNT(*) FROM mcolor").toInt())))
      << run.prompt.texts().last().toStdString();
  // The in-memory catalogue follows the tables through the event loop, so it is read only after
  // pending events have run.
  QApplication::processEvents();
  EXPECT_GE(orders->Catalog().FacturaCount(), 3) << "the pickers follow the imported catalogue";
  EXPECT_DOUBLE_EQ(run.window.State.Settings.SObr, 1.5);
  // A clean catalogue has nothing to report.
  EXPECT_FALSE(commands.isEnabled(vls::cmd::TextureEditor));

  QString priceTitle;
  // Starts at -1, which no record count can be, so a dialog that did not open shows up as a
  // failure below.
  int filmRows = -1;
  OnNextModal([&](QWidget* w) {
    auto* prices = qobject_cast<TFormTech*>(w);
    ASSERT_NE(prices, nullptr);
    priceTitle = prices->windowTitle();
    EXPECT_TRUE(prices->ToolButtonExport->isEnabled()) << "the export is offered in the running program";
    EXPECT_TRUE(prices->ToolButtonSaveToServer->isEnabled()) << "the client identifier fix-up is offered too";
    filmRows = prices->List().recordCount();
    // Every page's name stays readable beside its price columns, its title whole.
    for (int page = 0; page < prices->PagesPriceList->count(); ++page) {
      // Each page is made current and events are run before measuring, because a hidden page is
      // not yet laid out.
      prices->PagesPriceList->setCurrentIndex(page);
      QApplication::processEvents();
      QTableWidget* grid = prices->Grid(page);
      // The first column needs the wider of two widths: its whole title, or 30 average characters
      // for the names.
      const int least = std::max(vls::ui::ColumnTitleWidth(*grid->horizontalHeader(), 0),
                                 grid->fontMetrics().averageCharWidth() * 30);
      EXPECT_GE(grid->columnWidth(0), least) << prices->PagesPriceList->tabText(page).toStdString();
    }
    prices->CloseButton->click();
  });
  // Does not return until the dialog is closed, so the title and row count are filled in by the
  // next line.
  commands.trigger(vls::cmd::Prices);
  EXPECT_EQ(priceTitle, "Цены и расценки");
  EXPECT_GE(filmRows, 3);

  int nomenclature = -1;
  OnNextModal([&](QWidget* w) {
    auto* links = qobject_cast<TFormTechBounds*>(w);
    ASSERT_NE(links, nullptr);
    nomenclature = links->Nomenclature().recordCount();
    links->reject();
  });
  commands.trigger(vls::cmd::Links);
  EXPECT_GE(nomenclature, 2);

  ASSERT_TRUE(commands.trigger(vls::cmd::InterchangeableTextures));
  // This window is not modal: the command returns while it is open, so it is found by object name
  // and closed here without OnNextModal.
  auto* lists = run.window.findChild<TFormfaktChange*>("FormfaktChange");
  ASSERT_NE(lists, nullptr);
  EXPECT_TRUE(lists->isVisible());
  EXPECT_GE(lists->GridAvailable->rowCount(), 5);
  lists->close();

  // A texture narrower than a metre is reported as soon as the catalogue
  // follows its table.
  db.exec("INSERT INTO faktura (id_server, name, sfakt, status) VALUES (99, 'Narrow 50', 50, 0)");
  QApplication::processEvents();
  EXPECT_TRUE(commands.isEnabled(vls::cmd::TextureEditor));
  QString report;
  OnNextModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TCatalogReport*>(w);
    ASSERT_NE(dlg, nullptr);
    report = dlg->MemoReport->toPlainText();
    dlg->accept();
  });
  commands.trigger(vls::cmd::TextureEditor);
  EXPECT_TRUE(report.contains("Narrow 50 (50)")) << report.toStdString();
}

// A name pasted longer than the item dialog takes stops at what its column
// holds: the price list stores and shows the item with the name as pasted up
// to there.
TEST(CatalogueMenuInMainWindow, ANameTypedBeyondItsColumnIsKeptAsTheColumnHoldsIt) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterCatalogWindows}));
  // 25 characters with two kinds of quotation marks, then 200 Cyrillic letters: 225 in all against
  // a column that holds 150. These letters take two bytes each in UTF-8, so counting bytes instead
  // of characters would give a different cut.
  const QString typed = QStringLiteral("Светильник «Люкс» \"GX53\" ") + QString(200, QChar(0x0416));
  QString listed;
  OnNextModal([&](QWidget* w) {
    auto* prices = qobject_cast<TFormTech*>(w);
    ASSERT_NE(prices, nullptr);
    prices->PagesPriceList->setCurrentIndex(catalog::kComponentsPage);
    // Queued from inside the first action, because the item dialog opens on top of the price
    // window and becomes the active modal only after the click below.
    OnNextModal([&](QWidget* d) {
      auto* item = d->findChild<QLineEdit*>("EditName");
      ASSERT_NE(item, nullptr);
      // insert() puts the text at the cursor as a paste does and keeps to the maximum length of
      // the field.
      item->insert(typed);  // as pasted
      d->findChild<QLineEdit*>("EditPrice")->setText("120.5");
      qobject_cast<QDialog*>(d)->accept();
    });
    prices->InsertClientButton->click();
    QTableWidget* grid = prices->Grid(catalog::kComponentsPage);
    // With no row or no current cell `listed` stays empty, and the last comparison fails instead
    // of a null item being read.
    if (grid->rowCount() > 0 && grid->item(grid->currentRow(), 0)) listed = grid->item(grid->currentRow(), 0)->text();
    prices->CloseButton->click();
  });
  run.window.Core.Commands.trigger(vls::cmd::Prices);
  // A new installation has no components, so the row just added is the only one of type 3.
  EXPECT_EQ(run.db().scalar("SELECT namecomp FROM components WHERE typecomp=3").toString(), typed.left(150));
  EXPECT_EQ(listed, typed.left(150));
}

// The calculation tab's component and mounting-work lists show an imported
// catalogue at once, without a restart.
TEST(CatalogueMenuInMainWindow, CalculationListsShowAnImportedCatalogueAtOnce) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterCatalogWindows, vls::calc::ui::RegisterCalcTab}));
  vls::calc::ui::CalcTab* calc = vls::test::FilledCalcTab(&run.window);
  ASSERT_NE(calc, nullptr);
  // Components as the catalogue lists them, not as the store holds them.
  if (!calc->CheckBoxTypeNom->isChecked()) calc->CheckBoxTypeNom->click();
  ASSERT_EQ(calc->DBGridComponents->rowCount(), 0) << "a new installation has no components";
  ASSERT_EQ(calc->DBGridMountingWorks->rowCount(), 0);

  // Its progress window is named as the command (not "Обновление", the
  // update's), and is gone with the import.
  QString progressTitle;
  QTimer watch;
  // An interval of 0 fires on each pass of the event loop. The progress window exists only while
  // the command below runs, so its title has to be caught in between, when the import serves
  // events.
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* p = run.window.findChild<QProgressDialog*>(QStringLiteral("CatalogueImportProgress")))
      progressTitle = p->windowTitle();
  });
  watch.start();
  run.prompt.answerPath(VLS_SAMPLE_CATALOGUE);
  ASSERT_TRUE(run.window.Core.Commands.trigger(vls::cmd::ImportTextures));
  watch.stop();
  EXPECT_EQ(progressTitle, "Импорт фактур");
  EXPECT_EQ(run.window.findChild<QProgressDialog*>(QStringLiteral("CatalogueImportProgress")), nullptr);
  // The lists on the calculation tab are refilled from the event loop, so they are counted only
  // after it has run.
  QApplication::processEvents();
  EXPECT_GE(calc->DBGridComponents->rowCount(), 3);
  EXPECT_GE(calc->DBGridMountingWorks->rowCount(), 2);
}

// The import ran in its transaction on the main thread and served the
// program's events meanwhile: a change another event made (an order asked for
// by a program on the session bus) joined that transaction, was reported made
// and was undone with the failed import.
TEST(CatalogueMenuInMainWindow, AChangeMadeWhileTheImportRunsOutlivesAFailedImport) {
  vls::test::RunningMainWindow run;
  ASSERT_TRUE(run.Start({RegisterCatalogWindows}));
  vls::Database& db = run.db();
  // A rule of this database that the file's last catalog breaks.
  db.exec("CREATE UNIQUE INDEX test_unique_catalog ON catalog (namecatalog)");
  // The file has all nine separators and a texture, so it passes as whole and is refused only by
  // the database. The clash stands in the last section, after the colours have been written.
  QByteArray bytes = "****\n10;Premium;0.05;320;0;0;1;1;\n****\n";
  // 4000 colours, with keys 100 to 4099, keep the import running long enough for the timer to fire
  // in the middle of it.
  for (int i = 0; i < 4000; ++i) bytes += QByteArray::number(100 + i) + ";Colour " + QByteArray::number(i) + ";0;\n";
  bytes += "****\n****\n****\n****\n****\n****\n****\n1;Same;0;\n2;Same;0;\n";
  const QString path = run.inst.dir.filePath(QStringLiteral("clash.xkr"));
  {
    // The inner block closes the file, which flushes it, before the import opens it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  bool tried = false, made = false, inside = false;
  QTimer meanwhile;
  meanwhile.setInterval(2);
  QObject::connect(&meanwhile, &QTimer::timeout, [&] {
    // The import runs while its progress window exists (shown or, for the
    // first moments, not yet).
    if (tried || !run.window.findChild<QProgressDialog*>(QStringLiteral("CatalogueImportProgress"))) return;
    tried = true;
    // Read before the insert, to learn about the state the import left the main connection in.
    inside = db.inTransaction();
    // Either outcome is allowed, a stored row or an error. What counts is that the report is true,
    // so `made` is set only after exec has returned without throwing.
    try {
      db.exec("INSERT INTO client (nik, id_server, status) VALUES ('Meanwhile', 999, 0)");
      made = true;
    } catch (const vls::DatabaseError&) {
      made = false;  // refused, and said so: nothing is lost
    }
  });
  meanwhile.start();
  run.prompt.answerPath(path);
  const qsizetype before = run.prompt.asked().size();
  // True means that the command ran, not that the import succeeded; the failure is seen in the
  // prompt below.
  ASSERT_TRUE(run.window.Core.Commands.trigger(vls::cmd::ImportTextures));
  meanwhile.stop();
  ASSERT_TRUE(tried) << "the change came while the import ran";
  EXPECT_FALSE(inside) << "the main connection stood inside the import's transaction";
  // If the insert was reported as made, the row must still be there after the failed import has
  // been undone; if it was refused, there must be none.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM client WHERE nik='Meanwhile'").toInt(), made ? 1 : 0);
  ASSERT_EQ(run.prompt.asked().size(), before + 2) << "the file, then the failure";
  EXPECT_EQ(run.prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Error);
  // The colours come before the clashing catalogs in the file, so an empty table shows that their
  // rows were undone too.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM mcolor").toInt(), 0) << "the failed import changed nothing";
}

}  // namespace
