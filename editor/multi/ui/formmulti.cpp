/*
 * Runs the multitexture window: the drawing on the left, and pages for parts, extra points, arcs
 * and splines on the right. A typical command copies the input widgets into m_editor.Fields with
 * ReadFields, works on m_editor, and then PaintDesign redraws the picture and writes lists and
 * fields back with signals blocked. Mouse events reach m_design through Pointer and lead to the
 * same repaint. The text the order held when it was last read or written is kept in m_opened and
 * handed to the next save for comparison. Both closeEvent and reject go through Finish, which asks
 * about unsaved changes.
 */
#include "editor/multi/ui/formmulti.h"

#include "editor/multi/ui/widgetnames.h"
#include "platform/ui/toolicon.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "print/textids.h"
#include "editor/textids.h"

#include "editor/multi/multisave.h"
#include "geometry/multifactory.h"
#include "platform/canvas.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "shell/commafilter.h"
#include "texts/texttable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vls::editor::multi::ui {

namespace {

// Short local names for caption ids. Some serve in two places: TextArcAddMode and TextArcMoveMode
// also label the spline tools, TextCancel two buttons, and TextDeleteAll both a hint and the
// question before deleting. Another id here changes both places.
constexpr TextId TextInformation = txt::Information;
constexpr TextId TextExit = txt::Exit;
constexpr TextId TextSaveChanges = txt::SaveChanges;
constexpr TextId TextCaption = txt::Multitextures;
constexpr TextId TextParts = txt::Parts;
constexpr TextId TextUndo = txt::Undo;
constexpr TextId TextRedo = txt::Redo;
constexpr TextId TextGrid = txt::ShowHideGrid;
constexpr TextId TextRuler = txt::Ruler;
constexpr TextId TextDeleteAll = txt::RemoveAll;
constexpr TextId TextAdd = txt::Add;
constexpr TextId TextDelete = txt::Remove;
constexpr TextId TextGridStep = txt::GridPitch;
constexpr TextId TextCancel = txt::Cancel;
constexpr TextId TextOk = txt::OK;
constexpr TextId TextDesign = txt::Design;
constexpr TextId TextColour = txt::ColourMulti;
constexpr TextId TextTexture = txt::Texture;
constexpr TextId TextShrinkAcross = txt::TransversalTension;
constexpr TextId TextArcLength = txt::ArcsLength;
constexpr TextId TextHeight = txt::HeightH;
constexpr TextId TextChord = txt::ChordL1;
constexpr TextId TextPointOnSide = txt::PointSide;
constexpr TextId TextSave = txt::SaveChangesOrder;
constexpr TextId TextChildOrders = txt::CreateOrdersParts;
constexpr TextId TextShrinkAlong = txt::LongitudinalTension;
constexpr TextId TextExtraPoints = txt::AdditionalPoints;
constexpr TextId TextArc = txt::Arc;
constexpr TextId TextSpline = txt::Spline;
constexpr TextId TextManual = txt::ManualCapturePoints;
constexpr TextId TextCapture = txt::AutomaticCapturePoints;
constexpr TextId TextAddMode = txt::AddPoints;
constexpr TextId TextMoveMode = txt::EditPointMouse;
constexpr TextId TextArcAddMode = txt::AddArc;
constexpr TextId TextArcMoveMode = txt::EditArcMouse;
constexpr TextId TextStart = txt::FirstPointX;
constexpr TextId TextEnd = txt::LastPointX;
constexpr TextId TextBase = txt::SecondPointX;
constexpr TextId TextArcCount = txt::AmountArcPoints;
constexpr TextId TextControls = txt::SplineControlPoints;
constexpr TextId TextSplineCount = txt::NumberPointsSpline;

// A checkable button flips its own state before `clicked` is emitted. Handlers that follow a state
// of the editor therefore set the button again from that state.
QToolButton* Tool(QWidget* parent, const char* name, const QString& caption, const QString& hint, bool checkable) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(caption);
  b->setToolTip(hint);
  b->setCheckable(checkable);
  return b;
}

// An equal text is left alone, because setText would throw the cursor to the end and drop the
// selection in a field being edited. The blocker keeps the change from looking like the user's
// typing.
void SetText(QLineEdit* edit, const QString& text) {
  if (edit->text() == text) return;
  const QSignalBlocker quiet(edit);
  edit->setText(text);
}

// The lists' currentRowChanged handlers select an element and mostly repaint, and a repaint fills
// the lists again; without the blocker that would run in a circle. A row outside the list selects
// nothing: `selected` 4 with 4 rows becomes -1.
void FillList(QListWidget* list, const QStringList& rows, int selected) {
  const QSignalBlocker quiet(list);
  list->clear();
  list->addItems(rows);
  list->setCurrentRow(selected >= 0 && selected < rows.size() ? selected : -1);
}

}  // namespace

// Mouse tracking delivers moves without a pressed button as well, so Pointer can follow the cursor
// between clicks.
TImageForms::TImageForms(TFormMulti& form, QWidget* parent) : QWidget(parent), m_form(form) {
  setObjectName(QStringLiteral("ImageForms"));
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
}

// Nothing is computed here. PaintDesign and PaintOverlay draw into Picture and then call update,
// and this copies the result to the screen. While Picture is still null nothing is drawn.
void TImageForms::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Picture);
}

// The first argument of Pointer is the kind of event: 0 for a press, 1 for a move, 2 for a
// release.
void TImageForms::mousePressEvent(QMouseEvent* e) {
  m_form.Pointer(0, e->position().toPoint().x(), e->position().toPoint().y(), e->button() == Qt::LeftButton);
}

// A move event has no button of its own (button() is NoButton), so `left` is passed as true
// instead of being tested.
void TImageForms::mouseMoveEvent(QMouseEvent* e) {
  m_form.Pointer(1, e->position().toPoint().x(), e->position().toPoint().y(), true);
}

void TImageForms::mouseReleaseEvent(QMouseEvent* e) {
  m_form.Pointer(2, e->position().toPoint().x(), e->position().toPoint().y(), e->button() == Qt::LeftButton);
}

