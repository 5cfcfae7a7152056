/*
 * Turns the element records of a drawing text into readable legend lines. BuildElementLegend walks
 * the records, has each element record parsed and hands it to ElementLegendLine, which picks a
 * format by kind and fills it through a LineWriter bound to that record and context. A record that
 * cannot be read becomes a message and a picture look-up that fails becomes an error, so neither
 * ends the list. A kind or placement without a line adds neither a line nor an element number,
 * which keeps those two lists in step.
 */
#include "construct/drawing/legend.h"

#include "construct/drawing/picturenames.h"
#include "construct/drawing/pointlabels.h"
#include "platform/databaseerror.h"
#include "platform/numtext.h"
#include "construct/textids.h"
#include "texts/texttable.h"
#include "texts/valuewords.h"

#include <cmath>
#include <limits>

namespace vls::drawing {

namespace {

// Texts of the kind names and the words of the lines.
constexpr TextId TextRelativeTo = txt::Relative;
constexpr TextId TextTriangle = txt::Triangle;
constexpr TextId TextRectangle = txt::Rectangle;
constexpr TextId TextParallelogram = txt::Parallelogram;
constexpr TextId TextTrapezium = txt::Trapezium;
constexpr TextId TextSegment = txt::Segment;
constexpr TextId TextCutCorner = txt::CutCorner;
constexpr TextId TextCircle = txt::Circle;
constexpr TextId TextPolygon = txt::Polygon;
constexpr TextId TextEllipse = txt::Ellipse;
constexpr TextId TextRhombus = txt::Rhomb;
constexpr TextId TextRemovedCorner = txt::RemovedAngle;
constexpr TextId TextLevelTransition = txt::CrossingAnotherLevel;
constexpr TextId TextPointShift = txt::Shift;
constexpr TextId TextContourShift = txt::ShiftContour;
constexpr TextId TextContourRotation = txt::RotationContour;
constexpr TextId TextPointPolygon = txt::PolygonPoints;
constexpr TextId TextPoints = txt::Points;
constexpr TextId TextPicture = txt::Image;
constexpr TextId TextRoundedCorner = txt::RoundAngle;
constexpr TextId TextSideShift = txt::ShiftSide;
constexpr TextId TextContourTransition = txt::CrossingAnotherLevelContour;
constexpr TextId TextCount = txt::Units;
constexpr TextId TextUpTo = txt::To;            // "до"
constexpr TextId TextBasePoints = txt::Base;    // "базовые"
constexpr TextId TextCurvePoints = txt::Curve;  // "по кривой"
constexpr TextId TextSidePoint = txt::AddPoint;
constexpr TextId TextJoiningCut = txt::AddCut;
constexpr TextId TextSideSpline = txt::AddCurve;
constexpr TextId TextDimension = txt::Measure;
constexpr TextId TextWallShift = txt::ShiftWall;
constexpr TextId TextCornerSlit = txt::AngleCutout;
constexpr TextId TextOutward = txt::Out;    // "Наружу"
constexpr TextId TextInward = txt::Inside;  // "Внутрь"
constexpr TextId TextCutOut = txt::Cutout;  // "Вырез"

// Keeps references to the record and the context, not copies, so both must outlive the writer.
// ElementLegendLine makes one on its stack for the length of a call.
class LineWriter {
 public:
  LineWriter(const ElementRecord& r, const LegendContext& c) : m_r(r), m_c(c) {}

