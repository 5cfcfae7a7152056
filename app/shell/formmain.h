#pragma once

#include "app/shell/program.h"
#include "shell/commandregistry.h"
#include "shell/mainstate.h"
#include "shell/shellparts.h"
#include "shell/windowregistry.h"
#include "texts/textid.h"

#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <exception>
#include <memory>

class CDataCatalog;

namespace vls {
class SingleInstance;
}
namespace vls::orders {
class CurrentOrder;
}
namespace vls::images {
class LoadedDrawing;
}

namespace vls::shell {
class LinkNotice;
class TerminationWatch;
class CommandMenuBar;
class DialogLoginPort;
class LogoSplash;
class QtPrompt;
class QtTranslations;
class TAboutBox;
class TDlgUser;
}  // namespace vls::shell

// The main window: the tab control with its twelve pages, the order-list
// panel to its right, the menu bar of the declared commands and the status
// bar. It is built without a menu and with the tabs and the order-list panel
// disabled; the start-up attaches the menu and enables them once the order
// database is open. The pages and the panel are empty containers that the
// subsystems fill through the window registry.
//
// The window is the screen side of the running program (vls::shell::Program):
// Construct() and TimerStartTimer() run the start-up stages on it.
class TFormMain : public QMainWindow, public vls::shell::ShellUi {
  Q_OBJECT
 public:
  explicit TFormMain(vls::shell::ShellOptions options = {}, QWidget* parent = nullptr);
  ~TFormMain() override;

  vls::shell::Program Core;
  vls::shell::MainState& State;
  vls::shell::CommandRegistry& Commands;
  vls::shell::WindowRegistry Windows;

  // Pages of PageControlMain, in page order.
  using Page = vls::shell::MainPage;
  using enum vls::shell::MainPage;

  QTabWidget* PageControlMain;
  QWidget* TabInput;
  QWidget* TabBaseForm;
  QWidget* TabDopForms;
  QWidget* TabMulti;
  QWidget* TabSquare;
  QWidget* TabForms;
  QWidget* TabPrint;
  QWidget* TabCalc;
  QWidget* TabSchet;
  QWidget* TabPayment;
  QWidget* TabSpis;
  QWidget* TabOtgr;
  QSplitter* SplitterOrderList;
  QWidget* PanelOrderList;  // the order list
  QStatusBar* StatusBarMain;
  QTimer* TimerStart;

  QWidget* tabPage(int index) const;
  // The pages and panels that subsystems fill (tab pages and PanelOrderList).
  QList<QWidget*> fillablePages() const;

  // What subsystems receive to register their windows, pages, commands and hooks.
  vls::shell::ShellParts& parts();

  // Takes the paths that later starts of the program hand over: kept until
  // the start-up is complete, then opened by the file import; the window
  // comes to the front.
  void listenForHandOvers(vls::SingleInstance& instance);

  // A request to end from outside (the desktop session ends): the close path
  // without the exit question, then the application quits; finish() follows.
  void endOnTermination(vls::shell::TerminationWatch& watch);

  // Program end, after the event loop: the exit backup of the local
  // database; a failed one is told (at the next start when the session ended).
  void finish();

  // --- start-up and close
  // The constructor stage; false: the user was told why and the program must end.
  bool Construct();
  // The start timer's stage (run once, after the shown window's first paint).
  vls::shell::Program::StartupResult TimerStartTimer();
  // Starts the start timer after show(): its stage runs as soon as the window
  // has been painted once, so the window is there to see while the stage
  // works; a window that is not painted (minimised) starts after the timer's
  // interval.
  void startWhenPainted();
  // Emitted when the start timer's stage has ended the program's chances:
  // the login failed or a start condition failed.
  Q_SIGNAL void startupEnded(vls::shell::Program::StartupResult result);

  // The menu bar of the declared commands, made when first needed (the
  // start makes it with the tab pages), attached to the window by
  // attachMainMenu().
  vls::shell::CommandMenuBar* MainMenuBar() const { return const_cast<TFormMain*>(this)->menu(); }
  void attachMainMenu();
  bool mainMenuAttached() const;

  // Caption of the local or networked dealer mode, then the subsystems'
  // layouts of their own controls; running it twice gives the same window.
  void ApplyUserInterface(int net_dealer, int show_client_tel);

