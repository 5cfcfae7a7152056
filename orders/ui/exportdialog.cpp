/*
 * Asks for an export folder and a period whose two ends can each be left open. Prepare fills in
 * the folder and the dates; after the dialog has run, Folder, First and Last read the answer
 * straight from the widgets, so there is no second copy of the choice to keep in step.
 */
#include "orders/ui/exportdialog.h"

#include "platform/prompt.h"
#include "platform/ui/daypicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vls::orders::ui {
namespace {

// Returns the pointer with its own type, so that a widget is created, named and stored in one
// expression.
template <class W>
W* SaveDlgNamed(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TFormSaveDlg::TFormSaveDlg(vls::Prompt& prompt, const TextOf& text, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_browserTitle(text(1295, "Выберите папку")) {
  setObjectName(QStringLiteral("FormSaveDlg"));
  setWindowTitle(text(436, "Экспорт БД"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Label4 = SaveDlgNamed(new QLabel(text(437, "Каталог экспорта"), this), "Label4");
  // The folder may be typed or pasted as well as chosen with "...".
  EditFileSave3 = SaveDlgNamed(new QLineEdit(this), "EditFileSave3");
  EditFileSave3->setMinimumWidth(320);
  Button4 = SaveDlgNamed(new QPushButton(QStringLiteral("..."), this), "Button4");
  // Keeps Enter with the default button, Button1, even while the focus is here.
  Button4->setAutoDefault(false);
  Label3 = SaveDlgNamed(new QLabel(text(438, "Выгружать за период от"), this), "Label3");
  CheckDateBeg = SaveDlgNamed(new QCheckBox(this), "CheckDateBeg");
  DateBeg = vls::ui::DayPicker(this, "DateBeg");
  Label2 = SaveDlgNamed(new QLabel(text(439, "по "), this), "Label2");
  CheckDateEnd = SaveDlgNamed(new QCheckBox(this), "CheckDateEnd");
  DateEnd = vls::ui::DayPicker(this, "DateEnd");
  // Both ends start ticked; from the connections below on, clearing a tick also greys its date
  // picker.
  for (QCheckBox* tick : {CheckDateBeg, CheckDateEnd}) tick->setChecked(true);
  connect(CheckDateBeg, &QCheckBox::toggled, DateBeg, &QWidget::setEnabled);
  connect(CheckDateEnd, &QCheckBox::toggled, DateEnd, &QWidget::setEnabled);
  Button1 = SaveDlgNamed(new QPushButton(text(368, "OK"), this), "Button1");
  Button1->setDefault(true);
  Button2 = SaveDlgNamed(new QPushButton(text(409, "Выход"), this), "Button2");
  Button2->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label4, 0, 0, 1, 4);
  auto* folder = new QHBoxLayout;
  folder->addWidget(EditFileSave3, 1);
  folder->addWidget(Button4);
  grid->addLayout(folder, 1, 0, 1, 4);
  auto* period = new QHBoxLayout;
  period->addWidget(Label3);
  period->addWidget(CheckDateBeg);
  period->addWidget(DateBeg);
  period->addWidget(Label2);
  period->addWidget(CheckDateEnd);
  period->addWidget(DateEnd);
  period->addStretch(1);
  grid->addLayout(period, 2, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  grid->addLayout(buttons, 3, 0, 1, 4);
}

// Presets the last week: with today the 15th the period runs from the 8th to the 15th, both shown.
// The ticks are not touched, so an end the user left open stays open the next time.
void TFormSaveDlg::Prepare(const QString& folder, const QDate& today) {
  EditFileSave3->setText(folder);
  DateBeg->setDate(today.addDays(-7));
  DateEnd->setDate(today);
}

QString TFormSaveDlg::Folder() const { return EditFileSave3->text(); }

// No value means that the period has no first day. The picker keeps its date while disabled, and
// ticking the box again brings that date back.
std::optional<QDate> TFormSaveDlg::First() const {
  return CheckDateBeg->isChecked() ? std::optional<QDate>(DateBeg->date()) : std::nullopt;
}

std::optional<QDate> TFormSaveDlg::Last() const {
  return CheckDateEnd->isChecked() ? std::optional<QDate>(DateEnd->date()) : std::nullopt;
}

void TFormSaveDlg::Button4Click() {
  const std::optional<QString> chosen = m_prompt.chooseFolder(m_browserTitle, EditFileSave3->text());
  // A cancelled or empty choice leaves the typed folder in place.
  if (chosen && !chosen->isEmpty()) EditFileSave3->setText(*chosen);
}

}  // namespace vls::orders::ui

#include "moc_exportdialog.cpp"
