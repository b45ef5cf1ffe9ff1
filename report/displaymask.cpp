/*
 * Parses a mask once into either a Qt date format or up to three numeric sections, then formats
 * Money and QDateTime values through it. A pattern counts as a date when it holds a date letter
 * and no "0" or "#". Money under a date mask or no mask falls back to plainNumberText. For
 * numbers, format rounds, picks the section by sign and zero, and formatUnsigned builds integer
 * digits, grouping and decimals from Money's raw fixed-point value.
 */
#include "report/displaymask.h"

#include <QStringBuilder>

#include <cstdint>

namespace orbista::report {

namespace {

bool isPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

bool isNumericPatternChar(QChar c) {
    return isPlaceholder(c) || c == u',' || c == u'.';
}

// Any "0" or "#" makes the pattern numeric even beside date letters; "m" is not checked, so "mm"
// alone is not a date.
bool looksLikeDatePattern(QStringView pattern) {
    bool hasDateLetter = false;
    for (QChar c : pattern) {
        if (isPlaceholder(c)) {
            return false;
        }
        const QChar l = c.toLower();
        if (l == u'y' || l == u'd' || l == u'h' || l == u'n' || l == u's') {
            hasDateLetter = true;
        }
    }
    return hasDateLetter;
}

// Splits on ';' outside quotes.
QList<QStringView> splitSections(QStringView pattern) {
    QList<QStringView> parts;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Inside quotes only the same quote mark closes, so a " between single quotes is literal,
        // and an unclosed quote hides every later ';'.
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            parts.append(pattern.mid(start, i - start));
            start = i + 1;
        }
    }
    // The last part is always appended: "0;" gives two parts, the second empty, and a pattern
    // without ';' gives one.
    parts.append(pattern.mid(start));
    return parts;
}

}  // namespace

DisplayMask::DisplayMask(const QString& pattern) : pattern_(pattern) {
    if (pattern_.isEmpty()) {
        return;
    }
    date_ = looksLikeDatePattern(pattern_);
    if (date_) {
        qtDateFormat_ = toQtDateFormat(pattern_);
        return;
    }
    const QList<QStringView> parts = splitSections(pattern_);
    // Sections past the third are ignored.
    sectionCount_ = static_cast<int>(std::min<qsizetype>(parts.size(), 3));
    for (int i = 0; i < sectionCount_; ++i) {
        sections_[i] = parseSection(parts[i]);
    }
    // An empty negative or zero section falls back to the positive one.
    for (int i = 1; i < sectionCount_; ++i) {
        // A section of blanks only counts as empty too.
        if (parts[i].trimmed().isEmpty()) {
            sections_[i] = sections_[0];
        }
    }
}

DisplayMask::Section DisplayMask::parseSection(QStringView text) {
    Section s;
    // The numeric body runs from the first to the last of "0", "#", "," and "."; other characters
    // between them are not printed.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isNumericPatternChar(text[i])) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    // Quote marks are dropped and the text they enclose is kept, so "'Total '0" gets the prefix
    // "Total ".
    auto literal = [](QStringView part) {
        QString out;
        for (QChar c : part) {
            if (c != u'\'' && c != u'"') {
                out += c;
            }
        }
        return out;
    };
    // A section with no numeric character keeps default settings, so the value's whole part prints
    // after the literal text and its decimals are dropped.
    if (first < 0) {
        s.prefix = literal(text);
        return s;
    }
    s.prefix = literal(text.left(first));
    s.suffix = literal(text.mid(last + 1));
    const QStringView body = text.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QStringView integerPart = point < 0 ? body : body.left(point);
    const QStringView decimalPart = point < 0 ? QStringView() : body.mid(point + 1);

    // Placeholders count towards the forced digits from the first "0" on: "##0" forces 1 digit,
    // "0##" forces 3.
    bool seenZero = false;
    for (QChar c : integerPart) {
        if (c == u',') {
            s.grouping = true;
        } else if (c == u'0') {
            seenZero = true;
        }
        if (seenZero && isPlaceholder(c)) {
            ++s.minIntegerDigits;
        }
    }
    // maxDecimals counts every decimal placeholder and minDecimals is the position of the last
    // "0": ".0#0#" gives 3 and 4.
    int position = 0;
    for (QChar c : decimalPart) {
        if (isPlaceholder(c)) {
            ++position;
            if (c == u'0') {
                s.minDecimals = position;
            }
        }
    }
    s.maxDecimals = position;
    return s;
}