// The window owns the host, while `drawing`, the texts and the prompt belong to the caller and
// must outlive it. The editor works on *m_host and the design on m_editor, so these members have
// to come into being in that order.
TFormMulti::TFormMulti(CMultiFactory& drawing, std::unique_ptr<MultiWindowHost> host, const vls::TextTable& texts,
                       vls::Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      m_host(std::move(host)),
      m_texts(texts),
      m_prompt(prompt),
      m_editor(drawing, *m_host),
      m_design(m_editor, texts.text(TextArc), texts.text(TextSpline)) {
  setObjectName(QStringLiteral("FormMulti"));
  setWindowTitle(Text(TextCaption));
  BuildWidgets();
  vls::Database* db = m_host->db();
  // ToolButtonChildOrdersClick needs both the database and the child session, and it tests them
  // again itself.
  ToolButtonChildOrders->setEnabled(db && m_host->HasChildSession());
  ToolButton3D->setEnabled(m_host->HasShow3D());
  // This text is the base of the later comparison in ToolButtonSaveClick. It also goes into the
  // drawing before Reload, so the editor starts from what the order holds.
  if (db) m_opened = StoredMultiText(*db, m_host->idZakaz());
  drawing.Text = m_opened;
  m_editor.Reload();
  FollowHistory();
  resize(1280, 700);
  // Until this point eventFilter ignores resizes of the viewport, so none of them makes a picture
  // before the drawing is loaded.
  m_showing = true;
}

TFormMulti::~TFormMulti() = default;

QString TFormMulti::Text(vls::TextId id) const { return m_texts.text(id); }

namespace {

QPushButton* PageButton(QWidget* parent, const char* name, const QString& caption) {
  return Named(new QPushButton(caption, parent), name);
}

// Auto-exclusive buttons with one parent act as a group in which one stays checked, so the pair
// works like radio buttons. The group is formed by the parent: another auto-exclusive pair placed
// on the same page would fall into it. The first button is the mode a page starts in.
QHBoxLayout* ModeRow(QWidget* page, QToolButton* a, QToolButton* b) {
  auto* row = new QHBoxLayout;
  row->addWidget(a);
  row->addWidget(b);
  row->addStretch();
  a->setAutoExclusive(true);
  b->setAutoExclusive(true);
  a->setChecked(true);
  (void)page;
  return row;
}

}  // namespace

// Every widget is made before the first signal is connected. A handler such as PaintDesign reaches
// lists and fields on all the pages, so it must not run while some of them are missing.
void TFormMulti::BuildWidgets() {
  auto* root = new QVBoxLayout(this);
  BuildToolBar(root);
  BuildPanes(root);
  // The order of the four page calls gives the tab indices, and ConnectModes casts the index to
  // MultiPage. Moving a page here means moving its value in that enum.
  BuildPartsPage();
  BuildDotsPage();
  BuildArcsPage();
  BuildSplinesPage();
  PrepareInputs();
  ConnectToolBar();
  ConnectModes();
  ConnectPartsPage();
  ConnectDotsPage();
  ConnectArcsPage();
  ConnectSplinesPage();
}

void TFormMulti::BuildToolBar(QVBoxLayout* root) {
  auto* bar = Named(new QToolBar(this), "ToolBar1");
  root->addWidget(bar);
  ToolButtonSave = Tool(bar, "ToolButton1", QStringLiteral("💾"), Text(TextSave), false);
  vls::ui::SetToolIcon(ToolButtonSave, QStringLiteral("save"));
  ToolButtonDeleteAll = Tool(bar, "ToolButton9", QStringLiteral("✖"), Text(TextDeleteAll), false);
  ToolButtonChildOrders = Tool(bar, "ToolButton5", QStringLiteral("▤"), Text(TextChildOrders), false);
  ToolUndo = Tool(bar, "ToolUndo", QStringLiteral("↶"), Text(TextUndo), false);
  ToolRedo = Tool(bar, "ToolRedo", QStringLiteral("↷"), Text(TextRedo), false);
  ToolNet = Tool(bar, "ToolNet", QStringLiteral("#"), Text(TextGrid), true);
  ToolLine = Tool(bar, "ToolLine2", QStringLiteral("📏"), Text(TextRuler), true);
  vls::ui::SetToolIcon(ToolLine, QStringLiteral("ruler"));
  ToolButton3D = Tool(bar, "ToolButton2", QStringLiteral("3D"), QStringLiteral("3D"), false);
  ToolButtonExit = Tool(bar, "ToolButton12", QStringLiteral("⏏"), Text(TextExit), false);
  ComboBoxMash = Named(new QComboBox(bar), "ComboBoxMash");
  // Editable, so other steps than the listed ones can be typed and the wheel can set its own. The
  // text itself is the zoom value that SizeImages hands to PictureSize.
  ComboBoxMash->setEditable(true);
  // Below 100 % the design picture is smaller than its box: the list offers
  // those steps as well.
  ComboBoxMash->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                          QStringLiteral("200%"), QStringLiteral("400%")});
  // Set before ConnectToolBar runs, so that this choice does not call SizeImages yet.
  ComboBoxMash->setCurrentIndex(ComboBoxMash->findText(QStringLiteral("100%")));
  PanelNet = Named(new QWidget(bar), "Panel7");
  auto* netRow = new QHBoxLayout(PanelNet);
  netRow->setContentsMargins(0, 0, 0, 0);
  netRow->addWidget(Named(new QLabel(Text(TextGridStep), PanelNet), "Label8"));
  EditNet = Named(new QLineEdit(PanelNet), "EditNet");
  EditNet->setMaximumWidth(60);
  netRow->addWidget(EditNet);
  PanelNet->hide();
  // The order on the bar comes from this list and not from the order of creation: the exit button
  // is made before the zoom box but stands last.
  for (QWidget* w :
       std::initializer_list<QWidget*>{ToolButtonSave, ToolButtonDeleteAll, ToolButtonChildOrders, ToolUndo, ToolRedo,
                                       ToolNet, ToolLine, ToolButton3D, ComboBoxMash, PanelNet, ToolButtonExit})
    bar->addWidget(w);
}

