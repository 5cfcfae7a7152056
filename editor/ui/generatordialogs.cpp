/*
 * Lays out the small question dialogs of the outline tools and connects their buttons to a dialog
 * result. No number is parsed or range-checked here: the typed text stays in the public widgets
 * for the caller to read once the dialog has closed. The constructors take their captions through
 * the text function while they run and do not keep it, so an existing dialog keeps the language it
 * was built in. What Enter does is decided dialog by dialog, because the shared button helper
 * switches off Qt's automatic default button.
 */
#include "editor/ui/generatordialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vls::editor::ui {

namespace {

// The numbers are keys into the text table, so a changed number shows another caption without any
// compile error. Inside a dialog class, names such as Yes and No can also be enumerators of that
// class; the DialogText prefix keeps the two apart.
struct DialogText {
  static constexpr vls::TextId Rectangle{63};         // "Прямоугольник"
  static constexpr vls::TextId SideA{883};            // "Сторона A"
  static constexpr vls::TextId SideB{884};            // "Сторона B"
  static constexpr vls::TextId Ok{368};               // "OK"
  static constexpr vls::TextId Cancel{367};           // "Отмена"
  static constexpr vls::TextId CutOff{1046};          // "Отрез от полотна"
  static constexpr vls::TextId Cone{1259};            // "Развертка Конуса"
  static constexpr vls::TextId Ellipse{622};          // "Эллиптическая форма"
  static constexpr vls::TextId Radius1{623};          // "Радиус R1"
  static constexpr vls::TextId Radius2{624};          // "Радиус R2"
  static constexpr vls::TextId PointCount{735};       // "Количество точек"
  static constexpr vls::TextId HalfFigure{1661};      // "Полукруг/полуэллипс"
  static constexpr vls::TextId ShiftCaption{1463};    // "Смещение угла базовой фигуры"
  static constexpr vls::TextId ShiftLabel{1464};      // "Заменить угол А на"
  static constexpr vls::TextId Query{176};            // "Запрос"
  static constexpr vls::TextId DirectionRight{1453};  // "Верно ли направление стороны?"
  static constexpr vls::TextId Yes{1274};             // "Да"
  static constexpr vls::TextId No{1454};              // "Нет"
  static constexpr vls::TextId CancelAll{1455};       // "Отменить все"
};

// Watches the key presses of one line edit and has no state of its own, so it needs only the
// watched object handed to it.
class CommaToPoint : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Comparing the produced text instead of the key code covers any key that types a comma,
    // whatever the keyboard layout. Everything else returns false and reaches the edit as usual.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != QStringLiteral(","))
      return false;
    // insert() works at the cursor and replaces a selection, just as typing would: with "125" and
    // the cursor after the 1, a comma gives "1.25".
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->insert(QStringLiteral("."));
    // Returning true swallows the key press; otherwise the edit would add the comma after the
    // point.
    return true;
  }
};

QLineEdit* Field(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1StringView(name));
  return edit;
}

// Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one of
// them even where no default was chosen. With this off, Enter presses a button only after
// setDefault(true).
QPushButton* Button(QDialog* dialog, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, dialog);
  b->setObjectName(QLatin1StringView(name));
  b->setAutoDefault(false);
  return b;
}

// OK and Cancel at the bottom right; OK accepts, Cancel rejects.
void OkCancelRow(QDialog* dialog, QVBoxLayout* layout, QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace

// The filter is a child of the edit it serves, so it is deleted with it and nobody has to keep a
// pointer.
void AcceptDecimalComma(QLineEdit* edit) { edit->installEventFilter(new CommaToPoint(edit)); }

TInsertpryam::TInsertpryam(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Insertpryam"));
  setWindowTitle(text(DialogText::Rectangle));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // Qt's Tab order follows the order of creation, so the fields are created before the buttons and
  // in the order they are filled in.
  EditR1 = Field(this, "EditR1");
  EditR2 = Field(this, "EditR2");
  form->addRow(text(DialogText::SideA), EditR1);
  form->addRow(text(DialogText::SideB), EditR2);
  layout->addLayout(form);
  OKBtn = Button(this, "OKBtn", text(DialogText::Ok));
  CancelBtn = Button(this, "CancelBtn", text(DialogText::Cancel));
  OkCancelRow(this, layout, OKBtn, CancelBtn);
  for (QLineEdit* e : {EditR1, EditR2}) AcceptDecimalComma(e);
  // Enter can move on to side B only because this dialog sets no default button. QLineEdit lets
  // the key travel on to the dialog after returnPressed, and a default OK would close it while
  // side B is still unfilled.
  connect(EditR1, &QLineEdit::returnPressed, EditR2, [this] { EditR2->setFocus(); });
  connect(EditR2, &QLineEdit::returnPressed, this, &QDialog::accept);
}

// Runs at every showing, so a reused dialog opens with side A selected and the first key typed
// replaces the old value.
void TInsertpryam::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  EditR1->selectAll();
  EditR1->setFocus();
}

