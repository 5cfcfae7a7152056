#include "app/shell/formmain.h"

#include "app/shell/aboutbox.h"
#include "app/shell/dlguser.h"
#include "app/shell/linknotice.h"
#include "app/shell/mainmenu.h"
#include "app/shell/menubar.h"
#include "app/shell/qttranslations.h"
#include "app/shell/registrysettings.h"
#include "app/shell/splash.h"
#include "app/shell/terminationwatch.h"
#include "catalog/datacatalog.h"
#include "images/loadeddrawing.h"
#include "orders/currentorder.h"
#include "platform/databaseerror.h"
#include "platform/settingsstore.h"
#include "platform/singleinstance.h"
#include "platform/ui/daypicker.h"
#include "platform/ui/paintfills.h"
#include "platform/ui/plaintext.h"
#include "platform/ui/focusreturn.h"
#include "platform/ui/titlefit.h"
#include "shell/commandbutton.h"
#include "shell/failuretext.h"
#include "shell/qtprompt.h"
#include "shell/shellparts.h"
#include "texts/languagefill.h"
#include "texts/textdata.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "clients/textids.h"
#include "calc/textids.h"
#include "app/textids.h"
#include "texts/ui/applytexts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <new>
#include <utility>

TFormMain* FormMain = nullptr;

using namespace vls::shell;

namespace {

constexpr vls::TextId TextProgramLine = vls::txt::StretchCeilingsSystem;
constexpr vls::TextId TextSupport = vls::txt::SupportService;
constexpr vls::TextId TextLoadingParameters = vls::txt::ParametersLoading;
constexpr vls::TextId TextLoggedIn = vls::txt::User;  // "Пользователь: %1"

struct PageRow {
  const char* name;
  const char* caption;
};

// Pages of PageControlMain in page order, with their built-in captions.
const PageRow PageRows[TFormMain::PageCount] = {
    {"TabInput", "Заказы"},   {"TabBaseForm", "Построение"}, {"TabDopForms", "Формы"}, {"TabMulti", "Многофактурность"},
    {"TabSquare", "Раскрой"}, {"TabForms", "Монтаж"},        {"TabPrint", "Печать"},   {"TabCalc", "Калькуляция"},
    {"TabSchet", "Счета"},    {"TabPayment", "Оплаты"},      {"TabSpis", "Списание"},  {"TabOtgr", "Отгрузка"},
};

// Controls added to a page already on screen are shown by a queued event
// only; this shows them now, all but those hidden on purpose.
void ShowPlacedControls(QWidget* page) {
  for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow() && !(child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden()))
      child->show();
}

}  // namespace

// The boxes and status bar the link's loss and return are told on.
class TFormMain::LinkHost final : public vls::shell::LinkNoticeHost {
 public:
  explicit LinkHost(TFormMain& main) : m_main(main) {}
  vls::Prompt& prompt() override { return m_main.prompt(); }
  void statusLine(const QString& line, bool lasting) override {
    if (!lasting) {
      m_main.StatusBarMain->showMessage(line, 15000);
      return;
    }
    m_main.m_linkStatus->setText(line);
    m_main.m_linkStatus->setVisible(!line.isEmpty());
  }

 private:
  TFormMain& m_main;
};

// What the commands tell of the order shown (a file written for it), on the
// status bar until the next such line or until another order is shown.
class TFormMain::OrderLine final : public vls::shell::OrderStatusLine {
 public:
  explicit OrderLine(TFormMain& main)
      : m_main(main),
        m_following(QObject::connect(main.m_currentOrder.get(), &vls::orders::CurrentOrder::changed, &main,
                                     [this] { Follow(); })) {}
  ~OrderLine() { QObject::disconnect(m_following); }
  OrderLine(const OrderLine&) = delete;
  OrderLine& operator=(const OrderLine&) = delete;
  void showAboutOrder(const QString& text) override {
    m_order = m_main.m_currentOrder->Id();
    m_text = text;
    m_main.StatusBarMain->showMessage(text);
  }

