/*
 * Builds three small dialogs from shared helpers and keeps the number fields and names in them
 * matched. In the point and line dialogs a spin box holds the number, and a change of it looks up
 * the name to show; the line dialog also goes from a typed name back to its number. The callers
 * set the spin box ranges and supply the labels, sizes or outline before the lookups can find
 * anything.
 */
#include "editor/views/ui/pointdialogs.h"

#include "geometry/multifactory.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "editor/textids.h"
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

constexpr TextId TextInformation = txt::Data;                  // "Данные"
constexpr TextId TextPointIndex = txt::PointsIndex;            // "Индекс точки"
constexpr TextId TextContour = txt::Contour;                   // "Контур"
constexpr TextId TextPointOnSide = txt::PointSide;             // "Точка на стороне"
constexpr TextId TextSide = txt::Side;                         // "Сторона": the side (or diagonal) by its number
constexpr TextId TextIndent = txt::IndentViews;                // "Отступ"
constexpr TextId TextExportContour = txt::ExportContourOrder;  // "Экспорт контура в заказ"
constexpr TextId TextOk = txt::OK;
constexpr TextId TextCancel = txt::Cancel;

template <typename T>
T* Named(T* w, const char* name) {
  // The object name is what findChild and style sheets go by; returning the widget lets creation,
  // naming and assignment stand in one expression.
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
  // The buttons are handed back through the reference parameters, so that a dialog can keep them
  // and change them afterwards.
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
  // Until the caller sets a wider range the value can only be 0. Wrapping then leads from the last
  // number back to the first, as on a closed contour.
  s->setRange(0, 0);
  return s;
}

QLineEdit* UpperCaseEdit(const char* name, QWidget* parent) {
  auto* e = Named(new QLineEdit(parent), name);
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
    // setText moves the cursor to the end, so its place is kept and put back; otherwise a letter
    // typed in the middle would throw the cursor out of place. setText does not emit textEdited,
    // so the handler does not call itself.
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
  LabelPointIndex = BoldLabel("Label1", texts.text(TextPointIndex), this);
  UpDownPoint = WrappingUpDown(this);
  EditPointName = UpperCaseEdit("Edit2", this);
  EditPointName->setReadOnly(true);
  auto* point = new QHBoxLayout;
  point->addWidget(EditPointName);
  point->addWidget(UpDownPoint);
  form->addRow(LabelPointIndex, point);
  LabelContour = BoldLabel("Label2", texts.text(TextContour), this);
  ComboBoxContour = Named(new QComboBox(this), "ComboBox1");
  form->addRow(LabelContour, ComboBoxContour);
  root->addLayout(form);
  AddButtons(*this, root, texts, ButtonOk, ButtonCancel);
  // valueChanged comes only with a real change, so a dialog opened at value 0 does not run the
  // handler by itself; UpDownPointClick has to be called to show the first point.
  connect(UpDownPoint, &QSpinBox::valueChanged, this, [this] { UpDownPointClick(); });
}

void TFormNewDot::UpDownPointClick() {
  const int p = UpDownPoint->value();
  // The label and the contour are looked up independently, so with no labels given the contour is
  // still selected.
  if (p >= 0 && p < PointLabels.size()) EditPointName->setText(PointLabels[p]);
  // With contour sizes 4 and 3, point 5 selects entry 1. The count check covers a combo box filled
  // with fewer entries than there are sizes.
  if (const auto ref = RunningPointOf(ContourSizes, p); ref && ref->contour < ComboBoxContour->count())
    ComboBoxContour->setCurrentIndex(ref->contour);
}

TFormPOnLine::TFormPOnLine(const vls::TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPOnLine"));
  setWindowTitle(texts.text(TextPointOnSide));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  LabelSide = Named(new QLabel(texts.text(TextSide), this), "Label1");
  UpDownSide = WrappingUpDown(this);
  EditSideName = UpperCaseEdit("Edit2", this);
  // The filter sees the key press before the edit does, which is how Enter is caught.
  EditSideName->installEventFilter(this);
  auto* line = new QHBoxLayout;
  line->addWidget(EditSideName);
  line->addWidget(UpDownSide);
  form->addRow(LabelSide, line);
  LabelIndent = Named(new QLabel(texts.text(TextIndent), this), "Label2");
  EditIndent = Named(new QLineEdit(this), "Edit3");
  form->addRow(LabelIndent, EditIndent);
  root->addLayout(form);
  AddButtons(*this, root, texts, ButtonOk, ButtonCancel);
  // Enter in the name edit looks the name up instead of closing the dialog.
  ButtonOk->setDefault(false);
  // Push buttons in a dialog are auto-default, so clearing the default flag alone would let this
  // one become the default again.
  ButtonOk->setAutoDefault(false);
  connect(UpDownSide, &QSpinBox::valueChanged, this, [this] { UpDownSideClick(); });
}

void TFormPOnLine::UpDownSideClick() {
  // The list is built anew at each lookup, so it follows changes to the outline's contours.
  // Without an outline it is empty and the shown name stays.
  const QList<NamedLine> lines = LinesOfContours(Outline ? Outline->Contours : QList<CShape*>{});
  const int p = UpDownSide->value();
  if (p >= 0 && p < lines.size()) EditSideName->setText(lines[p].name);
}

void TFormPOnLine::EditSideNameEnter() {
  // A line's name joins the names of two points, so a single character cannot name one.
  if (EditSideName->text().size() <= 1) return;
  QString text = EditSideName->text();
  const int position = FindLineByName(LinesOfContours(Outline ? Outline->Contours : QList<CShape*>{}), text);
  // Blocked signals keep setValue from running UpDownSideClick, which would look the line up again
  // and write its name into the edit.
  const QSignalBlocker quiet(UpDownSide);
  // setValue clamps to the spin box's range, so the range must cover all lines, diagonals
  // included, for the number to match the name.
  UpDownSide->setValue(position);
  // For a typed "BA" that matched line AB the edit now shows "AB"; without a match the text stays
  // as typed and the number is 0.
  EditSideName->setText(text);
}

bool TFormPOnLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditSideName && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EditSideNameEnter();
      // Returning true ends the key press here, so it does not reach the dialog, whose own
      // handling of Enter could press a default button.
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
  LabelContour = Named(new QLabel(texts.text(TextContour), this), "Label1");
  ComboCont = Named(new QComboBox(this), "ComboCont");
  form->addRow(LabelContour, ComboCont);
  root->addLayout(form);
  AddButtons(*this, root, texts, ButtonOk, ButtonCancel);
}

std::optional<int> TDlgExportContour::ChosenContour(int contourCount) const {
  const int at = ComboCont->currentIndex();
  // currentIndex is -1 when nothing is selected. With a count of 3 the indices 0 to 2 pass, and an
  // entry beyond the contours gives no choice.
  if (at < 0 || at >= contourCount) return std::nullopt;
  return at;
}

}  // namespace vls::editor::ui

#include "moc_pointdialogs.cpp"
