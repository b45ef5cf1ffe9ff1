/*
 * Builds pharmacy test data in three independent steps: the drug catalogue, the movements of each
 * pharmacy, and stock-take lines with their categories. Movement and stock-take lines point to
 * catalogue drugs through ypcode and to pharmacies through the depa code. Their names, categories
 * and prices are copied in as text. Quoted empty cells ("") give empty strings, distinct from
 * NULL.
 */
#include "tests/pharmacyfixture.h"

#include "tests/screentest.h"

namespace orbista::test {

void insertPharmacyDrugs(Database& db) {
    // X03 sells at 3.33, below its 3.50 buying price; only X02 and X03 have a tsyp value.
    insertRows(db, QStringLiteral("data_yp_x"), QStringLiteral(R"(
        code | name             | pym   | gg      | bigtype  | type   | unit | pfprice | lsprice | recman | yp_style | tsyp
        X01  | 阿莫西林胶囊     | amxl  | 0.25g   | 抗生素   | 胶囊剂 | 盒   | 10.00   | 12.50   | 库管甲 | 01       | ""
        X02  | 盐酸哌替啶注射液 | ysptd | 50mg    | 麻醉类   | 注射剂 | 支   | 5.00    | 6.50    | 库管甲 | 01       | 麻醉
        X03  | 地西泮片         | dxp   | 2.5mg   | 精神类   | 片剂   | 盒   | 3.50    | 3.33    | 库管甲 | 01       | 精神
        Z01  | 板蓝根颗粒       | blg   | 10g*20  | 清热剂   | 颗粒剂 | 袋   | 12.00   | 15.00   | 库管乙 | 21       | ""
        Z02  | 当归             | dg    | 片      | 补虚药   | 饮片   | 克   | 0.25    | 0.35    | 库管乙 | 20       | ""
    )"));
}

void insertPharmacyMovements(Database& db) {
    // Pharmacy 01 dispensed X01 over the two days as M1's 2 and M2's 4 boxes, 6 in all at 12.50 =
    // 75.00. M5 starts one second after the last day ends, and M6 belongs to pharmacy 03. M7 puts
    // two drugs on one prescription, among them 当归 at 100 × 0.35 = 35.00.
    insertRows(db, QStringLiteral("mz_ypout_x"), QStringLiteral(R"(
        code | fydate              | fycode | fybigtype | fyname           | fyprice | fynum | fydepa | fydoctor | outman | depa | yp_style | ypcode
        M1   | 2026-03-01 08:00:00 | CF001  | 抗生素    | 阿莫西林胶囊     | 12.50   | 2     | 内科   | 王建国   | 药师甲 | 01   | 01       | X01
        M1   | 2026-03-01 09:00:00 | CF001  | 麻醉类    | 盐酸哌替啶注射液 | 6.50    | 1     | 内科   | 王建国   | 药师甲 | 01   | 01       | X02
        M2   | 2026-03-01 10:00:00 | CF002  | 抗生素    | 阿莫西林胶囊     | 12.50   | 4     | 外科   | 李明     | 药师乙 | 01   | 01       | X01
        M3   | 2026-03-02 00:00:00 | CF003  | 精神类    | 地西泮片         | 3.33    | 3     | 内科   | 王建国   | 药师甲 | 01   | 01       | X03
        M4   | 2026-03-02 23:59:59 | CF004  | 清热剂    | 板蓝根颗粒       | 15.00   | 2     | 内科   | 王建国   | 药师甲 | 01   | 21       | Z01
        M5   | 2026-03-03 00:00:00 | CF005  | 抗生素    | 阿莫西林胶囊     | 12.50   | 1     | 内科   | 王建国   | 药师甲 | 01   | 01       | X01
        M6   | 2026-03-01 11:00:00 | CF006  | 抗生素    | 阿莫西林胶囊     | 12.50   | 10    | 内科   | 王建国   | 药师丙 | 03   | 01       | X01
        M7   | 2026-03-01 14:00:00 | CF010  | 清热剂    | 板蓝根颗粒       | 15.00   | 3     | 中医科 | 赵中     | 药师丁 | 02   | 21       | Z01
        M7   | 2026-03-01 14:00:00 | CF010  | 补虚药    | 当归             | 0.35    | 100   | 中医科 | 赵中     | 药师丁 | 02   | 20       | Z02
        M8   | 2026-03-02 16:00:00 | CF011  | 补虚药    | 当归             | 0.35    | 50    | 中医科 | 赵中     | 药师丁 | 02   | 20       | Z02
    )"));
    // The ward pharmacy's dispensed lines (zy_ypout_x), for the inpatient dispensing list.
    insertRows(db, QStringLiteral("zy_ypout_x"), QStringLiteral(R"(
        code | fydate              | fycode  | fybigtype | fyname       | fyprice | fynum | fydepa | fydoctor | outman | depa
        Z1   | 2026-03-01 08:30:00 | 2000001 | 抗生素    | 阿莫西林胶囊 | 12.50   | 2     | 内科   | 王建国   | 药师戊 | 06
        Z2   | 2026-03-02 15:00:00 | 2000002 | 精神类    | 地西泮片     | 3.33    | 2     | 外科   | 李明     | 药师戊 | 06
    )"));
    // RK1 adds 100 × 12.50 = 1250.00 at retail. RK2 and RK5 share the source 病人退药, and RK6 alone
    // belongs to pharmacy 02.
    insertRows(db, QStringLiteral("yf_rk"), QStringLiteral(R"(
        depa | rkdate              | rkcode | source   | ypcode | ypname           | yp_style | num  | lsprice | recman
        01   | 2026-03-01 09:00:00 | RK1    | 药库     | X01    | 阿莫西林胶囊     | 01       | 100  | 12.50   | 药库
        01   | 2026-03-01 15:00:00 | RK2    | 病人退药 | X01    | 阿莫西林胶囊     | 01       | 1    | 12.50   | 药师甲
        01   | 2026-03-02 10:00:00 | RK3    | 制剂     | X03    | 地西泮片         | 01       | 10   | 3.33    | 药师甲
        01   | 2026-03-02 11:00:00 | RK4    | 调剂     | X02    | 盐酸哌替啶注射液 | 01       | 2    | 6.50    | 药师甲
        01   | 2026-03-02 12:00:00 | RK5    | 病人退药 | Z01    | 板蓝根颗粒       | 21       | 1    | 15.00   | 药师甲
        02   | 2026-03-01 09:00:00 | RK6    | 药库     | Z02    | 当归             | 20       | 1000 | 0.35    | 药库
    )"));
    // The single loss is 2 boxes, worth 25.00 at retail and 20.00 at the wholesale price.
    insertRows(db, QStringLiteral("yf_bs"), QStringLiteral(R"(
        style | depa | bsdate              | ypcode | pinming      | danwei | guige | num | lsprice | pfprice | ph       | address | ypyxq    | ypbigtype | yptype | bs_reason | recman | pym  | yp_style
        01    | 01   | 2026-03-02 16:30:00 | X01    | 阿莫西林胶囊 | 盒     | 0.25g | 2   | 12.50   | 10.00   | 25010101 | 石家庄  | 20270131 | 抗生素    | 胶囊剂 | 破损      | 药师甲 | amxl | 01
    )"));
    // Pharmacy 01 has opening balances only under codes 01 and 21, 5800.00 together; pharmacy 02
    // has them under 20 and 21.
    insertRows(db, QStringLiteral("yf_jc"), QStringLiteral(R"(
        depa | jcmonth | yp_style | jcmoney
        01   | 2026-03 | 01       | 5000.00
        01   | 2026-03 | 21       | 800.00
        02   | 2026-03 | 20       | 1000.00
        02   | 2026-03 | 21       | 500.00
    )"));
}

void insertStockTakes(Database& db) {
    // X01 was counted at 12 against 10 recorded, +2 × 12.50 = 25.00; X04 came to 5 against 8, −3 ×
    // 1.2345 = −3.7035. X05's name holds an apostrophe and %, and its line lies at 23:59:59. X06
    // has no count, and X07 sits under 抗生素类, which begins with 抗生素. The last line belongs to
    // pharmacy 03.
    insertRows(db, QStringLiteral("yf_pc"), QStringLiteral(R"(
        style | depa | ypbigtype | ypcode | ypname          | ypunit | ypgg  | ph       | ypyxq    | zmcount | pccount | lsprice | pfprice | pcdate              | memo    | recman | pym   | status
        01    | 01   | 抗生素    | X01    | 阿莫西林胶囊    | 盒     | 0.25g | 25010101 | 20270131 | 10      | 12      | 12.50   | 10.00   | 2026-03-01 17:00:00 | 盘盈    | 药师甲 | amxl  | 1
        01    | 01   | 抗生素    | X04    | 头孢克肟片      | 盒     | 0.1g  | 25020101 | 20270228 | 8       | 5       | 1.2345  | 1.00    | 2026-03-01 17:00:00 | 盘亏    | 药师甲 | tbkw  | 0
        01    | 01   | 抗生素    | X05    | O'Neil 10%霉素  | 支     | 1g    | 25020102 | 20270228 | 4       | 4       | 3.00    | 2.50    | 2026-03-01 23:59:59 |         | 药师甲 | onm   | 1
        01    | 01   | 抗生素    | X06    | 红霉素肠溶片    | 瓶     | 0.125g| 25020103 | 20270228 | 3       | NULL    | 2.10    | 1.80    | 2026-03-01 17:00:00 | 未盘点  | 药师甲 | hms   | 1
        01    | 01   | 抗生素    | X01    | 阿莫西林胶囊    | 盒     | 0.25g | 25010101 | 20270131 | 10      | 10      | 12.50   | 10.00   | 2026-03-02 17:00:00 |         | 药师甲 | amxl  | 1
        01    | 01   | 抗生素类  | X07    | 青霉素          | 支     | 80万  | 25030101 | 20270228 | 5       | 6       | 0.80    | 0.60    | 2026-03-01 17:00:00 |         | 药师甲 | qms   | 1
        01    | 03   | 抗生素    | X01    | 阿莫西林胶囊    | 盒     | 0.25g | 25010101 | 20270131 | 20      | 20      | 12.50   | 10.00   | 2026-03-01 17:00:00 |         | 药师丙 | amxl  | 1
    )"));
    // The second category's name begins with the first's, so a match by name prefix would catch
    // both.
    insertRows(db, QStringLiteral("data_ypbigtype"), QStringLiteral(R"(
        code | name
        01   | 抗生素
        02   | 抗生素类
    )"));
}

}  // namespace orbista::test
