// Display masks on any pattern and any amount: the first line of the input is the pattern,
// the next eight bytes the amount in ten-thousandths, then a date as seconds.
#include "report/displaymask.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

std::int64_t take64(const std::uint8_t*& data, std::size_t& size) {
    std::int64_t v = 0;
    const std::size_t n = size < sizeof v ? size : sizeof v;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* newline = static_cast<const std::uint8_t*>(std::memchr(data, '\n', size));
    const std::size_t patternSize = newline ? static_cast<std::size_t>(newline - data) : size;
    const QString pattern =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(patternSize));
    data += patternSize;
    size -= patternSize;
    if (size > 0) {
        ++data;  // the newline
        --size;
    }
    const std::int64_t raw = take64(data, size);
    const std::int64_t seconds = take64(data, size) % (400LL * 366 * 86400);

    const orbista::report::DisplayMask mask(pattern);
    (void)mask.format(orbista::Money::fromRaw(raw));
    (void)mask.format(QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()));
    (void)orbista::report::plainNumberText(orbista::Money::fromRaw(raw));
    return 0;
}
