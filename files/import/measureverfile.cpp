#include "files/import/measureverfile.h"

#include "files/import/measureblocks.h"
#include "files/import/measurelabels.h"
#include "files/import/measuretext.h"
#include "platform/numtext.h"

#include <algorithm>

namespace vls::files::import {

namespace {

// How a section step left the pass.
enum class VerFileStep {
  Continue,  // the next step tests the line the section stopped at
  EndLoop,   // the text ended where a section may end: the reading is done
};

class VerFileReader {
 public:
  VerFileReader(const QStringList& lines, const MeasureReadOptions& options)
      : m_lines(lines), m_options(options), m_labels(options.numberLabels) {}

  MeasureTextValues Read() {
    while (m_at < m_lines.count()) {
      BlockMarker();
      MeasurementHeader();
      if (AdditionalForms() == VerFileStep::EndLoop) break;
      // The points step reads the line the sections stopped at: a text
      // that ends inside or right behind a header list or a forms item
      // lost its points and is refused.
      if (m_at >= m_lines.count()) throw MeasureTextReadError();
      if (PointsSection() == VerFileStep::EndLoop) break;
      ++m_at;
    }
    return std::move(m_values);
  }

 private:
  const QString& Line(qint64 i) const { return m_lines.at(i); }

  // "Ver2": the first block names the client, the second the order.
  void BlockMarker() {
    const qint64 m = m_at;
    if (!m_lines.is(m, u"Ver2")) return;
    ++m_blocks;
    if (m_blocks == 1) {
      m_values.clientNick = Line(m + 3);
      m_values.clientCompany = Line(m + 4);
    } else if (m_blocks == 2) {
      m_values.orderNumberText = Line(m + 3);
      m_values.orderNumber = MeasureInt(m_values.orderNumberText);
      if (m_lines.has(m + 4)) {
        const std::optional<double> date = MeasureDate(
            QStringView(Line(m + 4)).mid(std::min<qsizetype>(2, Line(m + 4).size())), m_options.currentYear);
        if (date) m_values.orderDate = *date;
      }
      const bool factura = Line(m + 8) == u"<Factura>";
      m_values.textureName = Line(m + (factura ? 10 : 9));
      m_values.colourName = Line(m + (factura ? 15 : 14));
      m_values.note = Line(m + (factura ? 20 : 18));
    }
  }

  void MeasurementHeader() {
    const qint64 h = m_at;
    if (!m_lines.is(h, u"NoInvert")) return;
    m_declaredMeasures = 0;
    qint64 p = h;
    if (Line(h + 1) == u"NoZamerSteny") {
      for (qint64 j = h;; ++j)
        if (Line(j + 1) == u"<Raskroy>") {
          p = j;
          break;
        }
    }
    qint64 pos = 0;
    if (Line(p + 1) == u"<Raskroy>") {
      const qint64 r = p + 1;
      m_values.seam.side = Line(r + 1);
      m_values.seam.mode = TruncToInt(MeasureNumber(Line(r + 8)));
      qint64 q = p;
      while (q < m_lines.count() && !m_lines.is(q, u"</Image>")) ++q;
      const qint64 groups = std::max<qint64>(MeasureInt(Line(q + 1)), 0);
      const qint64 v = q + 2 + 6 * groups;
      if (m_lines.has(v)) {
        SetVertexCount(MeasureInt(Line(v)));
        m_declaredMeasures = MeasureInt(Line(v + 1));
        pos = v + 2;
      } else {
        pos = v;  // the text ends before its vertex count
      }
    } else {
      m_values.seam.side = Line(h + 1);
      m_values.seam.mode = TruncToInt(MeasureNumber(Line(h + 8)));
      SetVertexCount(MeasureInt(Line(h + 9)));
      m_declaredMeasures = MeasureInt(Line(h + 10));
      pos = h + 11;
    }
    if (m_declaredMeasures >= 1 && m_lines.has(pos)) MeasurementList(pos);
    m_at = pos;
  }

