/*
 * Fills the ward tables in two steps that insertWard runs in order: first departments and doctors,
 * then admissions with their discharges, fee lines, deposits, and lock and unlock logs. Doctors
 * point to departments by code. Stays, fees and discharges carry department and doctor names as
 * text, so names that are prefixes of each other test exact matching.
 */
#include "tests/inpatientfixture.h"

#include "tests/screentest.h"

namespace orbista::test {

void insertWard(Database& db) {
    insertWardDepartments(db);
    insertWardStays(db);
}

void insertWardDepartments(Database& db) {
    insertRows(db, QStringLiteral("data_depa"), QStringLiteral(R"(
        code | name
        01   | 内科
        02   | 外科
        03   | 儿科
        04   | 内科二
    )"));
    // Doctor 13's name is a prefix of doctor 11's, as 内科 is of 内科二.
    insertRows(db, QStringLiteral("data_doctor"), QStringLiteral(R"(
        code | name   | depa
        11   | 王建国 | 01
        12   | 李四   | 02
        13   | 王建   | 01
    )"));
}

void insertWardStays(Database& db) {
    // Patient 1002's address keeps its inner double quotes, because the cell does not both start
    // and end with one; the name carries an apostrophe. status1 agrees with the logs below: 1001
    // is unlocked, while 1002 and 10021 are locked.
    insertRows(db, QStringLiteral("zy_in"), QStringLiteral(R"(
        code  | indate              | name   | sex | age | indepa | doctor | in_out | status1 | status2 | cwh | address     | recman
        1001  | 2026-02-20 08:30:00 | 王一   | 男  | 45  | 内科   | 王建国 | 在院   | 解锁    | 正常    | 12  | 城关镇1号   | 孙丽萍
        1002  | 2026-02-25 10:00:00 | 周'小  | 女  | 30  | 外科   | 李四   | 在院   | 锁定    | 欠费    | 3   | 河西路"2"号 | 孙丽萍
        10021 | 2026-02-26 11:15:00 | 张三   | 男  | 8   | 内科二 | 王建   | 在院   | 锁定    | NULL    | 5   | 东街        | 马晓红
        1003  | 2026-03-01 09:00:00 | 赵四   | 女  | 60  | 儿科   | 王建国 | 在院   | NULL    | NULL    | 7   | 南街        | 马晓红
        2001  | 2026-02-10 09:00:00 | 钱五   | 男  | 50  | 内科   | 王建国 | 出院   | 解锁    | NULL    | 1   | 北街        | 孙丽萍
        2002  | 2026-02-12 09:00:00 | 孙六   | 女  | 33  | 外科   | 李四   | 出院   | 解锁    | NULL    | 2   | 西街        | 孙丽萍
        2003  | 2026-02-14 09:00:00 | 李七   | 男  | 70  | 外科   | 李四   | 出院   | 解锁    | NULL    | 4   | 西街        | 孙丽萍
        2004  | 2026-02-15 09:00:00 | 吴八   | 男  | 20  | 内科   | 王建国 | 出院   | 解锁    | NULL    | 6   | 西街        | 孙丽萍
    )"));
    // The discharges at 00:00:00 and 23:59:59 sit on the edges of the whole-day range that
    // Driver::setRange sets. 2003's earlier record falls before that range, and its later one has
    // no department.
    insertRows(db, QStringLiteral("zy_out"), QStringLiteral(R"(
        code | outdate             | outdepa | outthing
        2001 | 2026-03-01 00:00:00 | 内科    | 治愈
        2002 | 2026-03-02 23:59:59 | 外科    | 好转
        2003 | 2026-02-20 10:00:00 | 外科    | 好转
        2003 | 2026-03-02 10:00:00 | NULL    | 死亡
    )"));
    // F1 is 3 × 12.3456 = 37.0368 and F3 is 2 × 33.335 = 66.67; F0 lies one second before F1. F5
    // and F6 are already settled (已结), with a settling time and person; the other lines have
    // neither.
    insertRows(db, QStringLiteral("zy_cost"), QStringLiteral(R"(
        code  | fydate              | fycode | fybigtype | fyname   | fynum | fyprice | fydepa | fydoctor | recman | fystatus | jzdate              | jzman
        1001  | 2026-02-28 23:59:59 | F0     | 床位费    | 床位费   | 1     | 100     | 内科   | 王建国   | 孙丽萍 | NULL     | NULL                | NULL
        1001  | 2026-03-01 00:00:00 | F1     | 西药费    | 阿莫西林 | 3     | 12.3456 | 内科   | 王建国   | 孙丽萍 | NULL     | NULL                | NULL
        1001  | 2026-03-02 23:59:59 | F2     | 检查费    | CT       | 1     | 80      | 内科   | 王建国   | 孙丽萍 | NULL     | NULL                | NULL
        1002  | 2026-03-01 12:00:00 | F3     | 化验费    | 血常规   | 2     | 33.335  | 外科   | 李四     | 马晓红 | NULL     | NULL                | NULL
        10021 | 2026-03-02 08:00:00 | F4     | 床位费    | 床位费   | 1     | 20      | 内科二 | 王建     | 马晓红 | NULL     | NULL                | NULL
        2001  | 2026-03-01 09:00:00 | F5     | 西药费    | 头孢     | 4     | 5.55    | 内科   | 王建国   | 孙丽萍 | 已结     | 2026-03-01 10:00:00 | 胡桂芳
        2001  | 2026-03-01 09:30:00 | F6     | 治疗费    | 换药     | NULL  | 7       | 内科   | 王建国   | 孙丽萍 | 已结     | 2026-03-01 10:00:00 | 胡桂芳
        9999  | 2026-03-02 10:00:00 | F7     | 检查费    | B超      | 1     | 10      | 内科   | 王建国   | 孙丽萍 | NULL     | NULL                | NULL
    )"));
    // The deposits of 1001 add to 500 + 300.50 = 800.50.
    insertRows(db, QStringLiteral("zy_yjk"), QStringLiteral(R"(
        code  | num | indate              | type | price  | recman
        1001  | Y1  | 2026-02-20 09:00:00 | 现金 | 500    | 孙丽萍
        1001  | Y2  | 2026-02-27 09:00:00 | 支票 | 300.50 | 孙丽萍
        1002  | Y3  | 2026-02-25 10:30:00 | 现金 | 50     | 马晓红
        2001  | Y4  | 2026-02-10 09:30:00 | 现金 | 100    | 孙丽萍
    )"));
    insertRows(db, QStringLiteral("zy_lock"), QStringLiteral(R"(
        code  | lockdate            | lockmemo | recman
        1002  | 2026-02-28 16:20:00 | 欠费     | 孙丽萍
        1002  | 2026-03-01 08:00:00 | 再次欠费 | 马晓红
        10021 | 2026-03-01 09:00:00 | 待结算   | 马晓红
    )"));
    insertRows(db, QStringLiteral("zy_unlock"), QStringLiteral(R"(
        code | unlockdate          | unlockmemo | recman
        1001 | 2026-02-27 09:05:00 | 已补交     | 孙丽萍
    )"));
}

}  // namespace orbista::test
