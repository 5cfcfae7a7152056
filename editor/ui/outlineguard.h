#pragma once
// The writes of a divided ceiling's drawing text that move its outline: the
// shapes tab's figures and the undo and redo of the drawing tabs. Before such
// a write the new outline is built on the side; when the change reaches the
// parts (a part goes, a part order must be written again) the user is told
// what becomes of them and asked; then the write, the part text on the new
// outline and the part orders to rewrite go into one transaction.

#include "construct/drawing/multiparts.h"
#include "editor/multi/childorders.h"

#include <QString>

#include <functional>

namespace vls {
class Database;
class Prompt;
class TextTable;
}  // namespace vls

namespace vls::orders {
class CurrentOrder;
}  // namespace vls::orders

namespace vls::shell {
class Shell;
}

namespace vls::editor::ui {

class ConstructionTab;

struct OutlineGuard {
  vls::Database* db = nullptr;
  const vls::TextTable* texts = nullptr;
  // The program's prompt as it is when the question is asked; unset: the
  // parts are carried without asking.
  std::function<vls::Prompt&()> prompt;
  // What the part orders copy (ChildSessionOf); none: an empty session.
  const vls::shell::Shell* shell = nullptr;
  vls::drawing::FilmLookup films;
  // The order the windows show; unset: the order's row is read as stored.
  const vls::orders::CurrentOrder* current = nullptr;
};

// Runs `write`, which changes order `id`'s drawing text (shown on `tab`) to
// `bform`, keeping its parts in step. False when the user declined or
// `write` wrote nothing. Throws vls::DatabaseError; nothing is written then.
bool WriteKeepingParts(const OutlineGuard& guard, ConstructionTab& tab, qint64 id, const QString& bform,
                       const std::function<bool()>& write);

// What a part order copies from the running program.
vls::editor::multi::ChildOrderSession ChildSessionOf(const vls::shell::Shell& shell);

}  // namespace vls::editor::ui
