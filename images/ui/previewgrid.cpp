#include "images/ui/previewgrid.h"

#include "images/pictureimage.h"

#include <QHeaderView>
#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace vls::images::ui {

namespace {

class PreviewDelegate : public QStyledItemDelegate {
 public:
  explicit PreviewDelegate(PreviewGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!m_grid->CellAt) return;
    const PreviewGrid::Cell cell = m_grid->CellAt(index.row());
    if (cell.image.isNull() || cell.image.height() < 1) return;
    const QRect r = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(PreviewRect(r.left(), r.top(), cell.image.width(), cell.image.height()), cell.image);
    painter->drawText(QPoint(r.left() + 5, r.top() + 85 + painter->fontMetrics().ascent()), cell.name);
    painter->restore();
  }

 private:
  PreviewGrid* m_grid;
};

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
  setItemDelegate(new PreviewDelegate(this));
}

void PreviewGrid::SetRowCount(int rows) {
  setRowCount(rows);
  for (int r = 0; r < rows; ++r)
    if (!item(r, 0)) setItem(r, 0, new QTableWidgetItem());
  viewport()->update();
}

void PreviewGrid::SetCurrentRow(int row) {
  if (row >= 0 && row < rowCount()) setCurrentCell(row, 0);
  viewport()->update();
}

void AddNavigator(QBoxLayout* layout, QWidget* parent, std::function<int()> count, std::function<int()> current,
                  std::function<void(int row)> go) {
  const QString arrows[4] = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(arrows[i], parent);
    b->setObjectName(QStringLiteral("DBNavigator1_%1").arg(i));
    layout->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, parent, [i, count, current, go] {
      const int n = count();
      if (n <= 0) return;
      const int at = current();
      go(i == 0 ? 0 : i == 1 ? std::max(0, at - 1) : i == 2 ? std::min(n - 1, at + 1) : n - 1);
    });
  }
}

}  // namespace vls::images::ui
