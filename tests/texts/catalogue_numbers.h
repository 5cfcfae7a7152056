#pragma once

#include "texts/textdata.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <initializer_list>
#include <span>

struct Range {
  int first;
  int last;
};

QSet<int> Numbers(std::span<const Range> ranges);
inline QSet<int> Numbers(std::initializer_list<Range> ranges) {
  return Numbers(std::span(ranges.begin(), ranges.size()));
}

// Every text number of the catalogue of interface texts (1345 numbers, 0..1677).
QSet<int> Catalogue();

// Texts this system adds to the catalogue (captions and messages the catalogue
// gives only in Russian); every slot carries each of them.
QSet<int> AddedTexts();

// The texts of one language slot as the program embeds them.
inline const QMap<int, QString>& Slot(int slot) { return vls::BuiltInTexts::Embedded().slot(slot); }
