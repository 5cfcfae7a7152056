#include "orders/ui/archivewindow.h"

#include "orders/orderarchive.h"
#include "orders/orderscontext.h"
#include "platform/canvas.h"
#include "platform/databaseerror.h"
#include "platform/daytext.h"
#include "platform/prompt.h"
#include "platform/ui/daypicker.h"
#include "platform/daytext.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "catalog/textids.h"
#include "orders/textids.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vls::orders::ui {

namespace {

constexpr int kPictureWidth = 253;
constexpr int kPictureHeight = 265;
constexpr TextId kPeriodError = txt::DateTimesSetError;  // "Ошибка задания даты архивирования"
constexpr TextId kRestoringCaption = txt::RestoringArchive;  // "Извлечение из архива"
constexpr TextId kRestoringLabel = txt::RestoringOrders;     // "Реархивация"

}  // namespace

TFormZakArch::TFormZakArch(vls::Database& db, vls::Settings& settings, std::function<QString(vls::TextId)> text,
                           vls::Prompt& prompt, QWidget* parent)
    : QDialog(parent),
      m_ctx(std::make_unique<vls::orders::OrdersContext>(db, settings)),
      m_text(std::move(text)),
      m_prompt(prompt) {
  setObjectName(QStringLiteral("FormZakArch"));
  setWindowTitle(m_text(txt::ExtractArchive));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(m_text(txt::OrdersOrders), this));
  GridOrders = new QTableWidget(0, 3, this);
  GridOrders->setObjectName(QStringLiteral("DBGrid1"));
  GridOrders->setHorizontalHeaderLabels(
      {m_text(txt::OrdersNumber), m_text(txt::CompanyOrders), m_text(txt::OrdersDate)});
  // The columns' widths; a title wider in the language shown widens its column.
  const int widths[] = {110, 150, 130};
  for (int c = 0; c < 3; ++c) GridOrders->setColumnWidth(c, widths[c]);
  GridOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridOrders->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridOrders->verticalHeader()->hide();
  connect(GridOrders, &QTableWidget::currentCellChanged, this, [this](int row) { ShowPreview(row); });
  left->addWidget(GridOrders, 1);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* criterion = new QLabel(m_text(txt::SearchCriteria), this);
  criterion->setObjectName(QStringLiteral("Label4"));
  right->addWidget(criterion);
  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(m_text(txt::ByOrdersNumber), this));
  EditSearch = new QLineEdit(this);
  EditSearch->setObjectName(QStringLiteral("EditSearch"));
  search->addWidget(EditSearch);
  ToolButtonSearch = new QToolButton(this);
  ToolButtonSearch->setObjectName(QStringLiteral("SpeedButton1"));
  ToolButtonSearch->setToolTip(m_text(txt::Search));
  ToolButtonSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  connect(ToolButtonSearch, &QToolButton::clicked, this, &TFormZakArch::Search);
  search->addWidget(ToolButtonSearch);
  right->addLayout(search);
  right->addWidget(new QLabel(m_text(txt::DraftOrders), this));
  Image = new QLabel(this);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setFixedSize(kPictureWidth, kPictureHeight);
  right->addWidget(Image);
  CheckBoxPeriod = new QCheckBox(m_text(txt::OverThePeriod), this);
  CheckBoxPeriod->setObjectName(QStringLiteral("CheckBox1"));
  right->addWidget(CheckBoxPeriod);
  auto* dates = new QGridLayout;
  DateBeg = vls::ui::DayPicker(this, "DateBeg");
  DateEnd = vls::ui::DayPicker(this, "DateEnd");
  dates->addWidget(new QLabel(m_text(txt::From), this), 0, 0);
  dates->addWidget(DateBeg, 0, 1);
  dates->addWidget(new QLabel(m_text(txt::ToOtchform), this), 1, 0);
  dates->addWidget(DateEnd, 1, 1);
  right->addLayout(dates);
  connect(CheckBoxPeriod, &QCheckBox::toggled, this, [this](bool period) {
    GridOrders->setEnabled(!period);
    DateBeg->setEnabled(period);
    DateEnd->setEnabled(period);
  });
  right->addStretch();
  auto* buttons = new QHBoxLayout;
  ButtonOk = new QPushButton(m_text(txt::OK), this);
  ButtonOk->setObjectName(QStringLiteral("Button1"));
  ButtonCancel = new QPushButton(m_text(txt::Cancel), this);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  ButtonCancel->setDefault(true);
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    if (Extract()) accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  right->addLayout(buttons);
  layout->addLayout(right);
  resize(720, 460);
}

