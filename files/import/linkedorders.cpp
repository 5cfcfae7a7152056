/*
 * Cuts the part text at each ";", decodes every piece from byte-hex and splits it into value
 * lines. One bad piece fails the whole read.
 */
#include "files/import/linkedorders.h"

#include "files/orderfilecodec.h"
#include "platform/numtext.h"

namespace vls::files::import {

std::optional<QList<ImportValueLines>> ReadLinkedOrderTexts(const QString& pointText, QString* reason) {
  QList<ImportValueLines> orders;
  const QStringView all(pointText);
  qsizetype start = 0;
  // What follows the last ";" is no order text.
  for (qsizetype end = all.indexOf(u';'); end >= 0; start = end + 1, end = all.indexOf(u';', start)) {
    // Trimming allows blanks and line breaks around the digits; one between them refuses the text.
    const std::optional<QByteArray> text = DecodeHexBytes(all.sliced(start, end - start).trimmed());
    const QStringList lines = text ? vls::files::SplitOrderFileLines(*text) : QStringList();
    if (!text || !text->endsWith('\n') || lines.size() < vls::files::OrderFileLineCount) {
      // Counted from 1: with two orders already read, the failing one is "3".
      if (reason) *reason = QString::number(orders.size() + 1);
      return std::nullopt;
    }
    orders << ImportValueLines::FromLines(lines);
  }
  return orders;
}

}  // namespace vls::files::import
