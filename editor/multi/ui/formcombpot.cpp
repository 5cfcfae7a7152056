/*
 * Lets the user choose two recent orders, lays the outline of one against the other and shows the
 * joined outline at once; CombineIntoOrder then writes that outline into the current order.
 * Filling a list sets its current row, Preview reads that row's drawing into Model, draws it and
 * refills the side and vertex boxes, and JoinContours asks Model for the join and keeps the answer
 * in Joined. A later change of a side, join type, shift or vertex goes straight to JoinContours.
 * Ready gates Preview and JoinContours, so they do nothing while the window is being built or once
 * it is done. CombineIntoOrder reads Joined after that, which works because done leaves it as it
 * was.
 */
#include "editor/multi/ui/formcombpot.h"

#include "construct/drawing/storeddrawing.h"
#include "editor/multi/ui/widgetnames.h"
#include "editor/views/handoffs.h"
#include "geometry/multifactory.h"
#include "orders/ordernumbering.h"
#include "orders/recentorderstore.h"
#include "platform/canvas.h"
#include "platform/databaseerror.h"
#include "platform/daytext.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/daytext.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vls::editor::multi::ui {

namespace {

// Numbers of captions in the text table, named for this file alone. A changed number compiles
// without complaint and shows only as another caption on the window.
constexpr vls::TextId CombInformation{52};
constexpr vls::TextId CombSide{847};
constexpr vls::TextId CombBegin{885};
constexpr vls::TextId CombContour1{886};
constexpr vls::TextId CombContour2{887};
constexpr vls::TextId CombResult{888};
constexpr vls::TextId CombJoinSides{889};
constexpr vls::TextId CombForContour1{890};
constexpr vls::TextId CombForContour2{891};
constexpr vls::TextId CombJoinType{892};
constexpr vls::TextId CombMinus{893};
constexpr vls::TextId CombMirror{894};
constexpr vls::TextId CombShowContours{895};
constexpr vls::TextId CombJoinPoints{896};
constexpr vls::TextId CombPlus{899};
constexpr vls::TextId CombEnd{900};
constexpr vls::TextId CombSearch{453};
constexpr vls::TextId CombDate{628};
constexpr vls::TextId CombClient{427};
constexpr vls::TextId CombNumber{457};
constexpr vls::TextId CombOk{368};
constexpr vls::TextId CombCancel{367};

// Opaque light grey as 0xAARRGGBB. It is the ground of the pictures until something is drawn on
// them, and of the joined picture while there is no join.
constexpr QRgb CombButtonFace = 0xfff0f0f0;
constexpr QRgb CombGreen = 0xff008000;

// One row of a grid, a widget per column from the left.
void CombRow(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets) {
  int column = 0;
  for (QWidget* w : widgets) grid->addWidget(w, row, column++);
}

// Not editable, so the current index is the whole state of the box: Controls passes on indices,
// and -1 stands for a box without items.
QComboBox* CombDropDown(QWidget* parent, const char* name) {
  auto* box = Named(new QComboBox(parent), name);
  box->setEditable(false);
  box->setMinimumWidth(60);
  return box;
}

// The size is fixed because Preview and JoinContours make their images as large as the label; the
// scale and the turned y axis both follow from that size.
QLabel* CombPicture(QWidget* parent, const char* name, int w, int h) {
  auto* label = Named(new QLabel(parent), name);
  label->setFixedSize(w, h);
  QImage blank(w, h, QImage::Format_RGB32);
  blank.fill(QColor(CombButtonFace));
  label->setPixmap(QPixmap::fromImage(blank));
  return label;
}

// Turns centimetres into pixels and flips y, since outlines grow upwards and pixel rows downwards.
// At s = 100 the point (2.5, 1) in a picture 273 high, with `up` 5, lands at (255, 168).
QPoint CombScreenPoint(double x, double y, double s, int height, int up) {
  return {static_cast<int>(std::trunc(x * s)) + 5, height - static_cast<int>(std::trunc(y * s)) - up};
}

// Pixels per cm that fit a box of w by h into the picture, less `margin`.
double CombFitScale(double w, double h, const QSize& picture, int margin) {
  // The shorter side of the picture is the measure for both directions, so a box that fits it
  // lengthwise also fits across.
  const double side = std::min(picture.width(), picture.height()) - margin;
  // The longer side of the box fills that length: a box of 400 by 200 in the 459 by 330 picture
  // with margin 10 gets 320 / 400 = 0.8. A box without width or without height is scaled by its
  // other side, and one with neither gets 1.0, so nothing is divided by zero.
  if (w > h && w > 0) return side / w;
  if (h > 0) return side / h;
  return 1.0;
}

// The 5 passed as `up` equals the 5 that CombScreenPoint adds on the left, so the origin lies 5
// pixels inside the lower left corner. With the margin of 10 in JoinContours this leaves 5 pixels
// free at the far end too.
QPolygon CombScreenPolygon(const Outline& o, double s, int height) {
  QPolygon p;
  for (int k = 0; k < o.size(); ++k) p << CombScreenPoint(o.x[k], o.y[k], s, height, 5);
  return p;
}

// Replaces the items and the choice as one step without signals. An empty list gets index -1
// whatever `select` says.
void CombRefill(QComboBox* box, const QStringList& items, int select) {
  const QSignalBlocker block(box);
  box->clear();
  box->addItems(items);
  box->setCurrentIndex(items.isEmpty() ? -1 : select);
}

}  // namespace

