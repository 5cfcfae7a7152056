/*
 * Gives the clients windows their shared behaviour: a context for database work, prompts for
 * failures, refusals and questions, limits on typed text, and grids whose rows carry a key. The
 * grid functions rest on one convention: FillGrid stores a row's key under Qt::UserRole in its
 * cells, and CurrentKey and SelectKey read it back from column 0.
 */
#include "clients/ui/windowenv.h"

#include "platform/schema/schematables.h"
#include "images/textids.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include <algorithm>

namespace vls::clients::ui {

AdminContext WindowEnv::Admin() const {
  AdminContext c{db};
  c.serverMode = serverMode;
  c.replication = replication;
  c.networked = networked;
  c.userId = userId;
  return c;
}

bool WindowEnv::Attempt(const std::function<void()>& work) const {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    // Exceptions not derived from std::exception are not caught here and pass on to the caller.
    prompt.failure(e);
    return false;
  }
}

bool WindowEnv::Refused(const Outcome& outcome) const {
  if (!outcome) return false;
  prompt.warning(T(txt::Information, "Информация"), RefusalText(*outcome, texts));
  return true;
}

bool WindowEnv::Confirm(const QString& text, const QString& title) const {
  return prompt.question(title.isEmpty() ? T(txt::Information, "Информация") : title, text, PromptButtons::YesNo) ==
         PromptAnswer::Yes;
}

void DropApostrophe(QLineEdit* edit) {
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), edit));
}

void LimitToColumn(QLineEdit* edit, QAnyStringView table, QAnyStringView column) {
  // A length of zero or less leaves the edit's own limit in force.
  if (const int length = vls::schema::TextColumnLength(table, column); length > 0) edit->setMaxLength(length);
}

QTableWidget* MakeGrid(const QString& objectName, const QStringList& titles, QWidget* parent) {
  auto* grid = new QTableWidget(0, int(titles.size()), parent);
  grid->setObjectName(objectName);
  grid->setHorizontalHeaderLabels(titles);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

void FillGrid(QTableWidget* grid, const QList<QStringList>& rows, const QList<qint64>& keys) {
  {
    // Signals stay blocked while rows are replaced. Clearing the current cell inside the block
    // makes setCurrentCell(0, 0) below a real change, so its signal comes even if row 0 was
    // current before; an empty list sends no such signal.
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
      for (int c = 0; c < grid->columnCount() && c < rows[r].size(); ++c) {
        auto* item = new QTableWidgetItem(rows[r][c]);
        // A row beyond the end of `keys` gets 0, which CurrentKey also returns for no row.
        item->setData(Qt::UserRole, keys.value(r));
        grid->setItem(r, c, item);
      }
    grid->setCurrentCell(-1, -1);
  }
  if (!rows.isEmpty()) grid->setCurrentCell(0, 0);
}

qint64 CurrentKey(const QTableWidget* grid) {
  const int row = grid->currentRow();
  if (row < 0 || !grid->item(row, 0)) return 0;
  return grid->item(row, 0)->data(Qt::UserRole).toLongLong();
}

// On a miss the current row stays as it was; with repeated keys the first row wins.
bool SelectKey(QTableWidget* grid, qint64 key) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (grid->item(r, 0) && grid->item(r, 0)->data(Qt::UserRole).toLongLong() == key) {
      grid->setCurrentCell(r, 0);
      return true;
    }
  return false;
}

}  // namespace vls::clients::ui
