#include "shell/qtprompt.h"

#include "platform/daytext.h"
#include "platform/numtext.h"
#include "shell/filetypesbyname.h"
#include "texts/filefilter.h"
#include "shell/textids.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <utility>

namespace vls::shell {

namespace {

// "Папка": the type of a folder in the file dialogs' lists.
constexpr TextId TextFolderType = txt::Folder;

// A box without a title would be titled by the desktop with the executable's
// file name: it carries the program's name instead.
QString captionOr(const QString& title) { return title.isEmpty() ? QtPrompt::programName() : title; }

// A box as wide as its title needs: the desktop cuts a title wider than the
// window ("Ve…ler" over a short message).
void fitTitle(QMessageBox& box) {
  QFont font = box.font();
  font.setBold(true);
  const int title = QFontMetrics(font).horizontalAdvance(box.windowTitle());
  // Room beside the title for the window's icon and buttons.
  const int wanted = title * 6 / 5 + 150;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A box or dialog made on the heap and run over its owner. The owner may be
// destroyed while the dialog is open (the window it was asked from closes
// under it): the dialog goes with it, exec() ends as a closed box does, and
// nothing is read from or deleted through the dialog after that.
template <class Dialog>
class OwnedDialog {
 public:
  template <class... Args>
  explicit OwnedDialog(Args&&... args) : m_dialog(new Dialog(std::forward<Args>(args)...)) {}
  ~OwnedDialog() { delete m_dialog.data(); }
  OwnedDialog(const OwnedDialog&) = delete;
  OwnedDialog& operator=(const OwnedDialog&) = delete;

  Dialog* operator->() const { return m_dialog.data(); }
  Dialog& operator*() const { return *m_dialog; }
  // The dialog's result; nothing when its owner took it away while it was open.
  std::optional<int> exec() {
    const int result = m_dialog->exec();
    if (!m_dialog) return std::nullopt;
    return result;
  }

 private:
  QPointer<Dialog> m_dialog;
};

void showBox(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text) {
  OwnedDialog<QMessageBox> box(icon, captionOr(title), text, QMessageBox::Ok, owner);
  box->setTextFormat(Qt::PlainText);
  fitTitle(*box);
  box.exec();
}

// A file's size as the program writes its figures, in the units of the
// interface language (`units`, "B|KB|MB|GB|TB"): whole bytes below a
// kilobyte, one decimal above ("1.5 KB"). Empty units: Qt's own text.
QString FileSizeText(qint64 bytes, const QString& units) {
  const QStringList names = units.split(u'|');
  if (units.isEmpty() || names.size() < 2) return QLocale().formattedDataSize(bytes);
  qsizetype unit = 0;
  double value = double(bytes);
  while (value >= 1024 && unit + 1 < names.size()) {
    value /= 1024;
    ++unit;
  }
  const QString figure = unit == 0 ? QString::number(bytes) : vls::FloatToSqlTextF(value, 1);
  return figure + u' ' + names.at(unit);
}

// Qt's file list writes when a file was changed and how large it is in the
// desktop's regional form ("12/28/26 4:19 PM" and "1,50 KiB" on an American
// or Russian desktop), whatever the interface language; the program writes
// its dates day.month.year and its figures with its own decimal point
// everywhere, and the file dialog's list does too, its size units in the
// interface language.
class FileListAsProgramWrites : public QIdentityProxyModel {
 public:
  FileListAsProgramWrites(QString sizeUnits, QObject* parent)
      : QIdentityProxyModel(parent), m_sizeUnits(std::move(sizeUnits)) {}

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && (index.column() == DateColumn || index.column() == SizeColumn))
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
        const QModelIndex source = mapToSource(index);
        if (index.column() == DateColumn) return vls::DayTimeText(files->lastModified(source));
        if (files->isDir(source)) return QString();
        return FileSizeText(files->size(source), m_sizeUnits);
      }
    return QIdentityProxyModel::data(index, role);
  }

 private:
  // The file system model's columns: name, size, type, date modified.
  static constexpr int SizeColumn = 1;
  static constexpr int DateColumn = 3;
  QString m_sizeUnits;
};

// Qt's own file dialog opens narrow: the types and dates of its list and the
// folder names of its side bar come cut ("Не…но", "28.12.2…6"). It opens
// wide enough for them, within the screen, and sizes the list's columns to
// their entries once each folder is read. The parts are found by the names
// Qt gives them; a dialog without them is left as it is.
void fitFileDialog(QFileDialog& dialog) {
  QSize size(1000, 560);
  if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size());
  dialog.resize(size);
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (list && model)
    QObject::connect(model, &QFileSystemModel::directoryLoaded, list, [list] {
      for (int column = 1; column < list->header()->count(); ++column) list->resizeColumnToContents(column);
    });
  auto* sideBar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (sideBar && splitter && splitter->count() == 2) {
    const int wanted = sideBar->sizeHintForColumn(0) + 2 * sideBar->frameWidth() + 8;
    splitter->setSizes({wanted, qMax(size.width() - wanted, wanted)});
  }
}

