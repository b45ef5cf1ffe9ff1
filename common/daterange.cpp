/*
 * Computes the date values behind date-range boxes. It sets defaults from a DateDefault kind
 * relative to now, lists the quick periods with their names and the day spans they cover, and
 * checks whether a range runs backwards. onDay moves a value onto another day while keeping its
 * time of day. This lets a start of 00:00 and an end of 23:59:59 survive a change of day.
 */
#include "common/daterange.h"

namespace orbista {

namespace {

QDateTime onDay(const QDate& day, const QDateTime& keepTimeOf) {
    return QDateTime(day, keepTimeOf.time());
}

}  // namespace

DateRangeValues applyDateDefault(DateDefault kind, const DateRangeValues& current,
                                 const QDateTime& now) {
    const QDate today = now.date();
    switch (kind) {
        // The Today kinds keep the clock times already in the range; the Now kinds replace both
        // ends with now itself.
        case DateDefault::TodayToday:
        case DateDefault::SingleToday:
            return {onDay(today, current.start), onDay(today, current.end)};
        case DateDefault::NowNow:
        case DateDefault::SingleNow:
            return {now, now};
        case DateDefault::YesterdayToday:
            return {onDay(today.addDays(-1), current.start), onDay(today, current.end)};
        case DateDefault::Minus30Now:
            // The start is 30 days before now at the same clock time.
            return {now.addDays(-30), now};
        case DateDefault::SameDayNow:
            return {onDay(today, current.start), now};
    }
    // This is reached only for a value outside the listed kinds, which returns the range
    // unchanged.
    return current;
}

QList<QuickPeriod> quickPeriods(bool singleDate) {
    // A single-date box offers only the two one-day periods.
    if (singleDate) {
        return {QuickPeriod::Today, QuickPeriod::Yesterday};
    }
    return {QuickPeriod::Today,     QuickPeriod::Yesterday, QuickPeriod::ThisWeek,
            QuickPeriod::ThisMonth, QuickPeriod::LastMonth, QuickPeriod::ThisQuarter,
            QuickPeriod::ThisYear,  QuickPeriod::LastYear};
}

QString quickPeriodName(QuickPeriod period) {
    switch (period) {
        case QuickPeriod::Today:
            return QStringLiteral("今天");
        case QuickPeriod::Yesterday:
            return QStringLiteral("昨天");
        case QuickPeriod::ThisWeek:
            return QStringLiteral("本周");
        case QuickPeriod::ThisMonth:
            return QStringLiteral("本月");
        case QuickPeriod::LastMonth:
            return QStringLiteral("上月");
        case QuickPeriod::ThisQuarter:
            return QStringLiteral("本季度");
        case QuickPeriod::ThisYear:
            return QStringLiteral("本年");
        case QuickPeriod::LastYear:
            return QStringLiteral("上年");
    }
    return {};
}

std::pair<QDate, QDate> quickPeriodDays(QuickPeriod period, const QDate& today) {
    const QDate monthStart(today.year(), today.month(), 1);
    switch (period) {
        case QuickPeriod::Today:
            return {today, today};
        case QuickPeriod::Yesterday:
            return {today.addDays(-1), today.addDays(-1)};
        case QuickPeriod::ThisWeek: {
            // dayOfWeek runs from 1 (Monday) to 7 (Sunday). A Wednesday (3) steps back 2 days to
            // Monday, and the week ends 6 days later on Sunday.
            const QDate monday = today.addDays(1 - today.dayOfWeek());
            return {monday, monday.addDays(6)};
        }
        case QuickPeriod::ThisMonth:
            // The month end is the next month's first day minus one. For February 2024 that is
            // March 1 minus one day, giving February 29.
            return {monthStart, monthStart.addMonths(1).addDays(-1)};
        case QuickPeriod::LastMonth:
            // Last month runs from the first day one month back to the day before this month's
            // first day.
            return {monthStart.addMonths(-1), monthStart.addDays(-1)};
        case QuickPeriod::ThisQuarter: {
            // Integer division picks the quarter's first month. For month 8, (8-1)/3*3+1 = 7, so
            // the quarter is July 1 to September 30.
            const QDate first(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
            return {first, first.addMonths(3).addDays(-1)};
        }
        case QuickPeriod::ThisYear:
            return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
        case QuickPeriod::LastYear:
            return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
    }
    return {today, today};
}

bool isInverted(const DateRangeValues& range, RangeComparison comparison) {
    // DayTexts compares the two dayText strings as text. Otherwise the full date-times are
    // compared, and an end equal to the start does not count as inverted.
    if (comparison == RangeComparison::DayTexts) {
        return dayText(range.start) > dayText(range.end);
    }
    return range.end < range.start;
}

}  // namespace orbista
