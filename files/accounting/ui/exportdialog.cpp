/*
 * Builds the export dialog and gives its input back to the caller; no export runs here. The
 * constructor makes, connects and lays out the widgets, and Prepare then sets the folder and the
 * period for a run. After acceptance the caller reads Folder, First and Last, which take their
 * values straight from the widgets. Browsing goes through m_prompt and falls back on the start
 * folder that Prepare stored.
 */
#include "files/accounting/ui/exportdialog.h"

#include "platform/prompt.h"
#include "platform/ui/daypicker.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "files/accounting/textids.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vls::files::accounting::ui {
namespace {

// Returns the widget with its own type, so it can be made, named and stored in one expression. The
// object names differ from the member names, so a lookup by name needs the string given here.
template <class W>
W* SaveDlgNamed(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

// The prompt is kept by reference and must outlive the dialog. `text` is used only during
// construction, which is why the browser title is fetched now and stored.
TFormSaveDlg::TFormSaveDlg(vls::Prompt& prompt, const TextOf& text, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_browserTitle(text(txt::SelectDatabasePath, "Выберите папку")) {
  setObjectName(QStringLiteral("FormSaveDlg"));
  setWindowTitle(text(txt::DatabaseExport, "Экспорт БД"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  LabelFolder = SaveDlgNamed(new QLabel(text(txt::ExportFolder, "Каталог экспорта"), this), "Label4");
  // The folder may be typed or pasted as well as chosen with "...".
  EditFolder = SaveDlgNamed(new QLineEdit(this), "EditFileSave3");
  EditFolder->setMinimumWidth(320);
  ButtonBrowse = SaveDlgNamed(new QPushButton(QStringLiteral("..."), this), "Button4");
  // Push buttons in a dialog are auto-default in Qt; without this, Enter would press "..." instead
  // of OK while it has the focus.
  ButtonBrowse->setAutoDefault(false);
  LabelPeriodFrom = SaveDlgNamed(new QLabel(text(txt::ExportPeriod, "Выгружать за период от"), this), "Label3");
  CheckDateBeg = SaveDlgNamed(new QCheckBox(this), "CheckDateBeg");
  DateBeg = vls::ui::DayPicker(this, "DateBeg");
  LabelPeriodTo = SaveDlgNamed(new QLabel(text(txt::ToAccounting, "по "), this), "Label2");
  CheckDateEnd = SaveDlgNamed(new QCheckBox(this), "CheckDateEnd");
  DateEnd = vls::ui::DayPicker(this, "DateEnd");
  // Ticked before toggled is connected, so this first change does not reach the date fields. Later
  // each tick enables or greys its own date.
  for (QCheckBox* tick : {CheckDateBeg, CheckDateEnd}) tick->setChecked(true);
  connect(CheckDateBeg, &QCheckBox::toggled, DateBeg, &QWidget::setEnabled);
  connect(CheckDateEnd, &QCheckBox::toggled, DateEnd, &QWidget::setEnabled);
  ButtonOk = SaveDlgNamed(new QPushButton(text(txt::OK, "OK"), this), "Button1");
  ButtonOk->setDefault(true);
  ButtonExit = SaveDlgNamed(new QPushButton(text(txt::ExitCatalog, "Выход"), this), "Button2");
  ButtonExit->setAutoDefault(false);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonBrowse, &QPushButton::clicked, this, [this] { ButtonBrowseClick(); });

  auto* grid = new QGridLayout(this);
  grid->addWidget(LabelFolder, 0, 0, 1, 4);
  auto* folder = new QHBoxLayout;
  folder->addWidget(EditFolder, 1);
  folder->addWidget(ButtonBrowse);
  grid->addLayout(folder, 1, 0, 1, 4);
  auto* period = new QHBoxLayout;
  period->addWidget(LabelPeriodFrom);
  period->addWidget(CheckDateBeg);
  period->addWidget(DateBeg);
  period->addWidget(LabelPeriodTo);
  period->addWidget(CheckDateEnd);
  period->addWidget(DateEnd);
  period->addStretch(1);
  grid->addLayout(period, 2, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonExit);
  grid->addLayout(buttons, 3, 0, 1, 4);
}

void TFormSaveDlg::Prepare(const QString& folder, const QDate& today, const QString& start) {
  // Until a folder was chosen the field names where the export would go.
  EditFolder->setText(folder.trimmed().isEmpty() ? start : folder);
  m_startFolder = start;
  // With today 15 March the period runs from 8 to 15 March. The ticks are not touched here.
  DateBeg->setDate(today.addDays(-7));
  DateEnd->setDate(today);
}

QString TFormSaveDlg::Folder() const { return EditFolder->text(); }

// No value means that the period is open on this side; the greyed field keeps its date for when
// the tick returns. Last works the same way.
std::optional<QDate> TFormSaveDlg::First() const {
  return CheckDateBeg->isChecked() ? std::optional<QDate>(DateBeg->date()) : std::nullopt;
}

std::optional<QDate> TFormSaveDlg::Last() const {
  return CheckDateEnd->isChecked() ? std::optional<QDate>(DateEnd->date()) : std::nullopt;
}

void TFormSaveDlg::ButtonBrowseClick() {
  const QString typed = EditFolder->text().trimmed();
  // Browsing starts from the typed folder, or from the start folder when the field is blank. No
  // answer or an empty one leaves the field as it was.
  const std::optional<QString> chosen = m_prompt.chooseFolder(m_browserTitle, typed.isEmpty() ? m_startFolder : typed);
  if (chosen && !chosen->isEmpty()) EditFolder->setText(*chosen);
}

}  // namespace vls::files::accounting::ui

#include "moc_exportdialog.cpp"