void TFormMulti::BuildPanes(QVBoxLayout* root) {
  auto* split = new QSplitter(Qt::Horizontal, this);
  root->addWidget(split, 1);
  // The window's own way out, beside the tool bar's "Выйти": unsaved changes
  // are asked about as on every close.
  auto* closing = new QHBoxLayout;
  closing->addStretch(1);
  ButtonCancel = Named(new QPushButton(Text(TextCancel), this), "Button5");
  // Push buttons in a QDialog are auto-default, so Enter typed in a field could otherwise press
  // this one and close the window.
  ButtonCancel->setAutoDefault(false);
  closing->addWidget(ButtonCancel);
  root->addLayout(closing);
  PageControlDrawing = Named(new QTabWidget(split), "PageControl1");
  ScrollBoxDrawing = Named(new QScrollArea(PageControlDrawing), "ScrollBox1");
  // Resizes and wheel turns arrive at the viewport and not at the scroll area around it, so the
  // filter has to sit there.
  ScrollBoxDrawing->viewport()->installEventFilter(this);
  ImageForms = new TImageForms(*this, ScrollBoxDrawing);
  ScrollBoxDrawing->setWidget(ImageForms);
  PageControlDrawing->addTab(ScrollBoxDrawing, Text(TextDesign));
  PageControlElements = Named(new QTabWidget(split), "PageControl2");
  PageControlElements->setMinimumWidth(330);
  PageControlElements->setMaximumWidth(420);
  split->addWidget(PageControlDrawing);
  split->addWidget(PageControlElements);
  // Extra width goes to the drawing, while the pages stay between 330 and 420 pixels.
  split->setStretchFactor(0, 1);
}

void TFormMulti::BuildPartsPage() {
  // Parts
  auto* parts = Named(new QWidget(PageControlElements), "TabSheet2");
  auto* pl = new QVBoxLayout(parts);
  ToolManual = Tool(parts, "ToolManual", QStringLiteral("☝"), Text(TextManual), true);
  ToolCapture = Tool(parts, "ToolCapture", QStringLiteral("⤳"), Text(TextCapture), true);
  vls::ui::SetToolIcon(ToolCapture, QStringLiteral("capture"));
  pl->addLayout(ModeRow(parts, ToolManual, ToolCapture));
  auto* pf = new QFormLayout;
  ComboFaktura = Named(new QComboBox(parts), "ComboFaktura");
  ComboColor = Named(new QComboBox(parts), "ComboColor");
  pf->addRow(Named(new QLabel(Text(TextTexture), parts), "Label3"), ComboFaktura);
  pf->addRow(Named(new QLabel(Text(TextColour), parts), "Label4"), ComboColor);
  LabelShrinkAcross = Named(new QLabel(Text(TextShrinkAcross), parts), "Label1");
  LabelShrinkAlong = Named(new QLabel(Text(TextShrinkAlong), parts), "Label2");
  // Although hidden, these two take part in ReadFields and ShowFields like the visible fields.
  EditKusad = Named(new QLineEdit(parts), "EditKusad");
  EditKusady = Named(new QLineEdit(parts), "EditKusady");
  pf->addRow(LabelShrinkAcross, EditKusad);
  pf->addRow(LabelShrinkAlong, EditKusady);
  // The shrinks are not shown; they carry the texture's shrink into new parts.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelShrinkAcross, LabelShrinkAlong, EditKusad, EditKusady})
    w->hide();
  pl->addLayout(pf);
  ListBoxOtrez = Named(new QListWidget(parts), "ListBoxOtrez");
  pl->addWidget(ListBoxOtrez, 1);
  auto* pb = new QGridLayout;
  BitBtnAddPart = PageButton(parts, "BitBtn1", Text(TextAdd));
  BitBtnOkPart = PageButton(parts, "BitBtn3", Text(TextOk));
  BitBtnDeletePart = PageButton(parts, "BitBtn2", Text(TextDelete));
  BitBtnCancelPart = PageButton(parts, "BitBtn7", Text(TextCancel));
  pb->addWidget(BitBtnAddPart, 0, 0);
  pb->addWidget(BitBtnOkPart, 0, 1);
  pb->addWidget(BitBtnDeletePart, 1, 0);
  pb->addWidget(BitBtnCancelPart, 1, 1);
  pl->addLayout(pb);
  PageControlElements->addTab(parts, Text(TextParts));
}

void TFormMulti::BuildDotsPage() {
  // Extra points
  auto* dots = Named(new QWidget(PageControlElements), "TabSheet3");
  auto* dl = new QVBoxLayout(dots);
  ToolAdd = Tool(dots, "ToolAdd", QStringLiteral("+"), Text(TextAddMode), true);
  ToolMove = Tool(dots, "ToolMove", QStringLiteral("✥"), Text(TextMoveMode), true);
  dl->addLayout(ModeRow(dots, ToolAdd, ToolMove));
  ListBoxDot = Named(new QListWidget(dots), "ListBoxDot");
  dl->addWidget(ListBoxDot, 1);
  auto* df = new QFormLayout;
  EditX = Named(new QLineEdit(dots), "EditX");
  EditY = Named(new QLineEdit(dots), "EditY");
  df->addRow(QStringLiteral("X"), EditX);
  df->addRow(QStringLiteral("Y"), EditY);
  dl->addLayout(df);
  auto* db = new QGridLayout;
  BitBtnAddDot = PageButton(dots, "BitBtn5", Text(TextAdd));
  BitBtnOkDot = PageButton(dots, "BitBtn4", Text(TextOk));
  BitBtnDeleteDot = PageButton(dots, "BitBtn6", Text(TextDelete));
  BitBtnDotOnSide = PageButton(dots, "BitBtn8", Text(TextPointOnSide));
  db->addWidget(BitBtnAddDot, 0, 0);
  db->addWidget(BitBtnOkDot, 0, 1);
  db->addWidget(BitBtnDeleteDot, 1, 0);
  db->addWidget(BitBtnDotOnSide, 1, 1);
  dl->addLayout(db);
  PageControlElements->addTab(dots, Text(TextExtraPoints));
}

