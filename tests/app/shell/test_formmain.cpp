#include "app/shell/formmain.h"
#include "texts/textids.h"
#include "shell/textids.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "finance/textids.h"
#include "app/textids.h"

#include "app/shell/aboutbox.h"
#include "app/shell/exitbackup.h"
#include "app/shell/menubar.h"
#include "app/shell/secondstart.h"
#include "app/shell/splash.h"
#include "app/shell/terminationwatch.h"
#include "platform/database.h"
#include "platform/settingsstore.h"
#include "platform/singleinstance.h"
#include "platform/ui/paintfills.h"
#include "shell/commafilter.h"
#include "shell/qtprompt.h"

#include "tests/support/modalanswers.h"
#include "tests/support/testapp.h"
#include "tests/support/testshell.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <future>
#include <new>
#include <stdexcept>

namespace {

// A page's control whose caption the language pass writes ("BitBtn29"),
// made with its design caption.
void PlaceButtonOfTheLanguagePass(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* button = new QPushButton(QStringLiteral("design caption"), page);
  button->setObjectName(QStringLiteral("BitBtn29"));
  layout->addWidget(button);
}

// A main window built by the constructor stage on a private installation.
class FormMainTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vls::test::EnsureApplication(); }
  FormMainTest() : window(inst.options()) {
    window.setPrompt(&prompt);
    window.setLoginPort(&login);
    constructed = window.Construct();
  }
  void TearDown() override { StartupComplete = false; }
  QAction* action(vls::shell::CommandId id) { return window.MainMenuBar()->findChild<QAction*>(id.toString()); }

  vls::test::Installation inst;
  vls::ScriptedPrompt prompt;
  vls::test::ScriptedPort login{};
  TFormMain window;
  bool constructed = false;
};