QString DisplayMask::formatUnsigned(const Section& section, Money rounded) {
    // The sign is dropped here; format adds "-" or chooses the negative section.
    const std::int64_t raw = rounded.raw() < 0 ? -rounded.raw() : rounded.raw();
    const std::int64_t whole = raw / Money::kScale;
    const std::int64_t fraction = raw % Money::kScale;

    // Decimal digits: the four held exactly, padded with zeros past them, trailing zeros
    // dropped down to the pattern's forced ones.
    QString decimals;
    if (section.maxDecimals > 0) {
        // The fraction is padded to four digits first: a raw fraction of 500 gives "0500"; under
        // ".##" that becomes "05", so 1.05 prints as "1.05".
        decimals = QString::number(fraction).rightJustified(4, u'0');
        if (section.maxDecimals < 4) {
            decimals.truncate(section.maxDecimals);
        } else {
            decimals = decimals.leftJustified(section.maxDecimals, u'0');
        }
        qsizetype keep = decimals.size();
        while (keep > section.minDecimals && decimals[keep - 1] == u'0') {
            --keep;
        }
        decimals.truncate(keep);
    }

    // A zero whole part prints no digits unless a "0" forces them: under "#.##", 0.5 becomes ".5".
    QString digits = whole == 0 ? QString() : QString::number(whole);
    if (digits.size() < section.minIntegerDigits) {
        digits = digits.rightJustified(section.minIntegerDigits, u'0');
    }
    if (section.grouping && digits.size() > 3) {
        QString grouped;
        grouped.reserve(digits.size() + digits.size() / 3);
        // lead places the first comma: "1234567" has lead 1 and gets commas before indexes 1 and
        // 4, giving "1,234,567"; "123456" has lead 0 and gets one at index 3.
        const qsizetype lead = digits.size() % 3;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (i > 0 && (i - lead) % 3 == 0) {
                grouped += u',';
            }
            grouped += digits[i];
        }
        digits = grouped;
    }
    if (!decimals.isEmpty()) {
        digits += u'.';
        digits += decimals;
    }
    return section.prefix % digits % section.suffix;
}

QString DisplayMask::format(Money value) const {
    if (isEmpty()) {
        return plainNumberText(value);
    }
    if (date_) {
        return plainNumberText(value);
    }
    // The zero and sign choices both rest on rounding to section 0's decimals: -0.004 under "0.00"
    // rounds to zero.
    const Money rounded = value.rounded(std::min(sections_[0].maxDecimals, 4));
    if (rounded.isZero() && sectionCount_ == 3) {
        return formatUnsigned(sections_[2], rounded);
    }
    if (rounded.isNegative()) {
        if (sectionCount_ >= 2) {
            // The negative section is rounded again from the original value with its own decimals
            // and gets no "-", so its own text must show the sign.
            const Money again = value.rounded(std::min(sections_[1].maxDecimals, 4));
            return formatUnsigned(sections_[1], again);
        }
        return u'-' + formatUnsigned(sections_[0], rounded);
    }
    // A value that rounds to zero prints without a sign.
    return formatUnsigned(sections_[0], rounded);
}

