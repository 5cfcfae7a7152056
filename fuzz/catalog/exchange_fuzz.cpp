// Feeds arbitrary bytes to the catalogue exchange reader. Whatever it reads must
// be well formed for the importer: statement values line up with their columns,
// a failed statement carries no values, and no number a column cannot hold
// (an infinity) gets through. The line-by-line reading the import uses must
// see what the whole-file reading sees.
#include "catalog/exchangeparser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const catalog::ExchangeFile file = catalog::ParseExchangeFile(bytes);
  for (const catalog::ExchangeRow& row : file.rows) {
    if (row.line < 1 || row.line > file.lineCount) std::abort();
    const auto check = [](const catalog::ExchangeStatement& st, const QStringList& columns) {
      if (st.issue.ok() ? st.values.size() != columns.size() : !st.values.isEmpty()) std::abort();
      for (const QVariant& v : st.values)
        if (v.typeId() == QMetaType::Double && !v.isNull() && !std::isfinite(v.toDouble())) std::abort();
    };
    check(row.update, catalog::ExchangeUpdateColumns(row.table));
    if (row.insertAllowed) check(row.insert, catalog::ExchangeInsertColumns(row.table));
  }
  if (file.offcut && (!std::isfinite(file.offcut->unpaidArea) || !std::isfinite(file.offcut->paidShare))) std::abort();

  const QString text = catalog::DecodeExchangeText(bytes);
  catalog::ExchangeReader reader(text);
  catalog::ExchangeRow row;
  qsizetype at = 0;
  while (reader.next(row)) {
    if (at >= file.rows.size()) std::abort();
    const catalog::ExchangeRow& whole = file.rows[at++];
    if (row.line != whole.line || row.text != whole.text || row.update.values != whole.update.values ||
        row.insertAllowed != whole.insertAllowed)
      std::abort();
  }
  const catalog::ExchangeFile shape = catalog::ScanExchangeText(text);
  if (at != file.rows.size() || shape.rowCount != file.rows.size() ||
      catalog::CheckExchangeFile(shape) != catalog::CheckExchangeFile(file))
    std::abort();
  return 0;
}