  // The materials below their critical stock, in a modal list ("TInsertComp12").
  void ShowCriticalStock(const QList<vls::shell::CriticalStockRow>& rows);

  // Help menu: the About box.
  void MenuAboutClick();
  vls::shell::TAboutBox* AboutBox();
  vls::shell::TDlgUser* DlgUser();
  vls::shell::LogoSplash* LogoSplash();

  // Text `number` of the interface texts in the current slot.
  QString text(vls::TextId id) const { return State.TextTable.text(id); }
  // Tells the user that a command ended in an exception (`error` null when
  // it was no std::exception); the program goes on.
  void TellCommandFailure(const std::exception* error);

  // --- vls::shell::ShellUi
  vls::Prompt& prompt() override;
  void setPrompt(vls::Prompt* prompt) {
    m_promptOverride = prompt;
    if (prompt) installFailureTeller(*prompt);
  }
  // What tells the user of the link to the server database.
  vls::shell::LinkNotice& linkNotice() { return *m_link; }
  vls::shell::LoginPort& loginPort() override;
  void setLoginPort(vls::shell::LoginPort* port) { m_loginOverride = port; }
  void showSplash() override;
  void splashProgress(int percent, const QString& status = QString()) override;
  void hideSplash() override;
  void applyMainWindowTexts() override;
  void applySettings() override;
  QString createWindows() override;
  void enableMainWindow() override;

  // Splitter between the tabs and the order list moved (stores the width on the orders tab).
  void SplitterOrderListMoved(int pos, int index);
  // The tab refresh: the subsystems' steps for the shown page; also called
  // by operations that changed data the page shows.
  void PageControlMainChange();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildTabs();
  // Failures told through `prompt` speak the interface language; the
  // technical words go to the program's log.
  void installFailureTeller(vls::Prompt& prompt);
  void declareShellCommands();
  // The joins of Shell::PagesFilled, each run even when one before failed;
  // the first failure's message.
  QString runPageJoins();
  // Fills `page` when it waits for its first showing (shown now, or a hook
  // needs its controls); a failure is told.
  void fillWaitingPage(QWidget* page);
  class PageFills;
  std::unique_ptr<PageFills> m_pageFills;

  // The menu bar, made now if it is not yet; one made after the interface
  // texts were applied takes them at once unless `textsFollow` (its maker
  // applies them next).
  vls::shell::CommandMenuBar* menu(bool textsFollow = false);

  vls::shell::CommandMenuBar* m_menu = nullptr;
  bool m_textsApplied = false;
  int m_textsSlot = -1;  // the slot the texts were last applied in
  vls::shell::TAboutBox* m_about = nullptr;
  vls::shell::TDlgUser* m_dlgUser = nullptr;
  vls::shell::LogoSplash* m_splash = nullptr;
  std::unique_ptr<vls::shell::QtPrompt> m_prompt;
  std::unique_ptr<vls::shell::QtTranslations> m_qtTexts;
  std::unique_ptr<vls::shell::DialogLoginPort> m_loginPort;
  // The current order, the drawing built for it and the catalogue: the
  // window's own, handed to the subsystems with the parts; they outlive the
  // tabs that read them.
  std::unique_ptr<vls::orders::CurrentOrder> m_currentOrder;
  std::unique_ptr<vls::images::LoadedDrawing> m_loadedDrawing;
  std::unique_ptr<CDataCatalog> m_catalogue;
  std::unique_ptr<vls::shell::ShellParts> m_parts;
  class OrderLine;
  std::unique_ptr<OrderLine> m_orderLine;  // what the commands tell of the order shown
  class LinkHost;
  std::unique_ptr<LinkHost> m_linkHost;  // before m_link, which holds it
  std::unique_ptr<vls::shell::LinkNotice> m_link;
  QLabel* m_linkStatus = nullptr;  // on the status bar while the link to the server is lost
  QLabel* m_userStatus = nullptr;  // on the status bar: who is logged in (networked mode)
  void showUser();
  vls::Prompt* m_promptOverride = nullptr;
  vls::shell::LoginPort* m_loginOverride = nullptr;
  bool m_closing = false;
  bool m_sessionEnding = false;
  bool m_startOnPaint = false;
  bool m_pagesFilled = false;  // the start-up's pages are filled: the others may follow
};

// The one main window of the running program.
extern TFormMain* FormMain;
