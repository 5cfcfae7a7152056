#pragma once

#include <QList>
#include <QString>

#include <atomic>

#include "texts/textid.h"

namespace vls {

// Eight language slots of 5000 interface texts; text i of slot L is entry L*5000+i.
// Numbers below 2000 are the classic table; 2000 and above hold the messages and
// captions added since (refusal reasons, new windows), kept apart so that a classic
// number never changes its meaning.
inline constexpr int LanguageSlotCount = 8;
inline constexpr int TextsPerSlot = 5000;
inline constexpr int TextTableSize = LanguageSlotCount * TextsPerSlot;

// The slots in the order the settings dialog offers them. Slot 3 is offered as
// Italian but holds French texts.
enum LanguageSlot : int {
  SlotRussian = 0,
  SlotEnglish = 1,
  SlotFrench = 2,
  SlotItalian = 3,
  SlotSpanish = 4,
  SlotGerman = 5,
  SlotPolish = 6,
  SlotUkrainian = 7,
};

// A slot number as the table may use it: a value outside 0..7 (only the registry
// or the ini file can give one) reads as Russian, so no reader ever indexes
// outside the table.
int ValidLanguageSlot(int slot);

// The interface text table of the main window together with the current slot.
// Every reader takes a text by number at the moment it shows it, so a change of
// slot shows at the next read. Written and read on the main thread; the current
// slot alone may also be read from another thread (the update check sends it).
class TextTable {
 public:
  TextTable();
  TextTable(const TextTable& other);
  TextTable& operator=(const TextTable& other);

  // Current slot, always 0..7; setSlot() maps an out-of-range value to 0.
  int slot() const { return slot_.load(std::memory_order_relaxed); }
  void setSlot(int slot);

  // Text `number` of the current slot / of `slot`. A number outside the slot and
  // an empty entry read as the empty text.
  QString text(TextId id) const { return textIn(slot(), id); }
  QString textIn(int slot, TextId id) const;

  // Raw entry by index 0..15999 (empty outside).
  QString entry(int index) const;
  void setText(int slot, TextId id, const QString& text);
  void clear();

 private:
  QList<QString> entries_;
  std::atomic<int> slot_{0};
};

}  // namespace vls
