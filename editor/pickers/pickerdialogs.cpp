/*
 * Builds a modal dialog with a preview on the left and a searchable order grid on the right, in a
 * figure or a polygon variant chosen once at construction. Typing in the search box runs
 * RunSearch, which lets the picker read the rows, refills the grid and shows the picker's current
 * row. Moving in the grid goes straight to ShowRow, which makes the picker follow and repaints.
 * The load and cancel buttons only close the dialog with accept or reject; the chosen outline
 * stays readable through Picker(), and the typed scale and shifts in the public edits.
 */
#include "editor/pickers/pickerdialogs.h"

#include "platform/canvas.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "shell/commafilter.h"
#include "construct/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"
#include "files/accounting/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vls::editor::pickers {

namespace {

// Captions are looked up by these ids in the text table; only "AB=", "DX=" and "DY=" are written
// literally.
constexpr TextId TextSearch = txt::Search;
constexpr TextId TextCancelButton = txt::Cancel;
constexpr TextId TextDateTitle = txt::DatePickers;
constexpr TextId TextClientTitle = txt::ClientClients;
constexpr TextId TextNumberTitle = txt::Number;
constexpr TextId TextPickerCaption = txt::LoadingOrders;
constexpr TextId TextPictureHeading = txt::Draft;
constexpr TextId TextLoadButton = txt::Loading;
constexpr TextId TextScaling = txt::ScaleBy;
constexpr TextId TextShiftX = txt::ShiftX;
constexpr TextId TextShiftY = txt::ShiftY;

QLabel* PickerLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// Used for the three number fields. The search box is created directly instead, so it gets neither
// the comma filter nor the 90-pixel limit.
QLineEdit* PickerEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaximumWidth(90);
  vls::shell::InstallCommaToPoint(edit);
  return edit;
}

}  // namespace

