// The cutting tab inside the running main window, driven as a person would:
// a room is measured on the construction tab, the cutting tab shows its
// strips, a changed shrink shows the cut as pending, and "Принять" stores the
// cut and opens the tabs that follow it.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/cuttab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "orders/cardfields.h"
#include "orders/currentorder.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "shell/commandregistry.h"
#include "tests/support/mainwindowtest.h"
#include "texts/textids.h"
#include "construct/textids.h"
#include "catalog/textids.h"
#include "files/import/textids.h"
#include "calc/textids.h"
#include "editor/textids.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QIcon>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace vls::editor::ui;

namespace {

using vls::test::Type;

int Polygons(CutTab& tab) {
  vls::RecordingCanvas canvas;
  tab.PaintTo(canvas);
  return static_cast<int>(canvas.opsOf(vls::CanvasOp::Polygon).size());
}

// The main window with the construction and the cutting tab, a texture 5
// ('Mat') in the catalogue and an order of it whose room is measured on the
// construction tab.
class CutTabInMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Start({RegisterConstructionTab, RegisterCutTab}));
    construction = FindConstructionTab(window.parts());
    orders = vls::orders::ui::FindOrdersTab(window.parts());
    ASSERT_TRUE(construction && orders);
  }
  void Texture(int rollWidth, double shrink) {
    db().exec("insert into faktura(id_server,name,sfakt,kpr,status) values(5,'Mat',?,?,0)", {rollWidth, shrink});
  }
  // An order of texture 5 with `shrink` across and along, made current.
  qint64 Order(double shrink) {
    const qint64 id =
        run.InsertOrder({.number = 8,
                         .bform = "Last=4;",
                         .steps = 3,
                         .dom = "12",
                         .canupdate = 0,
                         .more = {{"id_faktura", 5}, {"kusad", shrink}, {"kusady", shrink}, {"shovshift", 0}}});
    EXPECT_TRUE(run.RefreshOrders(id));
    return id;
  }
  // The room measured on the construction tab; true when the cutting tab opened.
  ::testing::AssertionResult Measure(const QString& lengths) {
    if (auto shown = run.ShowTab(window.TabBaseForm); !shown) return shown;
    construction->MemoLength->setPlainText(lengths);
    construction->ButtonApplyLength->click();
    if (window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabSquare)))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the cutting tab stays closed: " << prompt.texts().join(u'|').toStdString();
  }
  // The cutting page shown: its tab, made at its first showing.
  CutTab* ShowCut() {
    window.PageControlMain->setCurrentWidget(window.TabSquare);
    return FindCutTab(window.parts());
  }
  vls::Database& db() { return *window.Core.ADOConnection; }

  vls::test::RunningMainWindow run;
  TFormMain& window = run.window;
  vls::ScriptedPrompt& prompt = run.prompt;
  ConstructionTab* construction = nullptr;
  vls::orders::ui::OrdersTab* orders = nullptr;
};

}  // namespace