TEST_F(FormMainTest, TwelveTabsInPageOrderAndTheOrderListPanel) {
  ASSERT_TRUE(constructed);
  const char* names[] = {"TabInput", "TabBaseForm", "TabDopForms", "TabMulti",   "TabSquare", "TabForms",
                         "TabPrint", "TabCalc",     "TabSchet",    "TabPayment", "TabSpis",   "TabOtgr"};
  ASSERT_EQ(window.PageControlMain->count(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(window.tabPage(i)->objectName(), QString::fromUtf8(names[i])) << i;
  EXPECT_EQ(window.PageControlMain->tabText(3), QStringLiteral("Многофактурность"));
  EXPECT_EQ(FormMain, &window);
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Panel18")), window.PanelOrderList);
  // Usable only after start-up; the drawing tabs wait for an order.
  EXPECT_FALSE(window.PageControlMain->isEnabled());
  EXPECT_FALSE(window.PanelOrderList->isEnabled());
  EXPECT_FALSE(window.PageControlMain->isTabEnabled(TFormMain::PagePrint));
  EXPECT_TRUE(window.PageControlMain->isTabEnabled(7));
}

// Subsystems reach the window's containers through the parts, not by their names.
TEST_F(FormMainTest, PartsHoldTheTabControlItsPagesAndTheOrderListPanel) {
  ASSERT_TRUE(constructed);
  const vls::shell::MainWindowParts& main = window.parts().main;
  EXPECT_EQ(main.tabControl, window.PageControlMain);
  EXPECT_EQ(main.orderListSplitter, window.SplitterOrderList);
  EXPECT_EQ(main.orderListPanel, window.PanelOrderList);
  for (int i = 0; i < TFormMain::PageCount; ++i) EXPECT_EQ(main.tab(TFormMain::Page(i)), window.tabPage(i)) << i;

  window.PageControlMain->setCurrentIndex(TFormMain::PageCalc);
  EXPECT_TRUE(main.isCurrent(TFormMain::PageCalc));
  EXPECT_FALSE(main.isCurrent(TFormMain::PageInput));
  EXPECT_FALSE(main.isCurrent(nullptr));

  main.setEnabled(window.TabPrint, true);
  EXPECT_TRUE(main.isEnabled(window.TabPrint));
  main.setEnabled(window.TabPrint, false);
  EXPECT_FALSE(window.PageControlMain->isTabEnabled(TFormMain::PagePrint));
  // A widget that is no page of the tab control changes nothing.
  QWidget stranger;
  main.setEnabled(&stranger, true);
  EXPECT_FALSE(main.isEnabled(&stranger));
  EXPECT_FALSE(main.isEnabled(nullptr));
}

TEST_F(FormMainTest, StartUpMakesTheWindowUsable) {
  ASSERT_TRUE(constructed);
  int pages = 0;
  window.Windows.registerPage(QStringLiteral("Panel18"), [&](QWidget*) { ++pages; });
  window.show();  // as the program shows it before the start timer fires
  EXPECT_EQ(window.TimerStartTimer(), vls::shell::Program::StartupResult::Complete);
  EXPECT_TRUE(StartupComplete);
  EXPECT_TRUE(window.mainMenuAttached());
  EXPECT_TRUE(window.PageControlMain->isEnabled());
  EXPECT_TRUE(window.PanelOrderList->isEnabled());
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(prompt.asked().isEmpty());
  EXPECT_EQ(window.SplitterOrderList->sizes().last(), 200) << "order list as wide as maintable_dwidth";
  EXPECT_TRUE(action(vls::cmd::NewOrder)->isVisible());
  EXPECT_TRUE(action(vls::cmd::CopyOrder)->isVisible());
  EXPECT_TRUE(action(vls::cmd::DeleteOrder)->isVisible());
  EXPECT_TRUE(vls::ui::PaintFillsRunOnCallingThread()) << "the window paints Qt's fills itself";
  EXPECT_TRUE(vls::ui::PaintFillsReplacementInPlace()) << "and Qt Gui calls the program's replacement";
}

// What the upgrade and the session's set-up write is announced before the
// pages are made: a page that follows those tables reads them when it is
// made, and a notice after the start would have it read them again.
TEST_F(FormMainTest, TheStartsWritesAreAnnouncedBeforeThePagesAreMade) {
  ASSERT_TRUE(constructed);
  window.Core.SessionSetUp.append(
      [this] { window.Core.ADOConnection->exec(QStringLiteral("update sclad set namesclad=namesclad")); });
  QStringList heard;
  window.Windows.registerPage(QStringLiteral("Panel18"), [&](QWidget*) {
    QObject::connect(&window.Core.ADOConnection->changes(), &vls::TableChanges::Changed, &window,
                     [&heard](const QStringList& tables) { heard << tables; });
  });
  window.show();
  ASSERT_EQ(window.TimerStartTimer(), vls::shell::Program::StartupResult::Complete);
  QCoreApplication::processEvents();
  EXPECT_TRUE(heard.isEmpty()) << heard.join(QStringLiteral(", ")).toStdString();
}

// A page registered to wait is filled at its first showing, once, with the
// language pass and the other subsystems' controls the start gives its own
// pages; a hook that needs it sooner fills it without showing it.
TEST_F(FormMainTest, APageThatWaitsIsFilledAtItsFirstShowing) {
  ASSERT_TRUE(constructed);
  using vls::shell::PageFill;
  int fills = 0, joins = 0, writeOffFills = 0, shippingTries = 0;
  window.Windows.registerPage(
      QStringLiteral("TabPayment"),
      [&](QWidget* page) {
        ++fills;
        PlaceButtonOfTheLanguagePass(page);
      },
      PageFill::WhenShown);
  window.Windows.registerPage(
      QStringLiteral("TabSpis"),
      [&](QWidget*) {
        ++writeOffFills;
        // A factory that asks for its own page, and one that registers more
        // pages meanwhile (the registry's entries move), fill it once.
        window.parts().main.filledTab(TFormMain::PageSpis);
        for (int i = 0; i < 64; ++i)
          window.Windows.registerPage(
              QStringLiteral("Extra%1").arg(i), [](QWidget*) {}, PageFill::WhenShown);
      },
      PageFill::WhenShown);
  window.Windows.registerPage(
      QStringLiteral("TabOtgr"),
      [&](QWidget*) {
        if (++shippingTries == 1) throw std::runtime_error("no shipping today");
      },
      PageFill::WhenShown);
  window.Core.PagesFilled.append([&] { ++joins; });

  // Before the start has opened the database nothing is filled, not even on request.
  window.parts().main.filledTab(TFormMain::PageSpis);
  EXPECT_EQ(writeOffFills, 0);
  EXPECT_TRUE(window.parts().main.waits(TFormMain::PageSpis));

  window.show();
  ASSERT_EQ(window.TimerStartTimer(), vls::shell::Program::StartupResult::Complete);
  EXPECT_EQ(fills, 0);
  EXPECT_EQ(joins, 1);

  window.PageControlMain->setCurrentWidget(window.TabPayment);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(joins, 2);
  auto* button = window.TabPayment->findChild<QPushButton*>(QStringLiteral("BitBtn29"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), window.text(vls::txt::InspectionReport));
  EXPECT_TRUE(button->isVisible()) << "the tab refresh finds the new controls on screen";
  window.PageControlMain->setCurrentWidget(window.TabInput);
  window.PageControlMain->setCurrentWidget(window.TabPayment);
  EXPECT_EQ(fills, 1);

  EXPECT_EQ(window.parts().main.filledTab(TFormMain::PageSpis), window.TabSpis);
  EXPECT_EQ(writeOffFills, 1);
  EXPECT_FALSE(window.parts().main.waits(TFormMain::PageSpis));
  window.parts().main.filledTab(TFormMain::PageSpis);
  EXPECT_EQ(writeOffFills, 1);
  EXPECT_TRUE(window.parts().main.isCurrent(TFormMain::PagePayment));

  // A page that fails is told, and tried again at its next showing.
  EXPECT_TRUE(prompt.asked().isEmpty());
  window.PageControlMain->setCurrentWidget(window.TabOtgr);
  ASSERT_EQ(prompt.asked().size(), 1);
  EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("no shipping today")));
  window.PageControlMain->setCurrentWidget(window.TabInput);
  window.PageControlMain->setCurrentWidget(window.TabOtgr);
  EXPECT_EQ(shippingTries, 2);
  EXPECT_EQ(prompt.asked().size(), 1);
}

