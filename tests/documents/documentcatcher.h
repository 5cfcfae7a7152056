#pragma once
// What the window tests of documents share: the documents the program hands
// to the desktop are caught instead of opened, and the template dialog is
// answered as a person would.

#include "calc/ui/dlgcalczagr.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

namespace vls::test {

// Takes the documents the program hands to the desktop instead of a real
// program (a text browser's setSource is a slot the desktop services call).
class CaughtDocuments {
 public:
  CaughtDocuments() {
    QObject::connect(&sink, &QTextBrowser::sourceChanged,
                     [this](const QUrl& url) { opened.append(url.toLocalFile()); });
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "setSource");
  }
  ~CaughtDocuments() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QStringList opened;

 private:
  QTextBrowser sink;
};

// Presses "OK" of the template dialog once it shows; with `overExisting`,
// the button that fills a new copy over an existing document.
inline void AcceptTemplateDialog(bool overExisting = false) {
  QTimer::singleShot(0, [overExisting] {
    auto* d = qobject_cast<vls::calc::ui::TZagrCalc*>(QApplication::activeModalWidget());
    if (!d) {
      AcceptTemplateDialog(overExisting);
      return;
    }
    (overExisting ? d->ButtonNew : d->ButtonLoad)->click();
  });
}

}  // namespace vls::test
