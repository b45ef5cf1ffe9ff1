/*
 * Lays out and fills the printed monthly sales statement for the western and Chinese sides, and
 * offers it as a printout and as a drill on the daily amounts. buildStatement adds a title band
 * with column headings, a one-row detail band over the daily list, and a summary band drawn from
 * the side's SummaryLine list. fillStatement then sets the run-time captions by label name and
 * reads every figure from the summary procedure's row. Both functions walk the same linesOf list,
 * so a summary label is filled only when its name is in that list. The printout lambda runs these
 * steps in order: build, run both procedures, keep the summary row in the print job, fill, then
 * bind the days.
 */
#include "pharmacy/monthlysales_reports.h"

#include "common/session.h"
#include "common/textroutines.h"
#include "db/database.h"
#include "report/displaymask.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

#include <QDate>

namespace orbista::monthlysales {

using namespace report;

namespace {

// Sizes in millimetres. Each ruled row is kRowMm high. A summary line starts with a kCaptionMm
// caption, and each pair adds kSubMm for a non-empty small caption and kValueMm for its figure.
constexpr double kRowMm = 7;
constexpr double kCaptionMm = 50;
constexpr double kSubMm = 18;
constexpr double kValueMm = 25;

// Label names shared by the layout and fillStatement: a caption set by name goes to the label
// created under that same name.
const QString kTitle = QStringLiteral("QRLabel1");
const QString kMaker = QStringLiteral("QRLabel46");
const QString kPeriod = QStringLiteral("QRLabel47");
const QString kReportDay = QStringLiteral("QRLabel44");
const QString kCapitals = QStringLiteral("QRLabel48");

// One ruled line of the summary: a caption, then pairs of a small caption and a figure (the
// label named after the procedure's column). A line without pairs is a heading.
struct SummaryLine {
    QString caption;
    QList<std::pair<QString, QString>> figures;
};

// sold(caption, n) pairs the count column numN with the amount column yuanN, so the seven sold
// lines read num1..num7 and yuan1..yuan7 from the summary row. The heading line has no pairs and
// prints only its caption.
QList<SummaryLine> westernLines() {
    const QString count = QStringLiteral("处方张");
    const QString amount = QStringLiteral("金额元");
    const auto sold = [&](const char16_t* caption, int n) {
        return SummaryLine{
            QString::fromUtf16(caption),
            {{count, QStringLiteral("num%1").arg(n)}, {amount, QStringLiteral("yuan%1").arg(n)}}};
    };
    // The ordinary drugs print their own amount (yuan1), beside their own count.
    return {
        sold(u"普通药品", 1),
        {QStringLiteral("特       殊       药       品"), {}},
        sold(u"麻醉药品", 2),
        sold(u"精神药品", 3),
        sold(u"毒性药品", 4),
        sold(u"贵重自费药品", 5),
        sold(u"小计", 6),
        sold(u"各类药品销售合计药品", 7),
        {QStringLiteral("药房前期结存金额"), {{QString(), QStringLiteral("jine1")}}},
        {QStringLiteral("药    房    本    期    进    药    金    额"),
         {{QStringLiteral("药库"), QStringLiteral("jine2")},
          {QStringLiteral("制剂"), QStringLiteral("jine3")},
          {QStringLiteral("调剂"), QStringLiteral("jine4")},
          {QStringLiteral("病人退药"), QStringLiteral("jine5")}}},
        {QStringLiteral("药房前期结存加"),
         {{QStringLiteral("本期进药合计"), QStringLiteral("jine6")}}},
        {QStringLiteral("药房本期销"), {{QStringLiteral("售金额合计"), QStringLiteral("jine7")}}},
        {QStringLiteral("药房本期结存金额"), {{QString(), QStringLiteral("jine8")}}}};
}

// Six sold lines read num1..num6 and yuan1..yuan6. The sales line carries two figures and a
// trailing caption with no figure. The 大写 line uses kCapitals, which summaryBand draws 150 mm wide
// and fillStatement fills from jine7 instead of from a column of that name.
QList<SummaryLine> chineseLines() {
    const QString count = QStringLiteral("处方张");
    const QString amount = QStringLiteral("金额元");
    const auto sold = [&](const char16_t* caption, int n) {
        return SummaryLine{
            QString::fromUtf16(caption),
            {{count, QStringLiteral("num%1").arg(n)}, {amount, QStringLiteral("yuan%1").arg(n)}}};
    };
    return {
        sold(u"中成药", 1),
        sold(u"中草药", 2),
        sold(u"麻醉药品", 3),
        sold(u"剧毒药品", 4),
        sold(u"自费药品", 5),
        sold(u"其他", 6),
        {QStringLiteral("本期实际销售药品"),
         {{QStringLiteral("小写"), QStringLiteral("jine7")},
          {QStringLiteral("元。其中成药"), QStringLiteral("jine8")},
          {QStringLiteral("元"), QString()}}},
        {QStringLiteral("大写"), {{QString(), kCapitals}}},
        {QStringLiteral("前期结存"), {{QStringLiteral("成、草药"), QStringLiteral("jine1")}}},
        {QStringLiteral("本    期    进    药    金    额"),
         {{QStringLiteral("库房进"), QStringLiteral("jine2")},
          {QStringLiteral("制剂进"), QStringLiteral("jine3")},
          {QStringLiteral("调剂进"), QStringLiteral("jine4")},
          {QStringLiteral("病人退药"), QStringLiteral("jine5")},
          {QStringLiteral("合计"), QStringLiteral("jine6")}}},
        {QStringLiteral("减本期销售金额"), {{QString(), QStringLiteral("jine9")}}},
        {QStringLiteral("本   期   结   存   金   额"), {{QString(), QStringLiteral("jine10")}}}};
}

QList<SummaryLine> linesOf(const Variant& v) {
    return v.side == Side::Western ? westernLines() : chineseLines();
}

// A heading cell spans two rows (2 * kRowMm = 14 mm) from y 21 when nothing sits under it. Its x
// positions match detailBand's columns: western 0/50/110/170, Chinese 0/50/100/150/200. The
// western side splits only the ordinary drugs' cell into count and amount, while the Chinese side
// splits both groups.
void titleBand(ReportLayout& r, const Variant& v) {
    Band& title = r.band(BandKind::Title, 40);
    titleLine(title, kTitle, v.reportName, 2, 277);
    title.label(kMaker, 0, 13, 80, kInfoLineHeightMm);
    title.label(kPeriod, 150, 13, 120, kInfoLineHeightMm);
    const auto cell = [&title](const QString& text, double x, double y, double w, double h) {
        title.text(text, x, y, w, h).frame(report::Side::All).alignCenter();
    };
    cell(QStringLiteral("日期"), 0, 21, 50, 2 * kRowMm);
    if (v.side == Side::Western) {
        cell(QStringLiteral("普         通         药        品"), 50, 21, 120, kRowMm);
        cell(QStringLiteral("处    方    张    数"), 50, 21 + kRowMm, 60, kRowMm);
        cell(QStringLiteral("金额"), 110, 21 + kRowMm, 60, kRowMm);
        cell(QStringLiteral("退药金额"), 170, 21, 60, 2 * kRowMm);
        return;
    }
    cell(QStringLiteral("中          成          药"), 50, 21, 100, kRowMm);
    cell(QStringLiteral("中          草          药"), 150, 21, 100, kRowMm);
    for (const double x : {50.0, 150.0}) {
        cell(QStringLiteral("处    方    张"), x, 21 + kRowMm, 50, kRowMm);
        cell(QStringLiteral("金额元"), x + 50, 21 + kRowMm, 50, kRowMm);
    }
}

// Money columns get kMoneyMask, right alignment and a "cell:" name. Count columns are only
// right-aligned. day_str keeps the default alignment.
void detailBand(ReportLayout& r, const Variant& v) {
    Band& detail = r.band(BandKind::Detail, kRowMm);
    const auto cell = [&detail](const QString& field, double x, double w, bool money) {
        ReportItem& item = detail.field(field, x, 0, w, kRowMm).frame(report::Side::All);
        if (money) {
            // Named by its column (the summary's labels have the bare names): a double-click
            // in the preview opens the day's lines.
            item.mask(kMoneyMask).alignRight().name(QStringLiteral("cell:") + field);
        } else if (field != u"day_str") {
            item.alignRight();
        }
    };
    cell(QStringLiteral("day_str"), 0, 50, false);
    if (v.side == Side::Western) {
        cell(QStringLiteral("num"), 50, 60, false);
        cell(QStringLiteral("yuan"), 110, 60, true);
        cell(QStringLiteral("t_yuan"), 170, 60, true);
        return;
    }
    cell(QStringLiteral("num1"), 50, 50, false);
    cell(QStringLiteral("yuan1"), 100, 50, true);
    cell(QStringLiteral("num2"), 150, 50, false);
    cell(QStringLiteral("yuan2"), 200, 50, true);
}

// Lines stack down from y = 4 in kRowMm steps. Within a line, x advances only past non-empty
// parts, so an empty small caption puts the figure right after the main caption. Example: the
// western stock-in line runs from 0 to 50 for its caption, then takes four pairs of 18 + 25 mm and
// ends at x 222. For the 13 western lines, y reaches 4 + 91 = 95, then 99 for the signature line.
void summaryBand(ReportLayout& r, const Variant& v) {
    const QList<SummaryLine> lines = linesOf(v);
    Band& summary = r.band(BandKind::Summary, 10);
    double y = 4;
    for (const SummaryLine& line : lines) {
        summary.text(line.caption, 0, y, kCaptionMm, kRowMm).frame(report::Side::All).alignCenter();
        double x = kCaptionMm;
        for (const auto& [caption, figure] : line.figures) {
            if (!caption.isEmpty()) {
                summary.text(caption, x, y, kSubMm, kRowMm).frame(report::Side::All).alignCenter();
                x += kSubMm;
            }
            if (!figure.isEmpty()) {
                const double width = figure == kCapitals ? 150 : kValueMm;
                summary.label(figure, x, y, width, kRowMm).frame(report::Side::All).alignRight();
                x += width;
            }
        }
        y += kRowMm;
    }
    y += 4;
    summary.text(QStringLiteral("药房负责人：               复核人：               "), 0, y, 110,
                 kInfoLineHeightMm);
    summary.label(kReportDay, 115, y, 60, kInfoLineHeightMm);
    summary.text(QStringLiteral("报到时间：        年     月     日"), 180, y, 90,
                 kInfoLineHeightMm);
    // Replaces the band's starting height of 10 once the final y is known, with 2 mm to spare
    // below the signature line.
    summary.height(y + kInfoLineHeightMm + 2);
}

// Returns an empty string when the row lacks the column or the set has no row, so that label
// prints blank. Otherwise it reads the first row: columns starting with num are read as integers,
// and all others as money through kMoneyMask.
QString figureText(ResultSet& row, const QString& column) {
    if (row.columnIndex(column) < 0 || row.isEmpty()) {
        return {};
    }
    // The set is moved back to its first row on each call, so the order in which figures are read
    // does not change their values.
    row.first();
    if (column.startsWith(u"num")) {
        return QString::number(row.integer(column));
    }
    return formatNumber(row.money(column), kMoneyMask);
}

}  // namespace

// Built once, on the first call. The western item list ends with an empty entry. That entry
// matches no pharmacy name, so pharmacyCode gives an empty code for it.
const QList<Variant>& variants() {
    static const QList<Variant> all{
        {QStringLiteral("Tfrm_yuexiao_x"),
         QStringLiteral("Unit_yuexiao_x"),
         QStringLiteral("西药销售统计"),
         Side::Western,
         QStringLiteral("西药销售统计表"),
         {QStringLiteral("一门诊西药房"), QStringLiteral("二门诊西药房"),
          QStringLiteral("三门诊药房"), QString()},
         pharmaciesOf(Side::Western)},
        {QStringLiteral("Tfrm_yuexiao_z"),
         QStringLiteral("Unit_yf_yuexiao_z"),
         QStringLiteral("中药销售统计"),
         Side::Chinese,
         QStringLiteral("中药销售统计表"),
         {QStringLiteral("一门诊中药房"), QStringLiteral("二门诊中药房"),
          QStringLiteral("三门诊药房")},
         pharmaciesOf(Side::Chinese)},
    };
    return all;
}

// Matches the exact name against the variant's own list and returns the first match. Empty or
// unknown text gives an empty code.
QString pharmacyCode(const Variant& variant, const QString& item) {
    for (const Pharmacy& p : variant.pharmacies) {
        if (p.name == item) {
            return p.code;
        }
    }
    return {};
}

// printouts calls this before fillStatement, whose captions name the labels created here.
void buildStatement(ReportLayout& r, const Variant& v) {
    r.page(PageSize::A4, Orientation::Landscape).margins(10).title(v.reportName);
    titleBand(r, v);
    detailBand(r, v);
    summaryBand(r, v);
}

void fillStatement(ReportLayout& r, const Variant& v, const QString& pharmacyName,
                   const QString& startDay, const QString& endDay, ResultSet& summaryRow) {
    // The printed title is the pharmacy name followed by reportName. It also replaces the layout
    // title that buildStatement set to reportName alone.
    const QString title = pharmacyName + v.reportName;
    r.setCaption(kTitle, title);
    r.title(title);
    r.setCaption(kMaker, QStringLiteral("制表人: ") + Session::current().operatorName);
    r.setCaption(kPeriod,
                 QStringLiteral("统计区段: ") + startDay + QStringLiteral(" 至 ") + endDay);
    r.setCaption(kReportDay, QStringLiteral("报表日期: ") +
                                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Every figure except kCapitals is set from the column of the same name. Pairs with an empty
    // figure name created no label and are skipped.
    for (const SummaryLine& line : linesOf(v)) {
        for (const auto& figure : line.figures) {
            if (!figure.second.isEmpty() && figure.second != kCapitals) {
                r.setCaption(figure.second, figureText(summaryRow, figure.second));
            }
        }
    }
    // Only the Chinese lines hold kCapitals. It shows jine7, the figure printed beside 小写, written
    // out by amountInCapitals, and it is blank when the summary has no row.
    if (v.side == Side::Chinese) {
        // Moves to the first row before money() reads it, because figureText calls may have left
        // the position elsewhere.
        summaryRow.first();
        r.setCaption(kCapitals, summaryRow.isEmpty()
                                    ? QString()
                                    : amountInCapitals(summaryRow.money(u"jine7")));
    }
}

// The lambdas capture a pointer to the caller's variant, so that variant has to outlive them. The
// variants handed out by variants() are function-local statics.
QList<Printout> printouts(const Variant& variant) {
    const Variant* v = &variant;
    return {{QStringLiteral("QuickRep1"), filterSpecs(variant.side),
             [v](Database& db, const FilterValues& values) {
                 const Filter f = Filter::from(v->side, values);
                 QString name;
                 // The loop keeps the name of the last pharmacy with a matching code. A code
                 // outside the list leaves the name empty, and the title then starts with
                 // reportName alone.
                 for (const Pharmacy& p : v->pharmacies) {
                     if (p.code == f.pharmacy) {
                         name = p.name;
                     }
                 }
                 auto print = std::make_unique<PrintJob>();
                 buildStatement(print->layout(), *v);
                 SalesStatement statement = run(db, v->side, f);
                 // The summary set moves into the print job, and fillStatement reads it through
                 // the reference that keep returns.
                 ResultSet& row = print->keep(std::move(statement.summary));
                 fillStatement(print->layout(), *v, name, f.startDay, f.endDay, row);
                 // An empty daily list makes the job refuse with a message, but the job is still
                 // returned.
                 if (print->bind(std::move(statement.days)).isEmpty()) {
                     print->refuse(QStringLiteral("没有符合条件的数据!"));
                 }
                 return print;
             }}};
}

// One drill over the days. Its source runs both procedures and keeps only the daily list. Its
// second lambda turns the filter and a clicked group into dayLines. cells maps a clicked column to
// its group through cellsOf.
QList<Drill> drills(const Variant& variant) {
    const Variant* v = &variant;
    Drill drill{dayFigure(), filterSpecs(variant.side),
                [v](Database& db, const FilterValues& values) {
                    return std::move(run(db, v->side, Filter::from(v->side, values)).days);
                },
                [v](const FilterValues& values, const QVariantMap& group) {
                    return dayLines(v->side, Filter::from(v->side, values), group);
                }};
    drill.cells = [v](Database&, const FilterValues&) { return cellsOf(v->side); };
    return {drill};
}

}  // namespace orbista::monthlysales