// A page of two parts: what the start needs runs with the start's pages,
// its controls at its first showing or a lookup, each once; a failing part
// is told and tried again, the other part is not run again.
TEST_F(FormMainTest, APageInTwoPartsMakesItsControlsAtItsFirstShowing) {
  ASSERT_TRUE(constructed);
  int invoiceStarts = 0, invoiceControls = 0, calcStarts = 0, calcControlTries = 0, joins = 0;
  window.Windows.registerPage(
      QStringLiteral("TabSchet"), [&](QWidget*) { ++invoiceStarts; },
      [&](QWidget* page) {
        ++invoiceControls;
        PlaceButtonOfTheLanguagePass(page);
      });
  window.Windows.registerPage(
      QStringLiteral("TabCalc"), [&](QWidget*) { ++calcStarts; },
      [&](QWidget*) {
        if (++calcControlTries == 1) throw std::runtime_error("no controls today");
      });
  window.Core.PagesFilled.append([&] { ++joins; });

  window.show();
  ASSERT_EQ(window.TimerStartTimer(), vls::shell::Program::StartupResult::Complete);
  EXPECT_EQ(invoiceStarts, 1);
  EXPECT_EQ(invoiceControls, 0);
  EXPECT_TRUE(window.parts().main.waits(TFormMain::PageSchet)) << "its controls wait";
  EXPECT_EQ(joins, 1);

  EXPECT_EQ(window.parts().main.filledTab(TFormMain::PageSchet), window.TabSchet);
  EXPECT_EQ(invoiceControls, 1);
  EXPECT_FALSE(window.parts().main.waits(TFormMain::PageSchet));
  EXPECT_EQ(joins, 2);
  auto* button = window.TabSchet->findChild<QPushButton*>(QStringLiteral("BitBtn29"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), window.text(vls::txt::InspectionReport)) << "the page's language pass follows";
  window.PageControlMain->setCurrentWidget(window.TabSchet);
  window.parts().main.filledTab(TFormMain::PageSchet);
  EXPECT_EQ(invoiceStarts, 1);
  EXPECT_EQ(invoiceControls, 1);

  window.PageControlMain->setCurrentWidget(window.TabCalc);
  ASSERT_EQ(prompt.asked().size(), 1);
  EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("no controls today")));
  EXPECT_TRUE(window.parts().main.waits(TFormMain::PageCalc));
  window.PageControlMain->setCurrentWidget(window.TabInput);
  window.PageControlMain->setCurrentWidget(window.TabCalc);
  EXPECT_EQ(calcControlTries, 2);
  EXPECT_EQ(calcStarts, 1);
  EXPECT_FALSE(window.parts().main.waits(TFormMain::PageCalc));
  EXPECT_EQ(prompt.asked().size(), 1);
}

// The main window of an English desktop.
class FormMainInEnglish : public ::testing::Test {
 protected:
  void SetUp() override {
    vls::test::EnsureApplication();
    vls::shell::ShellOptions options = inst.options();
    options.desktopLanguage = QLocale::English;
    owned = std::make_unique<TFormMain>(options);
    owned->setPrompt(&prompt);
    ASSERT_TRUE(owned->Construct());
  }
  vls::test::Installation inst;
  vls::ScriptedPrompt prompt;
  std::unique_ptr<TFormMain> owned;
};

TEST_F(FormMainInEnglish, TextsOfTheChosenSlotReachTheMenuTabsAndCaption) {
  TFormMain& window = *owned;
  EXPECT_EQ(window.State.Settings.LangIndex, 1);
  EXPECT_EQ(window.MainMenuBar()->findChild<QAction*>(vls::cmd::AnalyticsMenu.toString())->text().remove(u'&'),
            QStringLiteral("Analytics"));
  EXPECT_EQ(window.PageControlMain->tabText(TFormMain::PageInput), QStringLiteral("Order"));
  EXPECT_EQ(window.windowTitle(),
            QStringLiteral("Velunaris 3.7.6 Local Dealer - ") + window.text(vls::txt::StretchCeilingsSystem));
  EXPECT_NE(window.text(vls::txt::StretchCeilingsSystem),
            QStringLiteral("Программа автоматизации бизнес-процессов  производства  натяжных  потолков"));
}

