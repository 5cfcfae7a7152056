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
    if (!e->widget) e->factory = std::move(factory);
    return;
  }
  m_windows.append({name, std::move(factory), nullptr});
}

void WindowRegistry::registerPage(const QString& pageName, PageFactory factory) {
  for (PageEntry& p : m_pages) {
    if (p.pageName == pageName) {
      if (!p.filled) p.factory = std::move(factory);
      return;
    }
  }
  m_pages.append({pageName, std::move(factory), false});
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

QString WindowRegistry::fillPages(const QList<QWidget*>& pages) {
  for (PageEntry& p : m_pages) {
    if (p.filled) continue;
    for (QWidget* page : pages) {
      if (page->objectName() != p.pageName) continue;
      try {
        p.factory(page);
      } catch (...) {
        return messageOf(std::current_exception());
      }
      p.filled = true;
    }
  }
  return {};
}

QStringList WindowRegistry::windowNames() const {
  QStringList names;
  for (const WindowEntry& e : m_windows) names << e.name;
  return names;
}

}  // namespace vls::shell
