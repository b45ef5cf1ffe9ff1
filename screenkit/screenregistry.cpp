/*
 * Holds one process-wide list of screen records that is searched by class name with a linear scan.
 * Registering a class that is already present replaces its record in place, so the registration
 * order holds. Printout and drill lookups go through that same search, and a printout's filter
 * values are checked here before it is filled.
 */
#include "screenkit/screenregistry.h"

#include <algorithm>

namespace orbista {

namespace {

// A function-local static, built on its first call, so registrations made from other static
// initialisers find it ready.
QList<ScreenRecord>& records() {
    static QList<ScreenRecord> screens;
    return screens;
}

}  // namespace

bool Printout::takes(const QString& filter) const {
    return std::any_of(filters.begin(), filters.end(),
                       [&](const FilterSpec& f) { return f.name == filter; });
}

// All refusals are gathered rather than stopping at the first one. With filters start and end
// given {start, x}, the answer is two lines: x is not accepted, and end is missing.
std::variant<FilterValues, QString> Printout::checkedValues(const FilterValues& given) const {
    QStringList refusals;
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        if (!takes(it.key())) {
            refusals << name + QStringLiteral(" 不接受取值 ") + it.key();
        }
    }
    FilterValues values;
    for (const FilterSpec& f : filters) {
        const bool period = f.name == u"start" || f.name == u"end";
        if (period && !given.contains(f.name)) {
            refusals << QStringLiteral("缺少 %1（%2 yyyy-mm-dd）").arg(f.name, f.meaning);
            // A missing period value is neither defaulted nor checked.
            continue;
        }
        // A value that was not given takes the filter's default, and that default is checked like
        // a given value.
        const QString value = given.value(f.name, f.defaultValue);
        if (const QString why = f.refusal(value); !why.isEmpty()) {
            refusals << why;
        }
        values.insert(f.name, value);
    }
    if (!refusals.isEmpty()) {
        return refusals.join(u'\n');
    }
    return values;
}

void registerScreen(ScreenRecord record) {
    for (ScreenRecord& known : records()) {
        if (known.className == record.className) {
            // Overwrites in place, keeping the screen's original position in the list.
            known = std::move(record);
            return;
        }
    }
    records().append(std::move(record));
}

void registerScreen(const QString& className, ScreenFactory factory) {
    if (!factory) {
        // An empty factory removes the record instead of registering a screen that cannot be
        // built.
        records().removeIf([&](const ScreenRecord& r) { return r.className == className; });
        return;
    }
    registerScreen(ScreenRecord{className, std::move(factory), className, {}});
}

const ScreenRecord* findScreen(const QString& className) {
    for (const ScreenRecord& record : records()) {
        if (record.className == className) {
            // Points into the list, so it is good only until the list next changes.
            return &record;
        }
    }
    return nullptr;
}

const Drill* findDrill(const QString& className, const QString& key) {
    const ScreenRecord* screen = findScreen(className);
    if (!screen) {
        return nullptr;
    }
    for (const Drill& drill : screen->drills) {
        if (drill.figure.key == key) {
            return &drill;
        }
    }
    return nullptr;
}

ScreenFactory screenFactory(const QString& className) {
    const ScreenRecord* record = findScreen(className);
    return record ? record->factory : ScreenFactory();
}

QList<ScreenRecord> registeredScreens() {
    return records();
}

}  // namespace orbista