// The text table is kept by reference and is read again at every repaint, so it must outlive the
// dialog. The same holds for the database, which the picker queries at every search. The picture
// size is fixed here and serves the label, the image and the scale alike.
OrderPickerDialog::OrderPickerDialog(vls::Database& db, const vls::TextTable& texts, vls::Prompt* prompt, bool polygon,
                                     QWidget* parent)
    : QDialog(parent),
      m_texts(texts),
      m_prompt(prompt),
      m_polygon(polygon),
      m_picker(db, polygon ? vls::orders::RecentOrderList::PolygonPicker : vls::orders::RecentOrderList::FigurePicker),
      m_pictureWidth(polygon ? 264 : 287),
      m_pictureHeight(polygon ? 261 : 289) {
  setObjectName(QString::fromLatin1(polygon ? "TFormLoaPoly" : "TFormLoadFig"));
  setWindowTitle(texts.text(TextPickerCaption));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns, 1);

  auto* left = new QVBoxLayout;
  columns->addLayout(left);
  LabelHeading = PickerLabel(texts.text(TextPictureHeading), "Label1", this);
  QFont heading = LabelHeading->font();
  heading.setBold(true);
  LabelHeading->setFont(heading);
  LabelHeading->setStyleSheet(QStringLiteral("color: #800000"));
  left->addWidget(LabelHeading);
  Image = PickerLabel(QString(), "Image", this);
  Image->setFixedSize(m_pictureWidth, m_pictureHeight);
  Image->setFrameShape(QFrame::Panel);
  Image->setFrameShadow(QFrame::Sunken);
  left->addWidget(Image);
  auto* sizes = new QHBoxLayout;
  LabelWidth = PickerLabel(QString(), "Label2", this);
  LabelHeight = PickerLabel(QString(), "Label3", this);
  // The size labels share the heading's bold font but not its colour, which is a style sheet set
  // on the heading alone.
  for (QLabel* l : {LabelWidth, LabelHeight}) {
    l->setFont(heading);
    sizes->addWidget(l);
  }
  left->addLayout(sizes);
  // The three edits exist only in this branch and stay null in the figure picker, so code that
  // touches them has to test m_polygon first.
  if (polygon) {
    auto* numbers = new QGridLayout;
    numbers->addWidget(PickerLabel(texts.text(TextScaling), "Label6", this), 0, 0);
    numbers->addWidget(PickerLabel(QStringLiteral("AB="), "Label4", this), 0, 1);
    EditScale = PickerEdit("Edit1", this);
    numbers->addWidget(EditScale, 0, 2);
    numbers->addWidget(PickerLabel(texts.text(TextShiftX), "Label5", this), 1, 0);
    numbers->addWidget(PickerLabel(QStringLiteral("DX="), "Label7", this), 1, 1);
    EditShiftX = PickerEdit("Edit2", this);
    numbers->addWidget(EditShiftX, 1, 2);
    numbers->addWidget(PickerLabel(texts.text(TextShiftY), "Label8", this), 2, 0);
    numbers->addWidget(PickerLabel(QStringLiteral("DY="), "Label9", this), 2, 1);
    EditShiftY = PickerEdit("Edit3", this);
    numbers->addWidget(EditShiftY, 2, 2);
    left->addLayout(numbers);
  }
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  columns->addLayout(right, 1);
  auto* search = new QHBoxLayout;
  // "Label4" already names the "AB=" caption in the polygon variant, so the search label takes
  // another object name there to keep the names distinct.
  auto* searchLabel = PickerLabel(texts.text(TextSearch), polygon ? "Label10" : "Label4", this);
  searchLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  search->addWidget(searchLabel, 1);
  EditSearch = new QLineEdit(this);
  EditSearch->setObjectName(QStringLiteral("EditSearch"));
  EditSearch->setFixedWidth(124);
  search->addWidget(EditSearch);
  right->addLayout(search);
  GridOrders = new QTableWidget(0, 3, this);
  GridOrders->setObjectName(QStringLiteral("DBGrid1"));
  GridOrders->setHorizontalHeaderLabels(
      {texts.text(TextDateTitle), texts.text(TextClientTitle), texts.text(TextNumberTitle)});
  GridOrders->verticalHeader()->hide();
  GridOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridOrders->setSelectionMode(QAbstractItemView::SingleSelection);
  GridOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The date and the number keep their whole text in the font shown; the
  // client takes the rest.
  GridOrders->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  GridOrders->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  GridOrders->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // Room for three texts of a date's width plus 60 pixels, measured in the grid's own font.
  GridOrders->setMinimumWidth(GridOrders->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) * 3 + 60);
  right->addWidget(GridOrders, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonLoad = new QPushButton(texts.text(TextLoadButton), this);
  ButtonLoad->setObjectName(QStringLiteral("Button1"));
  // As the default button it also answers Enter pressed in the search box, which accepts the
  // dialog with the current row.
  ButtonLoad->setDefault(true);
  ButtonCancel = new QPushButton(texts.text(TextCancelButton), this);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  buttons->addWidget(ButtonLoad);
  buttons->addWidget(ButtonCancel);
  outer->addLayout(buttons);
  resize(583, polygon ? 510 : 404);

  connect(ButtonLoad, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Each change of the text runs the statement again; there is no delay and no search button.
  connect(EditSearch, &QLineEdit::textChanged, this, [this](const QString& text) { RunSearch(text); });
  // Only the new row is taken from the signal. A move to another column of the same row also
  // arrives here, and then just repaints.
  connect(GridOrders, &QTableWidget::currentCellChanged, this, [this](int row) { ShowRow(row); });
  // The empty text fills the grid on opening. This has to come last, because RunSearch writes to
  // the grid, the image and the labels created above.
  RunSearch(QString());
}

void OrderPickerDialog::RunSearch(const QString& text) {
  QString error;
  if (!m_picker.Search(text, &error)) {
    // A failed search leaves the picker's rows untouched, so returning here keeps grid and picture
    // in step with each other. Without a prompt the failure passes silently.
    if (m_prompt) m_prompt->error(QString(), error);
    return;
  }
  FillGrid();
  // Called by hand because FillGrid blocks the signal that would otherwise trigger it.
  ShowRow(m_picker.CurrentRow());
}

void OrderPickerDialog::FillGrid() {
  // Changing the row count or the current cell would emit currentCellChanged and make ShowRow
  // select a row halfway through the refill. The blocker silences only the table widget, so the
  // view still follows its model, and it ends with this function.
  const QSignalBlocker block(GridOrders);
  const auto& rows = m_picker.Rows();
  GridOrders->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rows.size(); ++r) {
    const QStringList cells = RecentOrderCells(rows[r]);
    // The table owns its items and deletes the one a new item replaces, so refilling needs no
    // cleanup.
    for (int c = 0; c < 3; ++c) GridOrders->setItem(r, c, new QTableWidgetItem(cells.value(c)));
  }
  // With no rows this passes -1, which leaves the grid without a current cell.
  GridOrders->setCurrentCell(m_picker.CurrentRow(), 0);
}

// Every change of the current row rebuilds and repaints its drawing.
void OrderPickerDialog::ShowRow(int row) {
  // After a search the picker has already selected this row, so the drawing is not rebuilt a
  // second time. A row clicked in the grid differs and is rebuilt here, before extent and outline
  // are read.
  if (row != m_picker.CurrentRow()) m_picker.Select(row);
  QImage picture(m_pictureWidth, m_pictureHeight, QImage::Format_RGB32);
  const double scale = vls::drawing::PreviewScale(m_picker.Extent(), m_pictureWidth, m_pictureHeight);
  bool painted = false;
  {
    // The canvas lives only in this block, so painting on the image has ended before it is
    // converted to a pixmap.
    vls::PainterCanvas canvas(picture);
    painted = vls::drawing::PaintPreview(canvas, m_pictureWidth, m_pictureHeight, m_picker.OutlineX(),
                                         m_picker.OutlineY(), scale);
  }
  Image->setPixmap(QPixmap::fromImage(picture));
  if (!painted) return;
  LabelWidth->setText(vls::drawing::PreviewWidthText(m_texts, m_picker.Extent().width));
  LabelHeight->setText(vls::drawing::PreviewHeightText(m_texts, m_picker.Extent().height));
  // Every outline measured shows its side AB, a zero one too (its points are
  // then taken unscaled).
  if (m_polygon && m_picker.OutlineX().size() > 2) EditScale->setText(vls::FloatToSqlTextF(m_picker.SideAB(), 2));
}

}  // namespace vls::editor::pickers

#include "moc_pickerdialogs.cpp"