// Every file and folder dialog is Qt's own, never the desktop's: only Qt's
// takes the icon provider that types the entries by name (a desktop dialog
// reads the files to type them, taking the database's locks away, see
// filetypesbyname.h), and only Qt's is sized to show its entries whole.
// Before the folder and file are set: the dialog shows them through the
// proxy that dates and sizes them as the program does.
void preparedFileDialog(QFileDialog& dialog, FileTypesByName& types, const QString& sizeUnits) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new FileListAsProgramWrites(sizeUnits, &dialog));
  dialog.setIconProvider(&types);
}

std::optional<FileChoice> runFileDialog(QWidget* owner, const FileDialogRequest& request, bool save,
                                        const QString& folderType, const QString& sizeUnits) {
  // The data folder holds the database: its entries are typed by name.
  FileTypesByName types(folderType);
  OwnedDialog<QFileDialog> dialog(owner, request.title);
  preparedFileDialog(*dialog, types, sizeUnits);
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.folder.isEmpty()) dialog->setDirectory(request.folder);
  if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
  const QStringList filters = NameFiltersFromFilterText(request.filter);
  if (!filters.isEmpty()) {
    dialog->setNameFilters(filters);
    const int index = qBound(1, request.filterIndex, int(filters.size())) - 1;
    dialog->selectNameFilter(filters.at(index));
  }
  if (!request.defaultExtension.isEmpty()) dialog->setDefaultSuffix(request.defaultExtension);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  fitFileDialog(*dialog);
  if (dialog.exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  FileChoice choice;
  choice.path = dialog->selectedFiles().first();
  choice.filterIndex = int(filters.indexOf(dialog->selectedNameFilter())) + 1;
  if (choice.filterIndex < 1) choice.filterIndex = 1;
  return choice;
}

}  // namespace

QString QtPrompt::programName() { return QStringLiteral("Velunaris Dealer"); }

QWidget* QtPrompt::owner() const {
  // Asked from a modal window (the settings, a card's dialog) the box is
  // that window's, so the window stays right under it instead of behind the
  // main window; the box goes with the window if the window is destroyed.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return m_parent;
}

QString QtPrompt::folderType() const {
  // Qt's translations name a folder in English whatever the language.
  return m_text ? m_text(TextFolderType) : QString();
}

QString QtPrompt::sizeUnits() const { return m_text ? m_text(txt::FileSizeUnits) : QString(); }

void QtPrompt::information(const QString& title, const QString& text) {
  showBox(owner(), QMessageBox::Information, title, text);
}

void QtPrompt::warning(const QString& title, const QString& text) {
  showBox(owner(), QMessageBox::Warning, title, text);
}

void QtPrompt::error(const QString& title, const QString& text) {
  showBox(owner(), QMessageBox::Critical, title, text);
}

PromptAnswer QtPrompt::question(const QString& title, const QString& text, PromptButtons buttons) {
  QMessageBox::StandardButtons standard;
  switch (buttons) {
    case PromptButtons::Ok:
      standard = QMessageBox::Ok;
      break;
    case PromptButtons::OkCancel:
      standard = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case PromptButtons::YesNo:
      standard = QMessageBox::Yes | QMessageBox::No;
      break;
    case PromptButtons::YesNoCancel:
      standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
    case PromptButtons::YesNoNoFirst:
      standard = QMessageBox::Yes | QMessageBox::No;
      break;
  }
  OwnedDialog<QMessageBox> box(QMessageBox::Question, captionOr(title), text, standard, owner());
  box->setTextFormat(Qt::PlainText);
  fitTitle(*box);
  if (buttons == PromptButtons::YesNoNoFirst) box->setDefaultButton(QMessageBox::No);
  switch (box.exec().value_or(QMessageBox::NoButton)) {
    case QMessageBox::Ok:
      return PromptAnswer::Ok;
    case QMessageBox::Yes:
      return PromptAnswer::Yes;
    case QMessageBox::No:
      return PromptAnswer::No;
    case QMessageBox::Cancel:
      return PromptAnswer::Cancel;
    default:
      return EscapeAnswer(buttons);
  }
}

std::optional<QString> QtPrompt::textInput(const QString& title, const QString& label, const QString& initial) {
  OwnedDialog<QInputDialog> dialog(owner());
  dialog->setWindowTitle(captionOr(title));
  dialog->setLabelText(label);
  dialog->setInputMode(QInputDialog::TextInput);
  dialog->setTextValue(initial);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog->textValue();
}

std::optional<FileChoice> QtPrompt::openFile(const FileDialogRequest& request) {
  return runFileDialog(owner(), request, false, folderType(), sizeUnits());
}

std::optional<FileChoice> QtPrompt::saveFile(const FileDialogRequest& request) {
  return runFileDialog(owner(), request, true, folderType(), sizeUnits());
}

std::optional<QString> QtPrompt::chooseFolder(const QString& title, const QString& folder) {
  FileTypesByName types(folderType());
  OwnedDialog<QFileDialog> dialog(owner(), captionOr(title));
  preparedFileDialog(*dialog, types, sizeUnits());
  if (!folder.isEmpty()) dialog->setDirectory(folder);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  fitFileDialog(*dialog);
  if (dialog.exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  return dialog->selectedFiles().first();
}

}  // namespace vls::shell
