// Feeds arbitrary bytes to the catalogue exchange reader. Whatever it reads must
// be well formed for the importer: statement values line up with their columns
// and a failed statement carries no values.
#include "catalog/exchangeparser.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const catalog::ExchangeFile file = catalog::ParseExchangeFile(bytes);
    for (const catalog::ExchangeRow &row : file.rows) {
        if (row.line < 1 || row.line > file.lineCount)
            std::abort();
        const auto check = [](const catalog::ExchangeStatement &st, const QStringList &columns) {
            if (st.issue.ok() ? st.values.size() != columns.size() : !st.values.isEmpty())
                std::abort();
        };
        check(row.update, catalog::ExchangeUpdateColumns(row.table));
        if (row.insertAllowed)
            check(row.insert, catalog::ExchangeInsertColumns(row.table));
    }
    return 0;
}
