#include "files/accounting/numbertexts.h"

#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

namespace vls::files::accounting {

QString QuantityText(double value) { return FloatToSqlText(RoundHalfEven(value, 2)); }

QString GeneralText(double value) { return FloatToSqlText(value); }

QString FixedText(double value, int nDigit) { return FloatToSqlTextF(value, qBound(0, nDigit, 15), 15); }

QString GeneralColumnText(const QVariant& value) {
  return value.isNull() ? QString() : GeneralText(variantToDouble(value));
}

QString QuantityColumnText(const QVariant& value) {
  return value.isNull() ? QString() : QuantityText(variantToDouble(value));
}

QString IntegerColumnText(const QVariant& value) {
  return value.isNull() ? QString() : QString::number(variantToInt64(value));
}

QString DateColumnText(const QVariant& value) {
  if (value.isNull()) return QString();
  const QDateTime at = fromDayNumber(variantToDouble(value));
  QString text = at.date().toString(QStringLiteral("dd.MM.yyyy"));
  if (at.time() != QTime(0, 0)) text += at.time().toString(QStringLiteral(" hh:mm:ss"));
  return text;
}

QString IsoDateColumnText(const QVariant& value) {
  if (value.isNull()) return QString();
  return dateFromDayNumber(variantToDouble(value)).toString(QStringLiteral("yyyy-MM-dd"));
}

bool FlagColumn(const QVariant& value) {
  return value.typeId() == QMetaType::Bool ? value.toBool() : variantToDouble(value) != 0;
}

QString HarpoonKindName(const QVariant& id_garpun, const std::function<QString(vls::TextId)>& text) {
  constexpr int FirstKindText = 414;  // visible, invisible, without harpoon
  const int kind = id_garpun.isNull() ? 0 : variantToInt(id_garpun);
  return kind >= 1 && kind <= 3 && text ? text(vls::TextId::FromNumber(FirstKindText + kind - 1)) : QString();
}

}  // namespace vls::files::accounting
