#pragma once
// The calculation tab of a running main window, for the tests that look at
// it or press its controls: the page's own child, as a person sees it there.

#include "app/shell/formmain.h"
#include "calc/ui/calctab.h"
#include "shell/shellparts.h"

namespace vls::test {

// The calculation tab once its page is filled; null before.
inline vls::calc::ui::CalcTab* FindCalcTab(TFormMain* window) {
  return window->TabCalc->findChild<vls::calc::ui::CalcTab*>();
}

// The calculation tab, its page filled first as its first showing would.
inline vls::calc::ui::CalcTab* FilledCalcTab(TFormMain* window) {
  window->parts().main.filledTab(vls::shell::PageCalc);
  return FindCalcTab(window);
}

}  // namespace vls::test