TFormZakArch::~TFormZakArch() = default;

void TFormZakArch::showEvent(QShowEvent* event) {
  Prepare();
  QDialog::showEvent(event);
}

void TFormZakArch::Prepare() {
  const QDate today = QDate::currentDate();
  DateBeg->setDate(today.addDays(-60));
  DateEnd->setDate(today.addDays(-40));
  CheckBoxPeriod->setChecked(false);
  DateBeg->setEnabled(false);
  DateEnd->setEnabled(false);
  GridOrders->setEnabled(true);
  EditSearch->clear();
  m_restored = 0;
  Fill(QString());
}

int TFormZakArch::RowCount() const { return GridOrders->rowCount(); }

void TFormZakArch::Fill(const QString& search) {
  const QList<ArchivedOrder> orders = ListArchivedOrders(m_ctx->db, search);
  const QSignalBlocker block(GridOrders);
  GridOrders->clearSelection();
  GridOrders->setRowCount(int(orders.size()));
  m_ids.clear();
  m_outlines.clear();
  for (int r = 0; r < orders.size(); ++r) {
    const ArchivedOrder& o = orders[r];
    m_ids << o.id;
    m_outlines << o.dkoord;
    GridOrders->setItem(r, 0, new QTableWidgetItem(o.number));
    GridOrders->setItem(r, 1, new QTableWidgetItem(o.company));
    GridOrders->setItem(r, 2, new QTableWidgetItem(vls::DayText(o.zakdate.date())));
  }
  if (!orders.isEmpty()) GridOrders->setCurrentCell(0, 0);
  ShowPreview(orders.isEmpty() ? -1 : 0);
}

void TFormZakArch::Search() { Fill(EditSearch->text()); }

void TFormZakArch::ShowPreview(int row) {
  QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  picture.fill(palette().color(QPalette::Button));
  m_painted = false;
  if (row >= 0 && row < m_outlines.size()) {
    vls::PainterCanvas canvas(picture);
    m_painted = PaintArchivedOutline(canvas, kPictureWidth, kPictureHeight, m_outlines[row]);
  }
  Image->setPixmap(QPixmap::fromImage(picture));
}

bool TFormZakArch::Extract() {
  QList<int> ids;
  // A valid period moves its orders alone; after a period error the chosen
  // rows still go.
  const bool period = CheckBoxPeriod->isChecked() && DateBeg->date() <= DateEnd->date();
  if (period) {
    ids = ArchivedInPeriod(m_ctx->db, DateBeg->date(), DateEnd->date());
  } else {
    if (CheckBoxPeriod->isChecked()) m_prompt.error(QString(), m_text(kPeriodError));
    for (const QModelIndex& index : GridOrders->selectionModel()->selectedRows()) ids << m_ids.value(index.row());
  }
  // A period's orders are moved under a progress window; chosen rows without.
  std::unique_ptr<QProgressDialog> progress;
  if (period) {
    progress = std::make_unique<QProgressDialog>(m_text(kRestoringLabel), QString(), 0, 100, this);
    progress->setWindowTitle(m_text(kRestoringCaption));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setValue(0);
  }
  auto step = [&progress](int done, int total) {
    if (progress) progress->setValue(total > 0 ? done * 100 / total : 0);
  };
  try {
    m_restored = int(RestoreArchivedOrders(*m_ctx, ids, step).size());
  } catch (const vls::DatabaseError& e) {
    progress.reset();
    m_prompt.failure(e);
    Fill(EditSearch->text());
    return false;
  }
  return true;
}

}  // namespace vls::orders::ui

#include "moc_archivewindow.cpp"