  void SetVertexCount(int count) { StartDrawingText(m_values, count); }

  // Name and value lines, two per entry, as far as the text holds them.
  void MeasurementList(qint64& pos) {
    m_measures.clear();
    QStringList names;
    for (qint64 k = 0; k < m_declaredMeasures; ++k) {
      const QString name = Line(pos++);
      if (!m_lines.has(pos)) break;  // a name without its value
      m_measures << MeasureNumber(Line(pos++));
      names << name;
      if (!m_lines.has(pos)) break;
    }
    AppendMeasuredDistances(m_labels, names, m_measures, m_values);
  }

  VerFileStep AdditionalForms() {
    if (!m_lines.is(m_at, u"<DopForms>")) return VerFileStep::Continue;
    if (++m_at >= m_lines.count()) return VerFileStep::EndLoop;
    qint64 itemsLeft = MeasureInt(Line(m_at));
    if (++m_at >= m_lines.count()) return VerFileStep::EndLoop;
    MeasureFormItem item;
    item.number = 1;
    while (itemsLeft > 0) {
      if (!ReadItem(item)) return VerFileStep::Continue;  // the text ended inside the item
      ConvertMeasureForm(item, SideLengths(), m_options.forms, m_values.formText, m_values.warnings);
      --itemsLeft;
      ++item.number;
      if (++m_at >= m_lines.count()) return VerFileStep::Continue;
    }
    return VerFileStep::Continue;
  }

  // One item from m_at; false when the text ends inside it.
  bool ReadItem(MeasureFormItem& item) {
    const auto advance = [this] { return ++m_at < m_lines.count(); };
    item.startVertex = m_labels.FindVertex(Line(m_at));
    if (!advance() || !advance()) return false;
    item.endVertex = m_labels.FindVertex(Line(m_at));
    if (!advance()) return false;
    item.lengths.clear();
    const int count = MeasureInt(Line(m_at));
    if (count > 0) {
      if (!advance()) return false;
      // A text that ends inside the entries ends in the marker scan.
      ReadFormLengths(m_lines, m_at, count, m_labels, item.lengths);
    }
    while (m_at < m_lines.count() && !m_lines.is(m_at, u"Ver3")) ++m_at;
    item.pointCount = MeasureInt(Line(std::min(m_at, m_lines.count()) - 1));
    for (double& value : item.values) {
      if (!advance()) return false;
      value = MeasureNumber(Line(m_at));
    }
    return true;
  }

  // The measured lengths a cut-out triangle may take: as many as were
  // declared, and really read.
  std::span<const double> SideLengths() const {
    const qsizetype usable = std::clamp<qsizetype>(m_declaredMeasures, 0, m_measures.size());
    return std::span<const double>(m_measures.constData(), std::size_t(usable));
  }

  VerFileStep PointsSection() {
    if (!m_lines.is(m_at, u"<XY>")) return VerFileStep::Continue;
    if (++m_at >= m_lines.count()) return VerFileStep::EndLoop;
    // The closing line is looked for only where an x value would stand.
    while (m_at < m_lines.count() && !m_lines.is(m_at, u"</XY>")) {
      AppendPoint(Line(m_at++));
      if (m_at >= m_lines.count()) break;
      AppendPoint(Line(m_at++));
    }
    return VerFileStep::Continue;
  }

  void AppendPoint(const QString& line) { m_values.pointsText += CoordinateValueText(line) + u';'; }

  MeasureLines m_lines;
  const MeasureReadOptions& m_options;
  VertexLabels m_labels;
  MeasureTextValues m_values;
  qint64 m_at = 0;
  int m_blocks = 0;
  int m_declaredMeasures = 0;
  QList<double> m_measures;
};

}  // namespace

MeasureTextValues ReadVerFileText(const QStringList& lines, const MeasureReadOptions& options) {
  return VerFileReader(lines, options).Read();
}

}  // namespace vls::files::import
