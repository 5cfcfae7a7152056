/*
 * Paints a one-column grid of picture previews and runs the dialog frame around it. Painting pulls
 * its data: the delegate asks the grid's CellAt for a row, and the dialog answers through Preview,
 * which loads a picture on the first request and then serves it from m_previews. The navigator
 * buttons, a new current cell in the grid and LocateKey all pass through SetCurrent, so m_current,
 * the grid and the window's own controls change together. After a derived window has read its rows
 * anew it must call Rebuild, because the kept previews and the grid's row count still describe the
 * old list.
 */
#include "images/ui/previewgrid.h"

#include "images/pictureimage.h"
#include "images/ui/picturetexts.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "texts/texttable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::images::ui {

namespace {

class PreviewDelegate : public QStyledItemDelegate {
 public:
  explicit PreviewDelegate(PreviewGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    // CellAt stays empty until the owner of the grid sets it, and calling an empty std::function
    // throws.
    if (!m_grid->CellAt) return;
    const PreviewGrid::Cell cell = m_grid->CellAt(index.row());
    // Without a picture the painting ends here, so the name is left out as well.
    if (cell.image.isNull() || cell.image.height() < 1) return;
    const QRect r = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(PreviewRect(r.left(), r.top(), cell.image.width(), cell.image.height()), cell.image);
    // drawText takes the baseline, so the ascent is added to put the top of the name 85 pixels
    // below the top of the 100 pixel row.
    painter->drawText(QPoint(r.left() + 5, r.top() + 85 + painter->fontMetrics().ascent()), cell.name);
    painter->restore();
  }

 private:
  PreviewGrid* m_grid;
};

QPushButton* Named(QPushButton* button, const char* name) {
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

PreviewGrid::PreviewGrid(int columnWidth, QWidget* parent) : QTableWidget(parent) {
  setColumnCount(1);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setColumnWidth(0, columnWidth);
  verticalHeader()->setDefaultSectionSize(100);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A view does not own its delegate; the grid is passed as the parent so that both are destroyed
  // together.
  setItemDelegate(new PreviewDelegate(this));
}

void PreviewGrid::SetRowCount(int rows) {
  setRowCount(rows);
  for (int r = 0; r < rows; ++r)
    if (!item(r, 0)) setItem(r, 0, new QTableWidgetItem());
  // The cells hold empty items and their content comes from CellAt, so an unchanged row count
  // would by itself cause no repaint.
  viewport()->update();
}

void PreviewGrid::SetCurrentRow(int row) {
  if (row >= 0 && row < rowCount()) setCurrentCell(row, 0);
  viewport()->update();
}

PictureGridDialog::PictureGridDialog(const vls::TextTable& texts, const QString& caption, const QString& heading,
                                     int columnWidth, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  auto* root = new QVBoxLayout(this);
  auto* title = new QLabel(heading, this);
  title->setObjectName(QStringLiteral("Label5"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  root->addWidget(title);
  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);
  auto* left = new QVBoxLayout;
  body->addLayout(left);
  m_leftTop = new QVBoxLayout;
  left->addLayout(m_leftTop);

  // The record buttons: first, prior, next, last.
  auto* navigator = new QHBoxLayout;
  left->addLayout(navigator);
  const QString arrows[4] = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(arrows[i], this);
    b->setObjectName(QStringLiteral("DBNavigator1_%1").arg(i));
    navigator->addWidget(b);
    // Prior and next stop at the ends: with 5 rows and row 4 current, ">" gives min(4, 5) = 4.
    connect(b, &QPushButton::clicked, this, [this, i] {
      const int n = RowCount();
      if (n <= 0) return;
      SetCurrent(i == 0 ? 0 : i == 1 ? std::max(0, m_current - 1) : i == 2 ? std::min(n - 1, m_current + 1) : n - 1);
    });
  }
  GridPictures = new PreviewGrid(columnWidth, this);
  GridPictures->setObjectName(QStringLiteral("DrawGrid1"));
  GridPictures->setMinimumWidth(columnWidth + 25);
  left->addWidget(GridPictures, 1);
  GridPictures->CellAt = [this](int row) -> PreviewGrid::Cell {
    // The grid follows the list only in Rebuild, so until then it may still ask for a row the list
    // no longer has.
    if (row < 0 || row >= RowCount()) return {};
    return {Preview(RowKey(row)), RowName(row)};
  };
  connect(GridPictures, &QTableWidget::currentCellChanged, this, [this](int row) {
    // SetCurrent stores m_current before it moves the grid, so the signal raised by that move
    // finds the same row and stops here instead of calling SetCurrent again.
    if (row != m_current && row >= 0) SetCurrent(row);
  });
  m_right = new QVBoxLayout;
  body->addLayout(m_right, 1);

  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  buttons->addStretch(1);
  ButtonOk = Named(new QPushButton(texts.text(TextOk), this), "Button3");
  ButtonCancel = Named(new QPushButton(texts.text(TextCancel), this), "Button4");
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PictureGridDialog::SetCurrent(int row) {
  const int n = RowCount();
  // The empty list is handled apart because std::clamp is undefined when its upper bound, here -1,
  // lies below the lower one.
  m_current = n == 0 ? -1 : std::clamp(row, 0, n - 1);
  GridPictures->SetCurrentRow(m_current);
  ShowCurrent();
}

bool PictureGridDialog::LocateKey(int key) {
  for (int r = 0; r < RowCount(); ++r)
    if (RowKey(r) == key) {
      SetCurrent(r);
      return true;
    }
  return false;
}

void PictureGridDialog::Rebuild(int key) {
  m_previews.clear();
  GridPictures->SetRowCount(RowCount());
  // Key 0 asks for no particular row. If row 4 was current and 4 rows remain, min(4, 3) picks the
  // new last row; for an empty list SetCurrent turns the 0 into -1.
  if (key == 0 || !LocateKey(key)) SetCurrent(std::max(0, std::min(m_current, RowCount() - 1)));
}

void PictureGridDialog::Command(QPushButton* button, vls::Prompt& prompt, std::function<void()> run) {
  // The prompt is held by reference and must outlive the button's connection, while the command
  // itself is copied. Exceptions other than DatabaseError are not caught here.
  connect(button, &QPushButton::clicked, this, [this, &prompt, run] {
    try {
      run();
    } catch (const vls::DatabaseError& e) {
      prompt.failure(e);
    }
  });
}

QImage PictureGridDialog::Preview(int key) {
  if (auto it = m_previews.constFind(key); it != m_previews.cend()) return *it;
  QImage image = LoadPicture(key);
  // Kept at the size of the larger picture box, so repainting the grid decodes nothing.
  if (!image.isNull() && (image.width() > 340 || image.height() > 340))
    image = image.scaled(340, 340, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // A null picture is kept too, so a key without a picture is not loaded again at each repaint,
  // only after Rebuild has cleared the store.
  m_previews.insert(key, image);
  return image;
}

}  // namespace vls::images::ui

#include "moc_previewgrid.cpp"