 private:
  void Follow() {
    if (m_text.isEmpty() || m_main.m_currentOrder->Id() == m_order) return;
    if (m_main.StatusBarMain->currentMessage() == m_text) m_main.StatusBarMain->clearMessage();
    m_text.clear();
  }

  TFormMain& m_main;
  QMetaObject::Connection m_following;
  int m_order = 0;
  QString m_text;
};

// The pages of this window that wait for their first showing.
class TFormMain::PageFills final : public vls::shell::PageFilling {
 public:
  explicit PageFills(TFormMain& main) : m_main(main) {}
  void fillPage(QWidget* page) override { m_main.fillWaitingPage(page); }
  bool pageWaits(const QWidget* page) const override { return page && m_main.Windows.isWaiting(page->objectName()); }

 private:
  TFormMain& m_main;
};

TFormMain::TFormMain(ShellOptions options, QWidget* parent)
    : QMainWindow(parent), Core(std::move(options)), State(Core.State), Commands(Core.Commands) {
  // The texts are needed once the window is built: they are parsed meanwhile.
  vls::BuiltInTexts::ParseAhead();
  // The server of the server mode is reached meanwhile, and its database upgraded.
  Core.BeginServerConnection();
  // Qt's fills are painted where they are asked for, not on sleeping cores.
  vls::ui::RunPaintFillsOnCallingThread(true);
  // Stored and outside text is never taken for HTML.
  if (QCoreApplication* app = QCoreApplication::instance()) vls::ui::ShowLabelsAsPlainText(*app);
  FormMain = this;
  setObjectName(QStringLiteral("FormMain"));
  // A tool button names its command when the mouse rests on it, also while
  // another window of the program (or of the desktop) has the focus: most
  // buttons show a sign only.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  // Every dialog of the program opens wide enough for its title.
  // A dialog kept to be opened again hands the keys back to its owner as it closes.
  if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    vls::ui::KeepTitlesWhole(*application);
    vls::ui::ReturnFocusToOwners(*application, this);
  }
  // Opens as large as the tabs want, but never beyond the screen: a window
  // taller or narrower than its content squeezes the pages over each other.
  QSize size(1366, 800);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());
  resize(size);

  buildTabs();

  StatusBarMain = new QStatusBar(this);
  StatusBarMain->setObjectName(QStringLiteral("StatusBar1"));
  // Panel 0 is the first label of the bar, made before the link and user
  // labels, so that the interface texts write its caption there and not into
  // a hidden label.
  auto* orderPanel = new QLabel(QStringLiteral("Заказ"), StatusBarMain);
  orderPanel->setObjectName(QStringLiteral("StatusPanel0"));
  StatusBarMain->addWidget(orderPanel);
  setStatusBar(StatusBarMain);
  m_linkStatus = new QLabel(StatusBarMain);
  m_linkStatus->setObjectName(QStringLiteral("LabelLinkLost"));
  m_linkStatus->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold"));
  m_linkStatus->hide();
  StatusBarMain->addPermanentWidget(m_linkStatus);
  m_userStatus = new QLabel(StatusBarMain);
  m_userStatus->setObjectName(QStringLiteral("LabelUser"));
  m_userStatus->setTextFormat(Qt::PlainText);
  m_userStatus->hide();
  StatusBarMain->addPermanentWidget(m_userStatus);
  m_linkHost = std::make_unique<LinkHost>(*this);
  m_link = std::make_unique<LinkNotice>(Core, *m_linkHost);

  // The menu bar is made with the tab pages, after the first paint: Qt's
  // menu bar loads its pictures (and the picture readers) as it is made,
  // and the window shows none until the start has logged in.
  DeclareMainMenu(Commands);
  declareShellCommands();

  TimerStart = new QTimer(this);
  TimerStart->setObjectName(QStringLiteral("TimerStart"));
  TimerStart->setSingleShot(true);
  TimerStart->setInterval(200);
  connect(TimerStart, &QTimer::timeout, this, [this] {
    const Program::StartupResult result = TimerStartTimer();
    if (result != Program::StartupResult::Complete) emit startupEnded(result);
  });

  m_currentOrder = std::make_unique<vls::orders::CurrentOrder>();
  m_loadedDrawing = std::make_unique<vls::images::LoadedDrawing>();
  m_catalogue = std::make_unique<CDataCatalog>();
  m_parts =
      std::make_unique<ShellParts>(ShellParts{Core, Windows, this, [this]() -> vls::Prompt& { return prompt(); }});
  m_parts->currentOrder = m_currentOrder.get();
  m_parts->loadedDrawing = m_loadedDrawing.get();
  m_parts->catalogue = m_catalogue.get();
  MainWindowParts& main = m_parts->main;
  main.tabControl = PageControlMain;
  for (int i = 0; i < PageCount; ++i) main.tabs[i] = tabPage(i);
  main.orderListSplitter = SplitterOrderList;
  main.orderListPanel = PanelOrderList;
  m_pageFills = std::make_unique<PageFills>(*this);
  main.filling = m_pageFills.get();
  m_orderLine = std::make_unique<OrderLine>(*this);
  main.statusLine = m_orderLine.get();
  Core.ShowCriticalStock = [this](const QList<CriticalStockRow>& rows) { ShowCriticalStock(rows); };
  ApplyUserInterface(0, 0);
  // Their parse ran while the window was made: the upgrade begun with the
  // connection above takes them now.
  Core.FillTextsAhead();
}

