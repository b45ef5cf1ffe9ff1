/*
 * Amounts are kept as a raw integer with four fractional digits. Parsing, conversion from doubles
 * and variants, rounding, formatting and multiplication all work on that integer. Where a result
 * can leave the 64-bit range, a 128-bit intermediate is checked against kMaxRaw or handed to
 * fromWide. Every rounding goes half away from zero, through divRound or the same test written
 * inline.
 */
#include "db/money.h"

#include <cmath>
#include <limits>

namespace orbista {

namespace {

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Divides with rounding half away from zero.
std::int64_t divRound(std::int64_t value, std::int64_t divisor) {
    // Division truncates toward zero, so the remainder carries the value's sign. For
    // divRound(-125, 10), q is -12 and r is -5; 2*5 >= 10, so the result is -13.
    const std::int64_t q = value / divisor;
    const std::int64_t r = value % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor) {
        return value < 0 ? q - 1 : q + 1;
    }
    return q;
}

}  // namespace

std::optional<Money> Money::parse(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool negative = false;
    qsizetype i = 0;
    // Only one leading sign is taken; a second sign fails later as a non-digit.
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    std::int64_t whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool sawDigit = false;
    bool inFraction = false;
    // A whole part past this bound is refused before the next digit, so whole*10+digit stays
    // within int64; the exact limit is the kMaxRaw check below.
    constexpr std::int64_t kMaxWhole = std::numeric_limits<std::int64_t>::max() / kScale / 10;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        // Commas are skipped only in the whole part and only after a digit, so ",5" and "1.2,3"
        // fail. Their spacing is not checked, so "1,23" reads as 123.
        if (c == u',' && !inFraction && sawDigit) {
            continue;
        }
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        sawDigit = true;
        const int digit = c.unicode() - u'0';
        if (!inFraction) {
            if (whole > kMaxWhole) {
                return std::nullopt;
            }
            whole = whole * 10 + digit;
        } else if (fracDigits < 4) {
            frac = frac * 10 + digit;
            ++fracDigits;
        } else if (fracDigits == 4) {
            roundUp = digit >= 5;
            ++fracDigits;
        }
    }
    // A text of only a sign or a point fails here.
    if (!sawDigit) {
        return std::nullopt;
    }
    // Short fractions are padded to four places: "1.23" gives frac 2300.
    for (int d = std::min(fracDigits, 4); d < 4; ++d) {
        frac *= 10;
    }
    // The rounding unit is added before the sign is applied, so negative halves also round away
    // from zero.
    const Int128 raw = static_cast<Int128>(whole) * kScale + frac + (roundUp ? 1 : 0);
    if (raw > kMaxRaw) {
        return std::nullopt;  // beyond any amount the server's money type holds
    }
    return fromWide(negative ? -raw : raw);
}

Money Money::fromDouble(double value) {
    const double scaled = std::round(value * static_cast<double>(kScale));
    // NaN yields an empty-initialised Money.
    if (std::isnan(scaled)) {
        return {};
    }
    // 2^63: the first double past the range (the last one inside it is 2^63 − 1024).
    constexpr double kEdge = 9223372036854775808.0;
    // Infinities and values at or past ±2^63 clamp to ±kMaxRaw instead of overflowing the cast.
    if (scaled >= kEdge) {
        return fromRaw(kMaxRaw);
    }
    if (scaled <= -kEdge) {
        return fromRaw(-kMaxRaw);
    }
    return fromRaw(static_cast<std::int64_t>(scaled));
}

std::optional<Money> Money::fromVariant(const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        return std::nullopt;
    }
    // Integers count as whole units and doubles go through fromDouble. A stored Money is taken as
    // it is, and anything else is parsed as text, so an unparsable text gives nullopt.
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            return fromYuan(value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return fromDouble(value.toDouble());
        default:
            if (value.canConvert<Money>() && value.typeId() == qMetaTypeId<Money>()) {
                return value.value<Money>();
            }
            return parse(value.toString());
    }
}

Money Money::rounded(int decimals) const {
    // With decimals 2 the unit is 100, so raw 123450 becomes 1235 and then 123500.
    decimals = std::clamp(decimals, 0, 4);
    const std::int64_t unit = kPow10[4 - decimals];
    return fromWide(static_cast<Int128>(divRound(raw_, unit)) * unit);
}

QString Money::toString(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    // The value is rounded before it is split, so raw -50 with two places gives -1 and prints as
    // -0.01, while a value that rounds to zero prints with no sign.
    const std::int64_t scaled = divRound(raw_, kPow10[4 - decimals]);
    const std::int64_t unit = kPow10[decimals];
    const std::int64_t absScaled = scaled < 0 ? -scaled : scaled;
    QString out;
    if (scaled < 0) {
        out += u'-';
    }
    out += QString::number(absScaled / unit);
    if (decimals > 0) {
        out += u'.';
        out += QString::number(absScaled % unit).rightJustified(decimals, u'0');
    }
    return out;
}

QString Money::toGroupedString(int decimals) const {
    QString plain = toString(decimals);
    const qsizetype digitsStart = plain.startsWith(u'-') ? 1 : 0;
    qsizetype point = plain.indexOf(u'.');
    if (point < 0) {
        point = plain.size();
    }
    // Commas go every three digits leftward from the point and stop before the sign: -1234567.5
    // becomes -1,234,567.5.
    for (qsizetype at = point - 3; at > digitsStart; at -= 3) {
        plain.insert(at, u',');
    }
    return plain;
}

Money Money::times(Money factor) const {
    // raw * factor / kScale with 128-bit intermediate so large amounts do not overflow.
    const Int128 product = static_cast<Int128>(raw_) * factor.raw_;
    const Int128 q = product / kScale;
    const Int128 r = product % kScale;
    Int128 result = q;
    // A remainder of at least half the scale moves the quotient one step away from zero, as
    // divRound does.
    if (2 * (r < 0 ? -r : r) >= kScale) {
        result += product < 0 ? -1 : 1;
    }
    return fromWide(result);
}

QString Money::toGeneralString() const {
    QString t = toString(4);
    // The four-place text always has a point, so stripping stops there. 12.5000 becomes 12.5, and
    // 100.0000 becomes 100 once the bare point is dropped.
    while (t.endsWith(u'0')) {
        t.chop(1);
    }
    if (t.endsWith(u'.')) {
        t.chop(1);
    }
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

}  // namespace orbista