// The database and the text table are held by reference and must outlive the window. Ready is set
// last, when every control exists and has its caption. The lists stay empty until Open fills them.
TFormCombpot::TFormCombpot(vls::Database& db, const vls::TextTable& texts, QWidget* parent)
    : QDialog(parent), m_db(db), m_texts(texts) {
  setObjectName(QStringLiteral("FormCombpot"));
  BuildWidgets();
  ApplyTexts();
  Ready = true;
}

QString TFormCombpot::Text(vls::TextId id) const { return m_texts.text(id); }

// Makes the controls once and connects the signals only at the end, so no handler can meet a
// control pointer that is not set yet. The parents own the controls and delete them.
void TFormCombpot::BuildWidgets() {
  setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
  auto* root = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  root->addLayout(columns, 1);

  // Builds the column of either contour. The pointer parameters are references to the members, so
  // each call fills the members of its own side and the two columns stay alike.
  const auto listColumn = [this, columns](const char* title, QLabel*& titleLabel, QTableWidget*& grid,
                                          const char* gridName, QLabel*& searchLabel, const char* searchLabelName,
                                          QLineEdit*& search, const char* searchName, QLabel*& image,
                                          const char* imageName, int imageHeight) {
    auto* box = new QVBoxLayout;
    titleLabel = Named(new QLabel(this), title);
    box->addWidget(titleLabel);
    grid = Named(new QTableWidget(0, 3, this), gridName);
    // The current row is the user's choice and serves as an index into m_rows1 or m_rows2. Single
    // rows and no editing keep grid and vector in step.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // Only the starting width; FillList sets it anew after each load, between 270 and 420.
    grid->setFixedWidth(270);
    box->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    searchLabel = Named(new QLabel(this), searchLabelName);
    search = Named(new QLineEdit(this), searchName);
    row->addWidget(searchLabel);
    row->addWidget(search, 1);
    box->addLayout(row);
    image = CombPicture(this, imageName, 270, imageHeight);
    box->addWidget(image);
    return box;
  };

  columns->addLayout(listColumn("Label9", LabelFirstContour, GridFirstContours, "DBGrid1", LabelFirstSearch, "Label8",
                                EditSearch, "EditSearch", Image, "Image", 273));

  auto* middle = new QVBoxLayout;
  LabelResult = Named(new QLabel(this), "Label4");
  middle->addWidget(LabelResult);
  // The joined picture leaves room below it for the join settings, the
  // joint panel and the buttons on a 768-pixel screen.
  ImageResult = CombPicture(this, "Image2", 459, 330);
  middle->addWidget(ImageResult);

  auto* frame = Named(new QGroupBox(this), "Frame");
  auto* grid = new QGridLayout(frame);
  LabelJoinSides = Named(new QLabel(frame), "Label13");
  grid->addWidget(LabelJoinSides, 0, 0, 1, 4);
  LabelFirstSideFor = Named(new QLabel(frame), "Label6");
  LabelFirstSide = Named(new QLabel(frame), "Label7");
  ComboBoxFirstSide = CombDropDown(frame, "ComboBox1");
  LabelSecondSideFor = Named(new QLabel(frame), "Label11");
  LabelSecondSide = Named(new QLabel(frame), "Label10");
  ComboBoxSecondSide = CombDropDown(frame, "ComboBox3");
  CombRow(grid, 1, {LabelFirstSideFor, LabelFirstSide, ComboBoxFirstSide});
  CombRow(grid, 2, {LabelSecondSideFor, LabelSecondSide, ComboBoxSecondSide});
  RadioGroupJoinType = Named(new QGroupBox(frame), "RadioGroup1");
  RadioTypes = new QButtonGroup(this);
  auto* types = new QHBoxLayout(RadioGroupJoinType);
  // The button ids 0 to 2 are cast to JoinType in Controls and get their captions by position in
  // ApplyTexts. The buttons, the enum and the caption array must therefore keep one order.
  for (int t = 0; t < 3; ++t) {
    auto* button = new QRadioButton(RadioGroupJoinType);
    button->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(t));
    RadioTypes->addButton(button, t);
    types->addWidget(button);
  }
  RadioTypes->button(0)->setChecked(true);
  grid->addWidget(RadioGroupJoinType, 3, 0, 1, 4);
  SdvigS = Named(new QLineEdit(QStringLiteral("0"), frame), "SdvigS");
  SdvigS->setMaximumWidth(90);
  CheckBoxShowContours = Named(new QCheckBox(frame), "CheckBox1");
  CheckBoxShowContours->setChecked(true);
  grid->addWidget(SdvigS, 4, 0);
  grid->addWidget(CheckBoxShowContours, 4, 1, 1, 3);
  middle->addWidget(frame);

  auto* joints = new QHBoxLayout;
  CheckBoxJoinPoints = Named(new QCheckBox(this), "CheckBox2");
  joints->addWidget(CheckBoxJoinPoints);
  PanelPoints = Named(new QWidget(this), "Panel1");
  auto* panel = new QGridLayout(PanelPoints);
  panel->setContentsMargins(0, 0, 0, 0);
  LabelFirstPointsFor = Named(new QLabel(PanelPoints), "Label17");
  LabelFirstBegin = Named(new QLabel(PanelPoints), "Label5");
  ComboBoxFirstBegin = CombDropDown(PanelPoints, "ComboBox5");
  LabelFirstEnd = Named(new QLabel(PanelPoints), "Label14");
  ComboBoxFirstEnd = CombDropDown(PanelPoints, "ComboBox6");
  LabelSecondPointsFor = Named(new QLabel(PanelPoints), "Label19");
  LabelSecondBegin = Named(new QLabel(PanelPoints), "Label15");
  ComboBoxSecondBegin = CombDropDown(PanelPoints, "ComboBox7");
  LabelSecondEnd = Named(new QLabel(PanelPoints), "Label16");
  ComboBoxSecondEnd = CombDropDown(PanelPoints, "ComboBox8");
  CombRow(panel, 0, {LabelFirstPointsFor, LabelFirstBegin, ComboBoxFirstBegin, LabelFirstEnd, ComboBoxFirstEnd});
  CombRow(panel, 1, {LabelSecondPointsFor, LabelSecondBegin, ComboBoxSecondBegin, LabelSecondEnd, ComboBoxSecondEnd});
  // Matches the unchecked CheckBoxJoinPoints; after this its toggled signal keeps the two in step.
  // The disabled boxes are still filled, as JoinContours shows the automatic vertices in them.
  PanelPoints->setEnabled(false);
  joints->addWidget(PanelPoints, 1);
  middle->addLayout(joints);
  middle->addStretch(1);
  columns->addLayout(middle);

  columns->addLayout(listColumn("Label1", LabelSecondContour, GridSecondContours, "DBGrid2", LabelSecondSearch,
                                "Label12", EditSecondSearch, "Edit1", ImageSecond, "Image1", 271));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonOk = Named(new QPushButton(this), "Button1");
  // Enter presses this button, but only while JoinContours has it enabled, that is, while there is
  // a join.
  ButtonOk->setDefault(true);
  ButtonCancel = Named(new QPushButton(this), "Button2");
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  root->addLayout(buttons);
  resize(1096, 660);

  // FillList blocks these signals while it rebuilds a grid and then calls Preview itself, so a
  // reload gives one preview and not one per step.
  connect(GridFirstContours, &QTableWidget::currentCellChanged, this, [this] { Preview(1); });
  connect(GridSecondContours, &QTableWidget::currentCellChanged, this, [this] { Preview(2); });
  // `activated` comes only from the user's own choice. The indices set by CombRefill and
  // JoinContours do not raise it, so a join does not start another join.
  for (QComboBox* box : {ComboBoxFirstSide, ComboBoxSecondSide, ComboBoxFirstBegin, ComboBoxFirstEnd,
                         ComboBoxSecondBegin, ComboBoxSecondEnd})
    connect(box, &QComboBox::activated, this, [this] { JoinContours(); });
  connect(RadioTypes, &QButtonGroup::idClicked, this, [this] { JoinContours(); });
  connect(SdvigS, &QLineEdit::textChanged, this, [this] { JoinContours(); });
  connect(CheckBoxShowContours, &QCheckBox::toggled, this, [this] { JoinContours(); });
  // Switching to the manual choice starts no join of its own: the boxes already show the vertices
  // of the last automatic one.
  connect(CheckBoxJoinPoints, &QCheckBox::toggled, PanelPoints, &QWidget::setEnabled);
  connect(EditSearch, &QLineEdit::textChanged, this, [this](const QString& text) { FillList(1, text); });
  connect(EditSecondSearch, &QLineEdit::textChanged, this, [this](const QString& text) { FillList(2, text); });
  // Accept and reject both pass through done, which shuts the gate Ready.
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs in the constructor and again at each Open, so the captions follow the text table of the
// moment. It touches captions only and leaves choices and the join alone.
void TFormCombpot::ApplyTexts() {
  setWindowTitle(Text(TextCombinedCaption));
  LabelFirstContour->setText(Text(CombContour1));
  LabelSecondContour->setText(Text(CombContour2));
  LabelResult->setText(Text(CombResult));
  LabelJoinSides->setText(Text(CombJoinSides));
  LabelFirstSideFor->setText(Text(CombForContour1));
  LabelFirstPointsFor->setText(Text(CombForContour1));
  LabelSecondSideFor->setText(Text(CombForContour2));
  LabelSecondPointsFor->setText(Text(CombForContour2));
  LabelFirstSide->setText(Text(CombSide));
  LabelSecondSide->setText(Text(CombSide));
  LabelFirstBegin->setText(Text(CombBegin));
  LabelSecondBegin->setText(Text(CombBegin));
  LabelFirstEnd->setText(Text(CombEnd));
  LabelSecondEnd->setText(Text(CombEnd));
  LabelFirstSearch->setText(Text(CombSearch));
  LabelSecondSearch->setText(Text(CombSearch));
  RadioGroupJoinType->setTitle(Text(CombJoinType));
  const vls::TextId types[] = {CombMinus, CombMirror, CombPlus};
  for (int t = 0; t < 3; ++t) RadioTypes->button(t)->setText(Text(types[t]));
  CheckBoxShowContours->setText(Text(CombShowContours));
  CheckBoxJoinPoints->setText(Text(CombJoinPoints));
  for (QTableWidget* grid : {GridFirstContours, GridSecondContours})
    grid->setHorizontalHeaderLabels({Text(CombDate), Text(CombClient), Text(CombNumber)});
  ButtonOk->setText(Text(CombOk));
  ButtonCancel->setText(Text(CombCancel));
}

