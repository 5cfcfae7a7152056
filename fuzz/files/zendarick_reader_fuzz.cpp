// Feeds arbitrary bytes to the Zendarick order file reader and builds the
// drawing text of whatever it accepts, as the import does.

#include "files/import/zendarick.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file =
      vls::files::import::ReadZendarickFile(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (file) vls::files::import::ZendarickDrawingText(*file);
  return 0;
}