namespace {

// "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss", the forms nearly every printed date takes, written
// directly: Qt's formatting goes through the locale and the calendar for every date. Empty
// for a year of other than four digits.
QString fixedForm(const QDateTime& value, bool withTime) {
    const QDate day = value.date();
    const int year = day.year();
    // put writes exactly the given number of digits, so only years of four digits can take the
    // direct form.
    if (year < 1000 || year > 9999) {
        return {};
    }
    // Sized to 10 or 19 characters, every one of which is written below.
    QString text(withTime ? 19 : 10, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    // Digits fill the slots right to left, so month 3 with width 2 becomes "03".
    const auto put = [&out](int number, int width) {
        for (int k = width - 1; k >= 0; --k) {
            out[k] = static_cast<char16_t>(u'0' + number % 10);
            number /= 10;
        }
        out += width;
    };
    put(year, 4);
    *out++ = u'-';
    put(day.month(), 2);
    *out++ = u'-';
    put(day.day(), 2);
    if (withTime) {
        const QTime time = value.time();
        *out++ = u' ';
        put(time.hour(), 2);
        *out++ = u':';
        put(time.minute(), 2);
        *out++ = u':';
        put(time.second(), 2);
    }
    return text;
}

}  // namespace

QString DisplayMask::format(const QDateTime& value) const {
    if (!value.isValid()) {
        return {};
    }
    // A non-date mask, empty included, always prints the date with its time.
    const bool moment = !date_ || qtDateFormat_ == u"yyyy-MM-dd hh:mm:ss";
    if (moment || qtDateFormat_ == u"yyyy-MM-dd") {
        QString text = fixedForm(value, moment);
        if (!text.isEmpty()) {
            return text;
        }
    }
    // Reached for years outside 1000 … 9999, or for date formats other than the two direct ones.
    if (!date_) {
        return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return value.toString(qtDateFormat_);
}

// Maps each run of one letter, of either case, to Qt's form: "yyyy-mm-dd hh:nn:ss" becomes
// "yyyy-MM-dd hh:mm:ss", the form format writes directly.
QString DisplayMask::toQtDateFormat(QStringView pattern) {
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        const QChar l = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == l) {
            ++run;
        }
        const int count = static_cast<int>(run);
        if (l == u'y') {
            // One or two y's give a two-digit year, three or more a four-digit year.
            out += count <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (l == u'm') {
            out += QString(afterHour ? u'm' : u'M').repeated(std::min(count, afterHour ? 2 : 4));
        } else if (l == u'n') {
            out += QString(u'm').repeated(std::min(count, 2));
        } else if (l == u'd' || l == u'h' || l == u's') {
            // Day runs are capped at 4 letters, hour and second runs at 2.
            out += QString(l).repeated(std::min(count, l == u'd' ? 4 : 2));
        } else if (l == u'z') {
            out += QStringLiteral("zzz");
        } else if (c.isLetter()) {
            // Other letters are quoted so Qt prints them as text rather than reading them as
            // fields.
            out += u'\'' % pattern.mid(i, run).toString() % u'\'';
        } else {
            out += pattern.mid(i, run).toString();
        }
        // Non-letters keep afterHour, so the "mm" in "hh:mm" still means minutes.
        if (l == u'h') {
            afterHour = true;
        } else if (c.isLetter()) {
            afterHour = false;
        }
        i += run;
    }
    return out;
}

QString formatNumber(Money value, const QString& pattern) {
    return DisplayMask(pattern).format(value);
}

QString formatDate(const QDateTime& value, const QString& pattern) {
    return DisplayMask(pattern).format(value);
}

QString plainNumberText(Money value) {
    // The value is written with four decimals and trailing zeros are trimmed: 1234.5 gives
    // "1234.5", and 10 ends as "10." before the point is chopped.
    QString text = value.toString(4);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString moneyText(Money value) {
    // Built once on the first call and shared by every later call.
    static const DisplayMask grouped(QStringLiteral("#,##0.00"));
    return grouped.format(value);
}

}  // namespace orbista::report