// The login dialog and the first account's dialog speak the interface
// language: an English desktop sees no Russian caption in either.
TEST_F(FormMainInEnglish, TheLoginDialogsSpeakTheInterfaceLanguage) {
  TFormMain& window = *owned;
  // Every caption a dialog shows, its title first.
  const auto captions = [](const QWidget& dialog) {
    QStringList out{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>()) out << label->text();
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) out << button->text();
    return out;
  };
  QStringList shown;
  const auto closeWhenShown = [&] {
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) {
        // No dialog to read: every one shown is closed, so the test fails rather than waits.
        ADD_FAILURE() << "no dialog was shown";
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        return;
      }
      shown = captions(*dialog);
      dialog->close();
    });
  };
  QString login = QStringLiteral("admin"), password;
  closeWhenShown();
  EXPECT_FALSE(window.loginPort().askFirstAccount(login, password));
  EXPECT_EQ(shown, (QStringList{"Authorization", window.text(vls::txt::DatabaseNoAccountYet), "Login", "Password",
                                "Password again", "OK", window.text(vls::txt::Cancel)}));
  const QStringList firstAccount = shown;
  closeWhenShown();
  EXPECT_FALSE(window.loginPort().askLogin(login, password));
  EXPECT_EQ(shown.first(), QStringLiteral("Authorization"));
  EXPECT_TRUE(shown.contains(QStringLiteral("Login")));
  for (const QString& caption : firstAccount + shown)
    EXPECT_FALSE(caption.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]")))) << caption.toStdString();
  EXPECT_NE(window.text(vls::txt::DatabaseNoAccountYet),
            QStringLiteral("В базе данных нет ни одной учётной записи. Задайте логин и пароль "
                           "администратора."));
}

// Qt's own buttons (the Yes and No of every question, the file dialogs) follow
// the interface language, at start and when the user picks another one.
TEST(FormMainLanguage, QtsOwnButtonsSpeakTheInterfaceLanguage) {
  vls::test::EnsureApplication();
  const auto yes = [] {
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
  };
  const struct {
    QLocale::Language desktop;
    const char* yes;
  } cases[] = {{QLocale::Russian, "Да"}, {QLocale::German, "Ja"}, {QLocale::English, "Yes"}};
  for (const auto& c : cases) {
    vls::test::Installation inst;
    vls::shell::ShellOptions options = inst.options();
    options.desktopLanguage = c.desktop;
    auto window = std::make_unique<TFormMain>(options);
    vls::ScriptedPrompt prompt;
    window->setPrompt(&prompt);
    ASSERT_TRUE(window->Construct());
    EXPECT_EQ(yes(), QString::fromUtf8(c.yes)) << QLocale::languageToString(c.desktop).toStdString();
    // A language picked in the settings.
    window->State.TextTable.setSlot(vls::SlotPolish);
    window->applyMainWindowTexts();
    EXPECT_EQ(yes(), QStringLiteral("Tak"));
    window.reset();
  }
  // With the window gone Qt speaks its own language again.
  EXPECT_EQ(yes(), QStringLiteral("Yes"));
}

TEST_F(FormMainTest, MenuAppearsOnlyWhenAttachedAndOnlyCommandsWithHandlersRun) {
  EXPECT_FALSE(window.mainMenuAttached());
  window.attachMainMenu();
  EXPECT_TRUE(window.mainMenuAttached());

  EXPECT_TRUE(action(vls::cmd::About)->isEnabled()) << "About box is the shell's own";
  EXPECT_TRUE(action(vls::cmd::Exit)->isEnabled());
  EXPECT_FALSE(action(vls::cmd::Settings)->isEnabled()) << "the settings dialog is not registered here";
  EXPECT_FALSE(action(vls::cmd::Warehouse)->isEnabled()) << "no warehouse window yet";
  EXPECT_FALSE(action(vls::cmd::Support)->isEnabled()) << "no help address configured";
  // Orders archived from the order list's pop-up menu come back through it.
  EXPECT_TRUE(action(vls::cmd::ArchiveMenu)->isVisible());
  EXPECT_FALSE(action(vls::cmd::ComponentTypes)->isVisible());
  EXPECT_EQ(action(vls::cmd::AnalyticsMenu)->text().remove(u'&'), QStringLiteral("Аналитика"));
  EXPECT_NE(action(vls::cmd::AnalyticsMenu)->menu(), nullptr);

  // A subsystem attaching its handler enables the entry; the entry runs it.
  int opened = 0;
  bool allowed = false;
  window.Commands.setHandler(
      vls::cmd::Warehouse, [&] { ++opened; }, [&] { return allowed; });
  EXPECT_FALSE(action(vls::cmd::Warehouse)->isEnabled());
  allowed = true;
  window.Commands.refresh();
  EXPECT_TRUE(action(vls::cmd::Warehouse)->isEnabled());
  action(vls::cmd::Warehouse)->trigger();
  EXPECT_EQ(opened, 1);

  window.State.HelpAddress = QStringLiteral("https://help.example.org");
  window.Commands.refresh();
  EXPECT_TRUE(action(vls::cmd::Support)->isEnabled());
}

