#pragma once

#include "texts/textids.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

namespace vls {

class BuiltInTexts;
class TextTable;

// Texts with a fixed role in the fill.
inline constexpr TextId OpenFileFilterText =
    txt::FileVelunarisVlqFile;                                      // filter of the order and drawing import dialog
inline constexpr TextId PictureFilterText = txt::ImageFilesPngGif;  // filter of the picture open dialogs
// Slots 2 to 7 borrow a missing text only among the numbers below this one.
inline constexpr int FallbackTextCount = 1700;
inline constexpr int FirstAddedTextNumber = 2000;

// The two ini flags that the fill reads (only the value 1 has an effect).
struct LanguageFillFlags {
  int qwc_read = 0;
  int kqa_read = 0;
};

// Fills the table, in this order:
// 1. every entry with a built-in text takes it (entries without one keep theirs);
// 2. qwc_read = 1 appends the Cortavelino pair, then kqa_read = 1 the designer's
//    VA pair, to the open-file filter of slot 0 only;
// 3. in slots 2 to 7, each empty text 0..1699 takes a copy of the English text,
//    or of the Russian one where the English is empty (a text of blanks is not
//    empty); so does each empty text from FirstAddedTextNumber on, which the
//    other slots' files may not have translated yet. Slots 0 and 1 and texts
//    1700..1999 get no fallback.
// The captions that the fill sets on the main window are set by the caller from
// FillCaptions() after this.
void FillLanguageTable(TextTable& table, const BuiltInTexts& builtIn, const LanguageFillFlags& flags);

// The slot of the desktop's interface language: German 5, English 1, Spanish 4,
// French 2, Italian 3, Polish 6, Russian 0, every other language (Ukrainian
// included) English.
int SlotForUiLanguage(QLocale::Language language);

// The language whose texts slot `slot` holds (slot 3, offered as Italian,
// holds French): what Qt's own dialogs and buttons should speak with it.
QLocale::Language LanguageOfSlot(int slot);

// The colon the program sets after a caption of slot `slot` ("Client:"): the
// first French slot, whose texts put a no-break space before their colons,
// puts one before it too ("Client :"); the second French slot, whose texts
// set their colons close, and every other language set it close.
QString CaptionColon(int slot);

// A stored slot value read as a decimal integer the lenient way: leading blanks
// and a sign allowed, reading stops at the first other character, no digits give 0.
int ReadLanguageSlotValue(const QString& value);

// The start-up slot: the desktop language, replaced by a non-empty registry value
// "interface_lang", replaced in turn by the ini key "interface_lang" when the
// file has it (pass a null string for a missing value). A value outside 0..7
// becomes Russian (0).
int ChooseLanguageSlot(QLocale::Language uiLanguage, const QString& registryValue, const QString& iniValue);

// Ini keys that replace one text of the current slot, and the text each replaces.
struct IniTextKey {
  const char* key;
  int text;
};
QList<IniTextKey> IniTextKeys();

// Replaces, in the current slot of `table`, the text of every single-text key
// present in `iniValues` (key -> value as read from the ini file) with its value.
// Returns the numbers of the texts replaced.
QList<int> ApplyIniTexts(TextTable& table, const QHash<QString, QString>& iniValues);

// The ini file's single texts at the end of start-up: applies them to the current
// slot, then, when the qwc_read flag is 1, fills the table again as the start-up
// does then, which puts the built-in values back over them. Returns the texts
// replaced (their list items on the main window take the ini values all the same).
QList<int> ApplyStartupIniTexts(TextTable& table, const BuiltInTexts& builtIn, const LanguageFillFlags& flags,
                                const QHash<QString, QString>& iniValues);

}  // namespace vls