void TFormMain::ShowCriticalStock(const QList<CriticalStockRow>& rows) {
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("TInsertComp12"));
  dialog.setWindowTitle(text(vls::txt::Information));
  auto* layout = new QVBoxLayout(&dialog);
  auto* heading = new QLabel(text(vls::txt::MaterialStockReachedCritical), &dialog);
  heading->setObjectName(QStringLiteral("Label2"));
  layout->addWidget(heading);
  auto* grid = new QTableWidget(int(rows.size()), 3, &dialog);
  grid->setObjectName(QStringLiteral("StringGrid"));
  grid->setHorizontalHeaderLabels({text(vls::txt::Name), text(vls::txt::CriticalStock), text(vls::txt::Residue)});
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  for (int i = 0; i < rows.size(); ++i) {
    grid->setItem(i, 0, new QTableWidgetItem(rows[i].name));
    grid->setItem(i, 1, new QTableWidgetItem(rows[i].critical));
    grid->setItem(i, 2, new QTableWidgetItem(rows[i].left));
  }
  grid->resizeColumnsToContents();
  grid->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(text(vls::txt::OK));
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.resize(560, 360);
  dialog.exec();
}

TFormMain::~TFormMain() {
  Core.FormDestroy();
  // The tabs and windows of the subsystems read the shell's state (texts,
  // database, settings) until they are gone, and that state is a member that
  // dies before the base class deletes the children: they go first.
  // The window's own layout stays to the end: the window consults it while
  // its children go.
  QList<QPointer<QObject>> owned;
  for (QObject* child : children())
    if (!qobject_cast<QLayout*>(child)) owned.append(child);
  for (const QPointer<QObject>& child : owned) delete child.data();
  // The splash of the end stayed up while all the above was let go.
  delete m_splash;
  m_splash = nullptr;
  if (FormMain == this) FormMain = nullptr;
}

