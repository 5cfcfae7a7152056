/*
 * Builds a dialog of fixed size around one line edit and filters the keys typed into it. The
 * constructor sets built-in captions, which ApplyTexts can then replace one by one. Each showing
 * centres the window again.
 */
#include "catalog/ui/insertcolor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TInsertColor::TInsertColor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InsertColor"));
  setWindowTitle(QStringLiteral("Добавить/Редактировать"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  EditName = new QLineEdit(this);
  EditName->setObjectName(QStringLiteral("EditName"));
  // The dialog is its own filter, so eventFilter sees a key press before EditName does.
  EditName->installEventFilter(this);

  LabelName = new QLabel(QStringLiteral("Наименование"), this);
  LabelName->setObjectName(QStringLiteral("Label1"));
  LabelName->setBuddy(EditName);
  auto* form = new QFormLayout;
  form->addRow(LabelName, EditName);

  auto* buttons = new QDialogButtonBox(this);
  OKBtn = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // The window follows its layout's size hint, so a longer caption from ApplyTexts widens it
  // instead of being cut.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TInsertColor::ApplyTexts(const std::function<QString(vls::TextId)>& text) {
  // A text the table does not hold leaves the built-in caption.
  const auto apply = [&](int number, const std::function<void(const QString&)>& set) {
    const QString t = text(vls::TextId::FromNumber(number));
    if (!t.isEmpty()) set(t);
  };
  apply(667, [this](const QString& t) { setWindowTitle(t); });
  apply(301, [this](const QString& t) { LabelName->setText(t); });
  apply(368, [this](const QString& t) { OKBtn->setText(t); });
  apply(367, [this](const QString& t) { CancelBtn->setText(t); });
}

void TInsertColor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Subtracting the dialog's own centre turns a centre into a top left corner: a 300x100 dialog on
  // a 1920x1040 area at the origin goes to (810, 470).
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

bool TInsertColor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditName && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().contains(QLatin1Char('\''))) {
      QString rest = key->text();
      rest.remove(QLatin1Char('\''));
      // insert() works at the cursor and replaces a selection, as typing does. A key text of "a'b"
      // inserts "ab"; a lone apostrophe inserts nothing and leaves the selection alone.
      if (!rest.isEmpty()) EditName->insert(rest);
      // The key is consumed, otherwise the edit would add the original text as well.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

namespace catalog {

// The parent owns the dialog; with a null parent the caller has to delete it.
TInsertColor* CreateInsertColor(QWidget* parent) { return new TInsertColor(parent); }

}  // namespace catalog

#include "moc_insertcolor.cpp"
