/*
 * Loads the finance screens' test data. Department and drug lists go in first, then admissions,
 * then outpatient (mz_cost) and inpatient (zy_cost) charge lines that refer back to them by
 * department name or code, admission number and drug code. Every block goes through insertRows, so
 * NULL cells become nulls and quoted cells keep their blanks.
 */
#include "tests/financefixture.h"

#include "tests/screentest.h"

namespace orbista::test {

void insertHospitalMedicine(Database& db) {
    insertRows(db, QStringLiteral("data_depa"), QStringLiteral(R"(
        code | name
        01   | 内科
        04   | 儿科
    )"));
    insertRows(db, QStringLiteral("data_yp_x"), QStringLiteral(R"(
        code | name     | yp_style
        Y1   | 阿莫西林 | 01
        Y2   | 甘草     | 20
    )"));
    // Patient 3002's name carries an apostrophe, so any screen that builds SQL text from the name
    // has to quote it.
    insertRows(db, QStringLiteral("zy_in"), QStringLiteral(R"(
        code | indate              | name | indepa | in_out | yltype
        3001 | 2026-02-20 08:00:00 | 王一 | 内科   | 在院   | 公费
        3002 | 2026-02-21 08:00:00 | 周'二 | 儿科   | 在院   | 新农合
        3003 | 2026-02-22 08:00:00 | 张三 | 儿科   | 在院   | 自费
    )"));
    // Document M1 holds 12.50 and 30.1234 on two prescriptions, 42.6234 together. M2 mixes a
    // prescribed line (type_flag 1, with a cfno) with one that has neither. M6 sits at the second
    // day's last second, and M7 falls one second before the first day begins.
    insertRows(db, QStringLiteral("mz_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fyname   | fyprice | fydepa | fydoctor    | jzman | depa | type_flag | cfno | tk_flag | yp_style | yltype
        M1   | 2026-03-01 08:00:00 | D1     | 西药费   | 12.50   | 内科   | 王建国      | 王丽  | 01   | 1         | CF1  | 0       | 01       | 普通
        M1   | 2026-03-01 08:00:00 | D1     | 中草药费 | 30.1234 | 内科   | 王建国      | 王丽  | 01   | 1         | CF2  | 0       | 20       | 普通
        M2   | 2026-03-01 09:00:00 | D2     | 中成药费 | 8.80    | 儿科   | 潘晓红      | 王丽  | 04   | 1         | CF3  | 1       | 21       | 公费
        M2   | 2026-03-01 09:00:00 | D2     | 诊疗费   | 6       | 儿科   | 潘晓红      | 王丽  | 04   | 0         | NULL | 0       | NULL     | 公费
        M3   | 2026-03-01 10:00:00 | D3     | 材料费   | 3.5     | 内科   | " 王建国 "  | 王丽  | 01   | 0         | NULL | 0       | 30       | 医保
        M4   | 2026-03-01 11:00:00 | D4     | 西药费   | 100     | 内科   | 王建国      | 王丽  | 01   | 1         | CF4  | 2       | 01       | 普通
        M5   | 2026-03-01 12:00:00 | D7     | 挂号费   | NULL    | 内科   | 王建国      | 王丽  | 01   | 0         | NULL | 0       | NULL     | 普通
        M6   | 2026-03-02 23:59:59 | D5     | 西药费   | 20.05   | 儿科   | 潘晓红      | 王丽  | 04   | 1         | CF5  | 0       | 01       | 医保
        M7   | 2026-02-28 23:59:59 | D6     | 西药费   | 50      | 内科   | 王建国      | 王丽  | 01   | 1         | CF6  | 0       | 01       | 普通
    )"));
    // For admission 3001, 3 × 12.3456 gives 37.0368 and 2 × 4.5 gives 9. Its second line leaves
    // yp_style NULL but names drug Y2, whose catalogue row above carries code 20.
    insertRows(db, QStringLiteral("zy_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fybigtype | fyname     | fynum | fyprice | fydepa   | fydoctor | cfcode | ypcode | yp_style
        3001 | 2026-03-01 10:00:00 | V1     | 西药费    | 阿莫西林   | 3     | 12.3456 | 内科     | 王建国   | ZC1    | Y1     | 01
        3001 | 2026-03-01 10:00:00 | V1     | 中草药费  | 甘草       | 2     | 4.5     | 内科     | 王建国   | ZC1    | Y2     | NULL
        3002 | 2026-03-02 08:00:00 | V2     | 中成药费  | 六味地黄丸 | 1     | 25.6    | 儿科     | 于文静   | ZC2    | NULL   | 21
        3003 | 2026-03-02 09:00:00 | V3     | 床位费    | 床位费     | 1     | 30      | 儿科     | 于文静   | NULL   | NULL   | NULL
        3003 | 2026-03-02 09:30:00 | V4     | 材料费    | 输液器     | 2     | 1.25    | 儿科     | 于文静   | NULL   | NULL   | 31
        3002 | 2026-03-02 10:00:00 | V5     | 西药费    | 头孢       | NULL  | 5       | " 儿科 " | 于文静   | ZC3    | NULL   | 01
        9999 | 2026-03-01 14:00:00 | V6     | 西药费    | 维生素C    | 1     | 7.77    | 外科     | 李四     | ZC4    | NULL   | 01
    )"));
}

}  // namespace orbista::test