void TFormMain::buildTabs() {
  SplitterOrderList = new QSplitter(Qt::Horizontal, this);
  SplitterOrderList->setObjectName(QStringLiteral("Splitter7"));
  SplitterOrderList->setChildrenCollapsible(false);

  PageControlMain = new QTabWidget(SplitterOrderList);
  PageControlMain->setObjectName(QStringLiteral("PageControl1"));
  QWidget** pages[PageCount] = {&TabInput, &TabBaseForm, &TabDopForms, &TabMulti,   &TabSquare, &TabForms,
                                &TabPrint, &TabCalc,     &TabSchet,    &TabPayment, &TabSpis,   &TabOtgr};
  for (int i = 0; i < PageCount; ++i) {
    auto* page = new QWidget(PageControlMain);
    page->setObjectName(QLatin1String(PageRows[i].name));
    PageControlMain->addTab(page, QString::fromUtf8(PageRows[i].caption));
    *pages[i] = page;
  }
  // Tabs that need a built drawing stay off until an order enables them.
  for (QWidget* page : {TabBaseForm, TabForms, TabSquare, TabDopForms, TabPrint})
    PageControlMain->setTabEnabled(PageControlMain->indexOf(page), false);

  PanelOrderList = new QWidget(SplitterOrderList);
  PanelOrderList->setObjectName(QStringLiteral("Panel18"));
  SplitterOrderList->addWidget(PageControlMain);
  SplitterOrderList->addWidget(PanelOrderList);
  SplitterOrderList->setStretchFactor(0, 1);
  SplitterOrderList->setStretchFactor(1, 0);
  SplitterOrderList->setSizes({1000, 200});
  connect(SplitterOrderList, &QSplitter::splitterMoved, this, &TFormMain::SplitterOrderListMoved);
  connect(PageControlMain, &QTabWidget::currentChanged, this, [this] { PageControlMainChange(); });

  PageControlMain->setEnabled(false);
  PanelOrderList->setEnabled(false);
  setCentralWidget(SplitterOrderList);
}

QWidget* TFormMain::tabPage(int index) const { return PageControlMain->widget(index); }

QList<QWidget*> TFormMain::fillablePages() const {
  QList<QWidget*> pages;
  for (int i = 0; i < PageCount; ++i) pages << tabPage(i);
  pages << PanelOrderList;
  return pages;
}

ShellParts& TFormMain::parts() { return *m_parts; }

void TFormMain::listenForHandOvers(vls::SingleInstance& instance) {
  connect(&instance, &vls::SingleInstance::messageReceived, this, [this](const QString& path) {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    AcceptHandedOverPath(State, path, Core.FileOpener(*this));
  });
}

void TFormMain::endOnTermination(TerminationWatch& watch) {
  connect(&watch, &TerminationWatch::terminationRequested, this, [this] {
    if (!m_sessionEnding) {
      m_sessionEnding = true;
      // What runs (an exchange, a mail) is stopped before the backup.
      for (const auto& end : Core.Ending) {
        try {
          end();
        } catch (const std::exception& e) {
          vls::shell::LogFailure(&e, "the end of the session");
        }
      }
      if (Core.Store) Core.FormClose(*this, false);
    }
    // Every event loop ends, a dialog's and a waiting work's too: a quit that
    // asks the windows first is refused by one that does not close while its
    // work runs (an exchange's progress window), and the desktop does not
    // wait. The backup follows once the loops are left (main()). A second
    // request, while the first one's loops unwind, asks the same.
    QCoreApplication::exit(0);
  });
}

void TFormMain::finish() {
  const ExitBackup::Result backup = Core.FormDestroy(this);
  Core.ReportExitBackup(*this, backup, !m_sessionEnding);
}

bool TFormMain::Construct() { return Core.Construct(*this); }

Program::StartupResult TFormMain::TimerStartTimer() {
  TimerStart->stop();
  const Program::StartupResult result = Core.TimerStartTimer(*this);
  if (Core.DatabaseOpen()) m_link->watch(*Core.ADOConnection);
  showUser();
  return result;
}

CommandMenuBar* TFormMain::menu(bool textsFollow) {
  if (m_menu) return m_menu;
  m_menu = new CommandMenuBar(Commands, this);
  m_menu->hide();
  if (m_textsApplied && !textsFollow) applyMainWindowTexts();
  return m_menu;
}

void TFormMain::attachMainMenu() {
  if (mainMenuAttached()) return;
  CommandMenuBar* bar = menu();
  setMenuBar(bar);
  bar->show();
  bar->refreshEnabled();
}

bool TFormMain::mainMenuAttached() const { return m_menu && menuWidget() == m_menu; }