// The About box is titled as its menu entry reads in the interface language;
// it read "&About program", the entry's keyboard letter shown. Its version
// line keeps its release date text as the program has it in every language.
TEST_F(FormMainTest, AboutBoxIsTitledAsItsMenuEntryReads) {
  window.attachMainMenu();
  for (int slot : {vls::SlotRussian, vls::SlotEnglish, vls::SlotGerman, vls::SlotUkrainian}) {
    SCOPED_TRACE(slot);
    window.State.TextTable.setSlot(slot);
    window.applyMainWindowTexts();
    ASSERT_TRUE(action(vls::cmd::About)->text().contains(u'&')) << "the entry has its keyboard letter";
    QString title, version;
    vls::test::WhenShown<vls::shell::TAboutBox>([&](vls::shell::TAboutBox* box) {
      title = box->windowTitle();
      version = box->LabelVersion->text();
      box->accept();
    });
    action(vls::cmd::About)->trigger();
    EXPECT_EQ(title, window.State.TextTable.text(vls::txt::AboutProgram));
    EXPECT_EQ(version,
              QStringLiteral("Velunaris ") + window.State.VersionText + QStringLiteral(" Dealer - от 22.01.25"));
  }
}

// A command that ran out of memory (std::bad_alloc from a hostile workbook)
// let the exception reach the event loop, which ended the program.
TEST_F(FormMainTest, ACommandThatThrowsIsToldAndTheProgramGoesOn) {
  window.attachMainMenu();
  const struct {
    const char* what;
    std::function<void()> handler;
    QString told;
  } cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, window.text(vls::txt::OutMemoryCommandStopped)},
      {"a failure of its own", [] { throw std::runtime_error("the sheet is damaged"); },
       window.text(vls::txt::CommandNotCompleted)
           .replace(QStringLiteral("%1"), QStringLiteral("the sheet is damaged"))},
      {"no std::exception", [] { throw 42; },
       window.text(vls::txt::CommandNotCompleted).replace(QStringLiteral("%1"), QString())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window.Commands.setHandler(vls::cmd::Warehouse, c.handler);
    const qsizetype before = prompt.asked().size();
    EXPECT_NO_THROW(action(vls::cmd::Warehouse)->trigger());
    ASSERT_EQ(prompt.asked().size(), before + 1);
    EXPECT_EQ(prompt.asked().last().kind, vls::ScriptedPrompt::Kind::Error);
    EXPECT_EQ(prompt.asked().last().text, c.told);
  }
  EXPECT_TRUE(action(vls::cmd::About)->isEnabled()) << "the menu still works";
}

TEST_F(FormMainTest, WindowRegistryMakesAWindowWhenFirstAskedForAndKeepsIt) {
  QStringList made;
  auto factory = [&](const char* name) {
    return [&made, name](QWidget* owner) {
      made << QString::fromUtf8(name);
      return new QWidget(owner, Qt::Window);
    };
  };
  window.Windows.registerWindow(QStringLiteral("TFormStatusChange"), factory("TFormStatusChange"));
  window.Windows.registerWindow(QStringLiteral("TFormClientInfo"), factory("TFormClientInfo"));
  int brokenTries = 0;
  window.Windows.registerWindow(QStringLiteral("TBroken"), [&brokenTries](QWidget*) -> QWidget* {
    ++brokenTries;
    throw std::runtime_error("no catalogue");
  });

  EXPECT_TRUE(made.isEmpty()) << "registering builds nothing";
  EXPECT_EQ(window.Windows.existingWindow(QStringLiteral("TFormClientInfo")), nullptr);
  QWidget* info = window.Windows.window(QStringLiteral("TFormClientInfo"), &window);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->objectName(), QStringLiteral("TFormClientInfo"));
  EXPECT_EQ(info, window.Windows.existingWindow(QStringLiteral("TFormClientInfo")));
  // Asking again returns the window made before.
  EXPECT_EQ(window.Windows.window(QStringLiteral("TFormClientInfo"), &window), info);
  EXPECT_EQ(made, QStringList{QStringLiteral("TFormClientInfo")});
  EXPECT_EQ(window.Windows.window(QStringLiteral("TUnknown"), &window), nullptr);

  // A failing window tells its caller, and the next request tries again.
  EXPECT_THROW(window.Windows.window(QStringLiteral("TBroken"), &window), std::runtime_error);
  EXPECT_EQ(window.Windows.existingWindow(QStringLiteral("TBroken")), nullptr);
  EXPECT_THROW(window.Windows.window(QStringLiteral("TBroken"), &window), std::runtime_error);
  EXPECT_EQ(brokenTries, 2);

  // Tab pages are filled once, keeping their names.
  int fills = 0;
  window.Windows.registerPage(QStringLiteral("TabInput"), [&](QWidget* page) {
    ++fills;
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("orders"), page);
    label->setObjectName(QStringLiteral("Label97"));
    layout->addWidget(label);
  });
  EXPECT_TRUE(window.Windows.fillPages(window.fillablePages()).isEmpty());
  EXPECT_TRUE(window.Windows.fillPages(window.fillablePages()).isEmpty());
  EXPECT_EQ(fills, 1);
  EXPECT_NE(window.TabInput->findChild<QLabel*>(QStringLiteral("Label97")), nullptr);
  EXPECT_EQ(window.TabInput->objectName(), QStringLiteral("TabInput"));
}

