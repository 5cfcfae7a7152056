/*
 * Hands finished documents to the desktop, tells the user when no program takes them, and works
 * out template, folder and file names. OpenOrOfferFolder asks through a Prompt and, on a yes,
 * sends the folder through the same opener that refused the file; ShowDocument turns to the teller
 * in DocumentServices instead. Texts come from a lookup that may be absent or return nothing, and
 * English words then take their place.
 */
#include "documents/spreadsheet/documentservices.h"

#include "platform/daynumber.h"
#include "platform/daytext.h"
#include "platform/prompt.h"
#include "platform/userfolders.h"
#include "documents/spreadsheet/textids.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace vls::documents {

DocumentDesktop::~DocumentDesktop() = default;
TemplateDialog::~TemplateDialog() = default;
DocumentTeller::~DocumentTeller() = default;

namespace {

// Runs the desktop's opener and watches it for a moment: a failure it ends
// with means the file was not opened. Paint events go on meanwhile; the
// user's input waits, so no other command starts in between.
bool RunOpener(const QString& program, const QStringList& arguments) {
  // On the heap because the opener may outlive this call, and destroying a QProcess kills its
  // process. The two connections below delete it: `finished` never comes for a program that failed
  // to start, so that case needs its own, while a crash brings both signals and is left to
  // `finished`.
  auto* opener = new QProcess;
  opener->setProgram(program);
  opener->setArguments(arguments);
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) opener->deleteLater();
  });
  opener->start();
  if (!opener->waitForStarted(SystemDocumentDesktop::kOpenerSettleMs)) return false;
  bool finished = false;
  int exitCode = 0;
  QEventLoop loop;
  // `loop` is the receiver, so the connection ends with it and the lambda cannot touch these
  // locals once the function has returned. A crash counts as -1, hence as a failure.
  QObject::connect(opener, &QProcess::finished, &loop, [&](int code, QProcess::ExitStatus status) {
    finished = true;
    exitCode = status == QProcess::NormalExit ? code : -1;
    loop.quit();
  });
  QTimer::singleShot(SystemDocumentDesktop::kOpenerSettleMs, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // Still running: it waits for the program it started, which has the file.
  return !finished || exitCode == 0;
}

}  // namespace