void TFormMain::declareShellCommands() {
  Commands.setFailureReporter(
      [this](vls::shell::CommandId, const std::exception* error) { TellCommandFailure(error); });
  Commands.setHandler(vls::cmd::About, [this] { MenuAboutClick(); });
  Commands.setHandler(
      vls::cmd::Support, [this] { OpenWebAddress(State.HelpAddress); },
      [this] { return !State.HelpAddress.isEmpty(); });
  Commands.setHandler(
      vls::cmd::VideoChannel, [this] { OpenWebAddress(State.VideoAddress); },
      [this] { return !State.VideoAddress.isEmpty(); });
  Commands.setHandler(vls::cmd::Exit, [this] { close(); });
}

TAboutBox* TFormMain::AboutBox() {
  if (!m_about) m_about = new TAboutBox(this);
  return m_about;
}

TDlgUser* TFormMain::DlgUser() {
  if (!m_dlgUser) {
    m_dlgUser = new TDlgUser(this);
    m_dlgUser->setWindowTitle(text(vls::txt::Authorization));
    m_dlgUser->LabelLogin->setText(text(vls::txt::Login));
    m_dlgUser->LabelPassword->setText(text(vls::txt::Password));
    m_dlgUser->OKBtn->setText(text(vls::txt::OK));
    m_dlgUser->CancelBtn->setText(text(vls::txt::Cancel));
  }
  return m_dlgUser;
}

LogoSplash* TFormMain::LogoSplash() {
  if (!m_splash) {
    m_splash = new vls::shell::LogoSplash;
    m_splash->setTitle(text(TextProgramLine));
    m_splash->setStatus(text(TextLoadingParameters));
  }
  return m_splash;
}

void TFormMain::MenuAboutClick() {
  // The box is titled as its menu entry reads, without the entry's
  // keyboard letter ("&About program" would show its "&").
  QString caption;
  if (const QAction* action = menu()->actionOf(vls::cmd::About)) caption = action->iconText();
  TAboutBox* box = AboutBox();
  box->fill(caption, text(TextProgramLine),
            QStringLiteral("Velunaris ") + State.VersionText + QStringLiteral(" Dealer - ") + State.VersionDate,
            text(TextSupport), {State.SiteAddress, State.SupportMail, State.HelpAddress});
  box->exec();
}

void TFormMain::ApplyUserInterface(int net_dealer, int show_client_tel) {
  Q_UNUSED(show_client_tel);  // the order card's own layout keeps the note in place
  const QString program = text(TextProgramLine);
  if (net_dealer == 1)
    setWindowTitle(QStringLiteral("Velunaris ") + State.VersionText + QStringLiteral(" Net Dealer - ") + program);
  else
    setWindowTitle(QStringLiteral("Velunaris ") + State.VersionText + QStringLiteral(" Local Dealer - ") + program);
  // The subsystems lay out their own controls: the order card, the order
  // file and server buttons by the dealer mode, the placed commands.
  for (const auto& layout : Core.DealerLayout) layout();
}

void TFormMain::TellCommandFailure(const std::exception* error) {
  // The database's and the memory's failures are worded by the teller; any
  // other says in its own words why the command was not completed.
  if (error && (dynamic_cast<const vls::DatabaseError*>(error) || dynamic_cast<const std::bad_alloc*>(error))) {
    prompt().failure(*error);
    return;
  }
  vls::shell::LogFailure(error, "a command");
  prompt().error(QString(),
                 Core.text(vls::shell::TextCommandFailed, {error ? QString::fromUtf8(error->what()) : QString()}));
}

void TFormMain::showUser() {
  // Who is at the keyboard, for everyone who looks at the window.
  if (State.Settings.NetDealerMode != 1 || State.UserLogin.isEmpty()) {
    m_userStatus->hide();
    return;
  }
  const QString who = State.UserName.isEmpty() || State.UserName == State.UserLogin
                          ? State.UserLogin
                          : QStringLiteral("%1 (%2)").arg(State.UserName, State.UserLogin);
  m_userStatus->setText(Core.text(TextLoggedIn, {who}));
  m_userStatus->show();
}

