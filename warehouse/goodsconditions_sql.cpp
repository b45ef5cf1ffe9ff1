/*
 * Shares the four drug conditions (pinyin code, name, category and drug code) between the loss and
 * stock-take lists. appendConditions turns a screen's GoodsConditions into each list's own
 * statement lines, bound to :a1 to :a4 as like patterns. conditionFields turns a printout's named
 * values into the same conditions. recordedConditions gives the checked ones back under those
 * names when a print is recorded.
 */
#include "warehouse/goodsconditions_sql.h"

namespace orbista::warehouse {

namespace {

const QString kPym = QStringLiteral("pym");
const QString kName = QStringLiteral("name");
const QString kCategory = QStringLiteral("dalei");
const QString kCode = QStringLiteral("code");

}  // namespace

// Only blank text escapes likePrefix: "" binds as "" and matches only empty fields, "  " matches
// only two blanks, and "ab " is prefixed with its blank kept.
QString patternOf(const QString& typed) {
    return typed.trimmed().isEmpty() ? typed : likePrefix(typed);
}

void appendConditions(Statement& s, const GoodsConditions& c, const ConditionLines& lines) {
    const auto condition = [&s](bool on, const QString& line, const QString& param,
                                const QString& typed) {
        if (on) {
            s.sql += u'\n' + line;
            s.params.append({param, patternOf(typed)});
        }
    };
    // The fixed order keeps each parameter name with its own line; each line starts on a new line
    // of the statement.
    condition(c.byPym, lines.pym, QStringLiteral(":a1"), c.pym);
    condition(c.byName, lines.name, QStringLiteral(":a2"), c.name);
    condition(c.byCategory, lines.category, QStringLiteral(":a3"), c.category);
    condition(c.byCode, lines.code, QStringLiteral(":a4"), c.code);
}

namespace {

FilterField<GoodsConditions> conditionField(const QString& name, const QString& meaning,
                                            bool GoodsConditions::*on,
                                            QString GoodsConditions::*typed) {
    // A given value both stores the text and switches the condition: "" turns it off, pinyin's
    // included though it starts on, and " " turns it on.
    return {{name, meaning}, [on, typed](GoodsConditions& c, const QString& v) {
                c.*typed = v;
                c.*on = !v.isEmpty();
            }};
}

}  // namespace

QList<FilterField<GoodsConditions>> conditionFields() {
    using C = GoodsConditions;
    return {
        conditionField(kPym, QStringLiteral("药品拼音码（前缀）；空为不限"), &C::byPym, &C::pym),
        conditionField(kName, QStringLiteral("药品名称（前缀）；空为不限"), &C::byName, &C::name),
        conditionField(kCategory, QStringLiteral("药品大类（前缀）；空为不限"), &C::byCategory,
                       &C::category),
        conditionField(kCode, QStringLiteral("药品编码（前缀）；空为不限"), &C::byCode, &C::code)};
}

QMap<QString, QString> recordedConditions(const GoodsConditions& c) {
    QMap<QString, QString> recorded;
    // Unchecked conditions are left out rather than stored empty; the values are the typed texts,
    // not the like patterns.
    const auto use = [&recorded](bool on, const QString& name, const QString& value) {
        if (on) {
            recorded.insert(name, value);
        }
    };
    use(c.byPym, kPym, c.pym);
    use(c.byName, kName, c.name);
    use(c.byCategory, kCategory, c.category);
    use(c.byCode, kCode, c.code);
    return recorded;
}

}  // namespace orbista::warehouse