void TFormMulti::BuildArcsPage() {
  // Arcs
  auto* arcs = Named(new QWidget(PageControlElements), "TabSheet4");
  auto* al = new QVBoxLayout(arcs);
  ToolAddArc = Tool(arcs, "ToolAddArc", QStringLiteral("+"), Text(TextArcAddMode), true);
  ToolMoveArc = Tool(arcs, "ToolMoveArc", QStringLiteral("✥"), Text(TextArcMoveMode), true);
  al->addLayout(ModeRow(arcs, ToolAddArc, ToolMoveArc));
  ListArc = Named(new QListWidget(arcs), "ListArc");
  al->addWidget(ListArc, 1);
  auto* ag = new QGridLayout;
  // Makes one row with an x and a y field. The references let each call fill the two member
  // pointers it is given.
  auto pair = [&](int row, vls::TextId text, const char* label, QLineEdit*& x, const char* xn, QLineEdit*& y,
                  const char* yn) {
    ag->addWidget(Named(new QLabel(Text(text), arcs), label), row, 0);
    x = Named(new QLineEdit(arcs), xn);
    y = Named(new QLineEdit(arcs), yn);
    ag->addWidget(x, row, 1);
    ag->addWidget(new QLabel(QStringLiteral("Y"), arcs), row, 2);
    ag->addWidget(y, row, 3);
  };
  // The digit in a field's name is not its row: the end point is number 3 on the second row, and
  // the base point is number 2 on the third.
  pair(0, TextStart, "Label9", EditArcX1, "EditArcX1", EditArcY1, "EditArcY1");
  pair(1, TextEnd, "Label11", EditArcX3, "EditArcX3", EditArcY3, "EditArcY3");
  pair(2, TextBase, "Label14", EditArcX2, "EditArcX2", EditArcY2, "EditArcY2");
  ag->addWidget(Named(new QLabel(Text(TextArcCount), arcs), "Label10"), 3, 0, 1, 3);
  // This 10 is only the starting text; ShowFields later puts Fields.ArcN in its place.
  EditArcN = Named(new QLineEdit(QStringLiteral("10"), arcs), "EditArcN");
  ag->addWidget(EditArcN, 3, 3);
  // Makes a field for a computed value. It is read-only, and ReadFields leaves it out: ShowFields
  // fills these from the editor's Chord, ArcLength and Height.
  auto measure = [&](int row, vls::TextId text, const char* label, QLineEdit*& edit, const char* name) {
    ag->addWidget(Named(new QLabel(Text(text), arcs), label), row, 0, 1, 3);
    edit = Named(new QLineEdit(arcs), name);
    edit->setReadOnly(true);
    ag->addWidget(edit, row, 3);
  };
  measure(4, TextChord, "LabelHorda", Editl1, "Editl1");
  measure(5, TextArcLength, "LabelS", EditS, "EditS");
  measure(6, TextHeight, "LabelH", Edith, "Edith");
  al->addLayout(ag);
  auto* ab = new QHBoxLayout;
  BitBtnAddArc = PageButton(arcs, "BitBtn10", Text(TextAdd));
  BitBtnOkArc = PageButton(arcs, "BitBtn9", Text(TextOk));
  BitBtnDeleteArc = PageButton(arcs, "BitBtn11", Text(TextDelete));
  ab->addWidget(BitBtnAddArc);
  ab->addWidget(BitBtnOkArc);
  ab->addWidget(BitBtnDeleteArc);
  al->addLayout(ab);
  PageControlElements->addTab(arcs, Text(TextArc));
}

void TFormMulti::BuildSplinesPage() {
  // Splines
  auto* splines = Named(new QWidget(PageControlElements), "TabSheet5");
  auto* sl = new QVBoxLayout(splines);
  ToolAddSpline = Tool(splines, "ToolAddSpline", QStringLiteral("+"), Text(TextArcAddMode), true);
  ToolMoveSpline = Tool(splines, "ToolMoveSpline", QStringLiteral("✥"), Text(TextArcMoveMode), true);
  sl->addLayout(ModeRow(splines, ToolAddSpline, ToolMoveSpline));
  ListSpline = Named(new QListWidget(splines), "ListSpline");
  sl->addWidget(ListSpline, 1);
  sl->addWidget(Named(new QLabel(Text(TextControls), splines), "Label16"));
  // Row 0 carries the headings X and Y as plain cells, since both header bars are hidden. Control
  // point n, counted from 0, therefore stands in row n + 1, and ReadFields and ShowFields both
  // rely on that shift.
  StringSplinePoints = Named(new QTableWidget(1, 2, splines), "StringSplinePoints");
  StringSplinePoints->horizontalHeader()->hide();
  StringSplinePoints->verticalHeader()->hide();
  StringSplinePoints->setItem(0, 0, new QTableWidgetItem(QStringLiteral("X")));
  StringSplinePoints->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Y")));
  sl->addWidget(StringSplinePoints, 1);
  auto* sf = new QFormLayout;
  EditSplineN = Named(new QLineEdit(QStringLiteral("10"), splines), "EditSplineN");
  sf->addRow(Named(new QLabel(Text(TextSplineCount), splines), "Label17"), EditSplineN);
  sl->addLayout(sf);
  auto* sb = new QHBoxLayout;
  BitBtnAddSpline = PageButton(splines, "BitBtnAddSpline", Text(TextAdd));
  BitBtnOkSpline = PageButton(splines, "BitBtnOkSpline", Text(TextOk));
  BitBtnDeleteSpline = PageButton(splines, "BitBtnDeleteSpline", Text(TextDelete));
  sb->addWidget(BitBtnAddSpline);
  sb->addWidget(BitBtnOkSpline);
  sb->addWidget(BitBtnDeleteSpline);
  sl->addLayout(sb);
  PageControlElements->addTab(splines, Text(TextSpline));
}

void TFormMulti::PrepareInputs() {
  for (QLineEdit* e : {EditKusad, EditKusady, EditX, EditY}) vls::shell::InstallCommaToPoint(e);

  {
    // The first item added to an empty box becomes current by itself, so the index is put back to
    // -1 and no texture is chosen at the start. The texture id travels as item data;
    // ComboFakturaChange and ShowFields look it up there.
    const QSignalBlocker quiet(ComboFaktura);
    for (const auto& [id, name] : m_host->Textures()) ComboFaktura->addItem(name, id);
    ComboFaktura->setCurrentIndex(-1);
  }
}

