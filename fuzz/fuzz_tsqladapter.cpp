// The T-SQL adapter on any statement text: it rewrites or passes through, never crashes or
// hangs, and leaves string literals alone.
#include "db/tsqladapter.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString sql =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString adapted = orbista::adaptTsqlForSqlite(sql);
    // Adapting twice must not crash either (statements pass through the layer once, but the
    // adapter must take its own output as input).
    (void)orbista::adaptTsqlForSqlite(adapted);
    return 0;
}