// The window's caption names the dealer mode; the subsystems lay out their
// own controls (the order file and server buttons among them) at every pass.
TEST_F(FormMainTest, DealerLayoutSetsTheCaptionAndLetsTheSubsystemsFollow) {
  int subsystemLayouts = 0;
  window.Core.DealerLayout.append([&subsystemLayouts] { ++subsystemLayouts; });
  for (int pass = 0; pass < 2; ++pass) {  // running it twice gives the same window
    window.ApplyUserInterface(0, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velunaris 3.7.6 Local Dealer - Программа автоматизации "
                                                   "бизнес-процессов  производства  натяжных  потолков"));
  }
  window.ApplyUserInterface(1, 0);
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Velunaris 3.7.6 Net Dealer - ")));
  EXPECT_EQ(subsystemLayouts, 3) << "each pass lets the subsystems lay out their own controls";
}

TEST_F(FormMainTest, TabRefreshRunsTheSubsystemsStepsForTheShownPage) {
  ASSERT_TRUE(constructed);
  QList<int> refreshed;
  window.Core.TabChanged.append([&](int page) { refreshed << page; });
  window.PageControlMain->setEnabled(true);
  window.PageControlMain->setCurrentIndex(TFormMain::PageCalc);
  window.PageControlMainChange();  // called directly after a data change
  EXPECT_EQ(refreshed, (QList<int>{TFormMain::PageCalc, TFormMain::PageCalc}));
}

