#pragma once

// The common end of every import: the values a reader made become a new
// order. In this order: the texture, colour and client of the file are bound
// to the local database (asking the user where it lacks them), the part texts
// and the designer program's element records are converted, the values are
// prepared, and then - in one transaction - the client the user asked for is
// created, the order row inserted, numbered and given its identifiers, the
// specification rows re-linked and the pictures stored. Any failure there
// leaves nothing behind: no client row, no order, no advanced counter.

#include "files/import/importstate.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vls::files::import {

// Nicks that drawing readers put where a file names no client; never looked
// up, never given to a client.
bool IsPlaceholderNick(const QString& nik);

// ---- binding the file to the local database

// Texture and colour: false when the user gave no replacement (the import
// ends without a message).
bool ResolveImportReferences(ImportContext& ctx, ImportState& state);
// The client: false when the user cancelled.
bool ChooseImportClient(ImportContext& ctx, ImportState& state);

// ---- the result

struct ImportOutcome {
  enum class Result {
    Imported,   // a new order exists: `orderId`
    Cancelled,  // a dialog was closed without a choice: nothing, no message
    Refused,    // the values are unusable: text 134 was shown, nothing stored
  };
  Result result = Result::Cancelled;
  int orderId = 0;
  bool clientCreated = false;
  bool recheckSeamPair = false;
  bool picturesRan = false;          // the drawing is loaded again at the end
  QStringList warnings;              // told once the order is stored
  QString reason;                    // Refused: why, when known (told after text 134)
  bool reasonTellsWhatToDo = false;  // else the refusal says it after the reason
};

// Runs the whole common end on `lines`. Database errors throw
// vls::DatabaseError with nothing stored; unusable values give Refused.
ImportOutcome RunImportTail(ImportContext& ctx, ImportFileKind kind, ImportValueLines lines);

}  // namespace vls::files::import
