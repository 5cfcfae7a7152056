/*
 * Builds a fixed-size dialog around one centred line of text. Title and line are looked up once,
 * during construction, so a later change of language does not reach a notice already made.
 */
#include "orders/ui/statusnotice.h"

#include "orders/textids.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vls::orders::ui {

TFormStatusChange::TFormStatusChange(const std::function<QString(vls::TextId)>& text, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FormStatusChange"));
  setWindowTitle(text(txt::StatusChange));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(text(txt::ChangingOrderStatus), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  setFixedSize(307, 85);
}

}  // namespace vls::orders::ui

#include "moc_statusnotice.cpp"
