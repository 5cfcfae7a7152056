#include "editor/views/ui/pointdialogs.h"

#include "texts/texttable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vls::editor::ui {

namespace {

constexpr int TextInformation = 866;     // "Данные"
constexpr int TextPointIndex = 867;      // "Индекс точки"
constexpr int TextContour = 173;         // "Контур"
constexpr int TextPointOnSide = 846;     // "Точка на стороне"
constexpr int TextSide = 847;            // "Сторона": the side (or diagonal) by its number
constexpr int TextIndent = 848;          // "Отступ"
constexpr int TextExportContour = 1051;  // "Экспорт контура в заказ"
constexpr int TextOk = 368;
constexpr int TextCancel = 367;

template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(QLatin1StringView(name));
  return w;
}

QLabel* BoldLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = Named(new QLabel(text, parent), name);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

// OK (default) and Cancel at the bottom of a dialog.
void AddButtons(QDialog& dialog, QVBoxLayout* root, const vls::TextTable& texts, QPushButton*& ok,
                QPushButton*& cancel) {
  auto* box = new QDialogButtonBox(&dialog);
  ok = Named(box->addButton(texts.text(TextOk), QDialogButtonBox::AcceptRole), "Button1");
  cancel = Named(box->addButton(texts.text(TextCancel), QDialogButtonBox::RejectRole), "Button2");
  ok->setDefault(true);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  root->addWidget(box);
}

QSpinBox* WrappingUpDown(QWidget* parent) {
  auto* s = Named(new QSpinBox(parent), "UpDown1");
  s->setWrapping(true);
  s->setRange(0, 0);
  return s;
}

QLineEdit* UpperCaseEdit(const char* name, QWidget* parent) {
  auto* e = Named(new QLineEdit(parent), name);
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
    const int at = e->cursorPosition();
    e->setText(text.toUpper());
    e->setCursorPosition(at);
  });
  return e;
}

}  // namespace

TFormNewDot::TFormNewDot(const vls::TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormNewDot"));
  setWindowTitle(texts.text(TextInformation));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Label1 = BoldLabel("Label1", texts.text(TextPointIndex), this);
  UpDown1 = WrappingUpDown(this);
  Edit2 = UpperCaseEdit("Edit2", this);
  Edit2->setReadOnly(true);
  auto* point = new QHBoxLayout;
  point->addWidget(Edit2);
  point->addWidget(UpDown1);
  form->addRow(Label1, point);
  Label2 = BoldLabel("Label2", texts.text(TextContour), this);
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  form->addRow(Label2, ComboBox1);
  root->addLayout(form);
  AddButtons(*this, root, texts, Button1, Button2);
  connect(UpDown1, &QSpinBox::valueChanged, this, [this] { UpDown1Click(); });
}

void TFormNewDot::UpDown1Click() {
  const int p = UpDown1->value();
  if (PointLabel) Edit2->setText(PointLabel(p));
  if (const auto ref = RunningPointOf(ContourSizes, p); ref && ref->contour < ComboBox1->count())
    ComboBox1->setCurrentIndex(ref->contour);
}

TFormPOnLine::TFormPOnLine(const vls::TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPOnLine"));
  setWindowTitle(texts.text(TextPointOnSide));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  Label1 = Named(new QLabel(texts.text(TextSide), this), "Label1");
  UpDown1 = WrappingUpDown(this);
  Edit2 = UpperCaseEdit("Edit2", this);
  Edit2->installEventFilter(this);
  auto* line = new QHBoxLayout;
  line->addWidget(Edit2);
  line->addWidget(UpDown1);
  form->addRow(Label1, line);
  Label2 = Named(new QLabel(texts.text(TextIndent), this), "Label2");
  Edit3 = Named(new QLineEdit(this), "Edit3");
  form->addRow(Label2, Edit3);
  root->addLayout(form);
  AddButtons(*this, root, texts, Button1, Button2);
  // Enter in the name edit looks the name up instead of closing the dialog.
  Button1->setDefault(false);
  Button1->setAutoDefault(false);
  connect(UpDown1, &QSpinBox::valueChanged, this, [this] { UpDown1Click(); });
}

void TFormPOnLine::UpDown1Click() {
  const QList<NamedLine> lines = LinesOfContours(Contours ? Contours() : QList<CShape*>{});
  const int p = UpDown1->value();
  if (p >= 0 && p < lines.size()) Edit2->setText(lines[p].name);
}

void TFormPOnLine::Edit2Enter() {
  if (Edit2->text().size() <= 1) return;
  QString text = Edit2->text();
  const int position = FindLineByName(LinesOfContours(Contours ? Contours() : QList<CShape*>{}), text);
  const QSignalBlocker quiet(UpDown1);
  UpDown1->setValue(position);
  Edit2->setText(text);
}

bool TFormPOnLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit2 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Edit2Enter();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

TDlgExportContour::TDlgExportContour(const vls::TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgExportContour"));
  setWindowTitle(texts.text(TextExportContour));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  Label1 = Named(new QLabel(texts.text(TextContour), this), "Label1");
  ComboCont = Named(new QComboBox(this), "ComboCont");
  form->addRow(Label1, ComboCont);
  root->addLayout(form);
  AddButtons(*this, root, texts, Button1, Button2);
}

std::optional<int> TDlgExportContour::ChosenContour(int contourCount) const {
  const int at = ComboCont->currentIndex();
  if (at < 0 || at >= contourCount) return std::nullopt;
  return at;
}

}  // namespace vls::editor::ui

#include "moc_pointdialogs.cpp"
