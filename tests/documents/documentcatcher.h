#pragma once
// What the window tests of documents share: the documents the program hands
// to the desktop are caught instead of opened, and the template dialog is
// answered as a person would.

#include "calc/ui/dlgcalczagr.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

namespace vls::test {

// Takes the documents the program hands to the desktop instead of a real
// program: a desktop opener ("xdg-open") of its own comes first on the PATH
// and notes each file it is given (or, `Refusing`, fails as xdg-open does on
// a desktop where no program is set for the file: "no method available").
// Files handed to QDesktopServices are noted too.
class CaughtDocuments {
 public:
  enum Opener { Taking, Refusing };

  explicit CaughtDocuments(Opener opener = Taking) : m_path(qgetenv("PATH")), opened(m_dir.filePath("opened.txt")) {
    const QString script = m_dir.filePath(QStringLiteral("xdg-open"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + opened.log.toUtf8() + "\"\n");
    if (opener == Refusing) f.write("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    QObject::connect(&sink, &QTextBrowser::sourceChanged, [this](const QUrl& url) { opened.Note(url.toLocalFile()); });
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "setSource");
  }
  ~CaughtDocuments() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    qputenv("PATH", m_path);
  }

  // The files given to the opener so far, in order (read afresh each time).
  class Opened {
   public:
    explicit Opened(QString file) : log(std::move(file)) {}
    QStringList All() const {
      QFile f(log);
      if (!f.open(QIODevice::ReadOnly)) return {};
      QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
      return lines.mid(m_cleared);
    }
    qsizetype size() const { return All().size(); }
    bool isEmpty() const { return All().isEmpty(); }
    QString first() const { return All().value(0); }
    QString last() const { return All().value(All().size() - 1); }
    QString operator[](qsizetype i) const { return All().value(i); }
    void clear() { m_cleared += All().size(); }
    void Note(const QString& path) {
      QFile f(log);
      if (f.open(QIODevice::Append)) f.write(path.toUtf8() + '\n');
    }
    const QString log;

   private:
    qsizetype m_cleared = 0;
  };

 private:
  QTemporaryDir m_dir;
  QByteArray m_path;

 public:
  Opened opened;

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
