#pragma once
// Element records of a drawing text: "Form", the element number and, in
// parentheses, the kind, the placement, the variant, the corner and the
// values, ended by ";" (for example "Form3(1,0,0,2,50,0,0,100,30);").
//
// The shared reader (RecordParser) leaves values and tokens of an earlier
// record where a record is cut short. Here every record is read into its own
// ElementRecord, and a record that lacks its tokens or the values its kind
// needs is refused with a reason, so that nothing downstream shows or builds
// the values of another element.

#include "construct/elementkind.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class RecordParser;

namespace vls::drawing {

// The element kinds and placements of the construction engine.
using vls::construct::ElementKind;
using vls::construct::Placement;
using enum vls::construct::ElementKind;
using enum vls::construct::Placement;

struct ElementRecord {
  int number = 0;  // element number, the digits after "Form"
  int kind = 0;
  int placement = 0;           // outward, inward, cut-out (kinds 52 and 57 use it for their own choice)
  int variant = 0;             // kind 7: number of polygon vertices; kind 11: offset mode
  int corner = 0;              // running point number the element stands at
  std::vector<double> values;  // the record's own reals, value 0 first
  QString value11;             // the seventh real exactly as written, " " when there is none

  int valueCount() const { return static_cast<int>(values.size()); }
  // Value k of the record; 0 past its own values.
  double value(int k) const { return k >= 0 && k < valueCount() ? values[static_cast<size_t>(k)] : 0.0; }
};

// Whether a record of the drawing text is an element record: after trimming it
// begins with "Form" (case-sensitive).
bool IsElementRecord(const QString& record);

// Values a record of this kind must carry: those its legend line shows and its
// figure reads (optional trailing values not counted). 0 for kinds without
// values and for kinds the drawing does not build.
int RequiredValueCount(int kind);

// Reads one element record through the shared reader (its value buffer is
// refreshed as the rest of the program expects). Returns nothing, with the
// reason in *reason, when the record lacks one of its five tokens, carries
// fewer values than RequiredValueCount(kind), or is a figure of kinds 0 to 3
// placed neither outward, inward nor as a cut-out.
std::optional<ElementRecord> ReadElementRecord(RecordParser& parser, const QString& record, QString* reason);

// One line of the build's messages for a refused record.
QString RefusedRecordMessage(const QString& record, const QString& reason);

}  // namespace vls::drawing
