#pragma once
// The measurement text of an order's drawing (column bform): records each
// ended by ";". "Last=" N ";" gives the vertex count; i "_" j "=" d ";" a
// measured side or diagonal d (cm) between the zero-based vertices i and j;
// i ":" a ";" the given inner angle a (radians) of vertex i; records tagged
// "Form" (the figures) and "Shov" (the seam) stand between or after them.
//
// This is the one reader of that text and the one writer of its measurement
// records: the construction engine, the construction tab, the shapes and
// mounting tabs and the 3D view all split and read it here, so that they
// agree on every text, the odd ones included.
//
// Numbers are read as their leading number with "." as the decimal point
// (350,5 reads as 350) and written with "." in every locale: lengths with four
// decimals, angles with eight.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace vls::geo {

// The largest vertex count a text may declare: the distance tables grow with
// its square, so a larger count is a malformed text, not a room.
inline constexpr int MaxMeasuredVertexCount = 2000;

// Every ";"-ended record of `text`, each keeping its ";", in text order. Text
// after the last ";" forms no record.
QStringList DrawingRecords(const QString& text);
// The same, with the text after the last ";" (when there is any) as one last
// piece, so that joining the pieces gives `text` back: for the tools that
// rewrite one record and store the rest unchanged.
QStringList DrawingRecordsWithTail(const QString& text);

// A record's tag: its first four characters once leading and trailing blanks
// and control characters are removed ("Last", "Form", "Shov").
QStringView RecordTag(QStringView record);
// Neither a count, an element nor a seam record.
bool IsMeasurementRecord(QStringView record);

struct MeasuredPair {
  int first = 0;
  int second = 0;
  double length = 0;  // cm, above 0
};

struct MeasuredAngle {
  int vertex = 0;
  double angle = 0;  // radians
};

// What a measurement text says.
struct MeasureText {
  // Every record longer than two characters, untrimmed, in text order.
  QStringList records;
  // The count of the last count record. A text without one counts 3 vertices,
  // or as many as its measurements name, so that no measurement is lost.
  int vertexCount = 3;
  bool countGiven = false;
  // The side, diagonal and angle records in text order (a later record of the
  // same pair or vertex overrides an earlier one when they are applied).
  // Lengths are above 0 and vertex numbers 0 or more; the vertex may lie
  // beyond the count, see highestVertex.
  std::vector<MeasuredPair> pairs;
  std::vector<MeasuredAngle> angles;
  // The largest vertex number that a stored measurement names; -1 for none.
  int highestVertex = -1;
  // The text cannot be built: a count below 0 or above MaxMeasuredVertexCount,
  // a negative vertex number in a record that stores something, or a side
  // record without its length part ("2_3;").
  bool malformed = false;

  // Some measurement names a vertex the count does not include: applied as it
  // is, the text would lose it.
  bool NamesVertexBeyondCount() const { return highestVertex >= vertexCount; }
};

MeasureText ReadMeasureText(const QString& text);

// The records as the measurement tools write them.
QString CountRecordText(int vertexCount);                      // "Last=6;"
QString PairRecordText(int first, int second, double length);  // "0_1=350.0000;"
QString AngleRecordText(int vertex, double angle);             // "1:1.57079633;"

// `text` with its count record saying `vertexCount`: the first count record
// is replaced (one is put first when there is none); every other record stays.
QString WithVertexCount(const QString& text, int vertexCount);

}  // namespace vls::geo
