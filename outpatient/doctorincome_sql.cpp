#include "outpatient/doctorincome_sql.h"

#include "db/dayrange.h"

namespace orbista::doctorincome {

namespace {

Statement days(const QString& startDay, const QString& endDay) {
    return dayRange(QStringLiteral("fydate"), startDay, endDay);
}

}  // namespace

Statement charges(const QString& doctorName, const QString& startDay, const QString& endDay) {
    if (doctorName.isEmpty()) {
        return QStringLiteral("select * from mz_cost where ") + days(startDay, endDay);
    }
    Statement s = QStringLiteral("select * from mz_cost where ltrim(rtrim(fydoctor))=:a3 and ") +
                  days(startDay, endDay);
    s.params.append({QStringLiteral(":a3"), doctorName});
    return s;
}

Statement summary(const QString& startDay, const QString& endDay) {
    // A name stored with blanks around it is the same doctor, as in the charge list.
    return QStringLiteral(
               "select sum(fyprice) doctorsum,ltrim(rtrim(fydoctor)) fydoctor,fydepa "
               "from mz_cost where ") +
           days(startDay, endDay) + QStringLiteral(" group by ltrim(rtrim(fydoctor)),fydepa");
}

Statement rangeTotal(const QString& startDay, const QString& endDay) {
    return QStringLiteral("select sum(fyprice) fysum from mz_cost where ") + days(startDay, endDay);
}

Totals totalsOf(ResultSet& rows) {
    Totals t;
    t.count = rows.recordCount();
    const int price = rows.columnIndex(u"fyprice");
    for (int row = 0; row < t.count; ++row) {
        t.total += rows.money(row, price);
    }
    return t;
}

const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table = [] {
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        fields << textField(QStringLiteral("doctor"), QStringLiteral("医生姓名；空为全部医生"),
                            &Filter::doctorName);
        return FilterTable<Filter>(fields);
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(charges(filter.doctorName, filter.startDay, filter.endDay));
}

Summary runSummary(Database& db, const Filter& filter) {
    Summary summed{db.query(summary(filter.startDay, filter.endDay)), std::nullopt};
    auto sum = db.query(rangeTotal(filter.startDay, filter.endDay));
    // No charges in the period: the sum is NULL.
    if (!sum->isEmpty() && !sum->isNull(0, 0)) {
        summed.total = sum->money(0, 0);
    }
    return summed;
}

DrillFigure doctorFigure() {
    return {QStringLiteral("doctor"),
            QStringLiteral("医生"),
            {QStringLiteral("fydoctor"), QStringLiteral("fydepa")},
            QStringLiteral("doctorsum"),
            QStringLiteral("fyprice")};
}

Statement doctorLines(const Filter& filter, const QVariantMap& group) {
    return QStringLiteral("select * from mz_cost where ") + days(filter.startDay, filter.endDay) +
           sameGroup(group, QStringLiteral("fydoctor"), QStringLiteral("ltrim(rtrim(fydoctor))"),
                     QStringLiteral(":g1")) +
           sameGroup(group, QStringLiteral("fydepa"), QStringLiteral("fydepa"),
                     QStringLiteral(":g2"));
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitmz_query_cost_doctor"),
            [] {
                return QStringList{charges(QStringLiteral("x"), {}, {}).sql,
                                   charges({}, {}, {}).sql, summary({}, {}).sql,
                                   rangeTotal({}, {}).sql};
            },
            {},
            [](const QString& start, const QString& end) { return charges({}, start, end); }};
}

}  // namespace orbista::doctorincome