void TFormMulti::ConnectToolBar() {
  connect(ToolButtonSave, &QToolButton::clicked, this, [this] { ToolButtonSaveClick(); });
  connect(ToolButtonChildOrders, &QToolButton::clicked, this, [this] { ToolButtonChildOrdersClick(); });
  connect(ToolButton3D, &QToolButton::clicked, this, [this] { ToolButton3DClick(); });
  // The question comes before Perform, so a refusal leaves fields, drawing and history as they
  // are.
  connect(ToolButtonDeleteAll, &QToolButton::clicked, this, [this] {
    if (m_prompt.question(Text(TextInformation), Text(TextDeleteAll)) != vls::PromptAnswer::Yes) return;
    Perform([this] { return m_editor.DeleteAll(); });
  });
  // Perform expects a command that may refuse. The comma expression runs Undo and then hands back
  // an empty Refusal, so no message appears and the repaint follows as for other commands; Redo
  // does the same.
  connect(ToolUndo, &QToolButton::clicked, this, [this] { Perform([this] { return m_editor.Undo(), Refusal(); }); });
  connect(ToolRedo, &QToolButton::clicked, this, [this] { Perform([this] { return m_editor.Redo(), Refusal(); }); });
  // The grid is drawn for the current picture size before GridOn is turned over, so it is ready
  // when PaintDesign runs. Button and step panel then take their state from GridOn and cannot
  // drift from it.
  connect(ToolNet, &QToolButton::clicked, this, [this] {
    m_design.GridText = EditNet->text();
    m_design.DrawGrid(ImageForms->Picture.size());
    m_editor.GridOn = !m_editor.GridOn;
    ToolNet->setChecked(m_editor.GridOn);
    PanelNet->setVisible(m_editor.GridOn);
    PaintDesign();
  });
  // The overlay has to follow the design, as both are drawn into the same Picture.
  connect(ToolLine, &QToolButton::clicked, this, [this] {
    m_design.ToggleRuler();
    ToolLine->setChecked(m_editor.RulerOn);
    PaintDesign();
    PaintOverlay(0, 0);
  });
  connect(ToolButtonExit, &QToolButton::clicked, this, [this] { close(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { close(); });
  // A picked, typed or wheel-set zoom all arrive here as a change of the text.
  connect(ComboBoxMash, &QComboBox::currentTextChanged, this, [this] { SizeImages(true); });
  // While the grid is off the typed step just stays in the field; the click on ToolNet and
  // SizeImages read it from there when they need it.
  connect(EditNet, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!GridStepRedraws(text) || !m_editor.GridOn) return;
    m_design.GridText = text;
    m_design.DrawGrid(ImageForms->Picture.size());
    PaintDesign();
  });
}

// `e` refers to the member m_editor and not to a copy. The connections have `this` as their
// context object, so they end with the window and the reference cannot outlast the editor.
void TFormMulti::ConnectModes() {
  MultiEditor& e = m_editor;
  connect(PageControlElements, &QTabWidget::currentChanged, this, [this](int page) {
    m_editor.SetPage(static_cast<MultiPage>(page));
    // setChecked does not emit `clicked`, so the mode handlers below do not run from here. That is
    // why the cross cursor is set by hand on the next line.
    for (QToolButton* b : {ToolManual, ToolAddArc, ToolAddSpline}) b->setChecked(true);
    ImageForms->setCursor(Qt::CrossCursor);
    PaintDesign();
  });
  connect(ToolManual, &QToolButton::clicked, this, [&e] { e.ManualPick = true; });
  connect(ToolCapture, &QToolButton::clicked, this, [&e] { e.ManualPick = false; });
  // In the three pairs that follow, false means adding, with a cross cursor, and true means
  // moving, with an arrow. Editor mode and cursor are set together, so the cursor tells which mode
  // a click will meet.
  connect(ToolAdd, &QToolButton::clicked, this, [this] {
    m_editor.SetDotMode(false);
    ImageForms->setCursor(Qt::CrossCursor);
    PaintOverlay(0, 0);
  });
  connect(ToolMove, &QToolButton::clicked, this, [this] {
    m_editor.SetDotMode(true);
    ImageForms->setCursor(Qt::ArrowCursor);
    PaintOverlay(0, 0);
  });
  connect(ToolAddArc, &QToolButton::clicked, this, [this] {
    m_editor.SetArcMode(false);
    ImageForms->setCursor(Qt::CrossCursor);
  });
  connect(ToolMoveArc, &QToolButton::clicked, this, [this] {
    m_editor.SetArcMode(true);
    ImageForms->setCursor(Qt::ArrowCursor);
  });
  connect(ToolAddSpline, &QToolButton::clicked, this, [this] {
    m_editor.SetSplineMode(false);
    ImageForms->setCursor(Qt::CrossCursor);
    ShowFields();
  });
  connect(ToolMoveSpline, &QToolButton::clicked, this, [this] {
    m_editor.SetSplineMode(true);
    ImageForms->setCursor(Qt::ArrowCursor);
  });
}

void TFormMulti::ConnectPartsPage() {
  connect(ComboFaktura, &QComboBox::currentIndexChanged, this, [this] { ComboFakturaChange(); });
  // The colour goes into Fields at once, as ReadFields does not look at the two combo boxes. An
  // empty choice is stored as 0, which ShowFields treats as no colour.
  connect(ComboColor, &QComboBox::currentIndexChanged, this,
          [this](int i) { m_editor.Fields.Colour = i >= 0 ? ComboColor->itemData(i).toInt() : 0; });
  // Runs for the user's own selection only: ShowLists refills the list with signals blocked, so
  // the PaintDesign here does not come back to this handler.
  connect(ListBoxOtrez, &QListWidget::currentRowChanged, this, [this](int row) {
    m_editor.SelectPart(row);
    ShowFields();
    PaintDesign();
  });
  connect(BitBtnAddPart, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.AddPart(); }); });
  connect(BitBtnOkPart, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.UpdatePart(); }); });
  connect(BitBtnDeletePart, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.DeletePart(); }); });
  // Does not go through Perform, because no field is read and no list changes: dropping the picks
  // needs just the overlay and the state of this button.
  connect(BitBtnCancelPart, &QPushButton::clicked, this, [this] {
    m_editor.CancelPicks();
    PaintOverlay(0, 0);
    FollowPicks();
  });
}

