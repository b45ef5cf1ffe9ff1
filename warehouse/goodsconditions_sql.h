#pragma once

#include "db/queryfilter.h"
#include "db/statement.h"

#include <QMap>
#include <QString>

namespace orbista::warehouse {

// The drug conditions the loss list and the stock-take list are narrowed by: each counts only
// when its box is checked.
struct GoodsConditions {
    bool byPym = true;
    QString pym;
    bool byName = false;
    QString name;
    bool byCategory = false;
    QString category;
    bool byCode = false;
    QString code;
};

// The value a typed condition is matched with: the text as typed followed by "%" (its
// wildcards matching themselves), or, when it is blank, the text as typed, which then
// matches only that text.
QString patternOf(const QString& typed);

// Each list's own wording of the four conditions, one statement line each, comparing with
// :a1 (pinyin code), :a2 (name), :a3 (category) and :a4 (drug code).
struct ConditionLines {
    QString pym;
    QString name;
    QString category;
    QString code;
};

// Appends the checked conditions to the statement, each typed value bound as its pattern.
void appendConditions(Statement& s, const GoodsConditions& c, const ConditionLines& lines);

// The four conditions as a printout's values ("pym", "name", "dalei", "code"), each a prefix,
// empty for any: a condition is on when its value is given.
QList<FilterField<GoodsConditions>> conditionFields();
// The same, landing in the conditions of a screen's filter built on them.
template <typename Filter>
QList<FilterField<Filter>> goodsConditionFields() {
    QList<FilterField<Filter>> fields;
    for (const FilterField<GoodsConditions>& c : conditionFields()) {
        fields << FilterField<Filter>{
            c.described, [apply = c.apply](Filter& f, const QString& v) { apply(f, v); }};
    }
    return fields;
}

// The checked conditions under the same names, as a print is recorded with them.
QMap<QString, QString> recordedConditions(const GoodsConditions& c);

}  // namespace orbista::warehouse
