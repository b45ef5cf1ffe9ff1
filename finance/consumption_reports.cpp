/*
 * Draws the prescription consumption table in millimetres on a ruled grid. Column 1 holds the date
 * and columns 2..20 the figures. header, cell and contents all place their items by columnX, so
 * the three header rows, the detail line and the summary line line up. buildConsumptionTable fixes
 * the layout and names the cells, and fillConsumptionTable sets the run-time captions afterwards.
 * printouts and drills offer the same table and its drill-down outside the window, with the
 * operator's grade taken from the current session.
 */
#include "finance/consumption_reports.h"

#include "common/session.h"
#include "db/database.h"
#include "finance/consumption_sql.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::consumption {

using namespace report;

namespace {

constexpr double kDateWidthMm = 26;
constexpr double kCellWidthMm = 17.5;
constexpr double kRowMm = 8;

// Left edge of column 1..20 of the ruled table.
double columnX(int column) {
    // Column 2 starts right after the date column, at 26 mm. Column 20 starts at 26 + 18 × 17.5 =
    // 341 mm, so the table is 358.5 mm wide.
    return column == 1 ? 0 : kDateWidthMm + (column - 2) * kCellWidthMm;
}

ReportItem& cell(Band& band, const QString& caption, int firstColumn, int columns, int row,
                 int rows = 1) {
    // Column 1 always takes the date width, whatever `columns` says. Rows are 8 mm, so header row
    // 2 starts 16 mm down.
    const double width = firstColumn == 1 ? kDateWidthMm : columns * kCellWidthMm;
    return band.text(caption, columnX(firstColumn), row * kRowMm, width, rows * kRowMm)
        .frame(Side::All)
        .alignCenter();
}

// A ward's group of eight columns from `first`: the payer classes and their total, each over
// a count and an amount.
void groupHeader(Band& band, const QString& caption, int first) {
    // Row 0 spans all eight columns and row 1 gives each subgroup two columns. Row 2 puts 张数 under
    // the first of each pair and 金额 under the second. With first = 2, the 合计 pair lands on columns
    // 8 and 9.
    cell(band, caption, first, 8, 0);
    const char* const subgroups[] = {"公  费", "普  通", "其  他", "合计"};
    for (int k = 0; k < 4; ++k) {
        cell(band, QString::fromUtf8(subgroups[k]), first + 2 * k, 2, 1);
        cell(band, QStringLiteral("张数"), first + 2 * k, 1, 2);
        cell(band, QStringLiteral("金额"), first + 2 * k + 1, 1, 2);
    }
}

void header(Band& band) {
    // The date column's header is a single 24 mm box with no inner cells; 类别 sits at its top right
    // and 日期 at its bottom left.
    band.rectangle(0, 0, kDateWidthMm, 3 * kRowMm);
    band.text(QStringLiteral("类别"), 13, 1, 12, 6).alignRight();
    band.text(QStringLiteral("日期"), 1, 17, 12, 6);
    groupHeader(band, QStringLiteral("门                       诊"), 2);
    // Column 10, between the two ward groups, spans all three header rows.
    cell(band, QStringLiteral("诊疗费"), 10, 1, 0, 3);
    groupHeader(band, QStringLiteral("住                       院"), 11);
    cell(band, QStringLiteral("合计"), 19, 2, 0, 2);
    cell(band, QStringLiteral("张数"), 19, 1, 2);
    cell(band, QStringLiteral("金额"), 20, 1, 2);
}

QString sum(const QString& column) {
    return QStringLiteral("SUM(adp_rep.") + column + u')';
}

// The columns 2..20 of a detail line and of the summary line, left to right.
struct Content {
    QString detail;   // a column, or an expression over the row
    QString summary;  // the expression under it
};

QList<Content> contents() {
    QList<Content> list;
    // A column shown as it is on the detail line, with its SUM on the summary line.
    const auto single = [&](const QString& column) { list << Content{column, sum(column)}; };
    for (const char* ward : {"mz", "zy"}) {
        const QString w = QString::fromLatin1(ward);
        // Payers go in the order 2, 1, 3, so the pairs follow the header's 公费, 普通, 其他; payerName
        // in consumption_sql maps 2 to 公费 and 1 to 普通.
        for (const char* payer : {"2", "1", "3"}) {
            single(w + QStringLiteral("_cf_num") + QString::fromLatin1(payer));
            single(w + QStringLiteral("_cf_fee") + QString::fromLatin1(payer));
        }
        const QString r = QStringLiteral("adp_rep.") + w;
        // The ward's totals add the three payer classes for each row. The summary adds their three
        // sums in another order, which gives the same result.
        list << Content{r + QStringLiteral("_cf_num1+") + r + QStringLiteral("_cf_num2+") + r +
                            QStringLiteral("_cf_num3"),
                        sum(w + QStringLiteral("_cf_num3")) + u'+' +
                            sum(w + QStringLiteral("_cf_num1")) + u'+' +
                            sum(w + QStringLiteral("_cf_num2"))};
        list << Content{r + QStringLiteral("_cf_fee1+") + r + QStringLiteral("_cf_fee2+") + r +
                            QStringLiteral("_cf_fee3"),
                        sum(w + QStringLiteral("_cf_fee3")) + u'+' +
                            sum(w + QStringLiteral("_cf_fee1")) + u'+' +
                            sum(w + QStringLiteral("_cf_fee2"))};
        if (w == u"mz") {
            // Only the outpatient group has the treatment fee, which puts it in column 10 and the
            // inpatient group in columns 11..18.
            single(QStringLiteral("mz_zl_fee"));
        }
    }
    // Columns 19 and 20 hold both wards' counts and amounts over every payer class.
    list << Content{
        QStringLiteral("adp_rep.mz_cf_num1+adp_rep.mz_cf_num2+adp_rep.mz_cf_num3+adp_rep.zy_cf_"
                       "num1+adp_rep.zy_cf_num2+adp_rep.zy_cf_num3"),
        QStringLiteral("SUM(adp_rep.zy_cf_num3)+SUM(adp_rep.zy_cf_num1)+SUM(adp_rep.zy_cf_num2)+"
                       "SUM(adp_rep.mz_cf_num1)+SUM(adp_rep.mz_cf_num3)+SUM(adp_rep.mz_cf_num2)")};
    list << Content{
        QStringLiteral("adp_rep.zy_cf_fee1+adp_rep.zy_cf_fee2+adp_rep.zy_cf_fee3+adp_rep.mz_cf_"
                       "fee1+adp_rep.mz_cf_fee2+adp_rep.mz_cf_fee3"),
        QStringLiteral("SUM(adp_rep.zy_cf_fee3)+SUM(adp_rep.zy_cf_fee1)+SUM(adp_rep.zy_cf_fee2)+"
                       "SUM(adp_rep.mz_cf_fee1)+SUM(adp_rep.mz_cf_fee2)+SUM(adp_rep.mz_cf_fee3)")};
    return list;
}

// Counts and amounts of the single columns are centred; the totals and the date stay left.
bool centred(int column) {
    // Columns 2..7 and 11..16 are the per-payer pairs and column 10 is the treatment fee; columns
    // 8, 9 and 17..20 are the totals.
    return (column >= 2 && column <= 7) || (column >= 10 && column <= 16);
}

}  // namespace