void TFormMulti::ConnectDotsPage() {
  connect(ListBoxDot, &QListWidget::currentRowChanged, this, [this](int row) {
    m_editor.SelectDot(row);
    ShowFields();
  });
  connect(BitBtnAddDot, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.AddDot(); }); });
  connect(BitBtnOkDot, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.MoveDot(); }); });
  connect(BitBtnDeleteDot, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.DeleteDot(); }); });
  connect(BitBtnDotOnSide, &QPushButton::clicked, this, [this] { m_host->PointOnLine(this, *this); });
}

void TFormMulti::ConnectArcsPage() {
  // A cleared selection, row -1, is dropped here and for splines, so the editor keeps the element
  // it had. The part and dot lists pass -1 on.
  connect(ListArc, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    m_editor.SelectArc(row);
    PaintDesign();
  });
  connect(BitBtnAddArc, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.AddArc(); }); });
  connect(BitBtnOkArc, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.UpdateArc(); }); });
  connect(BitBtnDeleteArc, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.DeleteArc(); }); });
}

void TFormMulti::ConnectSplinesPage() {
  connect(ListSpline, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    m_editor.SelectSpline(row);
    PaintDesign();
  });
  connect(BitBtnAddSpline, &QPushButton::clicked, this, [this] { Perform([this] { return m_editor.AddSpline(); }); });
  // Does not use Perform, since what to repaint depends on the spline. One that already has a row
  // in the list changes the design and the history; one still being put together shows only in the
  // overlay. `recorded` is taken before UpdateSpline, so a row changed by that call does not
  // matter.
  connect(BitBtnOkSpline, &QPushButton::clicked, this, [this] {
    ReadFields();
    const bool recorded = m_editor.Fields.SplineRow >= 0;
    const Refusal message = m_editor.UpdateSpline();
    if (message) m_prompt.information(Text(TextInformation), Text(*message));
    if (recorded) {
      PaintDesign();
      FollowHistory();
    } else {
      PaintOverlay(0, 0);
    }
  });
  connect(BitBtnDeleteSpline, &QPushButton::clicked, this,
          [this] { Perform([this] { return m_editor.DeleteSpline(); }); });
}

// The items of the colour box come from Fields.Colours, so ShowFields has to follow the choice of
// a texture. It sets the texture box with signals blocked and so does not lead back here.
void TFormMulti::ComboFakturaChange() {
  const int i = ComboFaktura->currentIndex();
  if (i < 0) return;
  m_editor.ChooseTexture(ComboFaktura->itemData(i).toInt());
  ShowFields();
}

// Must run before a command of the editor, which sees Fields and not the widgets. Texture and
// colour are missing here because their own handlers store them; the arc's measures are missing
// because they are results.
void TFormMulti::ReadFields() {
  MultiFields& f = m_editor.Fields;
  f.ShrinkAcross = EditKusad->text();
  f.ShrinkAlong = EditKusady->text();
  f.X = EditX->text();
  f.Y = EditY->text();
  f.ArcX1 = EditArcX1->text();
  f.ArcY1 = EditArcY1->text();
  f.ArcX2 = EditArcX2->text();
  f.ArcY2 = EditArcY2->text();
  f.ArcX3 = EditArcX3->text();
  f.ArcY3 = EditArcY3->text();
  f.ArcN = EditArcN->text();
  f.SplineN = EditSplineN->text();
  f.SplineCells.clear();
  // Starts below the heading row. A cell without an item counts as empty text, so no row is
  // skipped: a table of 4 rows gives 3 pairs, in the order shown.
  for (int r = 1; r < StringSplinePoints->rowCount(); ++r) {
    const QTableWidgetItem* x = StringSplinePoints->item(r, 0);
    const QTableWidgetItem* y = StringSplinePoints->item(r, 1);
    f.SplineCells.append({x ? x->text() : QString(), y ? y->text() : QString()});
  }
  // The current rows go along as the elements a command will act on; -1 means that none is
  // selected.
  f.PartRow = ListBoxOtrez->currentRow();
  f.DotRow = ListBoxDot->currentRow();
  f.ArcRow = ListArc->currentRow();
  f.SplineRow = ListSpline->currentRow();
}

// Overwrites the widgets with Fields, including text that was typed but not yet read. That is why
// Perform, and Pointer on a press or release, call ReadFields before anything that ends here.
void TFormMulti::ShowFields() {
  const MultiFields& f = m_editor.Fields;
  SetText(EditKusad, f.ShrinkAcross);
  SetText(EditKusady, f.ShrinkAlong);
  SetText(EditX, f.X);
  SetText(EditY, f.Y);
  SetText(EditArcX1, f.ArcX1);
  SetText(EditArcY1, f.ArcY1);
  SetText(EditArcX2, f.ArcX2);
  SetText(EditArcY2, f.ArcY2);
  SetText(EditArcX3, f.ArcX3);
  SetText(EditArcY3, f.ArcY3);
  SetText(EditArcN, f.ArcN);
  SetText(Editl1, f.Chord);
  SetText(EditS, f.ArcLength);
  SetText(Edith, f.Height);
  SetText(EditSplineN, f.SplineN);
  {
    const QSignalBlocker quiet(StringSplinePoints);
    // One row more than there are points, for the headings. Growing or shrinking the table leaves
    // row 0 as it is.
    StringSplinePoints->setRowCount(1 + int(f.SplineCells.size()));
    for (int r = 0; r < f.SplineCells.size(); ++r) {
      StringSplinePoints->setItem(r + 1, 0, new QTableWidgetItem(f.SplineCells[r].first));
      StringSplinePoints->setItem(r + 1, 1, new QTableWidgetItem(f.SplineCells[r].second));
    }
  }
  {
    const QSignalBlocker quiet(ComboFaktura);
    // With no texture in Fields the box keeps what it shows. An id that is not among the items
    // makes findData answer -1 and clears the choice.
    ComboFaktura->setCurrentIndex(f.Texture > 0 ? ComboFaktura->findData(f.Texture) : ComboFaktura->currentIndex());
  }
  {
    // The blocker is needed for the value itself: clear would signal index -1, the handler of
    // ComboColor would set Fields.Colour to 0, and `f` refers to those same Fields, so the colour
    // would be lost before it is looked up below.
    const QSignalBlocker quiet(ComboColor);
    ComboColor->clear();
    for (const auto& [id, name] : f.Colours) ComboColor->addItem(name, id);
    ComboColor->setCurrentIndex(f.Colour > 0 ? ComboColor->findData(f.Colour) : -1);
  }
}