bool SystemDocumentDesktop::OpenDocument(const QString& path) {
  // An absolute path does not hinge on the working folder and cannot be taken for an option, as a
  // name starting with a dash could.
  const QString target = QFileInfo(path).absoluteFilePath();
  // The first opener found decides: if xdg-open refuses the file, gio is not tried.
  if (const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open")); !xdg.isEmpty())
    return RunOpener(xdg, {target});
  if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty())
    return RunOpener(gio, {QStringLiteral("open"), target});
  return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

namespace {

QString TextOr(const std::function<QString(vls::TextId)>& text, TextId id, const char* english) {
  const QString t = text ? text(id) : QString();
  return t.isEmpty() ? QString::fromUtf8(english) : t;
}

constexpr TextId kTextNotOpened =
    txt::FileCouldNotOpened;  // "… could not be opened … %1 … Open the folder that holds it?"
constexpr TextId kTextFolderNotOpened = txt::FolderCouldNotOpened;  // "The folder could not be opened either: %1"
constexpr TextId kTextWritten = txt::WrittenIntoFolder;             // "Written into the folder %1:"

}  // namespace

void OfferFolder(const OpenFile& open, Prompt& prompt, const std::function<QString(vls::TextId)>& text,
                 const QString& path) {
  const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  const QString question = TextOr(text, kTextNotOpened,
                                  "The file could not be opened: no program on this computer is set to open it.\n%1\n\n"
                                  "Open the folder that holds it?")
                               .arg(file);
  if (prompt.question(QString(), question, PromptButtons::YesNo) != PromptAnswer::Yes) return;
  const QString folder = QFileInfo(path).absolutePath();
  // A missing opener counts as a refusal, so the user still hears about the folder.
  if (!open || !open(folder))
    prompt.warning(QString(), TextOr(text, kTextFolderNotOpened, "The folder could not be opened either: %1")
                                  .arg(QDir::toNativeSeparators(folder)));
}

bool OpenOrOfferFolder(const OpenFile& open, Prompt& prompt, const std::function<QString(vls::TextId)>& text,
                       const QString& path) {
  // The result speaks of the file alone: it is false even when the folder was then opened.
  if (open && open(path)) return true;
  OfferFolder(open, prompt, text, path);
  return false;
}

bool OpenOrOfferFolder(DocumentDesktop& desktop, Prompt& prompt, const std::function<QString(vls::TextId)>& text,
                       const QString& path) {
  return OpenOrOfferFolder([&desktop](const QString& p) { return desktop.OpenDocument(p); }, prompt, text, path);
}

void TellWritten(Prompt& prompt, const std::function<QString(vls::TextId)>& text, const QString& folder,
                 const QStringList& written) {
  // The folder is filled in before the names are appended, so a %1 in a file name stays as it is.
  prompt.information(QString(),
                     TextOr(text, kTextWritten, "Written into the folder %1:").arg(QDir::toNativeSeparators(folder)) +
                         u'\n' + written.join(u'\n'));
}

QString NewSheetName(const std::function<QString(vls::TextId)>& text) {
  const QString name = text ? text(txt::NewSheetName) : QString();
  return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

QString NewSheetName(const DocumentServices& services) { return NewSheetName(services.text); }

bool ShowDocument(const DocumentServices& services, const QString& path) {
  if (services.desktop && services.desktop->OpenDocument(path)) return true;
  // When notOpened() returns true the teller has dealt with the matter; on false the report
  // follows. Without a teller the return value is the sole sign.
  if (services.teller && !services.teller->notOpened(path)) {
    const QString t = services.text ? services.text(txt::NoProgramFoundOpen) : QString();
    services.teller->report((t.isEmpty() ? QStringLiteral("No program could open the document ") : t) + path);
  }
  return false;
}

QStringList TemplateNames(const DocumentServices& services, const QString& baseName) {
  QStringList out;
  for (const QString& folder : {services.userTemplates, services.shippedTemplates}) {
    // QDir takes an empty path for the working folder, whose files would otherwise be offered as
    // templates.
    if (folder.isEmpty()) continue;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
      if (name.startsWith(baseName, Qt::CaseSensitive) && !out.contains(name)) out.append(name);
  }
  // Two sorted lists joined need not be sorted: "b.xlsx" of the user and "a.xlsx" shipped must
  // change places.
  std::sort(out.begin(), out.end());
  return out;
}

QString TemplatePath(const DocumentServices& services, const QString& name) {
  if (QFileInfo(name).isAbsolute()) return name;
  const QString own = QDir(services.userTemplates).filePath(name);
  if (!services.userTemplates.isEmpty() && QFileInfo::exists(own)) return own;
  // Returned without a look at the disk, so a name found in neither folder shows up only when the
  // file is opened.
  return QDir(services.shippedTemplates).filePath(name);
}

}  // namespace vls::documents

namespace vls::documents {

// Marks are dropped, not replaced, so "12/3: A" gives "123 A", different texts can meet in one
// name, and a text of nothing but such marks gives an empty one.
QString DocumentFileName(const QString& text) {
  QString out = text;
  out.removeIf([](QChar c) { return QStringLiteral("\"*?/\\'|<>:").contains(c); });
  return out;
}

QString FieldDateText(const QVariant& dayNumber) {
  if (!dayNumber.isValid() || dayNumber.isNull()) return QString();
  const QDateTime at = fromDayNumber(dayNumber.toDouble());
  QString text = vls::DayText(at.date());
  if (at.time() != QTime(0, 0)) text += u' ' + at.time().toString(QStringLiteral("H:mm:ss"));
  return text;
}

QString DefaultExportFolder(const QString& dataFolder) { return vls::UserDocumentsFolder(dataFolder); }

// If the plain name and "_2" exist, the loop stops at "_3". Nothing is created here, so two calls
// before the first file is written return the same path.
QString StampedFileName(const QString& folder, const QString& base, const QDateTime& stamp, const QString& extension) {
  const QDir dir(folder);
  const QString stem = base + u'_' + stamp.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
  QString path = dir.filePath(stem + extension);
  for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(stem + u'_' + QString::number(n) + extension);
  return path;
}

QString DocumentFolder(const QString& dataFolder, const QString& name, const DocumentServices& services) {
  const QString path = QDir(dataFolder).filePath(name);
  // mkpath makes missing parents too and succeeds when the folder is already there.
  if (!QDir().mkpath(path)) {
    const QString text = services.text ? services.text(txt::UnableCreateFolder) : QString();
    throw DocumentError((text.isEmpty() ? QStringLiteral("Unable to create folder ") : text) + path);
  }
  return path;
}

}  // namespace vls::documents
