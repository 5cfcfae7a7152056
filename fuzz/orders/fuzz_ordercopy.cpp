// Arbitrary drawing texts through the part text of an order copy: no input
// crashes it or meets undefined behaviour; an empty text gives no part text
// and a part text given is never empty.
#include "orders/ordercopy.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<QString> copy = vls::orders::CopyPartText(text);
  if ((text.isEmpty() && copy.has_value()) || (copy && copy->isEmpty())) std::abort();
  return 0;
}
