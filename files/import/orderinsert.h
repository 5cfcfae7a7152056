#pragma once

// The writes of an import, all inside the caller's transaction: the new
// client, the order row from the values (the long insert for more than 50
// lines, the short one otherwise), its number and identifiers, and the
// specification rows' link to it. Every value is bound as a parameter of the
// column's type; a value the column cannot take refuses the order.

#include "files/import/importstate.h"
#include "files/import/valueprep.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"
#include "platform/schema/tablecolumn.h"

#include <QString>
#include <QVariant>

#include <stdexcept>
#include <string_view>

namespace vls::files::import {

// A value that its column cannot hold (a line of no literal form, a text in a
// number column), or values that are no order at all (`reason` says why): the
// order is refused with text 134 and the reason.
class ImportDataError : public std::runtime_error {
 public:
  explicit ImportDataError(const QString& column, const QString& reason = QString(), const QString& value = QString(),
                           bool reasonTellsWhatToDo = false);
  QString column() const { return m_column; }
  QString reason() const { return m_reason; }
  // The reason says what the user can do; else the refusal adds it.
  bool reasonTellsWhatToDo() const { return m_tellsWhatToDo; }
  // The value as the file had it, cut to a length a message can show.
  QString value() const { return m_value; }

 private:
  QString m_column;
  QString m_reason;
  bool m_tellsWhatToDo = false;
  QString m_value;
};

// `value` as the bound parameter of column `column` of `table`: numbers for
// number and date columns (an integer column takes the nearest integer, a
// yes/no column 0 or 1), texts cut to the column's size.
QVariant BindValue(const QString& table, const QString& column, const ImportValue& value);
QVariant BoundForColumn(std::u16string_view table, std::u16string_view column, const ImportValue& value);
// The same for a typed column of a record (platform/records/<table>.h).
template <class Table, class T, bool Nullable>
QVariant BoundFor(const vls::records::TableColumn<Table, T, Nullable>& column, const ImportValue& value) {
  return BoundForColumn(Table::name, column.spelling(), value);
}

// The column values of the order row in insert order.
QList<std::pair<QString, ImportValue>> OrderColumnValues(const ImportContext& ctx, const ImportState& state,
                                                         const PreparedOrderValues& prepared);

// Inserts the new client of state.newClient (when there is one) and points
// the lines at it: line 2 its server key, line 1 "1", its texts into lines
// 21-30. Returns the client's id_client (state.clientKey when none is made).
int CreateImportClient(ImportContext& ctx, ImportState& state);
// The lines of state.newClient as CreateImportClient sets them, its server
// key given.
void TakeNewClientLines(ImportState& state, int serverKey);

// Inserts the order row; returns its id_zakaz.
int InsertImportedOrder(ImportContext& ctx, const ImportState& state, const PreparedOrderValues& prepared);
// The order row's values as the insert writes them, each by its typed
// column; throws ImportDataError for a value its column cannot hold.
vls::records::Assignments<vls::records::zakaz::Table> ImportedOrderValues(const ImportContext& ctx,
                                                                          const ImportState& state,
                                                                          const PreparedOrderValues& prepared);

struct OrderNumbering {
  int serverKey = 0;  // the id_server written
  int number = 0;
  QString numberText;
};

// Numbers the new order, writes its own key, number text and server key (and
// its remark as its address when the settings ask for it).
OrderNumbering NumberImportedOrder(ImportContext& ctx, const ImportState& state, int orderId);

}  // namespace vls::files::import