TEST_F(CutTabInMainWindow, ChangedShrinkIsPendingAndAcceptStoresTheCut) {
  vls::Database& db = this->db();
  Texture(320, 0.07);
  const qint64 id = Order(0.07);
  ASSERT_TRUE(Measure("AB=400;BC=600;CD=400;DA=600;AC=721.11;"));

  // The cutting page is made at its first showing; till then its tab's icon
  // follows the order (its seams not accepted yet).
  EXPECT_EQ(FindCutTab(window.parts()), nullptr);
  {
    const QIcon notAccepted = window.style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon shown = window.PageControlMain->tabIcon(window.PageControlMain->indexOf(window.TabSquare));
    EXPECT_EQ(shown.pixmap(16).toImage(), notAccepted.pixmap(16).toImage());
  }
  CutTab* cut = ShowCut();
  ASSERT_NE(cut, nullptr);
  // At 100 % the whole room of 400 x 600 cm is in the picture, also when the
  // settings beside it leave the picture narrower than high: its top and its
  // right side stay on screen.
  auto* split = qobject_cast<QSplitter*>(cut->ScrollBoxWork->parentWidget());
  ASSERT_NE(split, nullptr);
  for (const QList<int>& sizes : {QList<int>{900, 300}, QList<int>{520, 680}}) {
    split->setSizes(sizes);
    QCoreApplication::processEvents();
    cut->ComboBoxZoom->setEditText(QStringLiteral("100%"));
    cut->ComboBoxZoomChange();
    const vls::editor::cut::CutView& view = cut->View();
    EXPECT_GE(view.originX, 0);
    EXPECT_LE(view.originX + view.W * view.scale, view.bitmapWidth) << view.bitmapWidth << "x" << view.bitmapHeight;
    EXPECT_GE(view.originY - view.H * view.scale, 0) << view.bitmapWidth << "x" << view.bitmapHeight;
    EXPECT_LE(view.originY, view.bitmapHeight);
  }
  // The outline in the strip frame, cut into strips (the texture came after the
  // catalogue was read, so it is laid on the 100 cm roll of an unknown texture).
  EXPECT_EQ(Polygons(*cut), 1);
  EXPECT_TRUE(cut->Layout().ran);
  EXPECT_GE(cut->Layout().layout.seamCount, 1);
  EXPECT_EQ(cut->ButtonShovApply->text(), window.State.TextTable.text(vls::txt::Accept));  // not accepted yet
  // The caption says how the seams lie: parallel to AB, from the side.
  EXPECT_EQ(cut->LabelShov->text(), window.State.TextTable.text(vls::txt::ParallelImport).trimmed() + " AB." +
                                        window.State.TextTable.text(vls::txt::SeamSide) + u'.');

  // A new shrink typed with a comma lays the cut again at once, pending.
  cut->EditKusad->clear();
  cut->EditKusad->setFocus();
  Type(cut->EditKusad, QStringLiteral("7,5"));
  EXPECT_EQ(cut->EditKusad->text(), "7.5");
  EXPECT_DOUBLE_EQ(cut->Settings().shrinkAcross, 0.075);
  EXPECT_TRUE(cut->Settings().pending);
  EXPECT_DOUBLE_EQ(cut->Layout().strips.shrinkAcross, 0.075);
  EXPECT_DOUBLE_EQ(db.scalar("select kusad from zakaz where id_zakaz=?", {id}).toDouble(), 0.07);

  // Accept: the search may offer a better seam position; take it.
  prompt.answer(vls::PromptAnswer::Yes).answer(vls::PromptAnswer::Yes);
  cut->ButtonShovApply->click();
  EXPECT_EQ(db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt() & 32, 32);
  EXPECT_DOUBLE_EQ(db.scalar("select kusad from zakaz where id_zakaz=?", {id}).toDouble(), 0.075);
  EXPECT_EQ(db.scalar("select canupdate from zakaz where id_zakaz=?", {id}).toInt(), 1);
  EXPECT_TRUE(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString().contains("Shov("));
  EXPECT_EQ(cut->ButtonShovApply->text(), window.State.TextTable.text(vls::txt::Accepted));
  EXPECT_FALSE(cut->Settings().pending);
  EXPECT_TRUE(window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabPrint)));
  EXPECT_TRUE(cut->ToolUndo->isEnabled());
  for (const auto& asked : prompt.asked())
    EXPECT_NE(asked.kind, vls::ScriptedPrompt::Kind::Warning) << asked.text.toStdString();

  // The ruler measures over the accepted cut: two clicks lay one line.
  ASSERT_TRUE(cut->ToolLine->isEnabled());
  cut->ToolLine->click();
  ASSERT_TRUE(cut->CutRuler->Tool.On);
  EXPECT_TRUE(cut->CutRuler->Panel->isVisible());
  QTest::mouseClick(cut->ImageWork, Qt::LeftButton, {}, QPoint(60, 60));
  QTest::mouseMove(cut->ImageWork, QPoint(160, 90));
  QTest::mouseClick(cut->ImageWork, Qt::LeftButton, {}, QPoint(160, 90));
  EXPECT_FALSE(cut->CutRuler->Tool.Text.isEmpty());
  cut->ToolLine->click();
  EXPECT_FALSE(cut->CutRuler->Tool.On);

  // The note for the workshop.
  cut->MemoNotes->setPlainText("cut 'A' first");
  cut->ButtonSaveNotes->click();
  EXPECT_EQ(db.scalar("select primproiz from zakaz where id_zakaz=?", {id}).toString(), "cut 'A' first");
}