// Ready has to be set again here because done cleared it when the window last ended.
void TFormCombpot::Open(qint64 currentOrder) {
  ApplyTexts();
  Ready = true;
  {
    // Clearing a search field would otherwise run FillList as a search through textChanged, ahead
    // of the opening lists below.
    const QSignalBlocker a(EditSearch), b(EditSecondSearch);
    EditSearch->clear();
    EditSecondSearch->clear();
  }
  // Each fill ends in a preview and a join. The join after this one still meets list 1 as it was
  // before; the join after the next fill has both lists fresh.
  FillList(2, QString(), true);
  FillList(1, QString(), true);
  // FillList has put list 1 on row 0. Finding the order in a later row moves the current cell,
  // whose signal runs Preview(1) and the join again. An order that is not in the list leaves row 0
  // chosen.
  for (int r = 0; r < m_rows1.size(); ++r)
    if (m_rows1[r].id_zakaz == currentOrder) {
      GridFirstContours->setCurrentCell(r, 0);
      break;
    }
}

// Loads the rows, shows them and ends in Preview, so the contour and the join follow the new list.
// A database error is logged and gives an empty list, which clears the preview as an empty search
// result does.
void TFormCombpot::FillList(int which, const QString& search, bool opening) {
  QTableWidget* grid = which == 1 ? GridFirstContours : GridSecondContours;
  QVector<vls::orders::RecentOrderRow>& rows = which == 1 ? m_rows1 : m_rows2;
  const auto list =
      which == 1 ? vls::orders::RecentOrderList::CombinedFirst : vls::orders::RecentOrderList::CombinedSecond;
  try {
    // The opening read uses neither `list` nor `search`, so both grids open with the result of the
    // same query.
    rows = opening ? vls::orders::ReadCombinedOpeningList(m_db) : vls::orders::ReadRecentOrders(m_db, list, search);
  } catch (const vls::DatabaseError& e) {
    qWarning().noquote() << "combined ceiling list:" << e.message();
    rows.clear();
  }
  {
    // Emptying, filling and choosing a row would each call Preview on a half-built grid. The
    // single call at the end takes their place.
    const QSignalBlocker block(grid);
    // Going through zero rows drops the old items and the old current cell before the new rows are
    // made.
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
      // The number with its version, as the order list shows it: a divided
      // ceiling and its part orders share one number text.
      const QString cells[] = {vls::DayText(rows[r].zakdate.date()), vls::orders::RecentOrderClient(rows[r]),
                               vls::orders::OrderNumberText(QString(), rows[r].numzaks, rows[r].dvers)};
      for (int c = 0; c < 3; ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The list widens for a long number ("ПотолкиПлюс-1001-3"), within
    // what the window has beside the other list.
    grid->resizeColumnsToContents();
    // Frame and scroll bar are counted in, so that the bar does not cover the last column. Columns
    // of 230 in all, a frame of 1 and a bar of 17 need 249, which is raised to 270; a need of 500
    // is cut to 420 and the grid scrolls sideways.
    int needs = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c) needs += grid->columnWidth(c);
    grid->setFixedWidth(std::clamp(needs, 270, 420));
    // The second list opens with no order chosen: its first row is often the
    // order of contour 1 itself, whose outline joined with itself is no room
    // the user asked for. A search chooses its first order found.
    const bool chooseFirst = !rows.isEmpty() && !(opening && which == 2);
    grid->setCurrentCell(chooseFirst ? 0 : -1, 0);
  }
  Preview(which);
}

