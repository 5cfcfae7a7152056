#pragma once
// The element records of the drawing text as the 3D view reads them: the
// records cut at every ";", the count of mounting elements (kinds above 19)
// and the light fixtures of the light records (kind 20) as spheres on the
// ceiling. Parsed once when the scene is loaded, not in every frame.
//
// A light record reads "Form<n>(20,0,mode,corner,X,Y,R,N,DX,DY,C);": the
// first light at (X, Y) from a corner (mode 0) or in the drawing's axes
// (mode 1), N lights in a row, on a full circle or on an arc of radius C
// towards the point (DX, DY) from the first, each a sphere of radius R.

#include "view3d/scene3d.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vls::view3d {

// The drawing text cut into records as every reader of it cuts it
// (vls::geo::DrawingRecordsWithTail): each with its closing ";", the part
// after the last ";" a record of its own. A text without ";" is one line.
QStringList SplitRecords(const QString& bform);

// The tokens of a record from its fifth character on: "(", ")" and "," end a
// token; what follows the last of them forms none.
QStringList RecordTokens(const QString& record);

// A leading whole number (blanks, a sign, digits) and a leading decimal
// number with "." (blanks, sign, digits, fraction, exponent); 0 when none.
int LeadingInt(const QString& text);
double LeadingDouble(const QString& text);

// Whether a record is an element record: its trimmed text begins with "Form".
bool IsFormRecord(const QString& record);

// The element records after the first record whose kind is above 19.
int CountMountingElements(const QStringList& records);

struct LightRecord {
  int mode = 0;    // 1: the drawing's axes; otherwise from the corner
  int corner = 0;  // running vertex number over all contours
  double X = 0, Y = 0, R = 0;
  long long N = 0;
  double DX = 0, DY = 0, C = 0;
};

// A kind-20 record's numbers; nothing for another kind, for a record with
// fewer than three numbers, and for a number that is not finite.
std::optional<LightRecord> ParseLightRecord(const QString& record);

// The drawing points (cm) of a light record's lights. A group of more than
// MaxLightsInGroup lights draws its first light only.
inline constexpr long long MaxLightsInGroup = 1000;
std::vector<QPointF> LightPositions(const LightRecord& light, const Rows& contourX, const Rows& contourY);

struct LightSphere {
  double x = 0, y = 0;  // drawing cm
  double radius = 0;    // cm
};

// Every sphere of the light records after the first record.
std::vector<LightSphere> SceneLights(const QStringList& records, const Rows& contourX, const Rows& contourY);

}  // namespace vls::view3d
