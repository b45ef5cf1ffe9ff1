#pragma once

namespace orbista {
class Database;
}

namespace orbista::test {

// Two days (2026-03-01 and 03-02) of the hospital's medicine: outpatient charges of 内科 (code
// "01") and 儿科 ("04") by payer class, two prescriptions on one document, a material, a
// service, a refunded charge, a charge with no amount, one just outside the period and one at
// 23:59:59; inpatient lines of public-funded, rural-scheme and self-paying patients, one whose
// kind only its drug (data_yp_x) knows, one with four decimals, one without a count, one under
// a department written with blanks and one of a number that has no admission.
void insertHospitalMedicine(Database& db);

}  // namespace orbista::test
