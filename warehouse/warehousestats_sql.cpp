/*
 * Turns a statistic and a filter into the call of its stored procedure and runs it. procedureCall
 * is the one place that maps statistic, period, category and goods style to a procedure name and
 * its parameters. run, rowLines and the query unit's embedded select all start from it, so a
 * drilled row's lines match the totals it came from. Filters pass between screens and printouts as
 * FilterValues through one of two tables, and only the drug table has a category.
 */
#include "warehouse/warehousestats_sql.h"

#include "db/dayrange.h"
#include "warehouse/warehouseprocedures_sql.h"

namespace orbista::warehousestats {

QString procedureOf(Statistic statistic) {
    switch (statistic) {
        case Statistic::DrugIssues:
            return QStringLiteral("yk_tj_ckyp");
        case Statistic::DrugReceipts:
            return QStringLiteral("yk_tj_rkyp");
        case Statistic::MaterialIssues:
            return QStringLiteral("yk_tj_ckwc");
        case Statistic::MaterialReceipts:
            break;
    }
    // MaterialReceipts leaves the switch and lands on this return, as would any value outside the
    // enum.
    return QStringLiteral("yk_tj_rkwc");
}

bool hasCategories(Statistic statistic) {
    return statistic == Statistic::DrugIssues || statistic == Statistic::DrugReceipts;
}

// Category names come from the lines themselves: the big category for style "20" and the type for
// every other style, skipping empty ones. The union drops duplicates and orders by the first
// column.
Statement categoryList(Statistic statistic) {
    switch (statistic) {
        case Statistic::DrugIssues:
            return {QStringLiteral("select distinct ypbigtype from yp_xy_out\n"
                                   " where yp_style='20' and ypbigtype<>''  \n"
                                   "union select distinct yptype  from yp_xy_out\n"
                                   " where yp_style<>'20' and yptype<>'' order by ypbigtype"),
                    {}};
        case Statistic::DrugReceipts:
            return {QStringLiteral("select distinct ypbigtype from yp_xy_in\n"
                                   "where ypstyle='20' and ypbigtype<>'' \n"
                                   " union select distinct yptype  from yp_xy_in\n"
                                   " where ypstyle<>'20' and yptype<>'' order by ypbigtype"),
                    {}};
        case Statistic::MaterialIssues:
        case Statistic::MaterialReceipts:
            break;
    }
    // Material statistics have no categories, so they get an empty statement; only drug screens
    // query the list.
    return {};
}

ProcedureCall procedureCall(Statistic statistic, const QString& startDay, const QString& endDay,
                            const QString& category, const QString& style) {
    ProcedureCall call(procedureOf(statistic));
    dayParameters(call, QStringLiteral("@start_date"), startDay, QStringLiteral("@end_date"),
                  endDay);
    // An empty category becomes "%", meaning every category; a combo left at index -1 therefore
    // counts all categories.
    const QString chosen = category.isEmpty() ? QStringLiteral("%") : category;
    const QString everyStyle = QStringLiteral("00");
    const QString categoryType = QStringLiteral("varchar(60)");
    const QString styleType = QStringLiteral("varchar(2)");
    // The drug calls pass the same category to @yp_style1 and @yp_style2 and "00" as @ypstyle,
    // though issues and receipts add them in a different order. The material calls pass only the
    // window's goods style.
    switch (statistic) {
        case Statistic::DrugIssues:
            call.in(QStringLiteral("@yp_style1"), chosen, categoryType)
                .in(QStringLiteral("@ypstyle"), everyStyle, styleType)
                .in(QStringLiteral("@yp_style2"), chosen, categoryType);
            break;
        case Statistic::DrugReceipts:
            call.in(QStringLiteral("@yp_style1"), chosen, categoryType)
                .in(QStringLiteral("@yp_style2"), chosen, categoryType)
                .in(QStringLiteral("@ypstyle"), everyStyle, styleType);
            break;
        case Statistic::MaterialIssues:
        case Statistic::MaterialReceipts:
            call.in(QStringLiteral("@yp_style"), style, styleType);
            break;
    }
    return call;
}

std::unique_ptr<ResultSet> statistics(Database& db, Statistic statistic, const QString& startDay,
                                      const QString& endDay, const QString& category,
                                      const QString& style) {
    ProcedureCall call = procedureCall(statistic, startDay, endDay, category, style);
    return db.call(call);
}

namespace {

FilterTable<Filter> filterTableOf(bool categories) {
    QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
    if (categories) {
        fields.append(textField(QStringLiteral("category"),
                                QStringLiteral("药品类型；空为所有类型"), &Filter::category));
    }
    return FilterTable<Filter>(fields);
}

const FilterTable<Filter>& filterTable(Statistic statistic) {
    // Function-local statics are built once, on first use. Drug statistics get the table that has
    // the category field.
    static const FilterTable<Filter> drugs = filterTableOf(true);
    static const FilterTable<Filter> materials = filterTableOf(false);
    return hasCategories(statistic) ? drugs : materials;
}

}  // namespace

Filter Filter::from(Statistic statistic, const FilterValues& values) {
    return filterTable(statistic).from(values);
}

FilterValues Filter::values(Statistic statistic) const {
    FilterValues v{{QStringLiteral("start"), startDay}, {QStringLiteral("end"), endDay}};
    // The category is written only for drug statistics, since only their filter table reads it
    // back.
    if (hasCategories(statistic)) {
        v.insert(QStringLiteral("category"), category);
    }
    return v;
}

QList<FilterSpec> filterSpecs(Statistic statistic) {
    return filterTable(statistic).specs();
}

std::unique_ptr<ResultSet> run(Database& db, Statistic statistic, const QString& style,
                               const Filter& filter) {
    return statistics(db, statistic, filter.startDay, filter.endDay, filter.category, style);
}

Statement rowLines(Statistic statistic, const QString& style, const Filter& filter,
                   const QVariantMap& group, const QString& key) {
    // Builds the same call that run makes from the same filter, so the lines cover exactly what
    // the row's totals count.
    return warehouseprocedures::linesOf(
        procedureCall(statistic, filter.startDay, filter.endDay, filter.category, style), group,
        key);
}

QueryUnit queryUnit(const QString& unitName, Statistic statistic, const QString& style) {
    const auto select = [statistic, style](const QString& start, const QString& end) {
        // The embedded select always passes an empty category, which procedureCall turns into "%".
        return warehouseprocedures::embeddedSelect(
            procedureCall(statistic, start, end, QString(), style));
    };
    // Only the statistic's own procedure is attached to the unit.
    const QList<StoredProcedure> called{
        procedureNamed(warehouseprocedures::procedures(), procedureOf(statistic))};
    return {unitName,
            [statistic, select] {
                QStringList texts;
                if (hasCategories(statistic)) {
                    texts << categoryList(statistic).sql;
                }
                // The default query texts: the category list on drug units, then the embedded
                // select for a fixed period, of which only the SQL text is kept.
                texts << select(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")).sql;
                return texts;
            },
            called, select};
}

}  // namespace orbista::warehousestats
