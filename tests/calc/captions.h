#pragma once
// Captions of the calculation's tests: each text number stands for itself, so
// a test sees which text was asked for without loading a language.

#include <QString>

namespace calctest {

inline QString NumberCaption(int number) { return QString::number(number); }

}  // namespace calctest