// The selected rows come from Fields and not from the widgets, so a command can move the
// selection. A row that no longer exists after a deletion ends as no selection in FillList.
void TFormMulti::ShowLists() {
  const MultiFields& f = m_editor.Fields;
  FillList(ListBoxOtrez, m_editor.PartTexts, f.PartRow);
  FillList(ListBoxDot, m_design.DotTexts(), f.DotRow);
  FillList(ListArc, m_design.ArcTexts(), f.ArcRow);
  FillList(ListSpline, m_design.SplineTexts(), f.SplineRow);
}

// Belongs after whatever may add to, step through or clear the history, or the two buttons show an
// old state.
void TFormMulti::FollowHistory() {
  ToolUndo->setEnabled(m_editor.History.CanUndo());
  ToolRedo->setEnabled(m_editor.History.CanRedo());
  FollowPicks();
}

// The parts tab's "Отмена" drops the shapes picked for the next part: with
// none picked it has nothing to do.
void TFormMulti::FollowPicks() { BitBtnCancelPart->setEnabled(!m_editor.PickedShapes.isEmpty()); }

// The common path of the edit buttons: fields in, command, message if it refused, then history and
// repaint. The repaint also follows a refusal, so the widgets again show what the editor holds. An
// empty Refusal means that the command was carried out.
void TFormMulti::Perform(const std::function<Refusal()>& command) {
  ReadFields();
  const Refusal message = command();
  if (message) m_prompt.information(Text(TextInformation), Text(*message));
  FollowHistory();
  PaintDesign();
}

// The first call makes the picture through SizeImages, which calls PaintDesign again. That goes
// only one level deep, because the picture is then at least 50 by 50 and no longer null.
void TFormMulti::PaintDesign() {
  if (ImageForms->Picture.isNull()) SizeImages(false);
  m_design.PaintDesign(ImageForms->Picture);
  ImageForms->update();
  ShowLists();
  ShowFields();
  FollowPicks();
}

// Draws on top of what Picture already holds and does nothing before the first picture exists. The
// hint stands 10 pixels right of and below the point; the clear brush leaves the drawing visible
// behind its letters.
void TFormMulti::PaintOverlay(int x, int y, const QString& hint) {
  if (ImageForms->Picture.isNull()) return;
  {
    vls::PainterCanvas canvas(ImageForms->Picture);
    m_design.PaintOverlay(canvas, x, y);
    if (!hint.isEmpty()) {
      canvas.Brush.Style = vls::BrushStyle::Clear;
      canvas.TextOut(x + 10, y + 10, hint);
    }
  }
  ImageForms->update();
}

// `keepOriginX` is true for a change of zoom and false for a resized viewport or the first
// picture. The order matters: the design learns the new size first, the grid is then drawn for
// that size, and PaintDesign at last fills the new image, whose pixels are undefined until then.
void TFormMulti::SizeImages(bool keepOriginX) {
  // Each direction has a floor of its own: a computed 300 by 20 becomes 300 by 50.
  const QSize size =
      PictureSize(ScrollBoxDrawing->viewport()->size(), ComboBoxMash->currentText()).expandedTo(QSize(50, 50));
  ImageForms->resize(size);
  ImageForms->Picture = QImage(size, QImage::Format_RGB32);
  m_design.Resized(size, keepOriginX);
  if (m_editor.GridOn) {
    m_design.GridText = EditNet->text();
    m_design.DrawGrid(size);
  }
  PaintDesign();
}

