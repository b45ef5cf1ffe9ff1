/*
 * Builds the SQL of the in-hospital patients query and the unit that registers it.
 * patientsInHospital binds each of the four filters as a LIKE prefix and binds the in-hospital
 * mark as :a5, while numbersInHospital writes the same mark into its text. queryUnit names the
 * unit "Unitzy_query_inman", the name the screen registration gives for this screen. It also lists
 * the three statement texts built with empty filters, and its last member builds the unfiltered
 * patient list.
 */
#include "inpatient/inpatientlist_sql.h"

namespace orbista::inpatientlist {

// The doubled backslash in the C++ literal puts one backslash into the SQL, so escape '\' makes a
// backslash in a bound pattern match the next character literally. LIKE never matches NULL, so a
// row with NULL in any of the four columns stays out of the list even when no filter is checked.
Statement patientsInHospital(const Filter& f) {
    return {QStringLiteral("select * from zy_in\n"
                           "where  (code like :a1 escape '\\') and (indepa like :a2 escape '\\') \n"
                           "  and  (name like :a3 escape '\\') and (status1 like :a4 escape '\\')\n"
                           "  and  (in_out=:a5)\n"
                           "order by code"),
            {{QStringLiteral(":a1"), likePrefix(f.number)},
             {QStringLiteral(":a2"), likePrefix(f.department)},
             {QStringLiteral(":a3"), likePrefix(f.name)},
             {QStringLiteral(":a4"), likePrefix(f.feeStatus)},
             {QStringLiteral(":a5"), QStringLiteral("在院")}}};
}

Statement numbersInHospital() {
    return {QStringLiteral("select * from zy_in\nwhere in_out='在院'"), {}};
}

Statement departmentsByCode() {
    return {QStringLiteral("select code,name from data_depa order by code "), {}};
}

// The final lambda ignores both of its string arguments and returns the list with every filter
// empty.
QueryUnit queryUnit() {
    return {QStringLiteral("Unitzy_query_inman"),
            [] {
                return QStringList{patientsInHospital({}).sql, numbersInHospital().sql,
                                   departmentsByCode().sql};
            },
            {},
            [](const QString&, const QString&) { return patientsInHospital({}); }};
}

}  // namespace orbista::inpatientlist
