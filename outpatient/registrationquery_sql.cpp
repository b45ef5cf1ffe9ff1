/*
 * Builds the SELECT over mz_gh for each search mode of the registration query. The period comes
 * from dayRange, and every typed value is bound as :a1 instead of being written into the text.
 * Filter::table lets a printout fill a Filter from its values, run() executes registrations(), and
 * queryUnit() collects each statement shape plus a default period query.
 */
#include "outpatient/registrationquery_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::registrationquery {

namespace {

// The start day goes into a3 and the end day into a2, as the registration desk wrote them.
Statement days(const Filter& f, bool parenthesised = false) {
    DayForm form = DayForm::varchar20().named(QStringLiteral(":a3"), QStringLiteral(":a2"));
    // Only the Clerk branch asks for the period in parentheses.
    if (parenthesised) {
        form = form.inParentheses();
    }
    return dayRange(QStringLiteral("indate"), f.startDay, f.endDay, form);
}

// The statement's text is just the placeholder, so concatenating it puts :a1 where the value
// belongs.
Statement pattern(const QString& value) {
    return {QStringLiteral(":a1"), {{QStringLiteral(":a1"), value}}};
}

}  // namespace

// Example: Department mode with no department chosen gives "select * from mz_gh\n where " plus the
// period plus "\n order by code".
Statement registrations(const Filter& f) {
    const QString head = QStringLiteral("select * from mz_gh\n where ");
    const QString orderByCode = QStringLiteral("\n order by code");
    switch (f.mode) {
        case Mode::PatientId:
            if (f.patientId.isEmpty()) {
                // An empty patient ID gives every registration in the period, with no order by.
                return QStringLiteral("select * from mz_gh where ") + days(f);
            }
            // The pattern is bound as :a1, and backslash is declared as the LIKE escape character.
            return QStringLiteral("select * from mz_gh where code like ") +
                   pattern(likeContains(f.patientId)) + QStringLiteral(" escape '\\' and ") +
                   days(f);
        case Mode::Department:
            if (!f.departmentChosen) {
                return head + days(f) + orderByCode;
            }
            // The department name is matched at the end of indea through likeSuffix, inside
            // parentheses before the period.
            return head + QStringLiteral("(indepa like ") + pattern(likeSuffix(f.departmentName)) +
                   QStringLiteral(" escape '\\') and ") + days(f) + orderByCode;
        case Mode::Clerk:
            // Clerk leaves the switch and reaches the last return, which always filters on recman.
            break;
    }
    return head + QStringLiteral("(recman like ") + pattern(likeContains(f.clerk)) +
           QStringLiteral(" escape '\\') and ") + days(f, true) + orderByCode;
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitmz_query_gh"),
            [] {
                Filter patient{Mode::PatientId};
                Filter department{Mode::Department};
                Filter clerk{Mode::Clerk};
                // The first three texts are each mode with empty values. The patient ID "12" and a
                // chosen department then add the filtered branches of those two modes. Clerk has
                // only one shape.
                QStringList texts{registrations(patient).sql, registrations(department).sql,
                                  registrations(clerk).sql};
                patient.patientId = QStringLiteral("12");
                department.departmentChosen = true;
                texts << registrations(patient).sql << registrations(department).sql;
                return texts;
            },
            {},
            [](const QString& start, const QString& end) {
                // The default query sets only the period and leaves every other member at its
                // default.
                Filter f;
                f.startDay = start;
                f.endDay = end;
                return registrations(f);
            }};
}

const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table = [] {
        // The field order matters, because each later setter checks the mode the earlier ones
        // left.
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        fields << FilterField<Filter>{{QStringLiteral("code"), QStringLiteral("门诊ID号的一部分")},
                                      [](Filter& f, const QString& v) {
                                          // A non-empty code switches to patient ID mode.
                                          if (!v.isEmpty()) {
                                              f.mode = Mode::PatientId;
                                              f.patientId = v;
                                          }
                                      }}
               << FilterField<Filter>{{QStringLiteral("recman"),
                                       QStringLiteral("挂号员姓名的一部分")},
                                      [](Filter& f, const QString& v) {
                                          // recman is ignored once a code has set patient ID mode.
                                          // Example: when both are given, the code wins.
                                          if (!v.isEmpty() && f.mode != Mode::PatientId) {
                                              f.mode = Mode::Clerk;
                                              f.clerk = v;
                                          }
                                      }}
               << FilterField<Filter>{{QStringLiteral("department"),
                                       QStringLiteral("挂号科室名称的结尾；空为全部科室")},
                                      [](Filter& f, const QString& v) {
                                          // Acts only while the mode is still Department. An empty
                                          // value clears the choice, which means all departments.
                                          if (f.mode == Mode::Department) {
                                              f.departmentName = v;
                                              f.departmentChosen = !v.isEmpty();
                                          }
                                      }};
        return FilterTable<Filter>(fields);
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(registrations(filter));
}

}  // namespace orbista::registrationquery
