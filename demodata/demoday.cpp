/*
 * Formats one simulated day's date text once, then builds timestamps within that day and
 * zero-padded serial codes from it.
 */
#include "demodata/demoday.h"

#include <algorithm>
#include <cstdio>

namespace orbista::demo {

DemoDay::DemoDay(int dayIndex, int dayCount, QDate day, double patientLoad)
    : index(dayIndex),
      count(dayCount),
      date(day),
      text(day.toString(QStringLiteral("yyyy-MM-dd")).toStdString()),
      weekday(day.dayOfWeek()),
      load(patientLoad) {}

std::string DemoDay::at(int secondOfDay) const {
    // Example: 3725 gives " 01:02:05"; -5 clamps to " 00:00:00".
    const int second = std::clamp(secondOfDay, 0, kSecondsPerDay - 1);
    char clock[10];
    std::snprintf(clock, sizeof clock, " %02d:%02d:%02d", second / 3600, second / 60 % 60,
                  second % 60);
    return text + clock;
}

std::string serialCode(const char* prefix, std::int64_t number, int width) {
    char digits[32];
    // Example: prefix "MZ", number 42 and width 6 give "MZ000042"; a number longer than the width
    // is not cut.
    std::snprintf(digits, sizeof digits, "%0*lld", width, static_cast<long long>(number));
    return std::string(prefix) + digits;
}

}  // namespace orbista::demo
