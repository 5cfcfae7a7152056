#pragma once

// The names of the order row's columns, as the schema lists them: the one
// source a statement on `zakaz` takes a column name from. A name the schema
// does not list throws std::invalid_argument, so no text of any other origin
// reaches a statement.

#include <QString>
#include <QStringList>

namespace vls::orders {

// An order-row column named by the program, checked and quoted.
QString OrderColumn(const QString& name);
// Every column of `zakaz` in creation order (the key first).
QStringList OrderColumnNames();

}  // namespace vls::orders
