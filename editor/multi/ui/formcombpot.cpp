#include "editor/multi/ui/formcombpot.h"

#include "construct/drawing/storeddrawing.h"
#include "editor/multi/ui/widgetnames.h"
#include "editor/views/handoffs.h"
#include "geometry/multifactory.h"
#include "platform/canvas.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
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
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vls::editor::multi::ui {

namespace {

enum : int {
  CombInformation = 52,
  CombSide = 847,
  CombBegin = 885,
  CombContour1 = 886,
  CombContour2 = 887,
  CombResult = 888,
  CombJoinSides = 889,
  CombForContour1 = 890,
  CombForContour2 = 891,
  CombJoinType = 892,
  CombMinus = 893,
  CombMirror = 894,
  CombShowContours = 895,
  CombJoinPoints = 896,
  CombPlus = 899,
  CombEnd = 900,
  CombSearch = 453,
  CombDate = 628,
  CombClient = 427,
  CombNumber = 457,
  CombOk = 368,
  CombCancel = 367,
};

constexpr QRgb CombButtonFace = 0xfff0f0f0;
constexpr QRgb CombGreen = 0xff008000;

// One row of a grid, a widget per column from the left.
void CombRow(QGridLayout* grid, int row, std::initializer_list<QWidget*> widgets) {
  int column = 0;
  for (QWidget* w : widgets) grid->addWidget(w, row, column++);
}

QComboBox* CombDropDown(QWidget* parent, const char* name) {
  auto* box = Named(new QComboBox(parent), name);
  box->setEditable(false);
  box->setMinimumWidth(60);
  return box;
}

QLabel* CombPicture(QWidget* parent, const char* name, int w, int h) {
  auto* label = Named(new QLabel(parent), name);
  label->setFixedSize(w, h);
  QImage blank(w, h, QImage::Format_RGB32);
  blank.fill(QColor(CombButtonFace));
  label->setPixmap(QPixmap::fromImage(blank));
  return label;
}

QPoint CombScreenPoint(double x, double y, double s, int height, int up) {
  return {static_cast<int>(std::trunc(x * s)) + 5, height - static_cast<int>(std::trunc(y * s)) - up};
}

// Pixels per cm that fit a box of w by h into the picture, less `margin`.
double CombFitScale(double w, double h, const QSize& picture, int margin) {
  const double side = std::min(picture.width(), picture.height()) - margin;
  if (w > h && w > 0) return side / w;
  if (h > 0) return side / h;
  return 1.0;
}

QPolygon CombScreenPolygon(const Outline& o, double s, int height) {
  QPolygon p;
  for (int k = 0; k < o.size(); ++k) p << CombScreenPoint(o.x[k], o.y[k], s, height, 5);
  return p;
}

void CombRefill(QComboBox* box, const QStringList& items, int select) {
  const QSignalBlocker block(box);
  box->clear();
  box->addItems(items);
  box->setCurrentIndex(items.isEmpty() ? -1 : select);
}

}  // namespace

TFormCombpot::TFormCombpot(vls::Database& db, const vls::TextTable& texts, QWidget* parent)
    : QDialog(parent), m_db(db), m_texts(texts) {
  setObjectName(QStringLiteral("FormCombpot"));
  BuildWidgets();
  ApplyTexts();
  Ready = true;
}

QString TFormCombpot::Text(int number) const { return m_texts.text(number); }

void TFormCombpot::BuildWidgets() {
  setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
  auto* root = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  root->addLayout(columns, 1);

  const auto listColumn = [this, columns](const char* title, QLabel*& titleLabel, QTableWidget*& grid,
                                          const char* gridName, QLabel*& searchLabel, const char* searchLabelName,
                                          QLineEdit*& search, const char* searchName, QLabel*& image,
                                          const char* imageName, int imageHeight) {
    auto* box = new QVBoxLayout;
    titleLabel = Named(new QLabel(this), title);
    box->addWidget(titleLabel);
    grid = Named(new QTableWidget(0, 3, this), gridName);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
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

  columns->addLayout(listColumn("Label9", Label9, DBGrid1, "DBGrid1", Label8, "Label8", EditSearch, "EditSearch", Image,
                                "Image", 273));

  auto* middle = new QVBoxLayout;
  Label4 = Named(new QLabel(this), "Label4");
  middle->addWidget(Label4);
  // The joined picture leaves room below it for the join settings, the
  // joint panel and the buttons on a 768-pixel screen.
  Image2 = CombPicture(this, "Image2", 459, 330);
  middle->addWidget(Image2);

  auto* frame = Named(new QGroupBox(this), "Frame");
  auto* grid = new QGridLayout(frame);
  Label13 = Named(new QLabel(frame), "Label13");
  grid->addWidget(Label13, 0, 0, 1, 4);
  Label6 = Named(new QLabel(frame), "Label6");
  Label7 = Named(new QLabel(frame), "Label7");
  ComboBox1 = CombDropDown(frame, "ComboBox1");
  Label11 = Named(new QLabel(frame), "Label11");
  Label10 = Named(new QLabel(frame), "Label10");
  ComboBox3 = CombDropDown(frame, "ComboBox3");
  CombRow(grid, 1, {Label6, Label7, ComboBox1});
  CombRow(grid, 2, {Label11, Label10, ComboBox3});
  RadioGroup1 = Named(new QGroupBox(frame), "RadioGroup1");
  RadioTypes = new QButtonGroup(this);
  auto* types = new QHBoxLayout(RadioGroup1);
  for (int t = 0; t < 3; ++t) {
    auto* button = new QRadioButton(RadioGroup1);
    button->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(t));
    RadioTypes->addButton(button, t);
    types->addWidget(button);
  }
  RadioTypes->button(0)->setChecked(true);
  grid->addWidget(RadioGroup1, 3, 0, 1, 4);
  SdvigS = Named(new QLineEdit(QStringLiteral("0"), frame), "SdvigS");
  SdvigS->setMaximumWidth(90);
  CheckBox1 = Named(new QCheckBox(frame), "CheckBox1");
  CheckBox1->setChecked(true);
  grid->addWidget(SdvigS, 4, 0);
  grid->addWidget(CheckBox1, 4, 1, 1, 3);
  middle->addWidget(frame);

  auto* joints = new QHBoxLayout;
  CheckBox2 = Named(new QCheckBox(this), "CheckBox2");
  joints->addWidget(CheckBox2);
  Panel1 = Named(new QWidget(this), "Panel1");
  auto* panel = new QGridLayout(Panel1);
  panel->setContentsMargins(0, 0, 0, 0);
  Label17 = Named(new QLabel(Panel1), "Label17");
  Label5 = Named(new QLabel(Panel1), "Label5");
  ComboBox5 = CombDropDown(Panel1, "ComboBox5");
  Label14 = Named(new QLabel(Panel1), "Label14");
  ComboBox6 = CombDropDown(Panel1, "ComboBox6");
  Label19 = Named(new QLabel(Panel1), "Label19");
  Label15 = Named(new QLabel(Panel1), "Label15");
  ComboBox7 = CombDropDown(Panel1, "ComboBox7");
  Label16 = Named(new QLabel(Panel1), "Label16");
  ComboBox8 = CombDropDown(Panel1, "ComboBox8");
  CombRow(panel, 0, {Label17, Label5, ComboBox5, Label14, ComboBox6});
  CombRow(panel, 1, {Label19, Label15, ComboBox7, Label16, ComboBox8});
  Panel1->setEnabled(false);
  joints->addWidget(Panel1, 1);
  middle->addLayout(joints);
  middle->addStretch(1);
  columns->addLayout(middle);

  columns->addLayout(
      listColumn("Label1", Label1, DBGrid2, "DBGrid2", Label12, "Label12", Edit1, "Edit1", Image1, "Image1", 271));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  Button1 = Named(new QPushButton(this), "Button1");
  Button1->setDefault(true);
  Button2 = Named(new QPushButton(this), "Button2");
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  root->addLayout(buttons);
  resize(1096, 660);

  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { Preview(1); });
  connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { Preview(2); });
  for (QComboBox* box : {ComboBox1, ComboBox3, ComboBox5, ComboBox6, ComboBox7, ComboBox8})
    connect(box, &QComboBox::activated, this, [this] { JoinContours(); });
  connect(RadioTypes, &QButtonGroup::idClicked, this, [this] { JoinContours(); });
  connect(SdvigS, &QLineEdit::textChanged, this, [this] { JoinContours(); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { JoinContours(); });
  connect(CheckBox2, &QCheckBox::toggled, Panel1, &QWidget::setEnabled);
  connect(EditSearch, &QLineEdit::textChanged, this, [this](const QString& text) { FillList(1, text); });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) { FillList(2, text); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCombpot::ApplyTexts() {
  setWindowTitle(Text(TextCombinedCaption));
  Label9->setText(Text(CombContour1));
  Label1->setText(Text(CombContour2));
  Label4->setText(Text(CombResult));
  Label13->setText(Text(CombJoinSides));
  Label6->setText(Text(CombForContour1));
  Label17->setText(Text(CombForContour1));
  Label11->setText(Text(CombForContour2));
  Label19->setText(Text(CombForContour2));
  Label7->setText(Text(CombSide));
  Label10->setText(Text(CombSide));
  Label5->setText(Text(CombBegin));
  Label15->setText(Text(CombBegin));
  Label14->setText(Text(CombEnd));
  Label16->setText(Text(CombEnd));
  Label8->setText(Text(CombSearch));
  Label12->setText(Text(CombSearch));
  RadioGroup1->setTitle(Text(CombJoinType));
  const int types[] = {CombMinus, CombMirror, CombPlus};
  for (int t = 0; t < 3; ++t) RadioTypes->button(t)->setText(Text(types[t]));
  CheckBox1->setText(Text(CombShowContours));
  CheckBox2->setText(Text(CombJoinPoints));
  for (QTableWidget* grid : {DBGrid1, DBGrid2})
    grid->setHorizontalHeaderLabels({Text(CombDate), Text(CombClient), Text(CombNumber)});
  Button1->setText(Text(CombOk));
  Button2->setText(Text(CombCancel));
}

void TFormCombpot::Open(qint64 currentOrder) {
  ApplyTexts();
  Ready = true;
  {
    const QSignalBlocker a(EditSearch), b(Edit1);
    EditSearch->clear();
    Edit1->clear();
  }
  FillList(2, QString(), true);
  FillList(1, QString(), true);
  for (int r = 0; r < m_rows1.size(); ++r)
    if (m_rows1[r].id_zakaz == currentOrder) {
      DBGrid1->setCurrentCell(r, 0);
      break;
    }
}

void TFormCombpot::FillList(int which, const QString& search, bool opening) {
  QTableWidget* grid = which == 1 ? DBGrid1 : DBGrid2;
  QVector<vls::orders::RecentOrderRow>& rows = which == 1 ? m_rows1 : m_rows2;
  const auto list =
      which == 1 ? vls::orders::RecentOrderList::CombinedFirst : vls::orders::RecentOrderList::CombinedSecond;
  try {
    rows = vls::orders::LoadRecentOrders(m_db, opening ? vls::orders::CombinedOpeningList(m_db.dialect())
                                                       : vls::orders::RecentOrderSearch(m_db.dialect(), list, search));
  } catch (const vls::DatabaseError& e) {
    qWarning().noquote() << "combined ceiling list:" << e.message();
    rows.clear();
  }
  {
    const QSignalBlocker block(grid);
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(rows.size()));
    const QLocale locale;
    for (int r = 0; r < rows.size(); ++r) {
      const QString cells[] = {locale.toString(rows[r].zakdate.date(), QLocale::ShortFormat),
                               vls::orders::RecentOrderClient(rows[r]), rows[r].numzaks};
      for (int c = 0; c < 3; ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grid->setCurrentCell(rows.isEmpty() ? -1 : 0, 0);
  }
  Preview(which);
}

void TFormCombpot::Preview(int which) {
  if (!Ready) return;
  QTableWidget* grid = which == 1 ? DBGrid1 : DBGrid2;
  const QVector<vls::orders::RecentOrderRow>& rows = which == 1 ? m_rows1 : m_rows2;
  QLabel* image = which == 1 ? Image : Image1;
  const int r = grid->currentRow();
  // A row without coordinates, or whose drawing does not build, clears the
  // contour: the previous order's outline is never joined under this one's name.
  const bool read = r >= 0 && r < rows.size() && Model.Read(which, rows[r].dkoord, rows[r].bform);
  const CombinedContour& c = Model.Contour(which);

  QImage picture(image->size(), QImage::Format_RGB32);
  const Outline& o = c.outline;
  double s = 1.0;
  if (read) {
    // Contour 1 is scaled by every built row, contour 2 by its outline.
    double minX = 1000000.0, minY = 1000000.0, maxX = -1000000.0, maxY = -1000000.0;
    const size_t rowsUsed = which == 1 ? c.rowsX.size() : 1;
    for (size_t row = 0; row < rowsUsed && row < c.rowsY.size(); ++row)
      for (size_t k = 0; k < c.rowsX[row].size() && k < c.rowsY[row].size(); ++k) {
        minX = std::min(minX, c.rowsX[row][k]);
        maxX = std::max(maxX, c.rowsX[row][k]);
        minY = std::min(minY, c.rowsY[row][k]);
        maxY = std::max(maxY, c.rowsY[row][k]);
      }
    s = CombFitScale(maxX - minX, maxY - minY, picture.size(), 20);
  }
  {
    vls::PainterCanvas canvas(picture);
    vls::drawing::PaintPreview(canvas, picture.width(), picture.height(), read ? o.x : std::vector<double>{},
                               read ? o.y : std::vector<double>{}, s,
                               QColor(which == 1 ? vls::vcl::Blue : vls::vcl::Maroon));
  }
  if (read) {
    QPainter painter(&picture);
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    for (int k = 0; k < o.size(); ++k)
      painter.drawText(QRect(CombScreenPoint(o.x[k], o.y[k], s, picture.height(), 20), QSize(40, 16)),
                       Qt::AlignLeft | Qt::AlignTop, CMultiFactory::PointName(k));
  }
  image->setPixmap(QPixmap::fromImage(picture));

  const int n = read ? o.size() : 0;
  CombRefill(which == 1 ? ComboBox1 : ComboBox3, SideItems(n), 0);
  CombRefill(which == 1 ? ComboBox5 : ComboBox7, VertexItems(n), 0);
  CombRefill(which == 1 ? ComboBox6 : ComboBox8, VertexItems(n), n - 1);
  JoinContours();
}

JoinControls TFormCombpot::Controls() const {
  JoinControls c;
  c.side1 = ComboBox1->currentIndex();
  c.side2 = ComboBox3->currentIndex();
  c.type = static_cast<JoinType>(std::max(0, RadioTypes->checkedId()));
  c.shift = vls::LeadingNumber(SdvigS->text());
  c.manual = CheckBox2->isChecked();
  c.begin1 = ComboBox5->currentIndex();
  c.end1 = ComboBox6->currentIndex();
  c.begin2 = ComboBox7->currentIndex();
  c.end2 = ComboBox8->currentIndex();
  return c;
}

void TFormCombpot::JoinContours() {
  if (!Ready) return;
  Joined = Model.Join(Controls());
  Button1->setEnabled(Joined.joined);
  QImage picture(Image2->size(), QImage::Format_RGB32);
  picture.fill(QColor(CombButtonFace));
  if (Joined.joined) {
    if (!CheckBox2->isChecked()) {
      // The automatic joint vertices, shown for a switch to the manual choice.
      const std::pair<QComboBox*, int> shown[] = {
          {ComboBox5, Joined.begin1}, {ComboBox6, Joined.end1}, {ComboBox7, Joined.begin2}, {ComboBox8, Joined.end2}};
      for (const auto& [box, index] : shown) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
      }
    }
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
    if (CheckBox1->isChecked()) {
      painter.setPen(QPen(QColor(vls::vcl::Blue), 1, Qt::DotLine));
      painter.setBrush(QBrush(QColor(vls::vcl::Blue), Qt::FDiagPattern));
      painter.drawPolygon(CombScreenPolygon(Joined.contour1, s, picture.height()));
      painter.setPen(QPen(QColor(vls::vcl::Maroon), 1, Qt::DotLine));
      painter.setBrush(QBrush(QColor(vls::vcl::Maroon), Qt::BDiagPattern));
      painter.drawPolygon(CombScreenPolygon(Joined.contour2, s, picture.height()));
    }
  }
  Image2->setPixmap(QPixmap::fromImage(picture));
}

void TFormCombpot::done(int result) {
  Ready = false;
  QDialog::done(result);
}

bool CombineIntoOrder(const TFormCombpot& form, vls::Database& db, qint64 idZakaz, const QString& opened,
                      const vls::TextTable& texts, vls::Prompt& prompt) {
  const QString title = texts.text(CombInformation);
  if (prompt.question(title, texts.text(TextCombineWarning)) != vls::PromptAnswer::Yes) return false;
  const Outline& joined = form.Joined.result;
  if (!form.Joined.joined || joined.size() < 3) {
    prompt.information(title, texts.text(TextContourUndefined));
    return false;
  }
  const QString text = vls::editor::CombinedCeilingText(joined.x, joined.y);
  // The written lengths must build the room that was shown.
  if (!TextBuildsOutline(text, joined) &&
      prompt.question(title, texts.text(TextRoomBuildsOtherwise)) != vls::PromptAnswer::Yes)
    return false;
  try {
    if (!vls::editor::StoreCombinedCeiling(db, idZakaz, opened, text)) {
      prompt.warning(title, texts.text(TextDrawingChangedMeanwhile));
      return false;
    }
  } catch (const vls::DatabaseError& e) {
    prompt.error(title, e.message());
    return false;
  }
  return true;
}

}  // namespace vls::editor::multi::ui

#include "moc_formcombpot.cpp"
