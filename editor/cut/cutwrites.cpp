#include "editor/cut/cutwrites.h"

#include "platform/database.h"
#include "platform/schema/schematables.h"

#include <algorithm>

namespace vls::editor::cut {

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
  db.exec(QStringLiteral("update zakaz set canupdate=1, primproiz=? where id_zakaz=?"),
          {kept.isNull() ? QStringLiteral("") : kept, idZakaz});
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
  const QVariant value = sides ? QVariant(*sides) : QVariant(QMetaType(QMetaType::QString));
  db.exec(markUpload ? QStringLiteral("update zakaz set canupdate=1, dang=null, dcut=null, dscut=null, angcurv=? "
                                      "where id_zakaz=?")
                     : QStringLiteral("update zakaz set dang=null, dcut=null, dscut=null, angcurv=? where id_zakaz=?"),
          {value, idZakaz});
}

std::optional<QString> CurveRangeSelection::MouseUp(bool shift, int selected) {
  ++m_clicks;
  if (!shift) {
    if (m_clicks == 1) m_anchor = selected;
    else m_clicks = 1;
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
