#pragma once
// The words that name an element's values in its list line and on the
// sheets ("Ширина=60.0,Длина=40.0,Угол=30.0", "Width=60.0,Length=40.0,
// Angle=30.0"): interface texts, so the line speaks the interface language.

namespace vls {

inline constexpr int TextValueAngle = 21;    // "Угол"
inline constexpr int TextValueWidth = 327;   // "Ширина"
inline constexpr int TextValueLength = 335;  // "Длина"
inline constexpr int TextValueCount = 2001;  // "Количество"
inline constexpr int TextValueArc = 2002;    // "Дуга R"

}  // namespace vls
