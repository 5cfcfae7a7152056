#include "files/import/measurever1.h"

#include "files/import/measureblocks.h"
#include "files/import/measurelabels.h"
#include "files/import/measuretext.h"

namespace vls::files::import {

namespace {

class Ver1Reader {
 public:
  Ver1Reader(const QStringList& lines, const MeasureReadOptions& options)
      : m_lines(lines), m_options(options), m_labels(options.numberLabels) {}

  MeasureTextValues Read() {
    for (m_at = 0; m_at < m_lines.count(); ++m_at) {
      HeaderTag(m_at);
      // Only the first "NoInvert" opens the outline; once its forms
      // are read the text is done.
      if (m_lines.is(m_at, u"NoInvert") && ++m_outlines == 1 && Outline()) break;
    }
    return std::move(m_values);
  }

 private:
  const QString& Line(qint64 i) const { return m_lines.at(i); }

  // "Ver1" and "Ver2" count together; a "Ver2" tag reads only the client,
  // the order, and as the third tag the texture and colour above it.
  void HeaderTag(qint64 t) {
    const bool ver1 = m_lines.is(t, u"Ver1");
    if ((!ver1 && !m_lines.is(t, u"Ver2")) || m_tags >= 5) return;  // from the fifth tag on nothing is read
    ++m_tags;
    if (ver1 || m_tags <= 2) {
      ReadHeaderBlock(m_lines, t, m_tags, m_values, m_options.currentYear);
    } else if (m_tags == 3) {
      m_values.textureName = Line(t - 3);
      m_values.colourName = Line(t - 2);
    }
  }

  // The outline from its "NoInvert" line; true when the reading is done.
  bool Outline() {
    qint64 i = m_at;
    m_values.seam.side = Line(i + 1);
    const qint64 s = Line(i + 2) == u"Ver3" ? 3 : 0;
    Line(i + s + 6);  // two numbers the outline does not use, but needs
    Line(i + s + 7);
    m_values.seam.mode = TruncToInt(MeasureNumber(Line(i + s + 8)));
    const QString& countLine = Line(i + s + 9);
    const int n = MeasureInt(countLine);
    const qint64 walls = MeasureInt(Line(i + s + 10));
    StartDrawingText(m_values, n, &countLine);
    i += s + 11;
    if (walls < 1 || i >= m_lines.count()) {
      m_at = i;  // the scan goes on behind the wall count
      return false;
    }
    QStringList names;
    m_at = ReadOutlineEntries(m_lines, i, walls, names, m_sides);
    AppendMeasuredDistances(m_labels, names, m_sides, m_values);
    // The forms follow; a cut-out takes only wall lengths really read.
    const auto entry = [this](MeasureFormItem& item) { return ReadEntry(item); };
    if (ReadFormSection(m_lines, m_at, entry, m_sides, m_options.forms, m_values)) Coordinates();
    return true;
  }

  // One form entry from m_at; false when the text ends inside it.
  bool ReadEntry(MeasureFormItem& item) {
    const auto moveOn = [this] { return ++m_at < m_lines.count(); };
    item.startVertex = m_labels.FindVertex(Line(m_at));
    item.endVertex = 0;
    item.lengths.clear();
    if (!moveOn() || !moveOn()) return false;
    item.endVertex = m_labels.FindVertex(Line(m_at));
    if (!moveOn()) return false;
    const qint64 count = MeasureInt(Line(m_at));
    if (count >= 1) {
      if (!moveOn()) return false;
      // Entries that run to the end leave no line for the marker.
      if (!ReadFormLengths(m_lines, m_at, count, m_labels, item.lengths)) throw MeasureTextReadError();
    }
    while (!m_lines.is(m_at, u"Ver3"))
      if (++m_at >= m_lines.count()) break;
    item.pointCount = MeasureInt(Line(m_at - 1));
    for (double& value : item.values) {
      if (!moveOn()) return false;
      value = MeasureNumber(Line(m_at));
    }
    return true;
  }

  void Coordinates() {
    const qint64 start = CoordinateStart(m_lines, m_values.vertexCount);
    if (start > 0) AppendCoordinates(m_lines, start, m_values);
  }

  MeasureLines m_lines;
  const MeasureReadOptions& m_options;
  VertexLabels m_labels;
  MeasureTextValues m_values;
  qint64 m_at = 0;
  int m_tags = 0;  // header tags met, counted up to 5
  int m_outlines = 0;
  QList<double> m_sides;  // the wall lengths as far as the text holds them
};

}  // namespace

MeasureTextValues ReadVer1Text(const QStringList& lines, const MeasureReadOptions& options) {
  return Ver1Reader(lines, options).Read();
}

}  // namespace vls::files::import
