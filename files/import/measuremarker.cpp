#include "files/import/measuremarker.h"

#include "files/import/measureblocks.h"
#include "files/import/measurelabels.h"
#include "files/import/measuretext.h"

namespace vls::files::import {

namespace {

class MarkerLineReader {
 public:
  MarkerLineReader(const QStringList& lines, const MeasureReadOptions& options)
      : m_lines(lines), m_options(options), m_forms(options.forms), m_labels(options.numberLabels) {
    m_forms.circleModeFromFirstValue = false;
  }

  MeasureTextValues Read() {
    for (m_at = 0; m_at < m_lines.count(); ++m_at) {
      if (m_lines.is(m_at, u"Ver2") && m_headers < 5)
        ReadHeaderBlock(m_lines, m_at, ++m_headers, m_values, m_options.currentYear);
      if (m_lines.is(m_at, u"Ver3") && m_markers < 3) {
        ++m_markers;
        if (m_markers == 1) {
          m_values.seam.shift1 = MeasureNumber(Line(m_at + 3));
          m_values.seam.shift2 = MeasureNumber(Line(m_at + 4));
        } else if (m_markers == 2 && Outline()) {
          m_values.cutShort = !m_wholeEnd;
          return std::move(m_values);
        }
      }
    }
    // The text ends before its outline, or after an outline that names no
    // segment (and so no figures and no coordinates either).
    m_values.cutShort = !m_noSegments;
    return std::move(m_values);
  }

 private:
  const QString& Line(qint64 i) const { return m_lines.at(i); }

  // The outline from its "Ver3" line; true when the walk is done.
  bool Outline() {
    const qint64 m = m_at;
    Line(m + 2);  // two numbers the outline does not use, but needs
    Line(m + 3);
    m_values.seam.mode = TruncToInt(MeasureNumber(Line(m + 4)));
    const int n = MeasureInt(Line(m + 5));
    const qint64 segments = MeasureInt(Line(m + 6));
    StartDrawingText(m_values, n, &Line(m + 5));  // the count line as written
    m_version4 = false;
    const qint64 i = m + 7;
    if (segments < 1 || i >= m_lines.count()) {
      // An outline of no segments is whole: it is the vertex count alone.
      m_noSegments = segments < 1;
      m_at = i;  // the walk goes on behind the segment count
      return false;
    }
    QStringList names;
    m_sides.clear();
    m_at = ReadOutlineEntries(m_lines, i, segments, names, m_sides);
    AppendMeasuredDistances(m_labels, names, m_sides, m_values);
    // The figures follow; a cut-out takes only segment lengths really
    // read. A figure count on the last line ends the walk.
    const auto figure = [this](MeasureFormItem& item) { return ReadFigure(item); };
    bool allFigures = false;
    if (!ReadFormSection(m_lines, m_at, figure, m_sides, m_forms, m_values, &allFigures)) {
      // The figure count on the last line: whole when it announces none.
      m_wholeEnd = allFigures;
      return true;
    }
    m_wholeEnd = allFigures;
    return Coordinates();
  }

  // One figure block from m_at; false when the text ends inside it.
  bool ReadFigure(MeasureFormItem& item) {
    const auto moveOn = [this] { return ++m_at < m_lines.count(); };
    item.startVertex = m_labels.FindVertex(Line(m_at));
    item.endVertex = 0;
    item.lengths.clear();
    if (!moveOn()) return false;
    if (Line(m_at) == u"Ver4") m_version4 = true;  // this block and every later one
    if (m_version4) {
      if (!moveOn()) return false;
      item.endVertex = m_labels.FindVertex(Line(m_at));
    }
    if (!moveOn()) return false;
    const qint64 count = MeasureInt(Line(m_at));
    bool searched = true;
    if (count >= 1) {
      if (!moveOn()) return false;
      // Entries that run to the end leave no line for the marker.
      if (!ReadFormLengths(m_lines, m_at, count, m_labels, item.lengths)) throw MeasureTextReadError();
    } else if (!m_version4) {
      // No entries: the second vertex, then the marker two lines on or
      // none (its parameters follow at once).
      if (!moveOn()) return false;
      item.endVertex = m_labels.FindVertex(Line(m_at));
      searched = false;
      if (Line(m_at + 2) == u"Ver3") m_at += 2;
    }
    if (searched) {
      while (!m_lines.is(m_at, u"Ver3"))
        if (++m_at >= m_lines.count()) break;
      item.pointCount = MeasureInt(Line(m_at - 1));
    }
    if (!m_version4) {
      // The first parameter is looked at even where the point count
      // is a line of its own: the block needs it.
      const double first = MeasureNumber(Line(m_at + 1));
      if (!searched) item.pointCount = TruncToInt(first);
    }
    for (double& value : item.values) {
      if (!moveOn()) return false;
      value = MeasureNumber(Line(m_at));
    }
    return true;
  }

  // The coordinates at the end of the text; true when the walk is done.
  // Too few lines for them: the walk goes on where they would begin.
  bool Coordinates() {
    const qint64 start = CoordinateStart(m_lines, m_values.vertexCount);
    // Coordinates that would reach back into the figures: the text lost its end.
    m_wholeEnd = m_wholeEnd && start >= m_at;
    if (start > 0) {
      AppendCoordinates(m_lines, start, m_values);
      return true;
    }
    if (start + 1 < 0) throw MeasureTextReadError();  // that line lies before the first
    m_at = start;
    return false;
  }

  MeasureLines m_lines;
  const MeasureReadOptions& m_options;
  MeasureFormOptions m_forms;
  VertexLabels m_labels;
  MeasureTextValues m_values;
  qint64 m_at = 0;
  int m_headers = 0;  // "Ver2" lines met, counted up to 5
  int m_markers = 0;  // "Ver3" lines met, counted up to 3
  bool m_version4 = false;
  bool m_wholeEnd = false;    // every figure read, and the coordinates behind them
  bool m_noSegments = false;  // the outline names no segment
  QList<double> m_sides;      // the segment lengths as far as the text holds them
};

}  // namespace

MeasureTextValues ReadMarkerLineText(const QStringList& lines, const MeasureReadOptions& options) {
  return MarkerLineReader(lines, options).Read();
}

}  // namespace vls::files::import
