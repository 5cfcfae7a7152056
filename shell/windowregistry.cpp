/*
 * Maps names to factories for secondary windows and tab pages, and runs a factory when its window
 * or page is needed. Registration adds at most one entry per name, which the lookups rely on as
 * they stop at the first match. Pages are matched by the object name of their widget, and both
 * ways of filling them go through fill(), which turns an exception into a returned text, where
 * empty means no error.
 */
#include "shell/windowregistry.h"

#include <exception>
#include <stdexcept>

namespace vls::shell {

namespace {

QString messageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace

void WindowRegistry::registerWindow(const QString& name, WindowFactory factory) {
  if (WindowEntry* e = entry(name)) {
    // Once the window exists, a second registration under its name is dropped.
    if (!e->widget) e->factory = std::move(factory);
    return;
  }
  m_windows.append({name, std::move(factory), nullptr});
}

void WindowRegistry::registerPage(const QString& pageName, PageFactory factory, PageFill when) {
  for (PageEntry& p : m_pages) {
    if (p.pageName == pageName) {
      if (!p.filled) {
        p.factory = std::move(factory);
        p.when = when;
      }
      return;
    }
  }
  m_pages.append({pageName, std::move(factory), when, false});
}

void WindowRegistry::registerPage(const QString& pageName, PageFactory atStart, PageFactory controls) {
  // This call makes sure the entry exists before the loop attaches the second part to it.
  registerPage(pageName, std::move(atStart), PageFill::AtStart);
  for (PageEntry& p : m_pages)
    if (p.pageName == pageName && !p.filled) p.controls = std::move(controls);
}

bool WindowRegistry::hasWindow(const QString& name) const { return entry(name) != nullptr; }

bool WindowRegistry::hasPage(const QString& pageName) const {
  for (const PageEntry& p : m_pages)
    if (p.pageName == pageName) return true;
  return false;
}

WindowRegistry::WindowEntry* WindowRegistry::entry(const QString& name) {
  for (WindowEntry& e : m_windows)
    if (e.name == name) return &e;
  return nullptr;
}

const WindowRegistry::WindowEntry* WindowRegistry::entry(const QString& name) const {
  for (const WindowEntry& e : m_windows)
    if (e.name == name) return &e;
  return nullptr;
}

QWidget* WindowRegistry::window(const QString& name, QWidget* owner) {
  WindowEntry* e = entry(name);
  if (!e) return nullptr;
  // A factory that returned null leaves the entry empty, so the next request runs it again.
  if (!e->widget) {
    QWidget* w = e->factory(owner);
    if (w && w->objectName().isEmpty()) w->setObjectName(name);
    e->widget = w;
  }
  return e->widget;
}

QWidget* WindowRegistry::existingWindow(const QString& name) const {
  const WindowEntry* e = entry(name);
  return e ? e->widget.data() : nullptr;
}

QString WindowRegistry::fill(qsizetype index, QWidget* page) {
  // The entry is found again by its index after the factory: a factory may
  // register further pages, which moves the entries.
  if (!m_pages[index].waits() || m_pages[index].filling) return {};
  // A page already filled that still waits has only its controls part left.
  const bool controls = m_pages[index].filled;
  m_pages[index].filling = true;
  // A copy, since entries moved by a registration would take the running function with them.
  const PageFactory factory = controls ? m_pages[index].controls : m_pages[index].factory;
  QString error;
  try {
    factory(page);
  } catch (...) {
    error = messageOf(std::current_exception());
  }
  PageEntry& e = m_pages[index];
  // A part that threw leaves its flag false, so a later call can run it again.
  e.filling = false;
  (controls ? e.controlsMade : e.filled) = error.isEmpty();
  return error;
}

QString WindowRegistry::fillPages(const QList<QWidget*>& pages) {
  // The size is read on each turn, so pages a factory registers meanwhile are reached too.
  for (qsizetype i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i].filled || m_pages[i].when != PageFill::AtStart) continue;
    for (QWidget* page : pages) {
      if (page->objectName() != m_pages[i].pageName) continue;
      if (QString error = fill(i, page); !error.isEmpty()) return error;
    }
  }
  return {};
}

QString WindowRegistry::fillPage(QWidget* page, bool* filled) {
  if (filled) *filled = false;
  if (!page) return {};
  for (qsizetype i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i].pageName != page->objectName()) continue;
    // Both parts of a page whose start part has not run yet.
    QString error;
    bool ran = false;
    // With neither part run, the first turn runs the start part and the second the controls.
    // Without the check of `filling`, a factory asking for its own page would loop forever, as
    // fill() then returns empty and changes nothing.
    while (error.isEmpty() && m_pages[i].waits() && !m_pages[i].filling) {
      error = fill(i, page);
      ran = ran || error.isEmpty();
    }
    // True even beside an error, when the start part succeeded and the controls threw.
    if (filled) *filled = ran;
    return error;
  }
  return {};
}

bool WindowRegistry::isWaiting(const QString& pageName) const {
  for (const PageEntry& p : m_pages)
    if (p.pageName == pageName) return p.waits();
  return false;
}

QStringList WindowRegistry::windowNames() const {
  QStringList names;
  for (const WindowEntry& e : m_windows) names << e.name;
  return names;
}

}  // namespace vls::shell
