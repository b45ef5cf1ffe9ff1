/*
 * Builds the SQL of the income screen and refills the scratch table mz_total. Each statement
 * passes through withRange: the fydate day range, then the mode's condition. The For value matters
 * only in Whole mode, where the charge list keeps to the login department but totals, drilled
 * lines and month sums cover every department. run lists the charges first and refills only when
 * there are some. refillTotals replaces every mz_total row inside one transaction and reads them
 * back before the commit.
 */
#include "outpatient/costtotal_sql.h"

#include "db/dayrange.h"

namespace orbista::costtotal {

namespace {

const QString kTotalsTable = QStringLiteral("select * from mz_total");
const QString kDepartmentNames = QStringLiteral("select name from data_depa order by code");
const QString kDoctorDepartment = QStringLiteral("select depa from data_doctor where code=:a1");

// What a condition restricts: the listed charges, or the totals of mz_total.
enum class For { List, Totals };

// The mode's condition beyond the day range, with its parameter.
Statement condition(const Filter& f, For use) {
    // Cashier is an exact jzman match. Doctor matches any fydoctor containing the name. A blank or
    // whitespace-only department name adds no condition, so every department counts.
    switch (f.mode) {
        case Mode::Cashier:
            return {QStringLiteral(" and (jzman=:a3)"), {{":a3", f.cashier}}};
        case Mode::Doctor:
            return {QStringLiteral(" and (fydoctor like :a3 escape '\\')"),
                    {{":a3", likeContains(f.doctorName)}}};
        case Mode::Department:
            if (f.departmentName.trimmed().isEmpty()) {
                return {};
            }
            return {QStringLiteral(" and (fydepa=:a3)"), {{":a3", f.departmentName}}};
        case Mode::Whole:
            if (use == For::Totals) {
                return {};
            }
            return {QStringLiteral(" and (depa=:a3)"), {{":a3", f.loginDepartmentCode}}};
    }
    return {};
}

// Joined as head, range, condition, tail, so group and order clauses always come last.
Statement withRange(const QString& head, const Filter& f, For use, const QString& tail = {}) {
    return head +
           dayRange(QStringLiteral("fydate"), f.startDay, f.endDay,
                    DayForm::varchar20().inParentheses()) +
           condition(f, use) + tail;
}

}  // namespace

Statement chargeRows(const Filter& f) {
    return withRange(QStringLiteral("select *  from mz_cost\nwhere "), f, For::List);
}

// Grouped by style and fyname, so a fee name under two styles yields two groups and two mz_total
// rows.
Statement groupedTotals(const Filter& f) {
    return withRange(QStringLiteral("select sum(fyprice) as coun,style,fyname from mz_cost where "),
                     f, For::Totals, QStringLiteral(" group by style,fyname"));
}

// mz_total rows are grouped by name, the figure is read from toatl, and the lines are summed from
// fyprice.
DrillFigure feeItemFigure() {
    return {QStringLiteral("fee"),
            QStringLiteral("费用项目"),
            {QStringLiteral("name")},
            QStringLiteral("toatl"),
            QStringLiteral("fyprice")};
}

// Uses the Totals conditions so the opened lines are the charges mz_total summed; sameGroup
// matches mz_total's name against mz_cost's fyname.
Statement feeItemLines(const Filter& f, const QVariantMap& group) {
    return withRange(QStringLiteral("select *  from mz_cost where "), f, For::Totals) +
           sameGroup(group, QStringLiteral("name"), QStringLiteral("fyname"),
                     QStringLiteral(":g1"));
}

Statement monthTotals(const Filter& f) {
    // Keeps the mode's condition but replaces the period with the twelve months ending at endDay.
    const TwelveMonths span = TwelveMonths::ending(f.endDay);
    const QString month = monthOf(QStringLiteral("fydate"));
    Filter months = f;
    months.startDay = span.firstDay;
    months.endDay = span.lastDay;
    return withRange(QStringLiteral("select ") + month +
                         QStringLiteral(" as month,sum(fyprice) as amount from mz_cost where "),
                     months, For::Totals,
                     QStringLiteral(" group by ") + month + QStringLiteral(" order by month"));
}

ChartData chartOf(Database& db, const Filter& filter, ResultSet& totals) {
    ChartData chart;
    chart.title = QStringLiteral("收入合计统计表 %1 至 %2").arg(filter.startDay, filter.endDay);
    // Each bar comes from one totals row's name and toatl; the months come from a separate query.
    chart.groups = groupsOf(totals, totals.columnIndex(u"name"), totals.columnIndex(u"toatl"));
    auto months = db.query(monthTotals(filter));
    chart.months = monthTotals(TwelveMonths::ending(filter.endDay), *months);
    return chart;
}

Refill refillTotals(Database& db, const Filter& filter) {
    Refill refill;
    // If data_fy_mz has no rows, done stays false and mz_total is left untouched.
    if (db.query(QStringLiteral("select * from data_fy_mz"))->isEmpty()) {
        return refill;
    }
    const Statement grouped = groupedTotals(filter);
    auto groups = db.query(grouped);
    // Counted before the transaction starts; the loop writes one mz_total row per group.
    const int n = groups->recordCount();
    Transaction transaction(db);
    db.execute(QStringLiteral("delete mz_total"));
    const QStringList columns{QStringLiteral("name"), QStringLiteral("toatl")};
    for (int row = 0; row < n; ++row) {
        const QVariant name = groups->value(row, groups->columnIndex(u"fyname"));
        const int coun = groups->columnIndex(u"coun");
        // A null sum stays null in mz_total; other sums are written as text with four decimals.
        const QVariant amount =
            groups->isNull(row, coun) ? QVariant() : QVariant(groups->money(row, coun).toString(4));
        db.append(QStringLiteral("mz_total"), columns, {name, amount});
        refill.total += groups->money(row, coun);
    }
    // Read back before the commit: another workstation's refill waits for this transaction,
    // so these are this refill's rows and nobody else's.
    refill.table = db.query(kTotalsTable);
    // Fetched in full before the commit so every row is read while this transaction is still open.
    refill.table->fetchAll();
    transaction.commit();
    refill.done = true;
    refill.groups = n;
    return refill;
}

QString totalsTableStatement() {
    return kTotalsTable;
}

// Plain department names in code order, added to the screen's list after the code-name items.
QStringList departmentNames(Database& db) {
    auto rs = db.query(kDepartmentNames);
    QStringList names;
    const int n = rs->recordCount();
    for (int row = 0; row < n; ++row) {
        names << rs->text(row, 0);
    }
    return names;
}

QString doctorDepartment(Database& db, const QString& doctorCode) {
    auto rs = db.query(kDoctorDepartment, {{":a1", doctorCode}});
    // Empty when no doctor has that code.
    return rs->isEmpty() ? QString() : rs->text(0, 0);
}

namespace {

// Every statement text the unit can issue. Each mode is built with a department name so the
// department condition shows up, then a default filter, then the fixed statements.
QStringList statements() {
    QStringList all;
    for (Mode mode : {Mode::Cashier, Mode::Doctor, Mode::Department, Mode::Whole}) {
        Filter f;
        f.mode = mode;
        f.departmentName = QStringLiteral("内科");
        all << chargeRows(f).sql << groupedTotals(f).sql << monthTotals(f).sql;
    }
    Filter everyDepartment;
    all << chargeRows(everyDepartment).sql << groupedTotals(everyDepartment).sql
        << monthTotals(everyDepartment).sql;
    all << QStringLiteral("select * from data_fy_mz") << QStringLiteral("delete mz_total")
        << QStringLiteral("insert into mz_total (name,toatl) values (:v0,:v1)") << kTotalsTable
        << kDepartmentNames << kDoctorDepartment;
    return all;
}

}  // namespace

QueryUnit queryUnit() {
    // The screen opens in department mode with no department chosen: every charge.
    return {QStringLiteral("Unitmz_query_cost_total"),
            statements,
            {},
            [](const QString& start, const QString& end) {
                // A sample over the given days with a default filter: all charges, with no mode
                // condition.
                Filter f;
                f.startDay = start;
                f.endDay = end;
                return chargeRows(f);
            }};
}

const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table = [] {
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        // The mode defaults to department, so without a mode value the whole outpatient department
        // counts unless a department is named.
        fields << choiceField<Filter, Mode>(
                      QStringLiteral("mode"),
                      QStringLiteral(
                          "统计方式：cashier 收费员, doctor 医生, department 科室, whole 全部科室"),
                      QStringLiteral("department"),
                      {{QStringLiteral("cashier"), Mode::Cashier},
                       {QStringLiteral("doctor"), Mode::Doctor},
                       {QStringLiteral("department"), Mode::Department},
                       {QStringLiteral("whole"), Mode::Whole}},
                      &Filter::mode)
               << textField(QStringLiteral("cashier"), QStringLiteral("收费员姓名 (jzman)"),
                            &Filter::cashier)
               << textField(QStringLiteral("doctor"), QStringLiteral("医生姓名，含此文字即可"),
                            &Filter::doctorName)
               << textField(QStringLiteral("doctorcode"),
                            QStringLiteral("医生代码，汇总表印其科室"), &Filter::doctorCode)
               << textField(QStringLiteral("department"), QStringLiteral("科室名称；空为全部科室"),
                            &Filter::departmentName);
        return FilterTable<Filter>(fields);
    }();
    return table;
}

Outcome run(Database& db, const Filter& filter) {
    // The charge list always runs; a refill follows only when it has rows, so an empty period
    // leaves mz_total as it was.
    Outcome outcome{db.query(chargeRows(filter)), {}};
    // No charges listed, no refill: mz_total keeps what it held.
    if (!outcome.charges->isEmpty()) {
        outcome.refill = refillTotals(db, filter);
    }
    return outcome;
}

}  // namespace orbista::costtotal
