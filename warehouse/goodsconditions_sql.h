#pragma once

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

// The conditions of a printout's values ("pym", "name", "dalei", "code"): a condition is on
// when its value is given.
GoodsConditions conditionsOf(const QMap<QString, QString>& values);
// The checked conditions under the same names, as a print is recorded with them.
QMap<QString, QString> recordedConditions(const GoodsConditions& c);

}  // namespace orbista::warehouse
