// Report expressions on any text: parsing either succeeds or throws ReportError; a parsed
// expression is bound to a small result, totalled over its rows and evaluated on each.
#include "db/resultset.h"
#include "report/reporterror.h"
#include "report/reportexpression.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto rows = orbista::ResultSet::fromRows(
        {QStringLiteral("fyprice"), QStringLiteral("fynum"), QStringLiteral("name")},
        {{QStringLiteral("12.3400"), 3, QStringLiteral("西药费")},
         {QStringLiteral("-0.0001"), QVariant(), QStringLiteral("")},
         {QStringLiteral("922337203685477.5807"), -7, QVariant()}});
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        orbista::report::Expression e = orbista::report::Expression::parse(text);
        e.evaluate(-1);
        e.bind(rows.get());
        e.reset();
        for (int row = 0; row < rows->fetchedCount(); ++row) {
            e.accumulate(row);
            (void)e.evaluate(row).display();
        }
    } catch (const orbista::report::ReportError& error) {
        (void)error.message();
    }
    return 0;
}
