// Feeds arbitrary bytes to the measurement-text intake and, whatever layout
// they turn out to be, to the reading of every layout (VerFile, Ver1 and
// marker-line; a text cut short is a normal outcome), then writes the seam
// records as the import's end does.

#include "files/import/measureimport.h"
#include "files/import/measurelabels.h"
#include "files/import/measuremarker.h"
#include "files/import/measuretext.h"
#include "files/import/measurever1.h"
#include "files/import/measureverfile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vls::files::import;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const MeasureTextIntake intake = ReadMeasureText(bytes);
  for (bool numbers : {false, true}) {
    MeasureReadOptions options;
    options.numberLabels = numbers;
    for (const auto read : {&ReadVerFileText, &ReadVer1Text, &ReadMarkerLineText}) {
      try {
        MeasureTextValues values = read(intake.lines, options);
        AppendSeam(values, numbers, [](vls::TextId, const QString& russian) { return russian; });
      } catch (const MeasureTextReadError&) {
      }
    }
  }
  return 0;
}
