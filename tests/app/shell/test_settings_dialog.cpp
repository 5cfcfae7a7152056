// The settings dialog in the real main window, as a person uses it: opened
// from the menu, filled in, closed with OK or Cancel, and read again after a
// restart of the program.

#include "app/settings/registersettings.h"
#include "app/settings/tfparamdlg.h"
#include "app/shell/formmain.h"
#include "app/shell/menubar.h"
#include "images/ui/dbimagesdialog.h"
#include "orders/neworder.h"
#include "orders/ordernumbering.h"
#include "orders/orderscontext.h"
#include "orders/ui/ordercard.h"
#include "orders/ui/orderstab.h"
#include "orders/ui/registerorders.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/modalanswers.h"
#include "images/textids.h"
#include "orders/textids.h"
#include "texts/texttable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QRegularExpression>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using vls::settings::TFparamDlg;

namespace {

// The program on a private installation, with the orders tab and the settings.
struct Program : vls::test::RunningMainWindow {
  // Every Program built from the same Installation runs on the same settings file and database.
  // Tests that restart rely on this: they drop one Program and build another from the unchanged
  // `inst`.
  explicit Program(const vls::test::Installation& inst) : RunningMainWindow(inst.options()) {}
  bool Start() { return RunningMainWindow::Start({vls::settings::RegisterSettings}); }
  // Finds the action by its object name, which has to equal the command id as text. An unknown id
  // gives null, and the tests call methods on the result directly, so a wrong id crashes the test
  // instead of failing it.
  QAction* action(vls::shell::CommandId id) { return window.MainMenuBar()->findChild<QAction*>(id.toString()); }

