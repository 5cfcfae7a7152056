#pragma once
// The element legend of the shapes tab: one readable line per element record
// of the drawing text, the element number behind every line, a name for every
// cut-out contour, the counts of picture elements, and the user's selected
// line carried over the rebuild.

#include "construct/drawing/elementrecord.h"
#include "construct/vlsconstructunit.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class RecordParser;

namespace vls {
class TextTable;
}

namespace vls::drawing {

class PictureNames;

struct LegendContext {
  const DoubleRows* contours = nullptr;  // contours the records are attached to (the outline)
  // Per record of the drawing text (by its index in the list): the contours
  // as the figure stage found them when it came to that record, which the
  // record's corner counts its points in. A record without them is named by
  // `contours`.
  const std::vector<DoubleRows>* contoursAtRecord = nullptr;
  const vls::TextTable* texts = nullptr;  // kind names in the current language
  int digits = 1;                         // decimals of the sizes shown (setting nDigit)
  bool numberLabels = false;              // points named by numbers instead of letters
  PictureNames* pictures = nullptr;       // none: pictures are shown by their number
};

// The legend line of one record and, for a cut-out figure, the name of its
// contour. Nothing when the kind has no line or the record's placement or
// corner gives none. A failing picture look-up is reported in *error and the
// picture is shown by its number.
struct LegendLine {
  QString line;
  std::optional<QString> contourName;
};
std::optional<LegendLine> ElementLegendLine(const ElementRecord& record, const LegendContext& context,
                                            QString* error = nullptr);

struct ElementLegend {
  QStringList lines;
  // Entry i is the element number of line i; as long as the count of element
  // records (entries past the last line are 0 and unused).
  std::vector<int> elementNumbers;
  QStringList contourNames;       // one per cut-out figure, in record order
  int imageElementCount = 0;      // picture elements (kind 16)
  int applyElementCount = 0;      // apply-picture elements (kind 54)
  bool showCenterButton = false;  // the drawing holds a picture element
  int selectedLine = -1;          // the line selected before, when it still exists
  bool editEnabled = false;       // edit and delete act on the selected line
  QStringList messages;           // records refused for missing tokens or values
  QStringList errors;             // picture look-ups that failed
};

// Lists every element record of `records` (the drawing text split at ";"),
// from the second record on; the first record is never an element.
ElementLegend BuildElementLegend(const QStringList& records, int elementRecordCount, RecordParser& parser,
                                 const LegendContext& context, int previousSelection);

}  // namespace vls::drawing