TEST_F(FormMainTest, HandedOverPathWaitsForTheEndOfStartUpThenOpensAtOnce) {
  ASSERT_TRUE(constructed);
  const QString socket = inst.dir.filePath(QStringLiteral("VLS2Local"));
  vls::SingleInstance instance(socket);
  ASSERT_EQ(instance.start(), vls::SingleInstance::StartResult::Listening);
  window.listenForHandOvers(instance);
  QStringList opened;
  window.Core.LoadOrderFile = [&](const QString& path) { opened << path; };
  auto handOver = [&](const QString& path) {
    auto sent = std::async(std::launch::async, [&] { return vls::SingleInstance::sendToRunning(socket, path); });
    vls::test::SpinUntil([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return sent.get();
  };

  // A second start during the start-up: the path waits.
  ASSERT_TRUE(handOver(QStringLiteral("/home/u/early.vlq")));
  ASSERT_TRUE(vls::test::SpinUntil([&] { return !window.State.PendingOpenFile.isEmpty(); }));
  EXPECT_TRUE(opened.isEmpty());

  window.show();
  ASSERT_EQ(window.TimerStartTimer(), vls::shell::Program::StartupResult::Complete);
  EXPECT_EQ(opened, QStringList{QStringLiteral("/home/u/early.vlq")});

  // After the start-up: opened at once.
  ASSERT_TRUE(handOver(QStringLiteral("/home/u/late.vlq")));
  EXPECT_TRUE(vls::test::SpinUntil([&] { return opened.size() == 2; }));
  EXPECT_EQ(opened.last(), QStringLiteral("/home/u/late.vlq"));
}

// The desktop's logout (SIGTERM) ended the program without its close path and
// without the exit backup.
TEST_F(FormMainTest, SessionEndClosesWithoutTheQuestionAndMakesTheBackup) {
  ASSERT_TRUE(constructed);
  vls::shell::TerminationWatch watch;
  ASSERT_TRUE(watch.install());
  window.endOnTermination(watch);
  int requested = 0;
  QObject::connect(&watch, &vls::shell::TerminationWatch::terminationRequested, [&](int signal) {
    EXPECT_EQ(signal, SIGTERM);
    ++requested;
  });
  window.show();
  ASSERT_EQ(window.TimerStartTimer(), vls::shell::Program::StartupResult::Complete);
  window.State.Settings.Quit = true;  // would ask before a close by the user

  ASSERT_EQ(::raise(SIGTERM), 0);
  ASSERT_TRUE(vls::test::SpinUntil([&] { return requested == 1; }));
  EXPECT_TRUE(prompt.asked().isEmpty()) << "nobody is asked when the session ends";
  EXPECT_TRUE(vls::SettingsStore(inst.settingsPath()).contains(QStringLiteral("db1_h"))) << "layouts kept";

  window.finish();
  EXPECT_TRUE(prompt.asked().isEmpty());
  const QStringList backups = QDir(vls::shell::ExitBackup::folder(inst.dataFolder())).entryList(QDir::Files);
  ASSERT_EQ(backups.size(), 1);
  EXPECT_TRUE(backups.front().startsWith(QStringLiteral("vqrm_")));
}

// Regression: a logout during a slow cloud download left the program running
// without its backup, and every later request was ignored: the quit asked
// the windows first, and the exchange's window does not close while its
// work runs. A request to end ends the program's event loops whatever a
// window says (a dialog's loop under them too), stops what runs first, and
// a later request ends them again.
TEST_F(FormMainTest, ASessionEndEndsTheProgramWhateverItsWindowsSay) {
  ASSERT_TRUE(constructed);
  vls::shell::TerminationWatch watch;
  ASSERT_TRUE(watch.install());
  window.endOnTermination(watch);
  window.show();
  ASSERT_EQ(window.TimerStartTimer(), vls::shell::Program::StartupResult::Complete);
  // A window of a work under way, which does not close until the work ends.
  class BusyWindow : public QDialog {
   protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
  } busy;
  busy.show();
  int stopped = 0;
  window.Core.Ending.append([&stopped] { ++stopped; });

  for (int request = 0; request < 2; ++request) {
    SCOPED_TRACE(request);
    // The request comes while a dialog waits for the user, over the busy window.
    QTimer::singleShot(0, [] {
      QDialog question;
      QTimer::singleShot(50, [] { ::raise(SIGTERM); });
      question.exec();
    });
    // Should the loops go on, the test ends them itself and fails.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(10000);
    QElapsedTimer ended;
    ended.start();
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program went on";
    EXPECT_LE(ended.elapsed(), 3000);
    EXPECT_EQ(stopped, 1) << "what runs is stopped once";
    EXPECT_TRUE(prompt.asked().isEmpty()) << "nobody is asked when the session ends";
  }
  window.finish();
  EXPECT_TRUE(prompt.asked().isEmpty());
  EXPECT_EQ(QDir(vls::shell::ExitBackup::folder(inst.dataFolder())).entryList(QDir::Files).size(), 1)
      << "the backup was made";
}

// The end of a local file's program: the window closed, the backup of the
// file written. Nothing stayed on screen while the copy ran, and a second
// start meanwhile met a program that took nothing and said nothing.
TEST_F(FormMainTest, TheEndShowsItsProgressUntilTheWindowGoesAndASecondStartIsTold) {
  ASSERT_TRUE(constructed);
  QTemporaryDir sockets;
  vls::SingleInstance instance(QDir(sockets.path()).filePath(QStringLiteral("vls")));
  ASSERT_EQ(instance.start(), vls::SingleInstance::StartResult::Listening);
  window.listenForHandOvers(instance);
  window.show();
  ASSERT_EQ(window.TimerStartTimer(), vls::shell::Program::StartupResult::Complete);

  window.close();  // the window's close button, as a person ends the program
  ASSERT_FALSE(window.isVisible());
  instance.answerEnding();  // as the program does once its window has closed
  window.finish();
  EXPECT_TRUE(prompt.asked().isEmpty()) << "the backup was made";
  ASSERT_EQ(QDir(vls::shell::ExitBackup::folder(inst.dataFolder())).entryList(QDir::Files).size(), 1);
  vls::shell::LogoSplash* splash = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<vls::shell::LogoSplash*>(w); s && s->isVisible()) splash = s;
  ASSERT_NE(splash, nullptr) << "the screen is not left empty while the program ends";
  EXPECT_EQ(splash->status(), window.text(vls::txt::ProgramClosing));
  EXPECT_EQ(splash->progress(), 100);

  // A second start, while this thread takes no events: told at once, and
  // its file is not taken by a program that is going away.
  QElapsedTimer answered;
  answered.start();
  const vls::SingleInstance::HandOverReply reply =
      vls::SingleInstance::handOver(instance.socketPath(), QStringLiteral("/home/u/order.vlq"), 3000);
  EXPECT_LT(answered.elapsed(), 2000);
  EXPECT_FALSE(reply.taken);
  EXPECT_TRUE(reply.ending);
  const auto notice = [&](int slot) {
    return vls::shell::SecondStartNotice(reply, QStringLiteral("offscreen:"), [&](vls::TextId number) {
      return window.State.TextTable.textIn(slot, number);
    });
  };
  EXPECT_EQ(notice(window.State.TextTable.slot()), window.text(vls::txt::ProgramStillClosingSaving));
  // Both texts in every language, each its own.
  QSet<QString> seen;
  for (int slot = 0; slot < vls::LanguageSlotCount; ++slot) {
    const QString closing = window.State.TextTable.textIn(slot, vls::txt::ProgramClosing);
    EXPECT_FALSE(closing.isEmpty()) << slot;
    EXPECT_FALSE(notice(slot).isEmpty()) << slot;
    EXPECT_NE(closing, notice(slot)) << slot;
    seen << notice(slot);
  }
  EXPECT_GE(seen.size(), vls::LanguageSlotCount - 1) << "slots 2 and 3 may share their French";
  instance.stop();
}

// The splash is shown before the first step's paint, and once on screen it
// paints each step at once without letting other events through: the
// layouts and timers the start-up leaves waiting run once, when it ends,
// or once a second while a start takes long.
TEST(LogoSplash, AStepOnScreenIsPaintedAtOnceAndRunsNoOtherEvent) {
  vls::test::EnsureApplication();
  vls::shell::LogoSplash splash;
  int paints = 0;
  struct PaintCounter : QObject {
    int* count;
    explicit PaintCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++*count;
      return false;
    }
  } counter(&paints);
  splash.installEventFilter(&counter);

  // Not yet shown (it is made with its title and first status), a step
  // only keeps what the showing paints, and lets no event through.
  bool ran = false;
  QTimer::singleShot(0, &splash, [&ran] { ran = true; });
  splash.setTitle(QStringLiteral("Stretch ceilings"));
  splash.setProgress(1, QStringLiteral("Loading the parameters"));
  EXPECT_FALSE(ran);
  EXPECT_EQ(splash.status(), QStringLiteral("Loading the parameters"));

  splash.show();
  splash.setProgress(5, QStringLiteral("Loading the settings"));
  ASSERT_TRUE(splash.windowHandle()->isExposed());
  EXPECT_GT(paints, 0);

  ran = false;
  QTimer::singleShot(0, &splash, [&ran] { ran = true; });
  const int before = paints;
  splash.setProgress(40, QStringLiteral("Loading the database"));
  EXPECT_EQ(paints, before + 1);
  EXPECT_EQ(splash.status(), QStringLiteral("Loading the database"));
  EXPECT_FALSE(ran);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);

  // A start that takes long still lets the waiting events through now and
  // then, so the desktop sees the program answer.
  ran = false;
  QTimer::singleShot(0, &splash, [&ran] { ran = true; });
  QTest::qSleep(1100);
  splash.setProgress(60, QStringLiteral("Loading the orders"));
  EXPECT_TRUE(ran);

  // The texts applied again in the same language leave the splash as it is.
  const int shown = paints;
  splash.setTitle(QStringLiteral("Stretch ceilings"));
  EXPECT_EQ(paints, shown);
}

