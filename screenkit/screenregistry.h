#pragma once

#include "screenkit/printjob.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

class QDialog;
class QWidget;

namespace orbista {

// Creates a query screen, owned by `owner`.
using ScreenFactory = std::function<QDialog*(QWidget* owner)>;

// What a filter value may be. Text is what a clerk would type into the screen's box, no longer
// than the box takes; a choice is one of a fixed list; days and times are written as the
// screens send them.
enum class FilterKind { Text, Choice, Day, Time };

// Typed filter texts are names, codes and number parts: no column they are compared with holds
// more than this.
inline constexpr int kFilterTextLength = 50;

// A filter value a printout reads: its name on the command line, what it means, and the
// value taken when it is not given.
struct FilterSpec {
    QString name;
    QString meaning;
    QString defaultValue{};
    QStringList choices{};  // the accepted values when not empty (the kind is then Choice)
    FilterKind kind = FilterKind::Text;

    // One of `values`, exactly as written.
    static FilterSpec choice(QString name, QString meaning, QString defaultValue,
                             QStringList values);
    // "hh:nn:ss".
    static FilterSpec time(QString name, QString meaning, QString defaultValue);
    FilterKind effectiveKind() const { return choices.isEmpty() ? kind : FilterKind::Choice; }
    // Why `value` is refused (the accepted values included), or empty when it is accepted.
    QString refusal(const QString& value) const;
    // What `export --list` says the value may be.
    QString accepted() const;
};
// The period every printout takes: "start" and "end", days "yyyy-mm-dd".
QList<FilterSpec> periodFilters();

// One printout of a screen, filled without any window: the command-line export, the golden
// page texts and the benchmarks print through it.
struct Printout {
    QString name;               // what the screen calls it ("d", "s", "QuickRep1")
    QList<FilterSpec> filters;  // the filter values it reads: the period first, then its own
    // Fills the layout; values not given are absent from `filters` (use the defaults).
    std::function<std::unique_ptr<PrintJob>(Database& db, const FilterValues& filters)> fill;

    bool takes(const QString& filter) const;
    // Every value given checked against the filters, defaults filled in for those not given:
    // the values to fill with, or the reasons for refusal (one per line). "start" and "end"
    // must be given.
    std::variant<FilterValues, QString> checkedValues(const FilterValues& given) const;
};

// Everything the application knows about one screen: its class name, how to create it, the
// query unit holding its statements and procedures, and its printouts. The main window, the
// T-SQL check, the benchmarks and `orbista-admin` walk these records.
struct ScreenRecord {
    QString className;
    ScreenFactory factory;
    QString queryUnit;  // the name of its QueryUnit (usually the class name)
    QList<Printout> printouts;
    QString caption{};  // the window's caption, for the screen finder; empty when not given
};

// Adds or replaces the record of its class.
void registerScreen(ScreenRecord record);
// A screen with nothing but a factory (an empty factory takes the screen away again).
void registerScreen(const QString& className, ScreenFactory factory);
// An empty function when no such screen is built.
ScreenFactory screenFactory(const QString& className);
const ScreenRecord* findScreen(const QString& className);
// In the order registered.
QList<ScreenRecord> registeredScreens();

}  // namespace orbista
