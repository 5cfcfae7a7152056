#include "editor/cut/cutwrites.h"

#include "editor/editorstore.h"
#include "orders/ceilingparts.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/schema/schematables.h"
#include "catalog/textids.h"
#include "calc/textids.h"
#include "editor/textids.h"
#include "texts/texttable.h"

#include <algorithm>
#include <cmath>

namespace vls::editor::cut {

namespace zakaz = vls::records::zakaz;

int CuttingNoteWidth() {
  if (const vls::schema::Table* t = vls::schema::FindTable(QStringLiteral("zakaz")))
    for (const vls::schema::Column& c : t->columns)
      if (c.name == QLatin1StringView("primproiz") && c.size > 0) return c.size;
  return 30;
}

bool StoreCuttingNote(vls::Database& db, qint64 idZakaz, const QString& note) {
  if (idZakaz <= 0) return false;
  const QString kept = note.left(CuttingNoteWidth());
  // A bound empty QString would arrive as null; the note is a text, even empty.
  vls::orders::OrderStore(db).SetCuttingNote(idZakaz, kept.isNull() ? QStringLiteral("") : kept);
  return true;
}

std::optional<QString> CurveSidesText(const std::vector<bool>& ticked) {
  QString text;
  for (size_t i = 0; i < ticked.size(); ++i)
    if (ticked[i]) text += QString::number(i) + u';';
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<QString> AllCurveSides(int count) {
  return CurveSidesText(std::vector<bool>(static_cast<size_t>(std::max(0, count)), true));
}

void StoreCurveSides(vls::Database& db, qint64 idZakaz, const std::optional<QString>& sides, bool markUpload) {
  vls::orders::OrderStore(db).SetCurveSides(idZakaz, sides, markUpload);
}

CardSummary OrderCardSummary(vls::Database& db, qint64 idZakaz, bool laid, const vls::TextTable& texts,
                             const CardSummaryOptions& options) {
  // The area as the sheets and the order lists name it ("Площадь: ").
  CardSummary out{texts.text(txt::Angles), texts.text(txt::Area), texts.text(txt::Perimeter),
                  texts.text(txt::Curves), texts.text(txt::Cuts), texts.text(txt::AddInsCut)};
  if (!laid || idZakaz <= 0) return out;
  const vls::RowSet row = vls::editor::EditorStore(db).CardFigures(idZakaz);
  if (row.isEmpty()) return out;
  // A figure the row does not hold (nulled by a change of the curves) shows nothing.
  const auto figure = [&](const char* column) {
    const QString name = QString::fromLatin1(column);
    return row.isNull(name) ? QString() : vls::FloatToSqlTextF(row.asDouble(name), options.decimals);
  };
  // A figure with its unit; nothing at all for a figure the row does not hold.
  const auto withUnit = [](const QString& value, const QString& unit) {
    return value.isEmpty() ? value : value + unit;
  };
  const QString metres = texts.text(txt::M);
  out.angles += zakaz::dang.isNull(row) ? QString() : QString::number(zakaz::dang.in(row));
  // A divided ceiling's area is its part orders': while one waits to be cut
  // again the card says so rather than show a sum that leaves it out.
  const QList<vls::orders::PartOrder> uncut =
      zakaz::spayk.in(row) ? vls::orders::UncutPartOrders(db, int(idZakaz)) : QList<vls::orders::PartOrder>();
  if (!uncut.isEmpty())
    out.area += texts.text(txt::PartOrdersNotCutYet).arg(vls::orders::PartNumbers(uncut));
  else
    out.area += withUnit(figure("sopl"), texts.text(txt::M2));
  out.perimeter += figure("pform");
  if (options.clientDayPerimeter) {
    // The client's perimeters of live orders of the same day, this one included.
    const double day = std::floor(zakaz::zakdate.in(row));
    const QVariant sum =
        vls::editor::EditorStore(db).ClientPerimeterBetween(variantToInt64(zakaz::id_client.value(row)), day, day + 1);
    out.perimeter += QStringLiteral(" (") +
                     vls::FloatToSqlTextF(sum.isNull() ? 0.0 : sum.toDouble(), options.decimals) + QStringLiteral(") ");
  }
  if (!zakaz::pform.isNull(row)) out.perimeter += metres;
  // Curves and cut-outs at the ceiling's size, as the perimeter beside them,
  // the sheets and the calculation's works give them (the film-size figures
  // serve the harpoon only): one figure under one caption everywhere.
  out.curves += withUnit(figure("pdug"), metres);
  out.cutouts += withUnit(figure("pcut"), metres);
  return out;
}

std::optional<QString> CurveRangeSelection::MouseUp(bool shift, int selected) {
  ++m_clicks;
  if (!shift) {
    if (m_clicks == 1)
      m_anchor = selected;
    else
      m_clicks = 1;
    return std::nullopt;
  }
  if (selected < 0) return std::nullopt;
  if (m_clicks == 1) {
    m_anchor = selected;
    return std::nullopt;
  }
  QString text;
  for (int i = std::min(selected, m_anchor); i <= std::max(selected, m_anchor); ++i) text += QString::number(i) + u';';
  m_clicks = 0;
  return text;
}

}  // namespace vls::editor::cut