// "vlsdealer --help" opened the display first and so failed on a console.
TEST(ProgramCommandLine, HelpAndVersionNeedNoDisplay) {
  vls::test::EnsureApplication();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QLatin1String(name));
  for (const char* option : {"--help", "--version"}) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VLS_PROGRAM_PATH), {QLatin1String(option)});
    ASSERT_TRUE(program.waitForFinished(60000)) << option;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << option;
    EXPECT_EQ(program.exitCode(), 0) << option << program.readAllStandardError().toStdString();
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("vlsdealer"))) << option << out.toStdString();
    if (QLatin1String(option) == QLatin1String("--help")) {
      EXPECT_TRUE(out.contains(QStringLiteral("--store-db-password"))) << out.toStdString();
    }
  }
}

// The administrator of a database whose accounts are all gone comes from the
// command line, by the owner of the data folder (a test runs as that owner).
TEST(ProgramCommandLine, CreateAdminMakesOneAdministratorWithoutADisplay) {
  vls::test::EnsureApplication();
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QLatin1String(name));
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("etc")));
  const struct {
    const char* input;
    int exitCode;
    const char* says;
  } runs[] = {
      {"boss\nBoss-42\n", 0, "can log in"},
      {"second\nSecond-1\n", 1, "an account that can log in"},
  };
  for (const auto& r : runs) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VLS_PROGRAM_PATH), {QStringLiteral("--create-admin")});
    ASSERT_TRUE(program.waitForStarted(30000));
    program.write(r.input);
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(60000)) << r.input;
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), r.exitCode) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String(r.says))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Boss-42"))) << "the password is never shown";
  }
}

TEST(CommaToPoint, TypedCommaBecomesAPointOtherKeysPass) {
  vls::test::EnsureApplication();
  QLineEdit edit;
  vls::shell::InstallCommaToPoint(&edit);
  vls::shell::InstallCommaToPoint(&edit);  // once is enough
  QTest::keyClicks(&edit, QStringLiteral("1,5a,"));
  EXPECT_EQ(edit.text(), QStringLiteral("1.5a."));
}

}  // namespace

// The boxes the program shows carry the caption they are given, a question
// "Информация" as much as a message, and the program's name where the caller
// gave none.
TEST(QtPromptTitles, BoxesCarryTheProgramsNameOrTheirOwnTitle) {
  vls::test::EnsureApplication();
  const QString information = QStringLiteral("Информация");
  vls::shell::QtPrompt prompt(
      nullptr, [&](vls::TextId number) { return number == vls::txt::Information ? information : QString(); });
  QString shown;
  const auto closeNext = [&shown] {
    QTimer::singleShot(0, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->windowTitle();
        box->reject();
      }
    });
  };
  const struct {
    std::function<void()> ask;
    QString title;
  } cases[] = {
      {[&] { prompt.question(information, QStringLiteral("Удалить?")); }, information},
      {[&] { prompt.question(QString(), QStringLiteral("Удалить?")); }, vls::shell::QtPrompt::programName()},
      {[&] { prompt.question(QStringLiteral("Раскрой"), QStringLiteral("Принять?")); }, QStringLiteral("Раскрой")},
      {[&] { prompt.information(information, QStringLiteral("Готово")); }, information},
      {[&] { prompt.warning(QString(), QStringLiteral("Нет файла")); }, vls::shell::QtPrompt::programName()},
  };
  for (const auto& c : cases) {
    shown.clear();
    closeNext();
    c.ask();
    EXPECT_EQ(shown, c.title);
  }
}