// Refilling the boxes sets the side to the first and the joint vertices to the first and last,
// because indices chosen on the previous outline mean nothing on a new one. JoinContours must come
// last, as it reads those boxes.
void TFormCombpot::Preview(int which) {
  if (!Ready) return;
  QTableWidget* grid = which == 1 ? GridFirstContours : GridSecondContours;
  const QVector<vls::orders::RecentOrderRow>& rows = which == 1 ? m_rows1 : m_rows2;
  QLabel* image = which == 1 ? Image : ImageSecond;
  const int r = grid->currentRow();
  // A row without coordinates, or whose drawing does not build, clears the
  // contour: the previous order's outline is never joined under this one's name.
  const bool read = r >= 0 && r < rows.size() && Model.Read(which, rows[r].dkoord, rows[r].bform);
  // The reference is taken even when nothing was read, but the points behind it are used only
  // under `read`.
  const CombinedContour& c = Model.Contour(which);

  QImage picture(image->size(), QImage::Format_RGB32);
  const Outline& o = c.outline;
  double s = 1.0;
  if (read) {
    // Contour 1 is scaled by every built row, contour 2 by its outline.
    double minX = 1000000.0, minY = 1000000.0, maxX = -1000000.0, maxY = -1000000.0;
    const size_t rowsUsed = which == 1 ? c.rowsX.size() : 1;
    // The x and y vectors are walked together and stop at the shorter one, in rows as well as in
    // points.
    for (size_t row = 0; row < rowsUsed && row < c.rowsY.size(); ++row)
      for (size_t k = 0; k < c.rowsX[row].size() && k < c.rowsY[row].size(); ++k) {
        minX = std::min(minX, c.rowsX[row][k]);
        maxX = std::max(maxX, c.rowsX[row][k]);
        minY = std::min(minY, c.rowsY[row][k]);
        maxY = std::max(maxY, c.rowsY[row][k]);
      }
    // Only the spans count here, not where the outline lies. Without a single point both spans are
    // -2000000 and CombFitScale answers 1.0.
    s = CombFitScale(maxX - minX, maxY - minY, picture.size(), 20);
  }
  {
    // The block ends the canvas before a QPainter opens on the same picture below: Qt lets only
    // one painter at a time draw on an image.
    vls::PainterCanvas canvas(picture);
    vls::drawing::PaintPreview(canvas, picture.width(), picture.height(), read ? o.x : std::vector<double>{},
                               read ? o.y : std::vector<double>{}, s,
                               QColor(which == 1 ? vls::vcl::Blue : vls::vcl::Maroon));
  }
  if (read) {
    // The letters use the outline's scale but are lifted by 20 pixels. Their boxes are 16 high, so
    // the letter of a vertex at y = 0 still ends 4 pixels above the lower edge.
    QPainter painter(&picture);
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    for (int k = 0; k < o.size(); ++k)
      painter.drawText(QRect(CombScreenPoint(o.x[k], o.y[k], s, picture.height(), 20), QSize(40, 16)),
                       Qt::AlignLeft | Qt::AlignTop, CMultiFactory::PointName(k));
  }
  image->setPixmap(QPixmap::fromImage(picture));

  // A failed read counts as an outline without vertices, whatever Model still holds.
  const int n = read ? o.size() : 0;
  CombRefill(which == 1 ? ComboBoxFirstSide : ComboBoxSecondSide, SideItems(n), 0);
  CombRefill(which == 1 ? ComboBoxFirstBegin : ComboBoxSecondBegin, VertexItems(n), 0);
  CombRefill(which == 1 ? ComboBoxFirstEnd : ComboBoxSecondEnd, VertexItems(n), n - 1);
  JoinContours();
}