// Regression: an order whose texture stored its shrink as 7 (700 %) met the
// shrink question on every accept, and "Yes" stored both shrinks as 0 and
// marked the cut accepted; and an allowance as wide as the roll laid no seam.
TEST_F(CutTabInMainWindow, ImpossibleShrinkIsRefusedAndAnAllowanceOfOneRollStillLaysSeams) {
  vls::Database& db = this->db();
  Texture(100, 7);
  const qint64 id = Order(7);
  ASSERT_TRUE(Measure("AB=300;BC=500;CD=300;DA=500;AC=583.0952;"));
  CutTab* cut = ShowCut();
  ASSERT_NE(cut, nullptr);
  ASSERT_TRUE(cut->Layout().ran);
  EXPECT_EQ(cut->EditKusad->text(), "700");

  // "Принять": told the shrink is impossible, nothing asked or stored.
  const qsizetype asked = prompt.asked().size();
  cut->ButtonShovApply->click();
  ASSERT_EQ(prompt.asked().size(), asked + 1);
  EXPECT_EQ(prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Warning);
  EXPECT_EQ(prompt.asked().last().text, window.State.TextTable.text(vls::txt::ShrinkMustLeast0));
  EXPECT_DOUBLE_EQ(db.scalar("select kusad from zakaz where id_zakaz=?", {id}).toDouble(), 7);
  EXPECT_EQ(db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt() & 32, 0);
  EXPECT_EQ(prompt.unscripted(), 0);

  // A shrink of 0 % chosen by the user: asked, answered Yes, stored as chosen.
  cut->EditKusad->clear();
  Type(cut->EditKusad, QStringLiteral("0"));
  cut->EditKusadY->clear();
  Type(cut->EditKusadY, QStringLiteral("0"));
  ASSERT_DOUBLE_EQ(cut->Settings().shrinkAcross, 0.0);
  ASSERT_DOUBLE_EQ(cut->Settings().shrinkAlong, 0.0);

  // An allowance as wide as the 100 cm roll, across the 500 cm room: a seam every roll.
  cut->EditShovShift->clear();
  Type(cut->EditShovShift, QStringLiteral("100"));
  ASSERT_DOUBLE_EQ(cut->Settings().seamAllowance, 100);
  ASSERT_TRUE(cut->Layout().ran);
  EXPECT_EQ(cut->Layout().layout.seamCount, 4) << "a pitch of one roll";

  prompt.answer(vls::PromptAnswer::Yes).answer(vls::PromptAnswer::Yes).answer(vls::PromptAnswer::Yes);
  cut->ButtonShovApply->click();
  EXPECT_EQ(db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt() & 32, 32);
  EXPECT_DOUBLE_EQ(db.scalar("select kusad from zakaz where id_zakaz=?", {id}).toDouble(), 0);
  EXPECT_DOUBLE_EQ(db.scalar("select shovshift from zakaz where id_zakaz=?", {id}).toDouble(), 100);
}