void buildConsumptionTable(ReportLayout& r) {
    r.customPage(400, 297).margins(10).title(QStringLiteral("处方消耗表"));
    // The right edge of column 20, which is the full table width that the centred title spans.
    const double width = columnX(20) + kCellWidthMm;
    Band& title = r.band(BandKind::Title, 26);
    title.text(QStringLiteral(" 医  院  处  方  逐  日  消  耗  表  "), 0, 2, width, 9)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    title.text(QStringLiteral("统计部门"), 0, 16, 20, 6);
    title.label(QStringLiteral("title"), 20, 16, 40, 6);
    // The drug class line prints only when a class was chosen.
    title.label(QStringLiteral("leix_caption"), 129, 16, 26, 6);
    title.label(QStringLiteral("leix"), 156, 16, 40, 6);
    title.label(QStringLiteral("QRLabel4"), 260, 16, 98, 6).alignRight();

    header(r.band(BandKind::ColumnHeader, 3 * kRowMm));

    Band& detail = r.band(BandKind::Detail, kRowMm);
    Band& summary = r.band(BandKind::Summary, kRowMm);
    detail.field(QStringLiteral("fydate"), 0, 0, kDateWidthMm, kRowMm).frame(Side::All);
    summary.text(QStringLiteral("合计"), 0, 0, kDateWidthMm, kRowMm).frame(Side::All);
    const QList<Content> columns = contents();
    for (int k = 0; k < columns.size(); ++k) {
        const int column = k + 2;
        const Qt::Alignment alignment = centred(column) ? Qt::AlignHCenter : Qt::AlignLeft;
        const Content& c = columns[k];
        // A '+' marks a sum over several columns and is printed as an expression; a plain name is
        // bound as a field of the row.
        ReportItem& item =
            c.detail.contains(u'+')
                ? detail.expression(c.detail, columnX(column), 0, kCellWidthMm, kRowMm)
                : detail.field(c.detail, columnX(column), 0, kCellWidthMm, kRowMm);
        item.frame(Side::All).align(alignment);
        ReportItem& total = summary.expression(c.summary, columnX(column), 0, kCellWidthMm, kRowMm)
                                .frame(Side::All)
                                .align(alignment);
        // A single column's amounts are named by it: a double-click in the preview opens
        // the lines of the amount.
        if (!c.detail.contains(u'+')) {
            item.name(c.detail);
            total.name(QStringLiteral("sum_") + c.detail);
        } else if (k == columns.size() - 1) {
            total.name(QStringLiteral("total"));  // every prescription: the grand total
        }
    }
}