  // Without a text table the names come out empty, while the labels and values of the line are
  // still written.
  QString name(TextId text) const { return m_c.texts ? m_c.texts->text(text) : QString(); }
  // Size text of value k.
  QString F(int k) const { return Size(m_r.value(k)); }
  QString Size(double v) const { return vls::FloatToSqlTextF(v, m_c.digits, 16); }
  // Whole text of value k, truncated toward zero.
  QString I(int k) const { return QString::number(Whole(m_r.value(k))); }
  QString label(int number) const { return PointLabel(number, m_c.numberLabels); }
  QString corner() const { return label(m_r.corner); }
  // The side leaving the corner; a corner that is no point names corner + 1.
  QString side() const {
    // The contours pointer is dereferenced here without a test, so the context must carry contours
    // for any kind that names a side. When no next point is found, corner 2 is followed by the
    // label of number 3.
    const auto next = NextRunningPoint(*m_c.contours, m_r.corner);
    return corner() + label(next ? *next : m_r.corner + 1);
  }
  // The side leaving the corner only when the corner is a point.
  std::optional<QString> pointSide() const { return SideName(*m_c.contours, m_r.corner, m_c.numberLabels); }
  // How the figure stands on its side, in the words the figure dialog offers
  // ("наружу", "внутрь", "вырез"), set apart from the name and the side.
  QString mode() const {
    // Any placement other than outward and inward reads as a cut-out. Kinds that must not show
    // such a record test figurePlacement or sidePlacement before they get here.
    switch (m_r.placement) {
      case PlacementOutward:
        return Tag(TextOutward);
      case PlacementInward:
        return Tag(TextInward);
      default:
        return Tag(TextCutOut);
    }
  }
  // Trims and lowers the text and then sets one blank on both sides of the brackets, so "Вырез"
  // gives " (вырез) ". Callers add no blanks of their own next to a tag.
  QString Tag(TextId text) const {
    return QStringLiteral(" (") + name(text).trimmed().toLower() + QStringLiteral(") ");
  }

