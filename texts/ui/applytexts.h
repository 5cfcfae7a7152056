#pragma once

#include "texts/mainformtexts.h"

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace vls {

class TextTable;

// Putting texts on Qt widgets the way the language appliers do. A target is
// found among the descendants of `root` by object name; a missing target is
// skipped (FindMissingTargets lists them). What each kind of target means:
// - caption: the text of a label or button, the title of a group box, the tab
//   text of a tab page, the text of a menu action, the title of a sub-menu, or
//   else the object's "text" (or "title") property;
// - column title: the horizontal header of a table widget, tree widget or item
//   view (through its model's header data);
// - list items: the items of a combo box or list widget, the radio buttons of a
//   radio group (a widget holding radio buttons, in layout order), or else the
//   object's "items" string-list property;
// - status panel: the n-th label of a status bar (panel 0 falls back to its
//   message when it holds no label);
// - dialog filter: the name filters of a QFileDialog, or else the object's
//   "filter" and "filterIndex" properties, holding the stored filter text.

// Writes one entry; false when its target is missing or cannot take it.
bool ApplyTextAssignment(QWidget* root, const TextAssignment& entry, const TextTable& table);

// Empties a list and fills it with `items`; false when the target is missing.
bool FillListItems(QWidget* root, const char* object, const QStringList& items);

// The main window's language pass in the current slot of `table` (at start-up and
// after each change of language; set the slot first): every entry of
// MainFormAssignments() and MainFormFilledLists(), then the visibility by slot
// (slot 0 shows MainFormShownForRussian(), other slots hide
// MainFormHiddenForOtherSlots()). Running it twice gives what running it once does.
// The window's mode layout runs after it and has the last word on visibility.
void ApplyMainWindowTexts(QWidget* root, const TextTable& table);

// A pick in the settings dialog's language list (items in slot order): when an
// item is chosen (index 0 or more) and the dialog is showing, its index becomes
// the current slot; in every case the main window's texts are applied again. The
// table is not filled again, so the fill's own captions keep their language.
// Returns the current slot; the caller stores it as the setting, lays the window
// out for its mode and applies the texts of the other windows.
int ApplyLanguagePick(QWidget* root, TextTable& table, int itemIndex, bool dialogShowing);

// After a change of language from slot `fromSlot` to the table's current one:
// every caption under each of `roots` (and the root's own) that reads as a text of
// `fromSlot` is given that text in the current slot. The windows set most of
// their captions from the table when they are made, and those made before the
// change would keep the old language; this pass follows them all, the main
// window's pages and the kept secondary windows alike. A caption is a label's
// or button's text, a tool command's caption and hint, a group box's title, a
// tab's text, a table's column title or a widget's tool tip; a text followed
// by signs ("Итого:") and a name with its unit follow too. What a control
// holds as a value (a combo box's or a field's text) is never touched. A
// text several numbers share in `fromSlot` takes the reading most of them
// have now; the window shows its own again when it is next made.
void FollowLanguageChange(const QList<QWidget*>& roots, const TextTable& table, int fromSlot);

// The captions that the fill sets itself (FillCaptions()), in the current slot.
// Run it after each fill of the table, not on a change of language: these
// captions keep the language in which the table was last filled.
void ApplyFillCaptions(QWidget* root, const TextTable& table);

// After single texts were replaced from the ini file: the delivery kinds 539..545
// also become items 0..6 of `DBComboBox2`, the harpoon kinds 414..416 items 0..2
// of `DBLookupComboBox4`.
void ApplyIniTextItems(QWidget* root, const TextTable& table, const QList<int>& replacedTexts);

// Object names of the main window's assignment, list and visibility tables that
// `root` does not hold (each once), for start-up diagnostics and tests.
QStringList FindMissingTargets(QWidget* root);

}  // namespace vls