void fillConsumptionTable(ReportLayout& r, const QString& drugClass, const QString& startDay,
                          const QString& endDay) {
    r.setCaption(QStringLiteral("title"), QStringLiteral("全院"));
    const bool chosen = !drugClass.isEmpty();
    r.setCaption(QStringLiteral("leix_caption"),
                 chosen ? QStringLiteral("统计药品类型") : QString());
    r.setCaption(QStringLiteral("leix"), chosen ? drugClass : QString());
    r.setCaption(QStringLiteral("QRLabel4"), startDay + QStringLiteral("----") + endDay);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 Filter f = Filter::from(v);
                 // The grade comes from the session, not from the filter values, so the department
                 // restriction follows whoever is logged in.
                 f.operatorGrade = Session::current().operatorGrade;
                 auto job = std::make_unique<PrintJob>();
                 buildConsumptionTable(job->layout());
                 job->bind(run(db, f));
                 fillConsumptionTable(job->layout(), f.printedClass(), f.startDay, f.endDay);
                 return job;
             }}};
}

QList<Drill> drills() {
    Drill drill{cellFigure(), filterSpecs(),
                [](Database& db, const FilterValues& v) {
                    Filter f = Filter::from(v);
                    f.operatorGrade = Session::current().operatorGrade;
                    return run(db, f);
                },
                [](const FilterValues& v, const QVariantMap& group) {
                    Filter f = Filter::from(v);
                    f.operatorGrade = Session::current().operatorGrade;
                    return cellLines(f, group);
                }};
    // Set apart from the aggregate initialisation; the cells mapping needs neither the database
    // nor the filter values.
    drill.cells = [](Database&, const FilterValues&) { return cellsOf(); };
    return {drill};
}

}  // namespace orbista::consumption