namespace {

// Failures worded in the interface language; while the loss of the link is
// told on the status bar, a failure for want of it goes there too.
class MainWindowFailureTeller final : public vls::Prompt::FailureTeller {
 public:
  explicit MainWindowFailureTeller(TFormMain& main) : m_main(main) {}
  QString describe(const std::exception& error) const override {
    // A failure for want of the link while its loss is told is the outage
    // itself, which the log holds once already: not a line per key typed.
    const auto* lost = dynamic_cast<const vls::LinkLost*>(&error);
    if (!lost || lost->outcome() != vls::LinkLost::Outcome::NothingStored || !m_main.linkNotice().lossTold())
      vls::shell::LogFailure(&error);
    return vls::shell::FailureText(m_main.State.TextTable, &error);
  }
  bool aside(const std::exception& error, const QString& line) const override {
    return m_main.linkNotice().aside(error, line);
  }

 private:
  TFormMain& m_main;
};

}  // namespace

void TFormMain::installFailureTeller(vls::Prompt& target) {
  target.setFailureTeller(std::make_shared<MainWindowFailureTeller>(*this));
}

vls::Prompt& TFormMain::prompt() {
  if (m_promptOverride) return *m_promptOverride;
  if (!m_prompt) {
    m_prompt = std::make_unique<QtPrompt>(this, [this](vls::TextId number) { return text(number); });
    installFailureTeller(*m_prompt);
  }
  return *m_prompt;
}

namespace {

// The login dialogs of the main window: its texts, its message boxes.
class MainWindowLoginPort final : public DialogLoginPort {
 public:
  MainWindowLoginPort(TFormMain& main, TDlgUser& dialog) : DialogLoginPort(dialog, &main), m_main(main) {}

 protected:
  void warn(const QString& message) override { m_main.prompt().warning(QString(), message); }
  QString text(vls::TextId id) const override { return m_main.text(id); }

 private:
  TFormMain& m_main;
};

}  // namespace

LoginPort& TFormMain::loginPort() {
  if (m_loginOverride) return *m_loginOverride;
  if (!m_loginPort) m_loginPort = std::make_unique<MainWindowLoginPort>(*this, *DlgUser());
  return *m_loginPort;
}

void TFormMain::showSplash() {
  // While the splash tells the start-up's progress, the window behind it is
  // not painted: each progress step lets events through, and the tabs being
  // built meanwhile would be painted over and over. It is painted once when
  // the splash goes.
  setUpdatesEnabled(false);
  LogoSplash()->show();
}

void TFormMain::splashProgress(int percent, const QString& status) {
  vls::shell::LogoSplash* splash = LogoSplash();
  splash->setProgress(percent, status);
}

void TFormMain::hideSplash() {
  if (m_splash) m_splash->hide();
  setUpdatesEnabled(true);
}

void TFormMain::applyMainWindowTexts() {
  const vls::TextTable& table = State.TextTable;
  // Qt's own dialogs and buttons speak the interface language too, and the
  // calendars of the date fields name months and days in it.
  vls::ui::FollowCalendarLanguage(vls::LanguageOfSlot(table.slot()));
  if (!m_qtTexts) m_qtTexts = std::make_unique<QtTranslations>();
  if (!m_qtTexts->follow(table.slot()))
    qWarning("Qt's translation of %s is not installed: its dialogs speak English",
             qPrintable(QLocale::languageToString(vls::LanguageOfSlot(table.slot()))));
  m_textsApplied = true;
  // Another language: what the windows made so far show in the old one follows first,
  // then the appliers below write the captions they name.
  const int shownSlot = std::exchange(m_textsSlot, table.slot());
  if (shownSlot >= 0 && shownSlot != table.slot()) {
    QList<QWidget*> windows{this};
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != this && !isAncestorOf(window)) windows << window;
    vls::FollowLanguageChange(windows, table, shownSlot);
  }
  if (m_menu) m_menu->applyTexts([&table](vls::TextId number) { return table.text(number); });
  vls::ApplyMainWindowTexts(this, table);
  vls::ApplyFillCaptions(this, table);
  vls::ApplyIniTextItems(this, table, Core.IniTextsReplaced);
  ApplyUserInterface(State.Settings.NetDealerMode, State.Settings.show_client_tel);
  if (m_splash) m_splash->setTitle(text(TextProgramLine));
  if (m_menu) m_menu->refreshEnabled();
  for (const auto& refill : Core.TextsApplied) refill();
  // Last, over every caption the appliers put on the menus.
  if (m_menu) m_menu->assignMnemonics();
}