  // Casting a double that does not fit the integer type is undefined in C++, so infinities and NaN
  // give 0 and huge values are clamped first. The bound 9.2e18 lies just under 2^63 (about
  // 9.223e18), so whatever reaches the cast fits. The fraction is dropped toward zero: 2.9 gives 2
  // and -2.9 gives -2.
  static qint64 Whole(double v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    if (t >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (t <= -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(t);
  }

 private:
  const ElementRecord& m_r;
  const LegendContext& m_c;
};

// The name of picture `id`, or its number when it is not found or cannot be read.
QString PictureName(const LegendContext& c, bool apply, double idValue, QString* error) {
  const qint64 id = LineWriter::Whole(idValue);
  const QString number = QString::number(id);
  // The range test has to come before the casts to int below, which would otherwise turn a large
  // id into a different one.
  if (!c.pictures || id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return number;
  try {
    const auto name =
        apply ? c.pictures->ApplyName(static_cast<int>(id)) : c.pictures->ArtPrintName(static_cast<int>(id));
    return name ? *name : number;
  } catch (const vls::DatabaseError& e) {
    // The failure is handed to the caller and the number still returned, so the legend line is
    // made all the same. A caller that passes no error pointer sees just the number.
    if (error) *error = e.message();
    return number;
  }
}

}  // namespace

std::optional<LegendLine> ElementLegendLine(const ElementRecord& r, const LegendContext& c, QString* error) {
  const LineWriter w(r, c);
  // The range test counts on the placement values lying in a row from outward to cut-out.
  // sidePlacement is the narrower test, for kinds that have no cut-out form.
  const bool figurePlacement = r.placement >= PlacementOutward && r.placement <= PlacementCutOut;
  const bool sidePlacement = r.placement == PlacementOutward || r.placement == PlacementInward;
  // Figures standing on a side or cut out from it: name, placement, side, values.
  auto figure = [&](TextId text, const QString& values, bool cutOutOnly) -> LegendLine {
    // Kinds that exist just as cut-outs carry that tag whatever placement their record holds; the
    // others take the tag from the record.
    const QString mode = cutOutOnly ? w.Tag(TextCutOut) : w.mode();
    LegendLine l{w.name(text) + mode + w.side() + QStringLiteral("=[") + values + u']', std::nullopt};
    // The contour name is the line without its values. It is given for cut-out kinds and for
    // records placed as cut-outs, so a figure standing outward or inward adds no name to the
    // legend.
    if (cutOutOnly || r.placement == PlacementCutOut) l.contourName = w.name(text) + w.Tag(TextCutOut) + w.side();
    return l;
  };
  // This string and the next are made before the kind is looked at, so values 0 to 5 are asked of
  // each record that comes here, also of one that holds fewer. value() has to have an answer for
  // such an index.
  const QString l123 =
      QStringLiteral("l1=") + w.F(0) + QStringLiteral(",l2=") + w.F(1) + QStringLiteral(",l3=") + w.F(2);
  const QString l1to6 =
      l123 + QStringLiteral(",l4=") + w.F(3) + QStringLiteral(",l5=") + w.F(4) + QStringLiteral(",l6=") + w.F(5);

  // The cases tie value positions to the letters shown, and a position does not mean the same in
  // all kinds: value 3 is a for the triangle but l4 for the parallelogram. A change to the order
  // of a record's values has to be followed here kind by kind.
  switch (r.kind) {
    case KindTriangle:
      if (!figurePlacement) return std::nullopt;
      return figure(
          TextTriangle,
          l123 + QStringLiteral(",a=") + w.F(3) + QStringLiteral(",b=") + w.F(4) + QStringLiteral(",c=") + w.F(5),
          false);
    case KindRectangle:
      if (!figurePlacement) return std::nullopt;
      return figure(TextRectangle, l123 + QStringLiteral(",a=") + w.F(3) + QStringLiteral(",b=") + w.F(4), false);
    case KindParallelogram:
      if (!figurePlacement) return std::nullopt;
      return figure(TextParallelogram, l1to6, false);
    case KindTrapezium:
      if (!figurePlacement) return std::nullopt;
      return figure(TextTrapezium, l1to6 + QStringLiteral(",a=") + w.F(6), false);
    case KindSegment: {
      if (!sidePlacement) return std::nullopt;
      // S is printed first but held last, as the fifth value. A record of four values or fewer
      // shows it as zero instead of being refused.
      const QString s = w.Size(r.valueCount() > 4 ? r.value(4) : 0.0);
      return figure(TextSegment,
                    QStringLiteral("S=") + s + QStringLiteral(",h=") + w.F(0) + QStringLiteral(",l1=") + w.F(1) +
                        QStringLiteral(",c=") + w.F(2) + QStringLiteral(",N=") + w.I(3),
                    false);
    }
    // The placement is not looked at: a cut corner carries the inward tag in any case and has no
    // contour name.
    case KindCutCorner:
      return LegendLine{w.name(TextCutCorner) + w.Tag(TextInward) + w.side() + QStringLiteral("=[l1=") + w.F(0) +
                            QStringLiteral(",l2=") + w.F(1) + u']',
                        std::nullopt};
    // N comes from value 5 as a whole number. Value 4 is passed over and does not show in the
    // line.
    case KindCircle:
      return figure(TextCircle,
                    QStringLiteral("l1=") + w.F(0) + QStringLiteral(",l2=") + w.F(1) + QStringLiteral(",a=") + w.F(2) +
                        QStringLiteral(",R=") + w.F(3) + QStringLiteral(",N=") + w.I(5),
                    true);
    case KindPolygon:
      // The count shown last is the record's variant, not one of its values.
      return figure(TextPolygon, l123 + u',' + w.name(TextCount) + u'=' + QString::number(r.variant), true);
    case KindEllipse:
      return figure(TextEllipse,
                    QStringLiteral("l1=") + w.F(0) + QStringLiteral(",l2=") + w.F(1) + QStringLiteral(",a=") + w.F(2) +
                        QStringLiteral(",r1=") + w.F(3) + QStringLiteral(",r2=") + w.F(4) + QStringLiteral(",N=") +
                        w.I(5),
                    true);
    case KindRhombus:
      return figure(TextRhombus, l123 + QStringLiteral(",a=") + w.F(3) + QStringLiteral(",d=") + w.F(4), true);
    case KindRemovedCorner:
      return LegendLine{w.name(TextRemovedCorner) + QStringLiteral(" -") + w.corner(), std::nullopt};
    case KindLevelTransition: {
      if (r.valueCount() < 2) return std::nullopt;
      // Value 0 is the number of the second point, so it is cut to a whole number and written as a
      // label. With four values the loop below runs over 1 and 2: l1 is followed by a comma and l2
      // by the bracket that closes the line.
      QString line = w.name(TextLevelTransition) + u' ' + w.corner() + QStringLiteral(" - ") +
                     w.label(static_cast<int>(LineWriter::Whole(r.value(0)))) + QStringLiteral(" [");
      // Values 1 .. count-2 are the offsets shown; the last value is not shown.
      for (int i = 1; i < r.valueCount() - 1; ++i)
        line += u'l' + QString::number(i) + u'=' + w.F(i) + (i == r.valueCount() - 2 ? u']' : u',');
      return LegendLine{line, std::nullopt};
    }
    case KindPointShift:
      return LegendLine{w.name(TextPointShift) + QStringLiteral(" -") + w.corner() + QStringLiteral(" [DX=") + w.F(0) +
                            QStringLiteral(",DY=") + w.F(1) + u']',
                        std::nullopt};
    case KindContourShift:
      // The corner field is written here as a bare number and not through label(), so the choice
      // between letters and numbers has no effect on it.
      return LegendLine{w.name(TextContourShift) + QStringLiteral(" -") + QString::number(r.corner) +
                            QStringLiteral(" [DX=") + w.F(0) + QStringLiteral(",DY=") + w.F(1) + u']',
                        std::nullopt};
    case KindContourRotation:
      // Value 0 is written first as a whole number, then the corner as the point the rotation is
      // relative to; value 1 is the angle.
      return LegendLine{w.name(TextContourRotation) + QStringLiteral(" -") + w.I(0) + u' ' + w.name(TextRelativeTo) +
                            u' ' + w.corner() + QStringLiteral(" [") + w.name(vls::TextValueAngle) + u'=' + w.F(1) +
                            u']',
                        std::nullopt};
    case KindPointPolygon: {
      // The corner apart from the name, as the other figures give it
      // ("Полигон по точкам -A"), in every language.
      const QString points = w.name(TextPoints) + u'=' + w.I(0) + u']';
      const QString head = w.name(TextPointPolygon).trimmed() + QStringLiteral(" -") + w.corner();
      // The contour name is given whatever the placement is. Unlike the names made by figure() it
      // keeps the bracket with the point count, and it differs from the line just in the missing
      // blank before that bracket.
      return LegendLine{head + QStringLiteral(" [") + points, head + u'[' + points};
    }
    case KindPicture:
    case KindApplyPicture: {
      // Both picture kinds share one layout with the picture id in value 5. The flag picks the
      // heading and also which of the two name look-ups is asked.
      const bool apply = r.kind == KindApplyPicture;
      const QString head = apply ? QStringLiteral("Apply=[") : w.name(TextPicture) + u'[';
      return LegendLine{head + PictureName(c, apply, r.value(5), error) + QStringLiteral("] - ") + w.corner() +
                            QStringLiteral(" [l1=") + w.F(0) + QStringLiteral(",l2=") + w.F(1) + u',' +
                            w.name(vls::TextValueAngle) + u'=' + w.F(2) + QStringLiteral(",a=") + w.F(3) + u']',
                        std::nullopt};
    }
    case KindRoundedCorner:
      // Rounding has no cut-out form, so such a record gives no line. The label after the tag is
      // the corner itself, not a side.
      if (!sidePlacement) return std::nullopt;
      return LegendLine{w.name(TextRoundedCorner) + w.mode() + w.corner() + QStringLiteral("=[l1=") + w.F(0) +
                            QStringLiteral(",l2=") + w.F(1) + QStringLiteral(",N=") + w.I(2) + u']',
                        std::nullopt};
    case KindSideShift: {
      // A corner that is no point gives no line here, whereas side() would have made up a name
      // from the number after it. The side spline below follows the same rule; the added side
      // point uses side() and so still gets a line.
      const auto side = w.pointSide();
      if (!side) return std::nullopt;
      return LegendLine{w.name(TextSideShift) + QStringLiteral(" -") + *side + QStringLiteral(" [DX=") + w.F(0) +
                            QStringLiteral(",DY=") + w.F(1) + u']',
                        std::nullopt};
    }
    case KindContourTransition:
      return LegendLine{
          w.name(TextContourTransition) + QStringLiteral("  -") + w.corner() + QStringLiteral(" [l1=") + w.F(0) + u']',
          std::nullopt};
    case KindSidePoint:
      return LegendLine{
          w.name(TextSidePoint) + QStringLiteral(" -") + w.side() + QStringLiteral(" [l1=") + w.F(0) + u']',
          std::nullopt};
    case KindJoiningCut:
      // The record's corner is not used. Values 0 and 1 are the numbers of the two points and
      // values 2 and 3 the lengths written behind them.
      return LegendLine{
          w.name(TextJoiningCut) + QStringLiteral(" -") + w.label(static_cast<int>(LineWriter::Whole(r.value(0)))) +
              QStringLiteral(" l1=") + w.F(2) + QStringLiteral(", ") + w.name(TextUpTo) + u' ' +
              w.label(static_cast<int>(LineWriter::Whole(r.value(1)))) + QStringLiteral(" l2=") + w.F(3) + u']',
          std::nullopt};
    case KindSideSpline: {
      const auto side = w.pointSide();
      if (!side) return std::nullopt;
      return LegendLine{w.name(TextSideSpline) + QStringLiteral("  -") + *side + u' ' + w.name(TextPoints) +
                            QStringLiteral(": ") + w.name(TextBasePoints) + u'=' + w.I(0) + QStringLiteral(", ") +
                            w.name(TextCurvePoints) + QStringLiteral(" =") + w.I(1),
                        std::nullopt};
    }
    case KindDimension: {
      if (r.valueCount() < 4) return std::nullopt;
      // A dimension is held as two points, (value 0, value 1) and (value 2, value 3), and its
      // length is worked out here: from (0, 0) to (30, 40) it is 50. It is rounded to two decimals
      // whatever number of digits the context asks for.
      const double length = std::hypot(r.value(0) - r.value(2), r.value(1) - r.value(3));
      return LegendLine{
          w.name(TextDimension) + QStringLiteral("=[") + vls::FloatToSqlText(vls::RoundHalfEven(length, 2)) + u']',
          std::nullopt};
    }
    case KindWallShift:
      return LegendLine{w.name(TextWallShift) + QStringLiteral("=[") + w.corner() +
                            w.label(static_cast<int>(LineWriter::Whole(r.value(0)))) + QStringLiteral(" L=") + w.F(1) +
                            u']',
                        std::nullopt};
    case KindCornerSlit:
      // Outward gives R; any other placement gives L.
      return LegendLine{w.name(TextCornerSlit) +
                            (r.placement == PlacementOutward ? QStringLiteral("-R=[") : QStringLiteral("-L=[")) +
                            w.corner() + QStringLiteral(", L1=") + w.F(0) + QStringLiteral(",L2=") + w.F(1) + u']',
                        std::nullopt};
    default:
      return std::nullopt;  // mounting elements (20 to 49), 53 and unknown kinds
  }
}

ElementLegend BuildElementLegend(const QStringList& records, int elementRecordCount, RecordParser& parser,
                                 const LegendContext& context, int previousSelection) {
  ElementLegend legend;
  for (qsizetype i = 1; i < records.size(); ++i) {
    const QString& text = records[i];
    // Records of other sorts are passed over in silence. A message is made just for a record that
    // counts as an element and still cannot be read.
    if (!IsElementRecord(text)) continue;
    QString reason;
    const auto record = ReadElementRecord(parser, text, &reason);
    if (!record) {
      legend.messages.append(RefusedRecordMessage(text, reason));
      continue;
    }
    QString error;
    // A corner counts the points that the figures before it left: a figure
    // on the last side of an outline that an arc lengthened wraps to A.
    LegendContext own = context;
    // The list is indexed by the record's place in the drawing text, not by the count of elements,
    // so i must not be replaced by a running element number. A list that is too short or an empty
    // entry leaves the contours of the context in use. The context is copied afresh for each
    // record, so one record's contours do not carry over to the next.
    if (context.contoursAtRecord && static_cast<size_t>(i) < context.contoursAtRecord->size() &&
        !(*context.contoursAtRecord)[static_cast<size_t>(i)].empty())
      own.contours = &(*context.contoursAtRecord)[static_cast<size_t>(i)];
    const auto line = ElementLegendLine(*record, own, &error);
    if (!error.isEmpty()) legend.errors.append(error);
    // Counted from the kind before the line is looked at. Either picture kind brings up the centre
    // button, but their counts are kept apart.
    if (record->kind == KindPicture || record->kind == KindApplyPicture) {
      legend.showCenterButton = true;
      (record->kind == KindPicture ? legend.imageElementCount : legend.applyElementCount) += 1;
    }
    // A record without a line must skip both appends below, since entry i of elementNumbers has to
    // belong to line i.
    if (!line) continue;
    legend.lines.append(line->line);
    legend.elementNumbers.push_back(record->number);
    if (line->contourName) legend.contourNames.append(*line->contourName);
  }
  // The list is lengthened but not cut. Five element records that gave three lines get zeros in
  // entries 3 and 4.
  if (static_cast<int>(legend.elementNumbers.size()) < elementRecordCount)
    legend.elementNumbers.resize(static_cast<size_t>(elementRecordCount), 0);
  // The selection is carried over as a line index. If it was 3 and three lines are left, the test
  // fails, no line is selected and editing stays off.
  if (previousSelection >= 0 && previousSelection < legend.lines.size()) {
    legend.selectedLine = previousSelection;
    legend.editEnabled = true;
  }
  return legend;
}

}  // namespace vls::drawing
