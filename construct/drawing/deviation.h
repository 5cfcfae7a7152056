#pragma once
// How far a solved outline departs from its measurements: the report shown on
// the construction tab and stored in the order row (column deltaform), and the
// per-pair texts of the sides tree.

#include "construct/vlsconstructunit.h"

#include <QString>

#include <optional>
#include <vector>

namespace vls {
class TextTable;
}

namespace vls::drawing {

struct DeviationReport {
  double sum = 0;       // of the pair deviations, percent
  int significant = 0;  // pairs deviating by more than 0.01 percent
  double largest = 0;   // percent
  // The stored and shown value: the largest when DeviationMode is not 0, else
  // the sum over the significant count; 0 when no pair is significant.
  double reported = 0;
  QString caption;          // "Ошибка построения: 1.3 %"
  bool canvasLine = false;  // the caption is also written on the construction canvas
  bool canvasRed = false;   // ... in red: the value is 1.0 percent or more
  bool labelRed = false;    // the label is red: the value exceeds the limit
};

// deviationMode and deviationLimit are the settings tPogr and PogrMax; digits
// the setting nDigit.
DeviationReport MeasureDeviationReport(const DoubleRows& measured, const std::vector<double>& x,
                                       const std::vector<double>& y, int deviationMode, double deviationLimit,
                                       int digits, const vls::TextTable& texts);

// The caption of a report in the current language: text "Ошибка построения:"
// and the reported value in percent with `digits` decimals (" 0 %" when no
// pair deviates).
QString DeviationCaption(const DeviationReport& report, int digits, const vls::TextTable& texts);

// The sides-tree text of pair (i, j): the labels, the measured distance and,
// when the layout differs by more than 0.01 cm, the layout distance and the
// difference in percent; padded with blanks as the tree shows it. Nothing for
// a pair that is not measured.
std::optional<QString> PairDeviationText(const DoubleRows& measured, const std::vector<double>& x,
                                         const std::vector<double>& y, int i, int j, int digits, bool numberLabels);

}  // namespace vls::drawing