void TFormMain::applySettings() {
  const int width = State.Settings.maintable_dwidth;
  const int total = SplitterOrderList->width() > width ? SplitterOrderList->width() : 1200;
  SplitterOrderList->setSizes({total - width, width});
}

QString TFormMain::runPageJoins() {
  QString error;
  for (const auto& join : Core.PagesFilled) {
    try {
      join();
    } catch (const std::exception& e) {
      if (error.isEmpty()) error = QString::fromUtf8(e.what());
    }
  }
  return error;
}

QString TFormMain::createWindows() {
  // The secondary windows are made when first asked for; the tab pages that
  // the start needs now, the others when they are first shown.
  const QList<QWidget*> pages = fillablePages();
  QString pageError = Windows.fillPages(pages);
  m_pagesFilled = true;
  const QString joinError = runPageJoins();
  if (pageError.isEmpty()) pageError = joinError;
  // The rest of the start asks what is visible, before the event loop runs.
  for (QWidget* page : pages) ShowPlacedControls(page);
  // The subsystems' controls and the menu bar now exist: the texts and the
  // dealer layout reach them too.
  menu(true);
  applyMainWindowTexts();
  return pageError;
}

void TFormMain::fillWaitingPage(QWidget* page) {
  // Not before the start has filled its own pages: the database is not open yet.
  if (!m_pagesFilled) return;
  bool filled = false;
  QString error = Windows.fillPage(page, &filled);
  if (filled) {
    // The tab refresh that follows asks whether the page's controls are visible.
    ShowPlacedControls(page);
    // What the start gives every page: the other subsystems' controls, then
    // the language pass and the dealer layout, here for this page alone.
    const QString joinError = runPageJoins();
    if (error.isEmpty()) error = joinError;
    const vls::TextTable& table = State.TextTable;
    vls::ApplyMainWindowTexts(page, table);
    vls::ApplyFillCaptions(page, table);
    vls::ApplyIniTextItems(page, table, Core.IniTextsReplaced);
    ApplyUserInterface(State.Settings.NetDealerMode, State.Settings.show_client_tel);
  }
  if (!error.isEmpty()) prompt().error(QString(), error);
}

void TFormMain::enableMainWindow() {
  attachMainMenu();
  PageControlMain->setEnabled(true);
  PanelOrderList->setEnabled(true);
}

void TFormMain::SplitterOrderListMoved(int, int) {
  if (PageControlMain->currentIndex() != PageInput || !Core.Store || !Core.Store->isReadable()) return;
  WriteOrderListWidth(*Core.Store, State.Settings, PanelOrderList->width());
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (!Core.Store) {  // never constructed: nothing to keep
    event->accept();
    return;
  }
  if (!Core.FormClose(*this)) {
    event->ignore();
    return;
  }
  event->accept();
}

void TFormMain::PageControlMainChange() {
  const int page = PageControlMain->currentIndex();
  fillWaitingPage(PageControlMain->currentWidget());
  if (page == PageInput && State.Settings.extended_main_table == 1)
    SplitterOrderList->setSizes(
        {SplitterOrderList->width() - State.Settings.maintable_dwidth, State.Settings.maintable_dwidth});
  for (const auto& refresh : Core.TabChanged) refresh(page);
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void TFormMain::startWhenPainted() {
  m_startOnPaint = true;
  TimerStart->start();
}

void TFormMain::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (!m_startOnPaint) return;
  // The paint is shown once this event has been handled; the stage runs
  // right after it instead of waiting out the rest of the interval.
  m_startOnPaint = false;
  if (TimerStart->isActive()) TimerStart->start(0);
}

#include "moc_formmain.cpp"
