#include "shell/shellparts.h"

#include <QTabWidget>

namespace vls::shell {

bool MainWindowParts::isCurrent(const QWidget* page) const {
  return tabControl && page && tabControl->currentWidget() == page;
}

bool MainWindowParts::isEnabled(const QWidget* page) const {
  if (!tabControl || !page) return false;
  const int index = tabControl->indexOf(page);
  return index >= 0 && tabControl->isTabEnabled(index);
}

void MainWindowParts::setEnabled(QWidget* page, bool enabled) const {
  if (!tabControl || !page) return;
  if (const int index = tabControl->indexOf(page); index >= 0) tabControl->setTabEnabled(index, enabled);
}

}  // namespace vls::shell
