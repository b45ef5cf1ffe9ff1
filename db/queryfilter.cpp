/*
 * Builds and checks the filter values printouts accept. The two factories fill a FilterSpec.
 * refusal() tests a value against the spec's effective kind; when the test fails, it builds a
 * message that quotes the value and appends accepted(), the same wording the listing shows.
 * periodFilters() gives the start and end day specs, which PeriodFilter::from reads through a
 * FilterTable built once.
 */
#include "db/queryfilter.h"

#include <QDate>
#include <QTime>

namespace orbista {

// Positional initialisation in field order (name, meaning, default, choices, kind). The kind is
// Choice even for an empty list, so effectiveKind() still treats the spec as a choice, and
// refusal() then accepts nothing.
FilterSpec FilterSpec::choice(QString name, QString meaning, QString defaultValue,
                              QStringList values) {
    return {std::move(name), std::move(meaning), std::move(defaultValue), std::move(values),
            FilterKind::Choice};
}

FilterSpec FilterSpec::time(QString name, QString meaning, QString defaultValue) {
    return {std::move(name), std::move(meaning), std::move(defaultValue), {}, FilterKind::Time};
}

namespace {

// Only exact spellings pass: parsing and writing back in the same format must give the text
// unchanged, so any spelling that parses but differs from the canonical form is refused.
bool isWritten(const QString& text, const QString& format, bool day) {
    const bool valid =
        day ? QDate::fromString(text, format).isValid() : QTime::fromString(text, format).isValid();
    if (!valid) {
        return false;
    }
    const QString again = day ? QDate::fromString(text, format).toString(format)
                              : QTime::fromString(text, format).toString(format);
    return again == text;
}

// An empty choice is listed under a placeholder word, so the joined list shows no blank between
// separators.
QString shown(const QString& value) {
    return value.isEmpty() ? QStringLiteral("（空）") : value;
}

}  // namespace

QString FilterSpec::accepted() const {
    switch (effectiveKind()) {
        case FilterKind::Choice: {
            QStringList values;
            for (const QString& v : choices) {
                values << shown(v);
            }
            return QStringLiteral("可选 ") + values.join(QStringLiteral("、"));
        }
        case FilterKind::Day:
            return QStringLiteral("日期 yyyy-mm-dd");
        case FilterKind::Time:
            return QStringLiteral("时间 hh:nn:ss");
        case FilterKind::Text:
            break;
    }
    return QStringLiteral("文字，至多 %1 个字符").arg(kFilterTextLength);
}

QString FilterSpec::refusal(const QString& value) const {
    bool ok = true;
    switch (effectiveKind()) {
        case FilterKind::Choice:
            ok = choices.contains(value);
            break;
        case FilterKind::Day:
            ok = isWritten(value, QStringLiteral("yyyy-MM-dd"), true);
            break;
        case FilterKind::Time:
            ok = isWritten(value, QStringLiteral("hh:mm:ss"), false);
            break;
        case FilterKind::Text:
            // QString::size() counts UTF-16 units, so a character outside the basic plane counts
            // twice against the limit.
            ok = value.size() <= kFilterTextLength;
            break;
    }
    if (ok) {
        return {};
    }
    // Only the message is shortened, to 60 units plus an ellipsis; the full value is what was
    // tested.
    const QString quoted = value.size() > 60 ? value.left(60) + QStringLiteral("…") : value;
    return QStringLiteral("%1=%2 不可用：%3（%4）").arg(name, quoted, meaning, accepted());
}

QList<FilterSpec> periodFilters() {
    return {{QStringLiteral("start"), QStringLiteral("起始日期"), {}, {}, FilterKind::Day},
            {QStringLiteral("end"), QStringLiteral("终止日期"), {}, {}, FilterKind::Day}};
}

PeriodFilter PeriodFilter::from(const FilterValues& values) {
    // Built on first call and shared by later calls; values that are not given take the period
    // specs' empty defaults.
    static const FilterTable<PeriodFilter> table(
        periodFields(&PeriodFilter::startDay, &PeriodFilter::endDay));
    return table.from(values);
}

}  // namespace orbista