TInsertpryam1::TInsertpryam1(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Insertpryam1"));
  setWindowTitle(text(DialogText::CutOff));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  EditR1 = Field(this, "EditR1");
  form->addRow(text(DialogText::CutOff) + QStringLiteral(" A"), EditR1);
  layout->addLayout(form);
  OKBtn = Button(this, "OKBtn", text(DialogText::Ok));
  CancelBtn = Button(this, "CancelBtn", text(DialogText::Cancel));
  // With a single field there is nowhere to move on to, so Enter confirms through the default
  // button.
  OKBtn->setDefault(true);
  OkCancelRow(this, layout, OKBtn, CancelBtn);
  AcceptDecimalComma(EditR1);
}

TFormCutCone::TFormCutCone(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCutCone"));
  setWindowTitle(text(DialogText::Cone));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  EditR1 = Field(this, "EditR1");
  EditR2 = Field(this, "EditR2");
  EditH = Field(this, "EditH");
  form->addRow(QStringLiteral("R1"), EditR1);
  form->addRow(QStringLiteral("R2"), EditR2);
  form->addRow(QStringLiteral("H"), EditH);
  layout->addLayout(form);
  // The object names of these buttons differ from their members, so a lookup with findChild must
  // ask for "Button1" and "Button2".
  ButtonOk = Button(this, "Button1", text(DialogText::Ok));
  ButtonCancel = Button(this, "Button2", text(DialogText::Cancel));
  ButtonOk->setDefault(true);
  OkCancelRow(this, layout, ButtonOk, ButtonCancel);
  for (QLineEdit* e : {EditR1, EditR2, EditH}) AcceptDecimalComma(e);
}

TInsertForm::TInsertForm(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InsertForm"));
  setWindowTitle(text(DialogText::Ellipse));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  EditR1 = Field(this, "EditR1");
  EditR2 = Field(this, "EditR2");
  EditBang = Field(this, "EditBang");
  // The pattern also matches an empty text and sets no upper limit, so the reader of the field
  // must cope with both. A comma or a sign cannot be typed, which is why this edit gets no comma
  // filter below.
  EditBang->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditBang));
  form->addRow(text(DialogText::Radius1), EditR1);
  form->addRow(text(DialogText::Radius2), EditR2);
  form->addRow(text(DialogText::PointCount), EditBang);
  layout->addLayout(form);
  CheckSemi = new QCheckBox(text(DialogText::HalfFigure), this);
  CheckSemi->setObjectName(QStringLiteral("CheckSemi"));
  // font() returns a copy; the change takes effect only through setFont.
  QFont bold = CheckSemi->font();
  bold.setBold(true);
  CheckSemi->setFont(bold);
  layout->addWidget(CheckSemi);
  OKBtn = Button(this, "OKBtn", text(DialogText::Ok));
  CancelBtn = Button(this, "CancelBtn", text(DialogText::Cancel));
  OKBtn->setDefault(true);
  OkCancelRow(this, layout, OKBtn, CancelBtn);
  for (QLineEdit* e : {EditR1, EditR2}) AcceptDecimalComma(e);
}

TDlgShiftAng::TDlgShiftAng(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgShiftAng"));
  setWindowTitle(text(DialogText::ShiftCaption));
  auto* layout = new QVBoxLayout(this);
  LabelShift = new QLabel(text(DialogText::ShiftLabel), this);
  LabelShift->setObjectName(QStringLiteral("Label1"));
  QFont bold = LabelShift->font();
  bold.setBold(true);
  LabelShift->setFont(bold);
  // The box is left empty here; the caller has to add the vertices before showing the dialog.
  ComboBoxShift = new QComboBox(this);
  ComboBoxShift->setObjectName(QStringLiteral("ComboBox1"));
  layout->addWidget(LabelShift);
  layout->addWidget(ComboBoxShift);
  ButtonOk = Button(this, "Button1", text(DialogText::Ok));
  ButtonCancel = Button(this, "Button2", text(DialogText::Cancel));
  // Cancel is the default here, unlike in the other dialogs, so a stray Enter leaves the figure's
  // start point as it is.
  ButtonCancel->setDefault(true);
  OkCancelRow(this, layout, ButtonOk, ButtonCancel);
}

TFormManualConstrQuation::TFormManualConstrQuation(const TextOf& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormManualConstrQuation"));
  setWindowTitle(text(DialogText::Query));
  auto* layout = new QVBoxLayout(this);
  LabelDirection = new QLabel(text(DialogText::DirectionRight), this);
  LabelDirection->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(LabelDirection);
  ButtonYes = Button(this, "Button1", text(DialogText::Yes));
  ButtonNo = Button(this, "Button2", text(DialogText::No));
  ButtonCancelAll = Button(this, "Button3", text(DialogText::CancelAll));
  ButtonYes->setDefault(true);
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {ButtonYes, ButtonNo, ButtonCancelAll}) row->addWidget(b);
  layout->addLayout(row);
  // done() closes the dialog with the given code as the result of exec(). The codes 10 and 11 stay
  // clear of QDialog's own Rejected (0) and Accepted (1).
  connect(ButtonYes, &QPushButton::clicked, this, [this] { done(Yes); });
  connect(ButtonNo, &QPushButton::clicked, this, [this] { done(No); });
  // Escape and the window's close button also end in reject(), so the caller sees them as "cancel
  // all", not as a "no".
  connect(ButtonCancelAll, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace vls::editor::ui

#include "moc_generatordialogs.cpp"
