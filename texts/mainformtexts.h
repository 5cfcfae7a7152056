#pragma once

#include <QString>

#include <span>

namespace vls {

class TextTable;

// What an assignment writes on its target (found by object name in the main window).
enum class TextTarget {
  Caption,      // label, button, check box, radio button, group box, panel, tab page: its caption
  BoxText,      // the text shown in a combo box (the same text as one of its items)
  Hint,         // tool tip
  MenuCaption,  // menu item (action) or sub-menu
  ColumnTitle,  // title of the grid column at `index`
  Item,         // item `index` of a list (combo box, list, radio group), replaced in place
  StatusPanel,  // panel `index` of a status bar
  DialogFilter  // file-type filter of a file dialog (`index`: the filter index, 0 = keep)
};

// One entry of an assignment table. The value written is text `text` (none when
// -1), then `tail`, then text `text2` (none when -1), all in the current slot.
struct TextAssignment {
  TextTarget target;
  const char* object;
  int index;
  int text;
  const char* tail = nullptr;
  int text2 = -1;
};

QString AssignmentValue(const TextAssignment& entry, const TextTable& table);

// A list that is emptied and then filled with exactly these texts, in order.
struct FilledList {
  const char* object;
  std::span<const int> texts;
};

// What a visibility rule shows or hides.
enum class VisibilityTarget {
  Control,     // a widget or a menu item (action)
  TabPage,     // the tab of a tab page
  GridColumn,  // column `column` of a grid
};

struct VisibilityEntry {
  VisibilityTarget target;
  const char* object;
  int column = -1;
};

// The texts of the main window's own controls, menus, tabs, grid titles, lists,
// status bar and open dialogs, written in one pass by the main window's language
// applier. Each target appears once, with the text it holds after the pass.
std::span<const TextAssignment> MainFormAssignments();
std::span<const FilledList> MainFormFilledLists();

// Shown or hidden by the language applier: what only the Russian slot offers.
// Slot 0 shows the first list; every other slot hides the second. They differ.
std::span<const VisibilityEntry> MainFormShownForRussian();
std::span<const VisibilityEntry> MainFormHiddenForOtherSlots();

// Captions that the fill of the table sets itself, from the slot current while
// it runs; nothing else sets them, so a later change of slot leaves them.
std::span<const TextAssignment> FillCaptions();

// Object name of the help menu's video-channel item; the stored menu names none,
// so this one is ours and stays stable for the text table and the tests.
inline constexpr const char* VideoChannelMenuItem = "MenuVideoChannel";

}  // namespace vls
