// The amount in capitals for any amount: eight bytes as ten-thousandths, and the rest as
// typed text read the way the screens read amounts.
#include "common/textroutines.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int64_t raw = 0;
    const std::size_t n = size < sizeof raw ? size : sizeof raw;
    std::memcpy(&raw, data, n);
    (void)orbista::amountInCapitals(orbista::Money::fromRaw(raw));

    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data + n),
                                            static_cast<qsizetype>(size - n));
    if (const auto amount = orbista::Money::parse(typed)) {
        (void)orbista::amountInCapitals(*amount);
    }
    (void)orbista::isStrictNumericText(typed);
    (void)orbista::isDecimalNumericText(typed);
    return 0;
}