// The figures of the laid cut on the tab and on the order card, a pair typed
// by its name, a side number from an imported file, the calculation sheet
// opened by the accepted cut, and the settings locked once the order is in
// production.
TEST_F(CutTabInMainWindow, FiguresTypedPairImportedSideAndProductionLock) {
  vls::Database& db = this->db();
  const vls::TextTable& texts = window.State.TextTable;
  Texture(320, 0.07);
  orders->ReloadCatalog();
  const qint64 id = Order(0.07);
  // Nothing built yet: no calculation sheet.
  EXPECT_FALSE(window.property(vls::shell::CalcMenuAllowedProperty).toBool());

  ASSERT_TRUE(Measure("AB=400;BC=600;CD=400;DA=600;AC=721.11;"));
  CutTab* cut = ShowCut();
  ASSERT_NE(cut, nullptr);
  ASSERT_TRUE(cut->Layout().ran);

  // The figures under the picture: the texture and its roll, four angles, the areas.
  EXPECT_FALSE(cut->EditFakt->text().isEmpty());
  EXPECT_EQ(cut->EditFakt->text(), cut->ComboBoxSeamTexture->currentText());
  EXPECT_EQ(cut->EditSFakt->text(), "320");
  EXPECT_EQ(cut->EditSAng->text(), "4");
  const int decimals = window.State.Settings.nDigit;
  const vls::cut::CutFigures& f = cut->Layout().figures;
  EXPECT_EQ(cut->LabelPayableArea->text(), vls::FloatToSqlTextF(f.payableArea, decimals) + texts.text(vls::txt::M2));
  EXPECT_EQ(cut->LabelFilm->text(), vls::FloatToSqlTextF(f.filmArea, decimals) + texts.text(vls::txt::M2));
  EXPECT_EQ(cut->LabelTotal->text(), vls::FloatToSqlTextF(f.filmAreaFullWidth, decimals) + texts.text(vls::txt::M2));
  // The order card's summary shows what the cut stored.
  auto caption = [&](const char* name) {
    auto* label = window.findChild<QLabel*>(QLatin1StringView(name));
    return label ? label->text() : QStringLiteral("<none>");
  };
  const double sopl = db.scalar("select sopl from zakaz where id_zakaz=?", {id}).toDouble();
  EXPECT_GT(sopl, 20);
  EXPECT_EQ(caption("LabelSA"),
            texts.text(vls::txt::Area) + vls::FloatToSqlTextF(sopl, decimals) + texts.text(vls::txt::M2));
  EXPECT_EQ(caption("LabelAngA"), texts.text(vls::txt::Angles) + "4");
  EXPECT_EQ(caption("LabelPA"),
            texts.text(vls::txt::Perimeter) + vls::FloatToSqlTextF(20, decimals) + texts.text(vls::txt::M));
  // The additions caption counts the lines of the element legend (none here).
  EXPECT_EQ(caption("LabelFormA"), texts.text(vls::txt::AddIns) + "0");
  // Regression: a later language pass of the window (the cloud buttons joining
  // the tool bar at start-up run one) put the design caption back on all six.
  window.applyMainWindowTexts();
  EXPECT_EQ(caption("LabelAngA"), texts.text(vls::txt::Angles) + "4");
  EXPECT_EQ(caption("LabelSA"),
            texts.text(vls::txt::Area) + vls::FloatToSqlTextF(sopl, decimals) + texts.text(vls::txt::M2));
  EXPECT_EQ(caption("LabelFormA"), texts.text(vls::txt::AddIns) + "0");

  // A designer file gave the seam as side 3 (D to A): the next layout finds
  // that side among the pairs, its last occurrence (the diagonal form of AD).
  db.exec("update zakaz set bform=bform||'Shov(0,0,3,1,0,0);' where id_zakaz=?", {id});
  orders->Controller().Order().SeamSideImported = true;
  construction->LoadOrderDrawing();
  EXPECT_FALSE(orders->Controller().Order().SeamSideImported);
  EXPECT_EQ(cut->UpDownShov->value(), 5);
  EXPECT_TRUE(db.scalar("select bform from zakaz where id_zakaz=?", {id}).toString().endsWith("Shov(0,0,5,1,0,0);"));
  EXPECT_EQ(cut->EditShov->currentText(), "AD");

  // A diagonal typed into the pair box by its labels, in small letters.
  QLineEdit* pairText = cut->EditShov->lineEdit();
  ASSERT_NE(pairText, nullptr);
  pairText->clear();
  pairText->setFocus();
  Type(pairText, QStringLiteral("ca"));
  EXPECT_EQ(pairText->text(), "CA");
  QTest::keyClick(pairText, Qt::Key_Return);
  EXPECT_EQ(cut->UpDownShov->value(), 4);  // the pair A-C
  EXPECT_TRUE(cut->Settings().pending);
  EXPECT_EQ(cut->LabelShov->text(),
            texts.text(vls::txt::ParallelImport).trimmed() + " AC." + texts.text(vls::txt::SeamSide) + u'.');
  EXPECT_EQ(cut->EditShov->currentText(), "AC");

  // The accepted cut opens the calculation sheet.
  prompt.answer(vls::PromptAnswer::Yes).answer(vls::PromptAnswer::Yes);
  cut->ButtonShovApply->click();
  EXPECT_EQ(db.scalar("select steps from zakaz where id_zakaz=?", {id}).toInt() & 32, 32);
  EXPECT_TRUE(window.property(vls::shell::CalcMenuAllowedProperty).toBool());
  EXPECT_TRUE(cut->TabSheetSeams->isEnabled());

  // A pair named beyond the box's range still lays the cut again.
  {
    const QSignalBlocker quiet(cut->UpDownShov);
    cut->UpDownShov->setMaximum(3);
  }
  ASSERT_FALSE(cut->Settings().pending);
  pairText->clear();
  Type(pairText, QStringLiteral("ca"));
  QTest::keyClick(pairText, Qt::Key_Return);
  EXPECT_TRUE(cut->Settings().pending);

  // In production the cut stays as it is.
  db.exec("update zakaz set nsatzak=2 where id_zakaz=?", {id});
  construction->LoadOrderDrawing();
  EXPECT_FALSE(cut->TabSheetSeams->isEnabled());
  EXPECT_FALSE(cut->ButtonShovApply->isEnabled());
}

