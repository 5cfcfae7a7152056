#pragma once

#include "texts/textids.h"
// The words that name an element's values in its list line and on the
// sheets ("Ширина=60.0,Длина=40.0,Угол=30.0", "Width=60.0,Length=40.0,
// Angle=30.0"): interface texts, so the line speaks the interface language.

namespace vls {

inline constexpr TextId TextValueAngle = txt::Angle;         // "Угол"
inline constexpr TextId TextValueWidth = txt::WidthTexts;    // "Ширина"
inline constexpr TextId TextValueLength = txt::LengthTexts;  // "Длина"
inline constexpr TextId TextValueCount = txt::Count;         // "Количество"
inline constexpr TextId TextValueArc = txt::ArcR;            // "Дуга R"

}  // namespace vls
