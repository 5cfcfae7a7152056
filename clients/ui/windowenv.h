#pragma once

// What the clients and users windows work with: the order database, the
// prompts, the interface texts and who is at the keyboard. Every command of
// these windows runs through Attempt(), which shows a failure instead of
// dropping it.

#include "clients/admincontext.h"
#include "platform/prompt.h"
#include "texts/textid.h"

#include <QAnyStringView>
#include <QString>

#include <functional>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace vls::clients::ui {

struct WindowEnv {
  Database& db;
  Prompt& prompt;
  const TextTable* texts = nullptr;
  bool serverMode = false;
  int replication = 0;
  bool networked = false;
  int userId = 1;
  bool addressColumn = false;  // the pickers show the address instead of the company
  // Prints a user's badge through the print tab; empty where there is none.
  std::function<void(int idMan)> printBadge;

  AdminContext Admin() const;
  QString T(vls::TextId number, const char* russian) const { return TextOr(texts, number, russian); }
  // Runs `work`; a failure is shown as an error message. False when it failed.
  bool Attempt(const std::function<void()>& work) const;
  // Shows a refusal; true when there was one.
  bool Refused(const Outcome& outcome) const;
  // A Yes/No question under text 52 ("Информация") unless `title` is given.
  bool Confirm(const QString& text, const QString& title = QString()) const;
};

// A line edit that does not take an apostrophe.
void DropApostrophe(QLineEdit* edit);
// Lets the edit take no more characters than the text column it is stored
// in holds, so what is typed is what comes back.
void LimitToColumn(QLineEdit* edit, QAnyStringView table, QAnyStringView column);
// A read-only grid of whole-row selection with the given column titles.
QTableWidget* MakeGrid(const QString& objectName, const QStringList& titles, QWidget* parent);
// Puts rows of texts into a grid; row i carries `keys[i]` as its data.
void FillGrid(QTableWidget* grid, const QList<QStringList>& rows, const QList<qint64>& keys);
// The key of the grid's current row; 0 when none.
qint64 CurrentKey(const QTableWidget* grid);
// Makes the row whose key is `key` current; false when none has it.
bool SelectKey(QTableWidget* grid, qint64 key);

}  // namespace vls::clients::ui