JoinControls TFormCombpot::Controls() const {
  JoinControls c;
  c.side1 = ComboBoxFirstSide->currentIndex();
  c.side2 = ComboBoxSecondSide->currentIndex();
  // checkedId is -1 when no button is checked; max turns that into the first type before the cast.
  c.type = static_cast<JoinType>(std::max(0, RadioTypes->checkedId()));
  c.shift = vls::LeadingNumber(SdvigS->text());
  // The four vertex indices below are passed on in either mode. In automatic mode they may be the
  // ones JoinContours wrote there after the last join.
  c.manual = CheckBoxJoinPoints->isChecked();
  c.begin1 = ComboBoxFirstBegin->currentIndex();
  c.end1 = ComboBoxFirstEnd->currentIndex();
  c.begin2 = ComboBoxSecondBegin->currentIndex();
  c.end2 = ComboBoxSecondEnd->currentIndex();
  return c;
}

// Joined is replaced as a whole, and the OK button and the picture are set from that same value,
// so the outline that can be accepted is the one on view.
void TFormCombpot::JoinContours() {
  if (!Ready) return;
  // One order chosen for both contours would lay its room beside itself
  // (twice the corners and the area): no join, and the picture says why.
  const int first = GridFirstContours->currentRow(), second = GridSecondContours->currentRow();
  // The bounds let this run while either list has no row chosen; the order ids are compared only
  // for two valid rows.
  const bool sameOrder = first >= 0 && first < m_rows1.size() && second >= 0 && second < m_rows2.size() &&
                         m_rows1[first].id_zakaz == m_rows2[second].id_zakaz;
  Joined = sameOrder ? JoinResult{} : Model.Join(Controls());
  ButtonOk->setEnabled(Joined.joined);
  QImage picture(ImageResult->size(), QImage::Format_RGB32);
  picture.fill(QColor(CombButtonFace));
  if (Joined.joined) {
    // In manual mode these boxes are the user's input, and writing the result back would overwrite
    // the choice.
    if (!CheckBoxJoinPoints->isChecked()) {
      // The automatic joint vertices, shown for a switch to the manual choice.
      const std::pair<QComboBox*, int> shown[] = {{ComboBoxFirstBegin, Joined.begin1},
                                                  {ComboBoxFirstEnd, Joined.end1},
                                                  {ComboBoxSecondBegin, Joined.begin2},
                                                  {ComboBoxSecondEnd, Joined.end2}};
      for (const auto& [box, index] : shown) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
      }
    }
    // The box is measured from the origin to the largest coordinates. All three outlines count
    // even while the contours are hidden, so ticking CheckBoxShowContours does not change the
    // scale.
    double w = 0, h = 0;
    for (const Outline* o : {&Joined.result, &Joined.contour1, &Joined.contour2})
      for (int k = 0; k < o->size(); ++k) {
        w = std::max(w, o->x[k]);
        h = std::max(h, o->y[k]);
      }
    const double s = CombFitScale(w, h, picture.size(), 10);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(CombGreen), 2));
    painter.setBrush(Qt::white);
    painter.drawPolygon(CombScreenPolygon(Joined.result, s, picture.height()));
    // The contours are drawn after the result, whose white fill would cover them. The hatchings
    // run opposite ways, so an overlap of the two stays readable.
    if (CheckBoxShowContours->isChecked()) {
      painter.setPen(QPen(QColor(vls::vcl::Blue), 1, Qt::DotLine));
      painter.setBrush(QBrush(QColor(vls::vcl::Blue), Qt::FDiagPattern));
      painter.drawPolygon(CombScreenPolygon(Joined.contour1, s, picture.height()));
      painter.setPen(QPen(QColor(vls::vcl::Maroon), 1, Qt::DotLine));
      painter.setBrush(QBrush(QColor(vls::vcl::Maroon), Qt::BDiagPattern));
      painter.drawPolygon(CombScreenPolygon(Joined.contour2, s, picture.height()));
    }
  }
  // Two different orders that give no join leave the picture plain grey: only a missing or doubled
  // choice is put in words.
  if (!Joined.joined && (first < 0 || second < 0 || sameOrder)) {
    // Nothing to join yet: the picture says what is missing.
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                     Text(sameOrder ? txt::CombinedSameOrderTwice : txt::ChooseOrderForEachContour));
  }
  ImageResult->setPixmap(QPixmap::fromImage(picture));
}