  // Chooses "Настройки" and runs `inside` on the dialog while it is shown.
  bool WithDialog(const std::function<void(TFparamDlg&)>& inside) {
    // The trigger is passed as a callable because it has to run after the helper is ready to catch
    // the dialog. Tests assert the returned bool, since expectations inside `inside` say nothing
    // if the lambda never ran.
    return vls::test::WhileShown<TFparamDlg>([this] { action(vls::cmd::Settings)->trigger(); }, inside);
  }
};

// Looks a control up by its object name, at any depth below the dialog. `W` has to be the
// control's class or a base of it, otherwise the result is null as for an unknown name. A null is
// reported with the name and still returned, because the fatal ASSERT form cannot be used in a
// function that returns a value.
template <typename W>
W* Control(TFparamDlg& dialog, const char* name) {
  W* w = dialog.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Empties the field first, so the typed text replaces the old one instead of joining it. The text
// then arrives as single key events, which makes the dialog react to each key as it would for a
// person; `setText` would skip that.
void Type(QLineEdit* edit, const QString& text) {
  edit->clear();
  QTest::keyClicks(edit, text);
}

// `setCurrentIndex` does not emit `activated`, which Qt keeps for a choice made by the user, so it
// is emitted here by hand. It goes out even when `entry` was already current, for example when
// slot 0 is picked again.
void Pick(QComboBox* combo, int entry) {
  combo->setCurrentIndex(entry);
  emit combo->activated(entry);
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The order card's fixed texts still in Russian: captions, titles, hints
// and the items of its fixed lists (not the order's values).
QStringList RussianCardTexts(const vls::orders::ui::TOrderCard& card) {
  // One letter of the Cyrillic block U+0400 to U+04FF is enough to count a text as untranslated.
  // The expression is static, so it is built once for all calls.
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  QStringList found;
  const auto look = [&](const QObject* control, const char* part, const QString& text) {
    // An entry reads "objectName part text", so a failing test names the control and whether its
    // caption, hint, title or item is at fault.
    if (text.contains(cyrillic)) found << control->objectName() + u' ' + QLatin1String(part) + u' ' + text;
  };
  // The search covers nested panels too. LabelClientNumber is passed over because its text belongs
  // to the order and may rightly be Cyrillic in any language.
  for (const QLabel* label : card.findChildren<QLabel*>())
    if (label != card.LabelClientNumber) look(label, "caption", label->text());
  // QAbstractButton is the common base of push buttons, tool buttons, check boxes and radio
  // buttons, so one loop covers them all.
  for (const QAbstractButton* button : card.findChildren<QAbstractButton*>()) {
    look(button, "caption", button->text());
    look(button, "hint", button->toolTip());
  }
  for (const QGroupBox* group : card.findChildren<QGroupBox*>()) look(group, "title", group->title());
  // The lists are named one by one, because a combo box filled with the order's own values must
  // not be judged. The cast gives every element of the braced list the same pointer type, without
  // which the loop does not compile.
  for (const QComboBox* list : {card.ComboBoxHarpoon, card.ComboBoxPaymentForm, card.ComboBoxPaymentState,
                                static_cast<QComboBox*>(card.ComboBoxShipment)})
    for (int i = 0; i < list->count(); ++i) look(list, "item", list->itemText(i));
  return found;
}

// Gives each test a fresh installation with a started program and a known own company row. A test
// may replace `program` to play a restart, while `inst` stays for the whole test.
class SettingsDialogTest : public ::testing::Test {
 protected:
  // Widgets need a QApplication, so it has to exist before the first SetUp builds a window.
  static void SetUpTestSuite() { vls::test::EnsureApplication(); }
  void SetUp() override {
    program = std::make_unique<Program>(inst);
    // A fatal failure here keeps the test body from running on a window that did not start.
    ASSERT_TRUE(program->Start());
    // Puts the own company, the row with id_server 1, into a known state. `canupdate` starts at 0
    // so that a later 1 proves the row was saved, and a remaining 0 proves it was left alone.
    program->db().exec(
        QStringLiteral("update client set nik='Own',company='Old',gorod='Town',canupdate=0 "
                       "where id_server=1"));
  }
  // Declared before `program`, so it is destroyed after it: the window is gone before the
  // installation it runs on.
  vls::test::Installation inst;
  std::unique_ptr<Program> program;
};

// A page another subsystem adds follows the dialog's own pages; it is filled
// before each showing and stored after OK, and its failure is told.
TEST_F(SettingsDialogTest, AddedPageIsFilledBeforeEachShowingAndStoredAfterOk) {
  // Receives the widget the factory makes. The callbacks hold references to these three locals, so
  // the locals have to outlive every showing of the dialog in this test.
  QLineEdit* made = nullptr;
  int loads = 0;
  QStringList saved;
  // The page is given as a title id and three callbacks: make the widget, fill it, store it.
  // Filling writes a running count into the edit, so the text itself tells how often the page was
  // filled.
  program->window.Windows.registerSettingsPage(
      {vls::txt::Information, [&made](QWidget* parent) -> QWidget* { return made = new QLineEdit(parent); },
       [&loads](QWidget* page) { static_cast<QLineEdit*>(page)->setText(QString::number(++loads)); },
       [&saved](QWidget* page) {
         // Stores the text and still returns a message, which the dialog takes as a failure. One
         // run thus checks both that the callback was called and that its message reaches the
         // user.
         saved << static_cast<QLineEdit*>(page)->text();
         return QStringLiteral("page not stored");
       }});
  ASSERT_TRUE(program->WithDialog([&](TFparamDlg& d) {
    // Eight pages of the dialog plus the added one make nine, so the added page has index 8. The
    // assertion is fatal because the checks below use that index.
    ASSERT_EQ(d.PageControlSettings->count(), 9);
    EXPECT_EQ(d.PageControlSettings->widget(8), made);
    EXPECT_EQ(d.PageControlSettings->tabText(8), program->window.text(vls::txt::Information));
    EXPECT_EQ(made->text(), QStringLiteral("1"));
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  }));
  // One entry with the text "1" means that the page was stored once, with the content it had when
  // OK was pressed.
  EXPECT_EQ(saved, QStringList{QStringLiteral("1")});
  ASSERT_EQ(program->prompt.texts().size(), 1);
  EXPECT_TRUE(program->prompt.texts().first().contains(QStringLiteral("page not stored")));

  // Shown again: the same page, filled anew; a cancelled dialog stores nothing.
  ASSERT_TRUE(program->WithDialog([&](TFparamDlg& d) {
    // Still nine: a second showing does not add the page again. The text "2" below comes from the
    // second call of the fill callback.
    EXPECT_EQ(d.PageControlSettings->count(), 9);
    EXPECT_EQ(made->text(), QStringLiteral("2"));
  }));
  // The second lambda pressed no button, and the count of stored texts stays at one: a dialog that
  // ends without OK does not call the store callback.
  EXPECT_EQ(saved.size(), 1);
}

// Changes settings on every visible page and follows them through four places: the running
// settings, the database, the settings read by a restarted program, and the dialog shown again.
TEST_F(SettingsDialogTest, EveryShownSettingSurvivesTheDialogAndARestart) {
  ASSERT_TRUE(program->action(vls::cmd::Settings)->isEnabled());
  // Queues the answer for the folder question that Button6 asks. It has to be in place before the
  // click, because the question is answered during it.
  program->prompt.answerPath(QStringLiteral("/srv/orders"));
  const bool opened = program->WithDialog([](TFparamDlg& d) {
    // Five pages show; the database, export and network pages keep their tabs hidden.
    EXPECT_EQ(d.PageControlSettings->count(), 8);
    // Hidden tabs still count in `count()`, so eight pages less these three leave the five that
    // show, and the page constants stay valid as indices.
    for (int page : {TFparamDlg::PageBase, TFparamDlg::PageExport, TFparamDlg::PageNetwork})
      EXPECT_FALSE(d.PageControlSettings->isTabVisible(page)) << page;
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Настройки"));

    Control<QPushButton>(d, "Button6")->click();
    EXPECT_EQ(Control<QLineEdit>(d, "EditFileSave5")->text(), "/srv/orders");
    EXPECT_FALSE(Control<QPushButton>(d, "Button2")->isEnabled()) << "the 1C export is off";
    Pick(Control<QComboBox>(d, "ComboBoxOffice"), 1);
    Control<QCheckBox>(d, "CheckDayR")->setChecked(true);
    Type(Control<QLineEdit>(d, "Editn_day"), QStringLiteral("14"));
    Control<QCheckBox>(d, "CheckBoxOut")->setChecked(true);
    // The next number can be typed only while the orders share one count. Entry 1 of the list is
    // that kind and has to open the field, and the test stops here if it does not, since the
    // typing below would mean nothing.
    EXPECT_FALSE(d.EditNumzak->isEnabled());
    Pick(d.Combotype_k, 1);
    ASSERT_TRUE(d.EditNumzak->isEnabled());
    Type(d.EditNumzak, QStringLiteral("120"));
    Control<QCheckBox>(d, "Checkname_numzak")->setChecked(false);
    Control<QCheckBox>(d, "Checkforenumzak")->setChecked(true);
    Type(Control<QLineEdit>(d, "Editforenumzak"), QStringLiteral("K-"));
    Type(Control<QLineEdit>(d, "Editday_plan"), QStringLiteral("5"));
    Pick(Control<QComboBox>(d, "Combotype_search"), 2);

    // The corner field is corrected while typing, so the value has to be acceptable after each
    // key. "6" lies within 3 to 100 and stays as typed.
    Type(d.EditAng, QStringLiteral("6"));
    Control<QCheckBox>(d, "CheckBoxSetka")->setChecked(true);
    Control<QCheckBox>(d, "CheckBoxRazm")->setChecked(false);
    Type(Control<QLineEdit>(d, "EditnDigit"), QStringLiteral("2"));
    // The field holds percent and the setting a factor: 150 comes back as 1.5 after the restart.
    // The partial texts 1, 15 and 150 all lie within 1 to 400, so no key is corrected on the way.
    Type(d.EditZoom, QStringLiteral("150"));
    Control<QCheckBox>(d, "CheckDugSol")->setChecked(true);
    Type(Control<QLineEdit>(d, "Edit_test_num"), QStringLiteral("5"));
    Type(Control<QLineEdit>(d, "Edit_test_side"), QStringLiteral("40"));
    Type(Control<QLineEdit>(d, "Edit_test_ang"), QStringLiteral("12.5"));
    Type(Control<QLineEdit>(d, "EditPogrMax"), QStringLiteral("2.5"));
    Control<QCheckBox>(d, "Checkconstruct_only_side")->setChecked(true);
    Control<QCheckBox>(d, "CheckPeres")->setChecked(false);

    Control<QCheckBox>(d, "Checkset_optimized_cut")->setChecked(false);
    // Entry 0 is the "off" choice and is read back as `fl_mirror` false.
    Pick(Control<QComboBox>(d, "ComboMirror"), 0);
    Control<QSpinBox>(d, "EditList1")->setValue(3);
    Control<QSpinBox>(d, "EditList2")->setValue(4);

    // The own company: an apostrophe as typed, an emptied field, the web address.
    EXPECT_EQ(Control<QLineEdit>(d, "DBEdit2")->text(), "Own");
    // The apostrophe would end a quoted SQL text if the value were pasted into the statement, so
    // it has to reach the database unharmed.
    Type(Control<QLineEdit>(d, "DBEdit50"), QStringLiteral("O'Neil"));
    // An emptied field is expected as null in the column, not as an empty text; the `isNull` check
    // below tells the two apart.
    Control<QLineEdit>(d, "DBEdit6")->clear();
    Type(Control<QLineEdit>(d, "Edit3"), QStringLiteral("www.example.org"));
    EXPECT_TRUE(Control<QPushButton>(d, "Button5")->isEnabled()) << "the logo is chosen in the picture window";
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  });
  ASSERT_TRUE(opened);

  // These checks see the values the dialog put into the running program. The reference points into
  // the window and is dead once `program` is reset, which is why the restart below takes a new
  // one.
  const vls::Settings& s = program->window.State.Settings;
  // The list entry and the stored kind are different numbers: entry 1 is kept as kind 6.
  EXPECT_EQ(s.type_k, 6);
  EXPECT_EQ(s.DefAng, 6);
  EXPECT_TRUE(s.Setka);
  EXPECT_DOUBLE_EQ(s.test_ang, 12.5);
  EXPECT_EQ(program->db().scalar(QStringLiteral("select company from client where id_server=1")).toString(), "O'Neil");
  EXPECT_EQ(program->db().scalar(QStringLiteral("select gorod from client where id_server=1")).isNull(), true);
  // Saving a changed field turned the mark from 0 to 1.
  EXPECT_EQ(program->db().scalar(QStringLiteral("select canupdate from client where id_server=1")).toInt(), 1);
  // The next order number lives in the database table sdparam and not among the settings, so it is
  // read from there.
  EXPECT_EQ(program->db().scalar(QStringLiteral("select numzak from sdparam")).toInt(), 120);
  // No message was shown, so nothing in the saving was reported as failed.
  EXPECT_TRUE(program->prompt.texts().isEmpty());

  // The program starts again and shows what was chosen.
  program.reset();
  // The old program was destroyed first. A plain assignment would build the second one while the
  // first still had the same settings file and database open.
  program = std::make_unique<Program>(inst);
  ASSERT_TRUE(program->Start());
  // This window has read its settings from storage, so the values below prove that they were
  // written and not just held in memory.
  const vls::Settings& again = program->window.State.Settings;
  EXPECT_EQ(again.FileSave5, "/srv/orders");
  EXPECT_EQ(again.fl_office, 1);
  EXPECT_TRUE(again.flDayR);
  EXPECT_EQ(again.n_day, 14);
  EXPECT_TRUE(again.Quit);
  EXPECT_EQ(again.type_k, 6);
  EXPECT_EQ(again.name_numzak, 0);
  EXPECT_EQ(again.day_plan, 5);
  EXPECT_EQ(again.type_search, 2);
  EXPECT_EQ(again.DefAng, 6);
  EXPECT_TRUE(again.Setka);
  EXPECT_FALSE(again.f_razm);
  EXPECT_EQ(again.nDigit, 2);
  EXPECT_DOUBLE_EQ(again.Zoom, 1.5);
  EXPECT_TRUE(again.fl_dugsol);
  EXPECT_DOUBLE_EQ(again.test_num, 5);
  EXPECT_DOUBLE_EQ(again.test_side, 40);
  EXPECT_DOUBLE_EQ(again.test_ang, 12.5);
  EXPECT_DOUBLE_EQ(again.PogrMax, 2.5);
  EXPECT_EQ(again.construct_only_side, 1);
  EXPECT_FALSE(again.f_Peres);
  EXPECT_EQ(again.set_optimized_cut, 0);
  EXPECT_FALSE(again.fl_mirror);
  EXPECT_EQ(again.n_page1, 3);
  EXPECT_EQ(again.n_page2, 4);

  // The way back into the controls is checked as well: kind 6 has to select entry 1, factor 1.5
  // has to show as "150", and the null column as an empty edit.
  ASSERT_TRUE(program->WithDialog([](TFparamDlg& d) {
    EXPECT_EQ(Control<QLineEdit>(d, "EditFileSave5")->text(), "/srv/orders");
    EXPECT_EQ(d.Combotype_k->currentIndex(), 1);
    EXPECT_EQ(d.EditNumzak->text(), "120");
    EXPECT_TRUE(Control<QCheckBox>(d, "Checkforenumzak")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(d, "Editforenumzak")->text(), "K-");
    EXPECT_EQ(d.EditZoom->text(), "150");
    EXPECT_EQ(Control<QComboBox>(d, "ComboMirror")->currentIndex(), 0);
    EXPECT_EQ(Control<QLineEdit>(d, "DBEdit50")->text(), "O'Neil");
    EXPECT_EQ(Control<QLineEdit>(d, "DBEdit6")->text(), "");
    EXPECT_EQ(Control<QLineEdit>(d, "Edit3")->text(), "www.example.org");
  }));
}

TEST_F(SettingsDialogTest, CancelChangesNothing) {
  // OK without changes writes the stored options; Cancel then leaves them be.
  ASSERT_TRUE(program->WithDialog([](TFparamDlg& d) { d.OKBtn->click(); }));
  const QString file = inst.settingsPath();
  // Taken after the first OK, so the snapshot holds a written file. Any byte that Cancel changes,
  // even a reordered line, shows up in the comparison.
  const QByteArray before = FileBytes(file);
  // Proves that the file was written with the value 4, so the later comparison cannot pass on two
  // unreadable files.
  ASSERT_TRUE(before.contains("DefAng=4"));
  // The language pick below changes texts at once, so the caption is kept here to see that Cancel
  // brings it back.
  const QString caption = program->action(vls::cmd::Settings)->text();
  ASSERT_TRUE(program->WithDialog([](TFparamDlg& d) {
    Type(d.EditAng, QStringLiteral("7"));
    Control<QCheckBox>(d, "CheckBoxSetka")->setChecked(true);
    Type(Control<QLineEdit>(d, "DBEdit50"), QStringLiteral("Other"));
    Control<QPushButton>(d, "Button3")->click();
    Pick(d.ComboBoxLanguage, 1);
    // The new language is already in use while the dialog is open. Cancel therefore has to undo
    // something and cannot just refrain from writing.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Settings"));
    d.CancelBtn->click();
  }));
  EXPECT_EQ(FileBytes(file), before);
  // Slot 0 is the language the program started with, so the pick of slot 1 was taken back.
  EXPECT_EQ(program->window.State.TextTable.slot(), 0);
  EXPECT_EQ(program->action(vls::cmd::Settings)->text(), caption);
  EXPECT_EQ(program->window.State.Settings.DefAng, 4);
  EXPECT_EQ(program->db().scalar(QStringLiteral("select company from client where id_server=1")).toString(), "Old");
  // The mark is still 0, so the own row was not saved with its old values either.
  EXPECT_EQ(program->db().scalar(QStringLiteral("select canupdate from client where id_server=1")).toInt(), 0);
}

TEST_F(SettingsDialogTest, ALanguagePickShowsAtOnceAndIsKept) {
  ASSERT_TRUE(program->WithDialog([](TFparamDlg& d) {
    EXPECT_EQ(d.ComboBoxLanguage->currentIndex(), 0);
    // The names of the languages are themselves translated: entry 1 reads differently before and
    // after the pick, which needs the list refilled without losing the selection.
    EXPECT_EQ(d.ComboBoxLanguage->itemText(1), QStringLiteral("английский"));
    Pick(d.ComboBoxLanguage, 1);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(d.ComboBoxLanguage->itemText(1), QStringLiteral("English"));
    EXPECT_EQ(d.PageControlSettings->tabText(TFparamDlg::PagePerson), QStringLiteral("Logo"));
    EXPECT_EQ(Control<QLabel>(d, "Label62")->text(), QStringLiteral("Your company"));
    d.OKBtn->click();
  }));
  EXPECT_EQ(program->window.State.TextTable.slot(), 1);
  // The menu caption may carry an "&" for its Alt key, which is no part of the word and is removed
  // before comparing.
  EXPECT_EQ(program->action(vls::cmd::Settings)->text().remove(u'&'), QStringLiteral("Settings"));
  // The order card speaks the new language too, its own captions, panels,
  // hints and lists included, without a restart.
  const vls::orders::ui::OrdersTab* tab = vls::orders::ui::FindOrdersTab(program->window.parts());
  // Both pointers are checked before the card is taken by reference below.
  ASSERT_TRUE(tab && tab->CardWidget());
  const vls::orders::ui::TOrderCard& card = *tab->CardWidget();
  const QStringList russian = RussianCardTexts(card);
  EXPECT_TRUE(russian.isEmpty()) << russian.join(u'\n').toStdString();
  EXPECT_EQ(card.InsertZakazButton->text(), program->window.State.TextTable.text(vls::txt::NewOrdercard));
  // A new store reads the file from disk, so this checks the saved choice and not the one in
  // memory. The value is the slot number as text.
  EXPECT_EQ(vls::SettingsStore(inst.settingsPath()).text(QStringLiteral("interface_lang")), "1");
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the shown pages only; the hidden
// pages once came up blank on the way.
TEST_F(SettingsDialogTest, CtrlTabVisitsOnlyTheShownPages) {
  ASSERT_TRUE(program->WithDialog([](TFparamDlg& d) {
    QTabWidget* pages = d.PageControlSettings;
    int shown = 0;
    for (int i = 0; i < pages->count(); ++i) shown += pages->isTabVisible(i) ? 1 : 0;
    // If no page were hidden, the walk below would pass without testing anything.
    ASSERT_LT(shown, pages->count()) << "the dialog hides some of its pages";
    // Both elements need the same type for the braced list. A single ControlModifier is a plain
    // enumerator, so it is wrapped; the combination with Shift is already a set of flags.
    for (const Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
      // Each direction starts from the same page, so the backward walk does not depend on where
      // the forward one ended.
      pages->setCurrentIndex(TFparamDlg::PageBasic);
      QSet<int> visited;
      // Twice the page count is enough to go round and wrap. With eight pages of which five show,
      // the 16 steps make three full rounds, so the jump from the last page to the first is tested
      // too.
      for (int step = 0; step < pages->count() * 2; ++step) {
        QTest::keyClick(pages, Qt::Key_Tab, keys);
        EXPECT_TRUE(pages->isTabVisible(pages->currentIndex())) << "page " << pages->currentIndex();
        visited.insert(pages->currentIndex());
      }
      // Together with the visibility check on each step, equal counts mean that every shown page
      // was reached and no hidden one.
      EXPECT_EQ(visited.size(), shown);
    }
    d.CancelBtn->click();
  }));
}

TEST_F(SettingsDialogTest, CornerCountAndScaleAreKeptInRangeWhileTyping) {
  ASSERT_TRUE(program->WithDialog([](TFparamDlg& d) {
    // Each row gives the field, the typed keys and the text left afterwards. Corners are held
    // within 3 to 100 and the scale within 1 to 400; a text that is no number becomes the lower
    // limit, and 250 shows that a good value is left alone.
    const struct {
      QLineEdit* edit;
      const char* typed;
      const char* shown;
    } cases[] = {{d.EditAng, "2", "3"},  {d.EditAng, "150", "100"},  {d.EditAng, "x", "3"},
                 {d.EditZoom, "0", "1"}, {d.EditZoom, "500", "400"}, {d.EditZoom, "250", "250"}};
    // All cases run in one showing of the dialog. Type clears the field first, so no case starts
    // from the result of the one before.
    for (const auto& c : cases) {
      Type(c.edit, QString::fromLatin1(c.typed));
      EXPECT_EQ(c.edit->text(), QLatin1String(c.shown)) << c.typed;
    }
    // A key in the error edit checks the scale, not the error.
    d.EditZoom->setText(QStringLiteral("0"));
    // `setText` sends no key, so the 0 stands in the scale field until a key arrives. The key goes
    // into EditPogrMax, and the scale turns to 1 all the same.
    QTest::keyClicks(Control<QLineEdit>(d, "EditPogrMax"), QStringLiteral("9"));
    EXPECT_EQ(d.EditZoom->text(), "1");
    d.CancelBtn->click();
  }));
}

TEST_F(SettingsDialogTest, TheCloseBoxKeepsTheChangesAndEscapeDropsThem) {
  // The order of the cases matters, because both use the same program: the close box keeps 9, and
  // Escape after typing 11 then has to leave that 9.
  const struct {
    const char* way;
    const char* typed;
    int kept;
  } cases[] = {{"close box", "9", 9}, {"escape", "11", 9}};
  for (const auto& c : cases) {
    ASSERT_TRUE(program->WithDialog([&c](TFparamDlg& d) {
      Type(d.EditAng, QString::fromLatin1(c.typed));
      // Compared as std::string, since `==` on two character pointers would compare addresses and
      // not the words.
      if (c.way == std::string("close box"))
        d.close();
      else
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    EXPECT_EQ(program->window.State.Settings.DefAng, c.kept) << c.way;
  }
}

// The controls the dialog keeps hidden have no widget: their settings travel
// through the window unchanged and come back in the form they would show.
TEST_F(SettingsDialogTest, TheSettingsOfHiddenControlsSurviveTheDialog) {
  // The archiving pair is not read at start; only the stored values know it.
  program.reset();
  {
    // The inner braces end the store's life before the next program opens the same file. `sync` is
    // asserted so that the values are known to be on disk by then.
    vls::SettingsStore stored(inst.settingsPath());
    stored.setValue(QStringLiteral("flautoarch"), QStringLiteral("1"));
    stored.setValue(QStringLiteral("Dayarch"), QStringLiteral("12"));
    ASSERT_TRUE(stored.sync());
  }
  program = std::make_unique<Program>(inst);
  ASSERT_TRUE(program->Start());

  // A writable reference: the test puts values straight into the running settings, as there is no
  // visible control to type them into. Several lie outside what their control can show, such as 5
  // for tPogr and 150 for n_page4.
  vls::Settings& s = program->window.State.Settings;
  s.tPogr = 5;
  s.fl_num_k = 0;
  s.format1c = 1;
  // A share is shown as whole percent. In doubles 0.29 * 100 falls just below 29, so cutting off
  // the fraction would give 28; the expected text is "29".
  s.KSObr = 0.29;
  s.kgarpun = 0.015;
  s.fl_chbaget = true;
  s.server_t = 125;
  s.n_page4 = 150;
  s.FileSave = QStringLiteral("/clients");
  s.f_errdot = 0.5;
  ASSERT_TRUE(program->WithDialog([](TFparamDlg& d) { d.OKBtn->click(); }));

  // Opened after the dialog has closed, so it reads what reached the file.
  const vls::SettingsStore stored(inst.settingsPath());
  const struct {
    const char* key;
    const char* written;
  } cases[] = {{"flautoarch", "1"}, {"Dayarch", "12"},  {"tPogr", "-1"},          {"fl_num_k", "0"},
               {"format1c", "1"},   {"KSObr", "29"},    {"kgarpun", "1.5"},       {"fl_chbaget", "1"},
               {"server_t", "125"}, {"n_page4", "100"}, {"FileSave", "/clients"}, {"f_errdot", "0.5"}};
  // The default "<missing>" tells a key that was not written from one written with an empty value.
  for (const auto& c : cases)
    EXPECT_EQ(stored.text(QLatin1String(c.key), QStringLiteral("<missing>")), QString::fromUtf8(c.written)) << c.key;
  // The dialog also takes the normalised value into the running settings: 5 is beyond the list,
  // shows as no selection and comes back as -1.
  EXPECT_EQ(s.tPogr, -1);
  EXPECT_DOUBLE_EQ(s.KSObr, 0.29);
}

TEST_F(SettingsDialogTest, TheCommandsOfWindowsNotBuiltStayOff) {
  // The actions have to exist and be disabled; an id without an action would give a null pointer
  // here.
  for (const vls::shell::CommandId id : {vls::cmd::Warehouse, vls::cmd::PlanProduction, vls::cmd::DocumentNumbers})
    EXPECT_FALSE(program->action(id)->isEnabled()) << id;
}

TEST_F(SettingsDialogTest, TheLogoButtonChoosesTheOwnLogoInThePictureWindow) {
  QTemporaryDir dir;
  QImage logo(30, 20, QImage::Format_RGB32);
  logo.fill(Qt::darkGreen);
  const QString file = dir.filePath(QStringLiteral("logo.png"));
  ASSERT_TRUE(logo.save(file));
  // The picture window's import asks for a file, and this is the answer it gets. It has to be
  // queued before the dialog is opened.
  program->prompt.answerPath(file);
  bool imported = false;
  ASSERT_TRUE(program->WithDialog([&](TFparamDlg& d) {
    // Posted before the button is clicked, because the click returns only after the picture window
    // has closed. The zero timer fires inside that window's own event loop, where the window is
    // the active modal widget. The captured locals are still alive then, as the click has not
    // returned.
    QTimer::singleShot(0, [&] {
      auto* pictures = qobject_cast<vls::images::ui::TFormDBImages*>(QApplication::activeModalWidget());
      // With any other window on top nothing is imported, and the assertion on `imported` after
      // the dialog reports it.
      if (!pictures) return;
      pictures->ButtonImport->click();
      // Read before accepting, while the window still shows the picture just imported.
      imported = pictures->Current().has_value();
      pictures->accept();
    });
    QPushButton* load = Control<QPushButton>(d, "Button5");
    ASSERT_TRUE(load->isEnabled());
    load->click();
    // The preview in the settings dialog is filled as soon as the picture window has closed,
    // before OK stores anything.
    EXPECT_FALSE(d.ImageLogo->pixmap().isNull());
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  }));
  ASSERT_TRUE(imported);
  const int number = program->db().scalar(QStringLiteral("select id_server from logoimage where status=0")).toInt();
  // With no such row the empty result converts to 0, so this also proves that the picture was
  // stored.
  ASSERT_GT(number, 0);
  // The own company keeps the logo as a name made from its number, for example "7.jpg" for number
  // 7. The ending is .jpg although the chosen file was a PNG.
  EXPECT_EQ(program->db().scalar(QStringLiteral("select datalogo from client where id_server=1")).toString(),
            QString::number(number) + QStringLiteral(".jpg"));
}

}  // namespace

namespace {

// The letter a caption names with "&", or -1.
qsizetype LetterOf(const QString& text) {
  // A doubled "&&" stands for a plain ampersand and names no letter, so both characters are
  // skipped. In "A&&B&C" the result is 5, the place of C. The bound `i + 1` ignores an "&" at the
  // very end and keeps the look ahead inside the text.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return i + 1;
    ++i;
  }
  return -1;
}

// Every menu of the menu bar and every command of a menu has a letter of its
// own among its neighbours, so Alt and that letter reach it; only a caption
// whose every letter a neighbour already took may go without (a long menu
// runs out of letters).
QStringList MenusWithoutTheirOwnLetter(const QList<QAction*>& actions, const QString& where) {
  // Checks one level of a menu and calls itself for each submenu. The sets are local, so letters
  // need to differ among neighbours but may repeat on other levels; `where` grows into the path
  // shown in a fault.
  QStringList faults;
  // Filled in a pass of its own before any caption is judged, because a caption without a letter
  // has to be measured against the neighbours after it as well as those before it.
  QSet<QChar> taken;
  for (QAction* a : actions)
    if (const qsizetype at = LetterOf(a->text()); !a->isSeparator() && at >= 0)
      taken.insert(a->text()[at].toCaseFolded());
  // Grows while the captions are walked: the first one with a letter keeps it, and a later one
  // with the same letter is the fault. Letters are case folded, so "F" and "f" count as one.
  QSet<QChar> used;
  for (QAction* a : actions) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    const QString text = a->text();
    const qsizetype at = LetterOf(text);
    bool freeLetter = false;
    // Looks for any letter or digit in the caption that no neighbour has claimed. Finding one
    // means the caption could have had a key of its own.
    for (const QChar c : text) freeLetter = freeLetter || (c.isLetterOrNumber() && !taken.contains(c.toCaseFolded()));
    // A caption without a letter is a fault while a free one exists. The empty branch after it is
    // the allowed case, where all its letters are taken.
    if (at < 0 && freeLetter) {
      faults << where + QStringLiteral(" / ") + text + QStringLiteral(": no letter");
    } else if (at < 0) {
    } else if (used.contains(text[at].toCaseFolded())) {
      faults << where + QStringLiteral(" / ") + text + QStringLiteral(": a neighbour has its letter");
    } else {
      used.insert(text[at].toCaseFolded());
    }
    if (QMenu* menu = a->menu()) faults << MenusWithoutTheirOwnLetter(menu->actions(), where + u'/' + text);
  }
  return faults;
}

}  // namespace

// Regression: the English menus had no Alt-key letters. Every menu is
// reached from the keyboard in the language of the start and in the one
// picked in the settings.
TEST_F(SettingsDialogTest, EveryMenuHasItsAltKeyLetterInEveryLanguage) {
  // Checked before any dialog is opened, so these are the menus in the language of the start.
  const QStringList russian =
      MenusWithoutTheirOwnLetter(program->window.MainMenuBar()->actions(), QStringLiteral("ru"));
  EXPECT_TRUE(russian.isEmpty()) << qPrintable(russian.join(u'\n'));
  for (int slot : {1, 5}) {
    // The choice is confirmed with OK, since a cancelled pick would put the old captions back
    // before they could be checked.
    ASSERT_TRUE(program->WithDialog([slot](TFparamDlg& d) {
      Pick(d.ComboBoxLanguage, slot);
      d.OKBtn->click();
    }));
    const QStringList faults =
        MenusWithoutTheirOwnLetter(program->window.MainMenuBar()->actions(), QString::number(slot));
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(u'\n'));
  }
  // Alt and the first menu's letter open that menu.
  QAction* first = program->window.MainMenuBar()->actions().first();
  ASSERT_TRUE(first->text().contains(u'&')) << first->text().toStdString();
}

// Regression: the English caption of the kind that numbers each client's
// orders on its own said "all-ascending". Each kind the dialog offers says
// what it does, in Russian and in English, and the orders of two clients are
// numbered as its caption says.
TEST_F(SettingsDialogTest, EachNumberingKindSaysHowItNumbers) {
  // `entry` is the place in the list and `kind` the value kept in type_k. The two flags state what
  // the caption promises, and the orders made below are measured against them.
  const struct {
    int entry;
    int kind;
    const char* russian;
    const char* english;
    bool perClient;    // the second client's first order is also 1
    bool numberShown;  // the displayed number carries the number
  } kinds[] = {
      {0, 0, "порядковый для каждого клиента", "sequential for each client", true, true},
      {1, vls::orders::GlobalNumbering, "общий порядковый", "common sequential", false, true},
      {2, vls::orders::NoNumbering, "без нумерации", "without numbering", true, false},
  };
  vls::Database& db = program->db();
  // Inserts a client whose own count starts at 1 and returns its id_client. The id_server is 0 for
  // the moment, because the key is not known before the insert.
  const auto client = [&db](const char* name) {
    return int(db.insertReturningKey("insert into client(name,status,typeclient,numzak,id_server) values(?,0,0,1,0)",
                                     {QString::fromUtf8(name)}, "id_client"));
  };
  const int first = client("Иванов"), second = client("Петров");
  // Gives both new clients an id_server of their own, equal to their key, so that they no longer
  // share the 0.
  db.exec("update client set id_server=id_client where id_server=0");
  // Each client's name in its numbers: two clients' first orders read apart
  // (with the same name in both, the second would take the next number).
  program->window.State.Settings.replace_client = 1;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.russian);
    // Each kind is picked and confirmed in both languages. The entry text is read after the
    // language pick, when the list already carries the new captions.
    for (int slot : {0, 1}) {
      ASSERT_TRUE(program->WithDialog([&](TFparamDlg& d) {
        Pick(d.ComboBoxLanguage, slot);
        EXPECT_EQ(d.Combotype_k->itemText(k.entry), QString::fromUtf8(slot == 0 ? k.russian : k.english));
        Pick(d.Combotype_k, k.entry);
        d.OKBtn->click();
      }));
    }
    EXPECT_EQ(program->window.State.Settings.type_k, k.kind);
    // Made after the dialog has closed, so the orders are numbered under the kind just chosen.
    vls::orders::OrdersContext ctx(db, program->window.State.Settings);
    QList<vls::orders::NewOrderResult> made;
    for (int c : {first, second}) {
      vls::orders::NewOrderRequest r;
      r.page = vls::orders::NewOrderRequest::Page::FromBase;
      // The client's row is read again for every order, so it carries the count that was reset at
      // the end of the previous round.
      r.chosenClient = vls::orders::ClientRecord::FromRow(db.query("select * from client where id_client=?", {c}));
      made << vls::orders::CreateNewOrder(ctx, r);
    }
    // Under a separate count both clients get the same number for their first order; under the
    // common one the second client gets the next, such as 5 and then 6. Without numbering the
    // stored numbers still count per client.
    if (k.perClient)
      EXPECT_EQ(made[0].numzak, made[1].numzak) << "each client counts its own orders";
    else
      EXPECT_EQ(made[1].numzak, made[0].numzak + 1) << "one count for all clients";
    // `numzak` is the number itself and `numzaks` the text shown for the order. Without numbering
    // the text must not contain the number, although one is stored.
    EXPECT_EQ(made[0].numzaks.contains(QString::number(made[0].numzak)), k.numberShown)
        << made[0].numzaks.toStdString();
    // The next kind starts the clients' counts afresh.
    db.exec("update client set numzak=1");
  }
}

// "Планировать производство через [2] дней": in every language the days
// stand behind their field, where the caption's gap puts the field.
TEST_F(SettingsDialogTest, TheDayUnitStandsBehindItsFieldInEveryLanguage) {
  ASSERT_TRUE(program->WithDialog([](TFparamDlg& d) {
    // One dialog is taken through all language slots, so leftovers of the previous language in the
    // split caption would show up too.
    for (int slot = 0; slot < vls::LanguageSlotCount; ++slot) {
      Pick(d.ComboBoxLanguage, slot);
      d.PageControlSettings->setCurrentIndex(TFparamDlg::PageBasic);
      // Changed texts alter the label widths, and the layout moves the widgets when its events are
      // handled. Without this the positions below would be those of the former language.
      QCoreApplication::processEvents();
      const auto* caption = Control<QLabel>(d, "Label46");
      const auto* unit = Control<QLabel>(d, "Label46Unit");
      const auto* field = Control<QLineEdit>(d, "Editday_plan");
      EXPECT_FALSE(caption->text().isEmpty()) << slot;
      EXPECT_FALSE(unit->text().isEmpty()) << slot;
      // The translated text holds a run of spaces where the field belongs. If three of them are
      // left in the label, the caption was not split into its two parts.
      EXPECT_FALSE(caption->text().contains(QStringLiteral("   "))) << slot;
      // Positions are taken relative to the dialog, because the x of a widget counts from its own
      // parent and the three need not share one.
      EXPECT_LT(caption->mapTo(&d, QPoint()).x(), field->mapTo(&d, QPoint()).x()) << slot;
      // The unit has to start at or after the right edge of the field, which is its left edge plus
      // its width.
      EXPECT_GE(unit->mapTo(&d, QPoint()).x(), field->mapTo(&d, QPoint(field->width(), 0)).x()) << slot;
    }
    // Going back to the first language checks the exact wording of both halves, with no space left
    // at the cut.
    Pick(d.ComboBoxLanguage, 0);
    EXPECT_EQ(Control<QLabel>(d, "Label46")->text(), QStringLiteral("Планировать производство через"));
    EXPECT_EQ(Control<QLabel>(d, "Label46Unit")->text(), QStringLiteral("дней"));
    d.CancelBtn->click();
  }));
}
