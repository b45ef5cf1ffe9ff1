/*
 * Builds and fills the closing sheet. buildClosingSheet lays out the title and figures bands, and
 * fillClosingSheet sets the two named captions. printouts offers the same sheet without the
 * window: the sheet is built, bound to run's row, then captioned, in that order.
 */
#include "inpatient/cashierclosing_reports.h"

#include "db/database.h"
#include "inpatient/cashierclosing_sql.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::cashierclosing {

using namespace report;

namespace {

constexpr double kHeadingPoints = 12;  // 16 px

}  // namespace

QString spacedOut(const QString& name) {
    QStringList characters;
    // Trims the name and drops every whitespace character inside it, then joins what is left with
    // one space. For example, " 中心 医院" gives "中 心 医 院"; a blank name gives an empty string.
    for (const QChar c : name.trimmed()) {
        if (!c.isSpace()) {
            characters << QString(c);
        }
    }
    return characters.join(u' ');
}

void buildClosingSheet(ReportLayout& r) {
    r.customPage(210, 297).margins(10).title(QStringLiteral("住院扎帐"));
    Band& title = r.band(BandKind::Title, 34);
    // QRLabel1 and QRLabel3 start empty and are named so fillClosingSheet can set the hospital and
    // the period.
    title.label(QStringLiteral("QRLabel1"), 0, 2, 190, 8)
        .font(QStringLiteral("宋体"), kHeadingPoints)
        .alignCenter();
    title.text(QStringLiteral("进 出 院 扎 帐 管 理"), 0, 12, 190, 8)
        .font(QStringLiteral("宋体"), kHeadingPoints)
        .alignCenter();
    title.label(QStringLiteral("QRLabel3"), 0, 23, 190, 7).bold().alignCenter();
    Band& figures = r.band(BandKind::ColumnHeader, 12);
    const char* const captions[] = {"预交款", "找补", "上缴"};
    const char* const fields[] = {"yjk", "zb", "sy"};
    for (int i = 0; i < 3; ++i) {
        // The pairs sit 62 apart, at x = 10, 72 and 134: an 18-wide caption, then a 40-wide money
        // field.
        const double x = 10 + i * 62;
        figures.text(QString::fromUtf8(captions[i]), x, 2, 18, 7);
        figures.field(QString::fromLatin1(fields[i]), x + 18, 2, 40, 7)
            .mask(kMoneyMask)
            .alignRight();
    }
}

void fillClosingSheet(ReportLayout& r, const QString& hospitalName, const QString& period) {
    r.setCaption(QStringLiteral("QRLabel1"), spacedOut(hospitalName));
    r.setCaption(QStringLiteral("QRLabel3"), period);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildClosingSheet(job->layout());
                 // An empty result still yields a job, refused with the screen's own message.
                 if (job->bind(run(db, f)).isEmpty()) {
                     job->refuse(QStringLiteral("没有费用发生!"));
                 }
                 fillClosingSheet(job->layout(), sessionPrintContext({}, {}).hospitalName,
                                  f.start + QStringLiteral("----") + f.end);
                 return job;
             }}};
}

}  // namespace orbista::cashierclosing