// OK, Cancel and Escape end here. The gate closes before the window does, so a late signal can no
// longer replace Joined while the opening command still needs it; Open sets Ready again.
void TFormCombpot::done(int result) {
  Ready = false;
  QDialog::done(result);
}

// All questions come before `store`, and a way out before that call leaves the order untouched.
bool CombineIntoOrder(const TFormCombpot& form, vls::Database& db, qint64 idZakaz, const QString& opened,
                      const vls::TextTable& texts, vls::Prompt& prompt,
                      const std::function<bool(const std::function<bool()>& write)>& store) {
  const QString title = texts.text(CombInformation);
  if (prompt.question(title, texts.text(TextCombineWarning)) != vls::PromptAnswer::Yes) return false;
  // Fewer than three corners enclose no area, so such an outline is refused even if the join
  // counts as made.
  if (!form.Joined.joined || form.Joined.result.size() < 3) {
    prompt.information(title, texts.text(TextContourUndefined));
    return false;
  }
  // This prepared copy, and not the form's outline, is both turned into text and compared with
  // that text below.
  const Outline joined = UprightForStoring(form.Joined.result);
  const QString text = vls::editor::CombinedCeilingText(joined.x, joined.y);
  // The written lengths must build the room that was shown.
  if (!TextBuildsOutline(text, joined) &&
      prompt.question(title, texts.text(TextRoomBuildsOtherwise)) != vls::PromptAnswer::Yes)
    return false;
  // The questions are asked: the write is one action, a failure told by `store`.
  bool meanwhile = false;
  // `meanwhile` keeps two kinds of failure apart. When StoreCombinedCeiling answers false, the
  // order no longer held `opened`, and the warning below tells it; when the action itself fails,
  // the flag stays false and no second message follows.
  const bool stored = store([&] {
    meanwhile = !vls::editor::StoreCombinedCeiling(db, idZakaz, opened, text);
    return !meanwhile;
  });
  // Shown only after `store` has returned, so the action on the order does not wait for the user
  // to close a message.
  if (meanwhile) prompt.warning(title, texts.text(TextDrawingChangedMeanwhile));
  return stored;
}

}  // namespace vls::editor::multi::ui

#include "moc_formcombpot.cpp"
