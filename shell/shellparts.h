#pragma once

#include "shell/hooks.h"

#include <array>
#include <functional>

class QSplitter;
class QString;
class QTabWidget;
class QWidget;

class CDataCatalog;

namespace vls {
class Prompt;
}
namespace vls::orders {
class CurrentOrder;
}
namespace vls::images {
class LoadedDrawing;
}

namespace vls::shell {

class Shell;
class WindowRegistry;

// The pages of the main window's tab control, in page order.
enum MainPage {
  PageInput,
  PageBaseForm,
  PageDopForms,
  PageMulti,
  PageSquare,
  PageForms,
  PagePrint,
  PageCalc,
  PageSchet,
  PagePayment,
  PageSpis,
  PageOtgr,
  PageCount
};

// The fills of the main window's pages that wait for their first showing,
// which the main window keeps.
class PageFilling {
 public:
  virtual ~PageFilling() = default;
  // Fills a page that waits for its first showing now (with the language
  // pass and dealer layout its controls would have had); nothing for a page
  // filled already.
  virtual void fillPage(QWidget* page) = 0;
  // Whether `page` is registered to be filled and waits for it still.
  virtual bool pageWaits(const QWidget* page) const = 0;
};

// The main window's status line for what a command tells of the order shown
// (a file written for it): the line stays until the next one takes its
// place, and goes once another order is shown, so that it never speaks of
// one order under another.
class OrderStatusLine {
 public:
  virtual void showAboutOrder(const QString& text) = 0;

 protected:
  ~OrderStatusLine() = default;
};

// The main window's own containers, set by the main window before any
// registration runs: subsystems reach them here, not by their object names.
struct MainWindowParts {
  QTabWidget* tabControl = nullptr;        // the tab control
  std::array<QWidget*, PageCount> tabs{};  // its pages, in page order
  QSplitter* orderListSplitter = nullptr;  // between the tab control and the order-list panel
  QWidget* orderListPanel = nullptr;       // the order-list panel
  // None: every page counts as filled.
  PageFilling* filling = nullptr;
  // None: nothing is shown there (a test's window without a status bar).
  OrderStatusLine* statusLine = nullptr;

  QWidget* tab(MainPage page) const { return tabs[page]; }
  // `page` with its controls made: for a hook that needs them before the
  // user has opened the page.
  QWidget* filledTab(MainPage page) const {
    if (filling) filling->fillPage(tabs[page]);
    return tabs[page];
  }
  bool waits(MainPage page) const { return filling && filling->pageWaits(tabs[page]); }
  // Whether `page` is the page the tab control shows (false for null).
  bool isCurrent(const QWidget* page) const;
  bool isCurrent(MainPage page) const { return isCurrent(tab(page)); }
  // Whether the tab of `page` can be chosen.
  bool isEnabled(const QWidget* page) const;
  // Enables or disables the tab of `page`; a page not in the tab control is left alone.
  void setEnabled(QWidget* page, bool enabled) const;
  // `text` on the status line, about the order shown (OrderStatusLine).
  void showAboutOrder(const QString& text) const {
    if (statusLine) statusLine->showAboutOrder(text);
  }
};

// What a subsystem receives to join the running program, in its registration
// function (`void Register...(vls::shell::ShellParts &)`):
//   shell.State      - settings, texts, folders, session (read; the owner writes)
//   shell.Commands   - attach handlers to the menu entries and tool commands
//   shell.ADOConnection - the order database (open once start-up has connected)
//   shell.SessionSetUp / PagesFilled / MainBlock / TabChanged / SaveLayouts / CloseRequested - hooks
//   shell.ShowCriticalStock - the stock subsystem's warning dialog
//   shell.LoadOrderFile - the file import sets it
//   windows          - secondary windows, the contents of tab pages and panels,
//                      and the pages of the settings dialog
//   mainWindow       - owner of the windows it creates
//   main             - the main window's tab control, its pages, the order-list panel
//   prompt()         - message boxes, questions and file dialogs
//   hooks            - what a later subsystem hands to the windows of an
//                      earlier one: hooks.of<T>() with T declared by the earlier
//                      subsystem (shell/hooks.h)
//   currentOrder     - the order every tab works on (orders/currentorder.h):
//                      read it, follow its `changed` notice, run the user's
//                      actions on it through its Run()
//   loadedDrawing    - the drawing built for the current order and the
//                      pictures collected in it (images/loadeddrawing.h)
//   catalogue        - the catalogue of textures and colours the order's
//                      material is chosen from, read by the orders tab
// The last three are owned by the main window and live for the whole run; the
// subsystems below the orders (and the images, and the catalogue) in the
// build order do not see the types and get narrower hooks instead.
struct ShellParts {
  Shell& shell;
  WindowRegistry& windows;
  QWidget* mainWindow;
  std::function<Prompt&()> prompt;
  MainWindowParts main{};
  Hooks hooks{};
  vls::orders::CurrentOrder* currentOrder = nullptr;
  vls::images::LoadedDrawing* loadedDrawing = nullptr;
  CDataCatalog* catalogue = nullptr;
};

// Calls the registration function of every subsystem that declares one; the
// build generates it from the declarations (see app/CMakeLists.txt).
void RegisterAllShellParts(ShellParts& parts);

}  // namespace vls::shell
