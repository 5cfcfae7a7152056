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
  const int index = tabControl->indexOf(page);
  if (index < 0) return;
  // The page in front that the current order closes (a new order has no
  // drawing to cut or print yet) gives way to the orders page, where the
  // order is shown; left to itself the tab control would move on to the next
  // page that is open, the calculation.
  if (!enabled && tabControl->currentIndex() == index && tabs[PageInput] && tabs[PageInput] != page)
    tabControl->setCurrentWidget(tabs[PageInput]);
  tabControl->setTabEnabled(index, enabled);
}

}  // namespace vls::shell
