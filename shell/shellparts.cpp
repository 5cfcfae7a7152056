#include "shell/shellparts.h"

#include <QTabWidget>

namespace vls::shell {

bool MainWindowParts::isCurrent(const QWidget* page) const {
  return PageControl1 && page && PageControl1->currentWidget() == page;
}

bool MainWindowParts::isEnabled(const QWidget* page) const {
  if (!PageControl1 || !page) return false;
  const int index = PageControl1->indexOf(page);
  return index >= 0 && PageControl1->isTabEnabled(index);
}

void MainWindowParts::setEnabled(QWidget* page, bool enabled) const {
  if (!PageControl1 || !page) return;
  if (const int index = PageControl1->indexOf(page); index >= 0) PageControl1->setTabEnabled(index, enabled);
}

}  // namespace vls::shell
