#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace orbista {

// Filter values by name, as a printout or the command line passes them ("start", "end", …).
using FilterValues = QMap<QString, QString>;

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

// The filter of a query that reads the period alone.
struct PeriodFilter {
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;

    // From "start" and "end" (periodFilters()).
    static PeriodFilter from(const FilterValues& values);
};

// One filter of a screen's query: the value a printout or the command line passes, and where
// it lands in the screen's filter struct.
template <typename Filter>
struct FilterField {
    FilterSpec described;  // its name, meaning, default and accepted values
    std::function<void(Filter&, const QString&)> apply;
};

// A screen's filter described once: the values its printouts accept (specs(), refused by the
// printout when not accepted) and the filter made from them (from()), from the same table.
template <typename Filter>
class FilterTable {
  public:
    explicit FilterTable(QList<FilterField<Filter>> fields) : fields_(std::move(fields)) {}

    QList<FilterSpec> specs() const {
        QList<FilterSpec> all;
        for (const FilterField<Filter>& f : fields_) {
            all << f.described;
        }
        return all;
    }

    // Values not given take their defaults.
    Filter from(const FilterValues& values) const {
        Filter filter;
        for (const FilterField<Filter>& f : fields_) {
            f.apply(filter, values.value(f.described.name, f.described.defaultValue));
        }
        return filter;
    }

  private:
    QList<FilterField<Filter>> fields_;
};

// "start" and "end" into the filter's days.
template <typename Filter>
QList<FilterField<Filter>> periodFields(QString Filter::*start, QString Filter::*end) {
    const QList<FilterSpec> period = periodFilters();
    return {{period[0], [start](Filter& f, const QString& v) { f.*start = v; }},
            {period[1], [end](Filter& f, const QString& v) { f.*end = v; }}};
}

// Typed text (a name, a code) as it stands.
template <typename Filter>
FilterField<Filter> textField(QString name, QString meaning, QString Filter::*member) {
    return {{std::move(name), std::move(meaning)},
            [member](Filter& f, const QString& v) { f.*member = v; }};
}

// One word of a fixed list, each naming a value of the filter's enum.
template <typename Filter, typename Value>
FilterField<Filter> choiceField(QString name, QString meaning, QString defaultWord,
                                QList<std::pair<QString, Value>> words, Value Filter::*member) {
    QStringList accepted;
    for (const auto& [word, value] : words) {
        accepted << word;
    }
    return {
        FilterSpec::choice(std::move(name), std::move(meaning), std::move(defaultWord), accepted),
        [words, member](Filter& f, const QString& v) {
            for (const auto& [word, value] : words) {
                if (word == v) {
                    f.*member = value;
                }
            }
        }};
}

}  // namespace orbista
