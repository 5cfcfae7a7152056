#pragma once

#include "texts/textid.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace vls::shell {

// A page that a subsystem adds to the settings dialog: made once with the
// dialog, filled before each showing, stored after OK (a non-empty result is a
// failure the user is told of).
struct SettingsPage {
  TextId captionText;  // the page tab's caption
  std::function<QWidget*(QWidget* parent)> make;
  std::function<void(QWidget* page)> load;
  std::function<QString(QWidget* page)> save;
};

// When a tab page's controls are made.
enum class PageFill {
  AtStart,    // during start-up, after the database is open and the user logged in
  WhenShown,  // the first time the page is shown, or sooner when a hook needs its controls
};

// The secondary windows of the program and the contents of the main window's
// tab pages and panels, as the subsystems that own them register them, and
// the pages they add to the settings dialog. A registered window is made the
// first time it is asked for (a command opens it, a tab needs it) and kept
// for the rest of the session, so the start does not build dialogs the user
// may never open. Each tab page is filled once: during start-up, or, when its
// subsystem registered it so, at its first showing (its controls are then
// made with the texts, settings and order current at that moment). A window
// that nobody registered does not exist: commands that would open it stay
// disabled.
class WindowRegistry {
 public:
  // Builds the window; `owner` is the main window. May throw: the caller that
  // asked for the window meets the error, and the next request tries again.
  using WindowFactory = std::function<QWidget*(QWidget* owner)>;
  // Fills `page` (the empty tab page, which keeps its objectName) with its controls.
  using PageFactory = std::function<void(QWidget* page)>;

  // `name` is the window's class name ("TFormComp"); registering a name
  // twice replaces the first factory while the window does not exist yet.
  void registerWindow(const QString& name, WindowFactory factory);
  // `pageName` is the objectName of an empty container of the main window:
  // a tab page of PageControl1 ("TabInput") or the order-list panel "Panel18".
  // A page filled when shown must not be needed by the start-up's own steps:
  // whatever another subsystem asks of it goes through a lookup that fills it.
  void registerPage(const QString& pageName, PageFactory factory, PageFill when = PageFill::AtStart);
  // A page whose subsystem needs its engine from the start but whose
  // controls wait for the page's first showing (or a lookup that fills
  // it): `atStart` runs with the start's pages, `controls` when it is shown.
  // Until then the page counts as waiting.
  void registerPage(const QString& pageName, PageFactory atStart, PageFactory controls);

  bool hasWindow(const QString& name) const;
  bool hasPage(const QString& pageName) const;

  // The window, created on first use; nullptr when nobody registered it or
  // its factory made none. A factory that throws passes its error on to the
  // caller, and the next call tries again.
  QWidget* window(const QString& name, QWidget* owner);
  // The window when it exists already; never creates it.
  QWidget* existingWindow(const QString& name) const;

  // Fills every page found among `pages` (by objectName) that is registered to
  // be filled at the start and was not filled yet. Returns the first failure's
  // message (empty: all filled).
  QString fillPages(const QList<QWidget*>& pages);
  // Fills `page` when a factory is registered for it, of either kind, and it
  // was not filled yet; `filled` tells whether the factory ran now. Returns
  // the failure's message (empty: filled or nothing to fill). A factory that
  // failed is tried again at the next call.
  QString fillPage(QWidget* page, bool* filled = nullptr);
  // Whether a page of that name is registered and was not filled yet.
  bool isWaiting(const QString& pageName) const;

  QStringList windowNames() const;

  // Pages of the settings dialog, in registration order; the dialog asks
  // for them when it is made.
  void registerSettingsPage(SettingsPage page) { m_settingsPages.append(std::move(page)); }
  const QList<SettingsPage>& settingsPages() const { return m_settingsPages; }

 private:
  struct WindowEntry {
    QString name;
    WindowFactory factory;
    QPointer<QWidget> widget;
  };
  struct PageEntry {
    QString pageName;
    PageFactory factory;
    PageFill when = PageFill::AtStart;
    bool filled = false;
    bool filling = false;  // its factory runs: a second request waits for that one
    PageFactory controls;  // the controls made at the first showing, after `factory`
    bool controlsMade = false;
    bool waits() const { return !filled || (controls && !controlsMade); }
  };
  // Runs the next part of entry `index` on `page` once (its factory, then
  // its controls); the failure's message.
  QString fill(qsizetype index, QWidget* page);
  WindowEntry* entry(const QString& name);
  const WindowEntry* entry(const QString& name) const;

  QList<WindowEntry> m_windows;
  QList<PageEntry> m_pages;
  QList<SettingsPage> m_settingsPages;
};

}  // namespace vls::shell
