/*
 * Builds the exchange window and turns both ways of leaving it, the button and the close box, into
 * one flag. ButtonCancelClick sets Cancelled and puts up the stopping notice; closeEvent goes
 * through the same method while m_busy is set. ShowReceiving respects that notice, whereas
 * ShowStep replaces the text whatever the flag says.
 */
#include "sync/ui/tformupload.h"

#include "sync/ui/synctext.h"
#include "construct/textids.h"
#include "sync/textids.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::sync::ui {

namespace {
constexpr TextId UpLoadTextCaption = txt::UpdateServerData;  // "Обновление данных сервера"
constexpr TextId UpLoadTextCancel = txt::Cancel;             // "Отмена"
constexpr TextId UpLoadTextInterrupting = txt::InterruptingOperation;  // "Прерывание операции."
constexpr TextId UpLoadTextFinishing = txt::FinishingCurrentExchange;  // "Завершение текущего обмена..."
}  // namespace

TFormUpLoad::TFormUpLoad(const vls::TextTable* texts, QWidget* parent) : QDialog(parent), m_texts(texts) {
  setObjectName(QStringLiteral("TFormUpLoad"));
  setWindowTitle(text(UpLoadTextCaption, "Обновление данных сервера"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  Label = new QLabel(this);
  Label->setObjectName(QStringLiteral("Label"));
  Label->setAlignment(Qt::AlignCenter);
  Label->setWordWrap(true);
  Label->setMinimumSize(276, 32);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setRange(0, 100);
  ProgressBar->setMinimumWidth(282);
  ButtonCancel = new QPushButton(text(UpLoadTextCancel, "Отмена"), this);
  ButtonCancel->setObjectName(QStringLiteral("Button1"));
  layout->addWidget(Label);
  layout->addWidget(ProgressBar);
  layout->addWidget(ButtonCancel, 0, Qt::AlignHCenter);
  connect(ButtonCancel, &QPushButton::clicked, this, &TFormUpLoad::ButtonCancelClick);
  setMinimumSize(299, 115);
}

QString TFormUpLoad::text(vls::TextId number, const char* russian) const { return SyncText(m_texts, number, russian); }

void TFormUpLoad::ButtonCancelClick() {
  Cancelled = true;
  Label->setText(text(UpLoadTextInterrupting, "Прерывание операции.") + QLatin1Char('\n') +
                 text(UpLoadTextFinishing, "Завершение текущего обмена..."));
}

void TFormUpLoad::ShowStep(const QString& caption, const QString& message) {
  setWindowTitle(caption);
  Label->setText(message);
}

void TFormUpLoad::SetProgress(int percent) {
  // Setting the range again ends the moving state that ShowReceiving leaves behind with its 0 to 0
  // range.
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(qBound(0, percent, 100));
}

void TFormUpLoad::ShowReceiving(const QString& message, int percent) {
  // After Cancel the stopping notice stays in place, while the bar below still follows the
  // transfer.
  if (!Cancelled) Label->setText(message);
  if (percent < 0) {
    // Qt draws a bar whose minimum and maximum are both 0 as a busy indicator.
    ProgressBar->setRange(0, 0);
    return;
  }
  SetProgress(percent);
}

void TFormUpLoad::closeEvent(QCloseEvent* event) {
  if (!m_busy) {
    event->accept();
    return;
  }
  // A repeated attempt to close does not set the texts again, and ignoring the event keeps the
  // window open until m_busy is cleared.
  if (!Cancelled) ButtonCancelClick();
  event->ignore();
}

}  // namespace vls::sync::ui

#include "moc_tformupload.cpp"
