#include "files/import/measureforms.h"

#include "files/import/measuretext.h"
#include "platform/numtext.h"

#include <QRegularExpression>

#include <cmath>

namespace vls::files::import {

namespace {

QString FormInt(int value) { return QString::number(value); }

// The item counts inward as 0 and outward as 1, the drawing the other way
// round; every other code passes, truncated.
int FormPosition(double code) {
  if (code == 0.0) return 1;
  if (code == 1.0) return 0;
  return TruncToInt(code);
}

QString FormHead(const MeasureFormItem& item, int kind, const QString& second, const QString& third) {
  return QStringLiteral("Form") + FormInt(item.number) + u'(' + FormInt(kind) + u',' + second + u',' + third + u',' +
         FormInt(item.startVertex);
}

void TriangleRecord(const MeasureFormItem& item, std::span<const double> sides, QString& out) {
  const auto& p = item.values;
  double l1 = p[1], l2 = p[2], l3 = p[3];
  // A cut-out is measured along and across its side: the record holds the
  // straight distances from the side's two ends.
  if (p[7] == 2.0 && item.startVertex >= 0 && std::size_t(item.startVertex) < sides.size()) {
    const double s = sides[std::size_t(item.startVertex)];
    const double d = s - p[1];
    const double h = std::sqrt(std::fabs(p[4] * p[4] - (p[3] - p[2]) * (p[3] - p[2])));
    const double e = d - h;
    l1 = std::sqrt(p[1] * p[1] + p[2] * p[2]);
    l2 = std::sqrt(d * d + p[2] * p[2]);
    l3 = std::sqrt(e * e + p[3] * p[3]);
  }
  out += FormHead(item, 0, FormInt(FormPosition(p[7])), QStringLiteral("3")) + u',' + FormNumber(l1) + u',' +
         FormNumber(l2) + u',' + FormNumber(l3) + u',' + FormNumber(p[4]) + u',' + FormNumber(p[5]) + u',' +
         FormNumber(p[6]) + QStringLiteral(");");
}

void RectangleRecord(const MeasureFormItem& item, QString& out) {
  const auto& p = item.values;
  out += FormHead(item, 1, FormInt(FormPosition(p[7])), QStringLiteral("3")) + u',' + FormNumber(p[1]) + u',' +
         FormNumber(p[2]) + u',' + FormNumber(p[3]) + u',' + FormNumber(p[4]) + u',' + FormNumber(p[5]) +
         QStringLiteral(",1);");
}

// A polygon keeps each measured length as its line wrote it (111.80 stays
// 111.80). Any other text (a decimal comma, blanks, units) would be cut at
// its "," or read as another number: it is written as the number it holds.
QString LengthText(const FormLength& l) {
  static const QRegularExpression plain(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
  if (plain.match(l.text).hasMatch()) return l.text;
  return vls::FloatToSqlText(l.length);
}

void PolygonRecord(const MeasureFormItem& item, QString& out) {
  const auto& p = item.values;
  out += QStringLiteral("Form") + FormInt(item.number) + QStringLiteral("(7,2,") + FormInt(item.pointCount) + u',' +
         FormInt(item.startVertex) + u',' + FormNumber(p[1]) + u',' + FormNumber(p[2]) + u',' + FormNumber(p[3]) + u',';
  for (const FormLength& l : item.lengths) out += FormInt(l.a) + u',' + FormInt(l.b) + u',' + LengthText(l) + u',';
  out += p[0] == 0.0 ? QStringLiteral("555,555,1);") : QStringLiteral("555,555,0);");
}

}  // namespace

int FormKind(const MeasureFormItem& item) { return TruncToInt(item.values[8]); }

QString FormNumber(double value) { return vls::FloatToSqlTextF(std::isfinite(value) ? value : 0.0, 4, 16); }

void ConvertMeasureForm(const MeasureFormItem& item, std::span<const double> sideLengths,
                        const MeasureFormOptions& options, QString& out, QList<FormWarning>& warnings) {
  const auto& p = item.values;
  switch (FormKind(item)) {
    case 0:
      TriangleRecord(item, sideLengths, out);
      break;
    case 1:
      RectangleRecord(item, out);
      break;
    case 2:  // removed corner
      out += FormHead(item, 10, QStringLiteral("1"), QStringLiteral("0")) + QStringLiteral(");");
      break;
    case 3:  // cut corner: forward offset first
      out += FormHead(item, 5, QStringLiteral("0"), QStringLiteral("2")) + u',' + FormNumber(p[2]) + u',' +
             FormNumber(p[1]) + QStringLiteral(");");
      break;
    case 4:  // segment
      out += FormHead(item, 4, FormInt(FormPosition(p[7])), QStringLiteral("4")) + u',' + FormNumber(p[4]) + u',' +
             FormNumber(p[2]) + u',' + FormNumber(p[1]) + u',' + FormInt(item.pointCount) + u',' + FormNumber(p[3]) +
             QStringLiteral(");");
      break;
    case 5: {  // circle
      const bool orthogonal = !options.circleModeFromFirstValue || p[0] == 0.0;
      out += FormHead(item, 6, QStringLiteral("2"), QStringLiteral("2")) + u',' + FormNumber(p[1]) + u',' +
             FormNumber(p[2]) + QStringLiteral(",0,") + FormNumber(p[3]) +
             (orthogonal ? QStringLiteral(",1,") : QStringLiteral(",3,")) + FormInt(item.pointCount) +
             QStringLiteral(");");
      break;
    }
    case 6:  // figure break
      warnings << FormWarning::FigureBreak;
      out += FormHead(item, 51, QStringLiteral("0"), QStringLiteral("3")) + u',' + FormInt(item.startVertex) + u',' +
             FormInt(item.endVertex) + u',' + FormNumber(p[1]) + u',' + FormNumber(p[2]) + QStringLiteral(");");
      break;
    case 7: {  // level transition: one offset per vertex of the run
      out += FormHead(item, 11, QStringLiteral("0"), QStringLiteral("2")) + u',' + FormInt(item.endVertex) + u',';
      const QString offset = FormNumber(p[1]) + u',';
      for (qint64 i = item.startVertex; i <= item.endVertex; ++i) out += offset;
      out += QStringLiteral(");");
      break;
    }
    case 8:
      warnings << FormWarning::CurvedSection;
      break;
    case 9:
      PolygonRecord(item, out);
      break;
    case 10:  // rounding
      out += FormHead(item, 17, FormInt(FormPosition(p[7])), QStringLiteral("3")) + u',' + FormNumber(p[1]) + u',' +
             FormNumber(p[2]) + u',' + FormInt(item.pointCount) + QStringLiteral(");");
      break;
    case 11:  // extra point on a side
      out +=
          FormHead(item, 50, QStringLiteral("0"), QStringLiteral("3")) + u',' + FormNumber(p[1]) + QStringLiteral(");");
      break;
    case 12:  // ellipse; one given by two points has no counterpart
      if (p[0] != 0.0) {
        warnings << FormWarning::TwoPointEllipse;
        break;
      }
      out += FormHead(item, 8, QStringLiteral("2"), QStringLiteral("2")) + u',' + FormNumber(p[1]) + u',' +
             FormNumber(p[2]) + QStringLiteral(",0,") + FormNumber(p[4]) + u',' + FormNumber(p[5]) + u',' +
             FormInt(item.pointCount) + QStringLiteral(",1,1);");
      break;
    case 13:
      warnings << FormWarning::WallShift;
      break;
    case 16:
      warnings << FormWarning::Lights;
      break;
    default:  // 14, 15 and kinds outside 0 to 16: nothing
      break;
  }
}

}  // namespace vls::files::import
