/*
 * Keeps the texts of all slots in one flat list of constant length, so a checked slot and number
 * always index it.
 */
#include "texts/texttable.h"

namespace vls {

int ValidLanguageSlot(int slot) { return slot >= 0 && slot < LanguageSlotCount ? slot : SlotRussian; }

TextTable::TextTable() : entries_(TextTableSize) {}

// std::atomic cannot be copied, so the slot is carried over by value.
TextTable::TextTable(const TextTable& other) : entries_(other.entries_), slot_(other.slot()) {}

TextTable& TextTable::operator=(const TextTable& other) {
  entries_ = other.entries_;
  slot_.store(other.slot(), std::memory_order_relaxed);
  return *this;
}

void TextTable::setSlot(int slot) { slot_.store(ValidLanguageSlot(slot), std::memory_order_relaxed); }

QString TextTable::textIn(int slot, TextId id) const {
  const int number = id.number();
  if (number < 0 || number >= TextsPerSlot) return {};
  // Number 21 of slot 1 is entry 1 * 5000 + 21 = 5021.
  return entries_.at(ValidLanguageSlot(slot) * TextsPerSlot + number);
}

QString TextTable::entry(int index) const {
  return index >= 0 && index < TextTableSize ? entries_.at(index) : QString();
}

void TextTable::setText(int slot, TextId id, const QString& text) {
  const int number = id.number();
  // Mapping a bad slot to Russian, as textIn() does, would overwrite a Russian text here.
  if (slot < 0 || slot >= LanguageSlotCount || number < 0 || number >= TextsPerSlot) return;
  entries_[slot * TextsPerSlot + number] = text;
}

void TextTable::clear() {
  // Empties the strings but keeps the list's length, which textIn() and setText() index by.
  for (QString& entry : entries_) entry.clear();
}

}  // namespace vls
