#include "print/printparams.h"

#include "platform/numtext.h"

namespace vls::print {

std::optional<int> SizeFieldValue(const QString& text) {
  // Only a text that begins with a digit holds a size.
  if (text.isEmpty() || text[0] < u'0' || text[0] > u'9') return std::nullopt;
  const int value = LeadingInt(text);
  if (value > 0) return value;
  return std::nullopt;
}

std::optional<double> LineWidthValue(const QString& text) {
  const double value = LeadingNumber(text);
  if (value > 0) return value;
  return std::nullopt;
}

}  // namespace vls::print