// A resize is passed on after the picture has been fitted, so other handling of the event still
// takes place. A wheel turn ends here with true, or the scroll area would scroll while the picture
// zooms.
bool TFormMulti::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBoxDrawing->viewport() && event->type() == QEvent::Resize && m_showing) SizeImages(false);
  if (watched == ScrollBoxDrawing->viewport() && event->type() == QEvent::Wheel) {
    // The wheel zooms the picture, as in the other drawing views.
    const int turn = static_cast<QWheelEvent*>(event)->angleDelta().y();
    // Setting the text is enough, as currentTextChanged then calls SizeImages. A purely sideways
    // turn has a y of 0 and leaves the zoom alone.
    if (turn != 0) ComboBoxMash->setCurrentText(WheelZoomText(ComboBoxMash->currentText(), turn > 0));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// One entry for press, move and release. The fields are read for a press and a release only; a
// move comes with every small step of the mouse and works with the Fields as they are. The
// design's answer decides how much is painted again.
void TFormMulti::Pointer(int kind, int x, int y, bool left) {
  if (kind != 1) ReadFields();
  const PointerEvent e{x, y, left};
  const PointerResult r = kind == 0 ? m_design.Down(e) : kind == 1 ? m_design.Move(e) : m_design.Up(e);
  FollowPicks();
  if (r.message) m_prompt.information(Text(TextInformation), Text(*r.message));
  // PaintDesign also refreshes lists and fields, so nothing is left to do after a full repaint.
  if (r.repaint == Repaint::Full) {
    FollowHistory();
    PaintDesign();
    return;
  }
  if (r.repaint == Repaint::Overlay) {
    // A hint in the answer means that the text follows the cursor while the overlay itself is
    // painted for (0, 0). With the pointer at (120, 80) the hint starts at (130, 90). It is drawn
    // separately because PaintOverlay would place it by the same point as the overlay.
    const bool cursorOnly = !r.hint.isEmpty();
    PaintOverlay(cursorOnly ? 0 : x, cursorOnly ? 0 : y);
    if (cursorOnly) {
      vls::PainterCanvas canvas(ImageForms->Picture);
      canvas.Brush.Style = vls::BrushStyle::Clear;
      canvas.TextOut(x + 10, y + 10, r.hint);
    }
    // The lists are rebuilt after a press or a release but not during moves, where the fields
    // alone follow the pointer.
    if (kind != 1) {
      ShowLists();
    }
    ShowFields();
  }
}

// Writes the drawing's text as one action on the order. `elsewhere` is carried out of the action,
// so the message appears after it has ended, and a database error, which RunOnOrder has already
// told, is not reported a second time.
void TFormMulti::ToolButtonSaveClick() {
  vls::Database* db = m_host->db();
  if (!db) return;
  CMultiFactory& f = m_editor.Drawing();
  bool elsewhere = false;
  const bool saved = RunOnOrder([&] {
    elsewhere = SaveMultiText(*db, m_host->idZakaz(), f.Text, m_opened) != SaveOutcome::Saved;
    return !elsewhere;
  });
  if (elsewhere) m_prompt.information(Text(TextInformation), Text(TextChangedElsewhere));
  if (!saved) return;
  // The text just written becomes the base for the next save. Clearing the history marks the
  // drawing as saved, since Finish takes UndoPos > 0 for unsaved changes; steps from before the
  // save can no longer be undone.
  m_opened = f.Text;
  m_editor.History.Clear();
  FollowHistory();
}

void TFormMulti::ToolButton3DClick() {
  if (!m_host->HasShow3D()) return;
  PaintDesign();
  m_host->Show3D(this);
}

// Makes or rewrites the orders of the parts. The existing ones are looked up and the user is asked
// before the write begins, so no action on the order waits for an answer.
void TFormMulti::ToolButtonChildOrdersClick() {
  vls::Database* db = m_host->db();
  if (!db || !m_host->HasChildSession()) return;
  const qint64 id = m_host->idZakaz();
  CMultiFactory& f = m_editor.Drawing();
  if (f.Parts.isEmpty()) {
    m_prompt.information(Text(TextInformation), Text(TextNoChildOrders));
    return;
  }
  try {
    const QList<bool> live = LiveChildren(*db, id, f);
    if (live.contains(true) &&
        m_prompt.question(Text(TextInformation), Text(TextRewriteChildren)) != vls::PromptAnswer::Yes)
      return;
    ChildOrdersRun run;
    {
      // The guard restores the cursor on each way out of this block: success, the early return and
      // an exception. The block ends before the closing message, which thus appears with the
      // normal cursor.
      QApplication::setOverrideCursor(Qt::WaitCursor);
      const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
      // The part orders and the parent's row in one action on the order.
      if (!RunOnOrder([&] {
            run = MakeChildOrders(*db, m_host->ChildSession(), id, f, live, Text(TextWeldedSidesHead), Welded);
            return true;
          }))
        return;
    }
    // Taken over only after the action succeeded. The run wrote the parent's row too, so its text
    // is the new base; with the old one the next save would compare against a text the order no
    // longer holds.
    WeldedLength = Welded.Length();
    m_opened = f.Text;
    // What was made, so that the user finds the part orders in the list.
    const QString comma = QStringLiteral(", ");
    // Only lists with something in them give a line, so a run that made, rewrote and left over
    // nothing shows no message.
    QStringList told;
    if (!run.insertedNumbers.isEmpty()) told << Text(TextChildrenMade).arg(run.insertedNumbers.join(comma));
    if (!run.rewrittenNumbers.isEmpty()) told << Text(TextChildrenRewritten).arg(run.rewrittenNumbers.join(comma));
    if (!run.orphans.isEmpty()) told << Text(TextOrphanChildren).arg(run.orphans.join(comma));
    if (!told.isEmpty()) m_prompt.information(Text(TextInformation), told.join(u'\n'));
  } catch (const vls::DatabaseError& e) {
    // Errors raised during the write are caught in RunOnOrder; this place serves the reading of
    // the existing part orders before it.
    m_prompt.failure(e);
  }
}

// False covers both a `write` that answered no and an error already shown to the user. A caller
// that must tell them apart keeps a flag of its own, as `elsewhere` in ToolButtonSaveClick does.
bool TFormMulti::RunOnOrder(const std::function<bool()>& write) {
  try {
    return m_host->RunOnOrder(write);
  } catch (const vls::DatabaseError& e) {
    m_prompt.failure(e);
    return false;
  }
}

// Answers whether the window may close. Once it has agreed, m_finished makes later calls agree at
// once: QDialog::closeEvent itself calls reject, and the user would otherwise go through the check
// twice in one closing.
bool TFormMulti::Finish() {
  if (m_finished) return true;
  // A drawing whose steps have all been undone has UndoPos 0 and closes without a question.
  if (m_editor.History.UndoPos > 0) {
    // Any answer other than Yes drops the changes; keeping the window open is not among the
    // outcomes of this question.
    if (m_prompt.question(Text(TextInformation), Text(TextSaveChanges)) == vls::PromptAnswer::Yes) {
      ToolButtonSaveClick();
      if (m_editor.History.UndoPos > 0) return false;  // not saved: the window stays
    } else {
      // The unsaved drawing leaves with the window.
      vls::Database* db = m_host->db();
      // The drawing belongs to the caller and outlives the window, so dropped edits have to be
      // taken out of it. The text is read from the database again where there is one, and m_opened
      // serves otherwise.
      m_editor.Drawing().Text = db ? StoredMultiText(*db, m_host->idZakaz()) : m_opened;
      m_editor.Reload();
    }
  }
  m_finished = true;
  return true;
}

// An ignored event keeps the window open, for example after a save that did not succeed.
void TFormMulti::closeEvent(QCloseEvent* event) {
  if (!Finish()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Escape comes here without a close event, so the question has to be asked on this way as well.
void TFormMulti::reject() {
  if (Finish()) QDialog::reject();
}

}  // namespace vls::editor::multi::ui

#include "moc_formmulti.cpp"
