/*
 * Writes money amounts in Chinese capital numerals and checks typed numeric text. amountInCapitals
 * splits an amount into whole yuan and ten-thousandths and rounds the fraction to cents, carrying
 * into the yuan when it reaches a whole. It writes the yuan digits with their place units through
 * yuanText and lets collapseZeros thin out the zeros and units. It then appends 角 and 分, or 整 when
 * there are no cents. Both numeric checks share one scan that differs only in how many points it
 * allows.
 */
#include "common/textroutines.h"

#include <array>

namespace orbista {

namespace {

// Capital digits indexed by value; digit() indexes this table without a check, so callers pass a
// single decimal digit, 0 to 9.
constexpr std::array<char16_t, 10> kDigits = {u'零', u'壹', u'贰', u'叁', u'肆',
                                              u'伍', u'陆', u'柒', u'捌', u'玖'};
// Place units from the tens digit up: entry k-1 follows the k-th digit counted left from the units
// digit. This allows at most 15 yuan digits, the limit amountInCapitals checks.
const std::array<QString, 14> kPlaceUnits = {
    QStringLiteral("拾"),   QStringLiteral("佰"),  QStringLiteral("仟"), QStringLiteral("万"),
    QStringLiteral("拾"),   QStringLiteral("佰"),  QStringLiteral("仟"), QStringLiteral("亿"),
    QStringLiteral("拾"),   QStringLiteral("佰"),  QStringLiteral("仟"), QStringLiteral("拾万"),
    QStringLiteral("佰万"), QStringLiteral("仟万")};

QChar digit(std::int64_t d) {
    return QChar(kDigits[static_cast<std::size_t>(d)]);
}

// value / divisor rounded half to even (both positive).
std::int64_t roundHalfEven(std::int64_t value, std::int64_t divisor) {
    const std::int64_t q = value / divisor;
    const std::int64_t r = value % divisor;
    if (2 * r > divisor || (2 * r == divisor && q % 2 != 0)) {
        return q + 1;
    }
    return q;
}

bool isSmallUnit(QChar c) {
    return c == u'拾' || c == u'佰' || c == u'仟';
}
bool isBigUnit(QChar c) {
    return c == u'万' || c == u'亿' || c == u'圆';
}

// The zero-collapsing passes over the integer text, each scanning left to right.
QString collapseZeros(QString s) {
    // A small unit right after 零 turns into 零 itself, so 零拾 becomes 零零 and joins the zero run.
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (s[i - 1] == u'零' && isSmallUnit(s[i])) {
            s[i] = u'零';
        }
    }
    // Runs of 零 shrink to a single 零.
    for (int pass = 0; pass < 2; ++pass) {
        QString out;
        for (QChar c : s) {
            if (!(c == u'零' && !out.isEmpty() && out.back() == u'零')) {
                out += c;
            }
        }
        s = out;
    }
    // A 零 directly before 万, 亿 or 圆 is dropped. For 100, yuanText gives 壹佰零拾零圆, the passes above
    // leave 壹佰零圆, and this pass ends it as 壹佰圆.
    for (int pass = 0; pass < 3; ++pass) {
        QString out;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (!(s[i] == u'零' && i + 1 < s.size() && isBigUnit(s[i + 1]))) {
                out += s[i];
            }
        }
        s = out;
    }
    // Last, a 万 is dropped when another 万 follows it or when it comes right after 亿.
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const bool doubledWan = s[i] == u'万' && i + 1 < s.size() && s[i + 1] == u'万';
        const bool wanAfterYi = s[i] == u'万' && !out.isEmpty() && out.back() == u'亿';
        if (!doubledWan && !wanAfterYi) {
            out += s[i];
        }
    }
    return out;
}

QString yuanText(std::int64_t yuan) {
    const QString decimal = QString::number(yuan);
    const auto n = decimal.size();
    // The units digit carries 圆, and each earlier digit is prepended with its place unit. For 1204
    // this builds 壹仟贰佰零拾肆圆, which collapseZeros turns into 壹仟贰佰零肆圆.
    QString text = QString(digit(decimal[n - 1].digitValue())) + u'圆';
    for (qsizetype k = 1; k < n; ++k) {
        const int d = decimal[n - 1 - k].digitValue();
        text.prepend(QString(digit(d)) + kPlaceUnits[static_cast<std::size_t>(k - 1)]);
    }
    return collapseZeros(text);
}

}  // namespace

QString amountInCapitals(Money amount) {
    if (amount.isNegative()) {
        // A negative amount is written as its negation with 负 in front.
        return QStringLiteral("负") + amountInCapitals(-amount);
    }
    const std::int64_t raw = amount.raw();  // ten-thousandths
    std::int64_t yuan = raw / Money::kScale;
    std::int64_t fraction = raw % Money::kScale;
    // Past 15 yuan digits the place units run out, so the amount comes back as plain decimal text
    // with two places.
    if (yuan >= 1'000'000'000'000'000LL) {
        return amount.toString(2);
    }
    // Cents of the fraction, a tenth of a cent added before rounding; 100 carries a yuan.
    if (roundHalfEven(fraction + 10, 100) == 100) {
        ++yuan;
        fraction = 0;
    }
    if (yuan == 0) {
        // The fraction is a whole count of ten-thousandths, so this holds only for a fraction of
        // 0, that is, a zero amount.
        if (fraction * 100 < 50) {  // nothing left: not even half a hundredth of a cent
            return QStringLiteral("零圆整");
        }
        // Below one yuan the yuan part is left out: 伍分, 伍角零分.
        const std::int64_t cents = roundHalfEven(raw + 10, 100);
        if (cents == 0) {
            return QStringLiteral("零圆整");
        }
        if (cents < 10) {
            return QString(digit(cents)) + u'分';
        }
        return QString(digit(cents / 10)) + u'角' + digit(cents % 10) + u'分';
    }
    QString text = yuanText(yuan);
    // fraction*10+1 rounded over 1000 gives cents. For 5600 this is 56001, so 56 cents: fen 6 and
    // jiao 5, written 伍角陆分.
    const std::int64_t cents = roundHalfEven(fraction * 10 + 1, 1000);
    const std::int64_t fen = cents % 10;
    const std::int64_t jiao = (cents / 10) % 10;
    if (fen == 0 && jiao == 0) {
        text += u'整';
    } else if (jiao != 0) {
        text += QString(digit(jiao)) + u'角' + digit(fen) + u'分';
    } else {
        // When jiao is zero and fen is not, 零 stands in for the jiao, as in 零伍分.
        text += QString(u'零') + digit(fen) + u'分';
    }
    return text;
}

namespace {

// Digits may appear anywhere, '-' only as the first character, and points up to maxPoints; any
// other character fails at once. "-1.5" passes when one point is allowed and fails when none is.
bool scanNumeric(const QString& text, int maxPoints) {
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            continue;
        }
        if (c == u'.') {
            ++points;
        } else if (!(c == u'-' && i == 0)) {
            return false;
        }
    }
    return points <= maxPoints;
}

}  // namespace

bool isStrictNumericText(const QString& text) {
    return scanNumeric(text, 0);
}

bool isDecimalNumericText(const QString& text) {
    return scanNumeric(text, 1);
}

}  // namespace orbista