// Another film chosen for a room whose cut is accepted lays the strips anew
// at the drawing's rebuild (seams, waste); the order the program holds
// takes the figures stored, so that what reads it (the calculation, the
// works proposed on the calculation tab) prices the cut as it now lies.
// The film chosen on the cutting tab and on the order card alike.
TEST_F(CutTabInMainWindow, AnotherFilmLaysTheCutAnewInTheOrderHeld) {
  Texture(320, 0.07);
  db().exec("insert into faktura(id_server,name,sfakt,kpr,status) values(6,'Narrow',150,0.07,0)");
  orders->ReloadCatalog();
  const qint64 id = Order(0.07);
  ASSERT_TRUE(Measure("AB=400;BC=300;CD=400;DA=300;AC=500;"));
  CutTab* cut = ShowCut();
  ASSERT_NE(cut, nullptr);
  prompt.answer(vls::PromptAnswer::Yes).answer(vls::PromptAnswer::Yes);
  cut->ButtonShovApply->click();
  ASSERT_EQ(db().scalar("select lpshov from zakaz where id_zakaz=?", {id}).toDouble(), 0) << "one strip of 320 cm";
  const vls::orders::CurrentOrder& current = *window.parts().currentOrder;
  const auto choose = [](QComboBox* list, const char* film) {
    const int at = list->findText(QString::fromLatin1(film), Qt::MatchStartsWith);
    ASSERT_GE(at, 0) << film;
    list->setCurrentIndex(at);
    emit list->activated(at);
  };
  const struct {
    const char* what;
    std::function<void()> chooseFilm;
    bool seams;
  } cases[] = {
      {"the narrow film on the cutting tab", [&] { choose(cut->ComboBoxSeamTexture, "Narrow"); }, true},
      {"the wide film on the order card",
       [&] {
         window.PageControlMain->setCurrentWidget(window.TabInput);
         choose(window.findChild<QComboBox*>(QString::fromLatin1(vls::orders::card::Texture)), "Mat");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.chooseFilm();
    const vls::RowSet stored = db().query("select lpshov, lotxod, splenm from zakaz where id_zakaz=?", {id});
    EXPECT_EQ(stored.asDouble("lpshov") > 0, c.seams);
    for (const char* column : {"lpshov", "lotxod", "splenm"})
      EXPECT_EQ(current.Row().asDouble(column), stored.asDouble(column)) << column;
  }
  EXPECT_EQ(prompt.unscripted(), 0) << prompt.texts().join(u'|').toStdString();
}
