#pragma once
// What the document engine needs from outside: the desktop that opens a
// finished document, the template dialog, and the texts and money words of the
// installation. The windows give the Qt implementations; tests give fakes.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>

#include "texts/textid.h"

namespace vls {
class Prompt;
}

namespace vls::documents {

// Opens a finished document with the desktop's spreadsheet program (or a
// folder with its file manager).
class DocumentDesktop {
 public:
  virtual ~DocumentDesktop();
  // False when no program took the document.
  virtual bool OpenDocument(const QString& path) = 0;
};

// The desktop's default program for the file's type, through the desktop's
// opener: xdg-open, else gio, else QDesktopServices. The opener is given a
// moment (kOpenerSettleMs) to give up: one that ends with a failure (xdg-open's
// "no method available") means no program took the file; one still running
// after it (xdg-open without a desktop session waits for the program it
// started) or ending well means the file is open.
class SystemDocumentDesktop : public DocumentDesktop {
 public:
  static constexpr int kOpenerSettleMs = 2000;
  bool OpenDocument(const QString& path) override;
};

// Opens a file (or a folder) with the desktop's program; false when none took it.
using OpenFile = std::function<bool(const QString& path)>;

// Opens a file written for the user; when no program takes it, tells the user
// so through `prompt` with the file's path and offers to open the folder that
// holds it. False when the file was not opened. `text` gives the texts of the
// text table (their English forms stand in for missing ones).
bool OpenOrOfferFolder(const OpenFile& open, Prompt& prompt, const std::function<QString(vls::TextId)>& text,
                       const QString& path);
bool OpenOrOfferFolder(DocumentDesktop& desktop, Prompt& prompt, const std::function<QString(vls::TextId)>& text,
                       const QString& path);
// What OpenOrOfferFolder says when the file was not opened.
void OfferFolder(const OpenFile& open, Prompt& prompt, const std::function<QString(vls::TextId)>& text,
                 const QString& path);

// The last word of an export: what was written (file names, or any line the
// caller gives) into which folder.
void TellWritten(Prompt& prompt, const std::function<QString(vls::TextId)>& text, const QString& folder,
                 const QStringList& written);

// The template dialog: which template to fill and, when the document exists
// already, whether to reopen it as saved, fill a new copy over it or cancel.
struct TemplateQuestion {
  QStringList templates;  // names offered, the first preselected
  bool documentExists = false;
  QString label;          // the caller's "exists" or "new" label
  QString reopenCaption;  // caption of the reopen button (existing document)
};

struct TemplateAnswer {
  enum class Choice { Reopen, Fill, Cancel };
  Choice choice = Choice::Cancel;
  int selected = 0;  // index into TemplateQuestion::templates
};

class TemplateDialog {
 public:
  virtual ~TemplateDialog();
  virtual TemplateAnswer Ask(const TemplateQuestion& question) = 0;
};

// A document run that cannot go on (a file that cannot be written, a template
// that cannot be read); its message is meant for the user.
class DocumentError : public std::runtime_error {
 public:
  explicit DocumentError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

// Whom a document run tells what it survived and how far it has come.
class DocumentTeller {
 public:
  virtual ~DocumentTeller();
  // A failure that the run survives (a sheet the template lacks, no program
  // to show the document).
  virtual void report(const QString& message) = 0;
  // No program took the finished document at `path` (the window side offers
  // to open its folder, OfferFolder); false: it is told through report().
  virtual bool notOpened(const QString& /*path*/) { return false; }
  // Progress of the cell writing in percent (the progress window).
  virtual void progress(int /*percent*/) {}
};

struct DocumentServices {
  DocumentDesktop* desktop = nullptr;
  TemplateDialog* dialog = nullptr;
  // None: what the run survives is kept in the engine's Problems list only.
  DocumentTeller* teller = nullptr;
  // Text of the text table by number.
  std::function<QString(vls::TextId)> text;
  QString currency = QStringLiteral("р.");
  // The currency of amounts written with their kopecks (in words, "1234р.
  // 56 коп"); empty: `currency`.
  QString kopeckCurrency;
  QString kopeckWord = QStringLiteral(" коп");
  QString KopeckCurrency() const { return kopeckCurrency.isEmpty() ? currency : kopeckCurrency; }
  // Shipped templates (read-only) and the user's own, which win by name.
  QString shippedTemplates;
  QString userTemplates;
};

// The name of the one sheet of a workbook made without a template, in the
// interface language ("Лист1", "Sheet1", "Feuil1"); "Sheet1" without texts.
QString NewSheetName(const std::function<QString(vls::TextId)>& text);
QString NewSheetName(const DocumentServices& services);

// Hands a finished document to `services.desktop`; when no program takes it,
// tells the teller's notOpened (or its report, with text 1746 and the path).
// False when it was not opened.
bool ShowDocument(const DocumentServices& services, const QString& path);

// Template names (.xlsx) of both folders beginning with `baseName` (case
// counts), each name once, in name order.
QStringList TemplateNames(const DocumentServices& services, const QString& baseName);
// The file of a template name: the user's copy when there is one.
QString TemplatePath(const DocumentServices& services, const QString& name);

}  // namespace vls::documents

namespace vls::documents {

// A document's file name made of its identifying text: the double quote,
// asterisk, question mark, slash, backslash, apostrophe, vertical bar,
// less-than and greater-than signs and colon are left out.
QString DocumentFileName(const QString& text);

// A date column's text in a document: "dd.MM.yyyy", followed by the time of
// day ("H:mm:ss") when that is not midnight; empty for a null column.
QString FieldDateText(const QVariant& dayNumber);

// Where exports for other programs start when the user has chosen no folder
// yet: the user's documents folder (made when missing), else the home folder;
// the data folder only when neither can be had.
QString DefaultExportFolder(const QString& dataFolder);

// A stamped export's file in `folder` that no file has yet: `base`, "_", the
// moment as "yyyy-MM-dd_HHmmss" (one style for every export), "_2", "_3" ...
// when a file of that name exists, and `extension`.
QString StampedFileName(const QString& folder, const QString& base, const QDateTime& stamp,
                        const QString& extension = QStringLiteral(".xlsx"));

// The folder `name` inside the user's data folder, made when missing; raises
// DocumentError with text 254 and the folder's path when it cannot be made.
QString DocumentFolder(const QString& dataFolder, const QString& name, const DocumentServices& services);

}  // namespace vls::documents
