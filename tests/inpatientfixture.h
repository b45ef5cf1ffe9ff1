#pragma once

namespace orbista {
class Database;
}

namespace orbista::test {

// A small ward: departments 内科, 外科, 儿科 and 内科二 (whose name begins with 内科), doctors,
// patients in hospital and discharged (1002 is a prefix of 10021; 1003 has no fee status;
// 2003 has two discharge records; 2004 is discharged without one), fee lines on 2026-03-01 and
// 03-02 around a line of 02-28, one whose amount has four decimals, one with no quantity and
// one of a number that has no admission, deposits, and lock and unlock logs.
void insertWard(Database& db);

// The two halves of the ward: its departments and doctors, and its stays with their fees,
// deposits and logs (beside another fixture's departments, which share codes with these).
void insertWardDepartments(Database& db);
void insertWardStays(Database& db);

}  // namespace orbista::test
