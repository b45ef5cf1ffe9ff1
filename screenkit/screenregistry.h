#pragma once

#include "db/drill.h"
#include "db/queryfilter.h"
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

// A figure of a screen that opens the lines behind it. `figures` gives the rows the screen
// shows the figures in, for some filter values; `lines` the statement of one group's lines,
// bound exactly like the figure's own. The command line writes them (`export … --lines KEY`),
// and a test checks on a fixture that every group's lines make its figure.
struct Drill {
    DrillFigure figure;
    QList<FilterSpec> filters;  // the values it reads, as a printout's
    std::function<std::unique_ptr<ResultSet>(Database& db, const FilterValues& values)> figures;
    std::function<Statement(const FilterValues& values, const QVariantMap& group)> lines;
    // A cross table's: what each column of its rows picks, for the same values.
    std::function<CrossCells(Database& db, const FilterValues& values)> cells{};
};

// A drill over a screen's own filter: the values turned into it once, as its printouts do.
template <typename Filter>
Drill drillOf(DrillFigure figure,
              std::function<std::unique_ptr<ResultSet>(Database&, const Filter&)> figures,
              std::function<Statement(const Filter&, const QVariantMap&)> lines) {
    return {std::move(figure), Filter::table().specs(),
            [figures](Database& db, const FilterValues& v) { return figures(db, Filter::from(v)); },
            [lines](const FilterValues& v, const QVariantMap& group) {
                return lines(Filter::from(v), group);
            }};
}

// Everything the application knows about one screen: its class name, how to create it, the
// query unit holding its statements and procedures, and its printouts. The main window, the
// T-SQL check, the benchmarks and `orbista-admin` walk these records.
struct ScreenRecord {
    QString className;
    ScreenFactory factory;
    QString queryUnit;  // the name of its QueryUnit (usually the class name)
    QList<Printout> printouts;
    QString caption{};  // the window's caption, for the screen finder; empty when not given
    QList<Drill> drills{};
};

// Adds or replaces the record of its class.
void registerScreen(ScreenRecord record);
// A screen with nothing but a factory (an empty factory takes the screen away again).
void registerScreen(const QString& className, ScreenFactory factory);
// An empty function when no such screen is built.
ScreenFactory screenFactory(const QString& className);
const ScreenRecord* findScreen(const QString& className);
// The screen's drill of that key ("fee", "cell"); nullptr when none.
const Drill* findDrill(const QString& className, const QString& key);
// In the order registered.
QList<ScreenRecord> registeredScreens();

}  // namespace orbista
