#pragma once
// The seam record of the drawing text: "Shov(layout,reference,pair,1,side,offset);"
// holds how the film strips lie, from which reference the seams are placed,
// through which vertex pair the reference runs and the offset to the left or
// right. Readers take the fields from the sixth character of the record on;
// "(", ")" and "," end a field, text after the last of them is not read.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vls::cut {

struct SeamSettings {
  int layout = 0;      // 0 parallel to the pair, any other value perpendicular
  int reference = 0;   // index into the reference list of the layout
  int pair = 0;        // position in the vertex-pair list
  int side = 0;        // 0 offset to the left ("  <<"), 1 to the right ("  >>")
  QString offsetText;  // the offset in cm as the record gives it

  bool perpendicular() const { return layout != 0; }
  // The offset as the layout reads it: the leading number, 0 when there is none.
  double offset() const;
};

// Tag test of a record: its first four characters after trimming are "Shov".
bool IsSeamRecord(QStringView record);

// Reads the fields of one record into `s`, scanning from the record's sixth
// character as it stands (a caller that wants the trimmed record trims it).
// Fields the record does not close keep their values, so a later record
// overrides an earlier one field by field. Returns the number of fields closed.
int ReadSeamRecord(QStringView record, SeamSettings& s);

// The seam settings of a drawing text as the drawing reload reads them: every
// seam record from the second record on, the later overriding the earlier;
// the reset values (parallel, reference 0, pair 0, left, no offset) when there
// is none.
SeamSettings SeamSettingsOfText(const QString& drawingText);

// The record written for `s`; the offset keeps its decimals ("12.5", "20").
QString SeamRecordText(const SeamSettings& s);

// Replaces every seam record of the drawing text by `record` in place, or
// appends it after the last record when there is none. Text after the last
// ";" is dropped, as every writer of the drawing text does.
QString WithSeamRecord(const QString& drawingText, const QString& record);

}  // namespace vls::cut
