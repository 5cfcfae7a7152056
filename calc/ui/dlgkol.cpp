/*
 * Builds two editing forms whose controls are public members, so that callers set the values
 * before exec() and read them back after it is accepted. Both constructors follow one pattern:
 * named controls go into form rows, and a button box turns the button roles into accept() or
 * reject(). Nothing entered is checked or stored here.
 */
#include "calc/ui/dlgkol.h"

#include "shell/commafilter.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::calc::ui {

namespace {
// Gives the widget its object name and returns it with its own type, so that a control can be
// created, named and assigned in one expression.
template <typename T>
T* NamedControl(T* w, const char* name) {
  w->setObjectName(QLatin1StringView(name));
  return w;
}
}  // namespace

TDlgKol::TDlgKol(const TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TDlgKol"));
  setWindowTitle(texts.text(txt::Editing));
  auto* form = new QFormLayout();
  EditPrice = NamedControl(new QLineEdit(this), "Edit1");
  EditQuantity = NamedControl(new QLineEdit(this), "Edit2");
  // The two number fields get the same alignment and the same input filter, so a change to one
  // applies to both.
  for (QLineEdit* e : {EditPrice, EditQuantity}) {
    e->setAlignment(Qt::AlignRight);
    vls::shell::InstallCommaToPoint(e);
  }
  ComboEdizm = NamedControl(new QComboBox(this), "ComboEdizm");
  // An editable box lets the user type a unit outside the four offered, so a caller must read the
  // current text and not rely on the index.
  ComboEdizm->setEditable(true);
  ComboEdizm->addItems({texts.text(txt::M), texts.text(txt::RM), texts.text(txt::M2), texts.text(txt::Pc)});
  ComboBoxSclad = NamedControl(new QComboBox(this), "ComboBoxSclad");
  // The label is kept as a member, unlike the other row labels, so that a caller can reach it
  // together with the store box, which starts empty.
  LabelSclad = NamedControl(new QLabel(texts.text(txt::StorehouseShipment), this), "LabelSclad");
  form->addRow(NamedControl(new QLabel(texts.text(txt::Price), this), "Label1"), EditPrice);
  form->addRow(NamedControl(new QLabel(texts.text(txt::Amount), this), "Label100"), EditQuantity);
  form->addRow(NamedControl(new QLabel(texts.text(txt::Unit), this), "Label3"), ComboEdizm);
  form->addRow(LabelSclad, ComboBoxSclad);
  auto* buttons = new QDialogButtonBox(this);
  // The role decides which signal of the button box a click raises: AcceptRole leads to accepted,
  // RejectRole to rejected.
  BitBtnOk = NamedControl(buttons->addButton(texts.text(txt::OK), QDialogButtonBox::AcceptRole), "BitBtn11");
  CancelBtn = NamedControl(buttons->addButton(texts.text(txt::Cancel), QDialogButtonBox::RejectRole), "CancelBtn");
  BitBtnOk->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // Wide enough for the frame to show the whole caption.
  setMinimumWidth(280);
}

// The batch box is left empty here and has to be filled before the dialog is shown.
TDlgKol1::TDlgKol1(const TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TDlgKol1"));
  setWindowTitle(texts.text(txt::Editing));
  auto* form = new QFormLayout();
  ComboBoxid_comp = NamedControl(new QComboBox(this), "ComboBoxid_comp");
  form->addRow(NamedControl(new QLabel(texts.text(txt::BatchNumber), this), "Label2"), ComboBoxid_comp);
  auto* buttons = new QDialogButtonBox(this);
  BitBtnAccept = NamedControl(buttons->addButton(texts.text(txt::Accept), QDialogButtonBox::AcceptRole), "BitBtn11");
  CancelBtn = NamedControl(buttons->addButton(texts.text(txt::Cancel), QDialogButtonBox::RejectRole), "CancelBtn");
  BitBtnAccept->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

}  // namespace vls::calc::ui

#include "moc_dlgkol.cpp"
