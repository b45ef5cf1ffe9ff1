/*
 * Lays out and fills the landscape stock-take sheet, and offers it as a printout built without its
 * window. buildSheet makes a page header with the title, day, page number, category and maker
 * label above a two-level boxed column heading. It then builds a detail row of boxed fields from
 * the same column table, so headings and values line up. fillSheet sets the maker and title labels
 * that buildSheet created, so it must run after it. The printout binds the procedure's rows and
 * refuses the job when there are none.
 */
#include "pharmacy/stocktake_reports.h"

#include "common/session.h"
#include "db/database.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

#include <QDate>

namespace orbista::stocktake {

using namespace report;

namespace {

constexpr double kRowMm = 7;
const QString kTitle = QStringLiteral("QRL_title");
const QString kMaker = QStringLiteral("QRLabel1");
const QString kNothing = QStringLiteral("数据库中没有符合条件的数据!");

// One sheet column: its caption, its result field (empty for the row number), its width in
// millimetres, and whether it is a two-decimal amount.
struct Column {
    const char16_t* caption;
    const char* field;
    double width;
    bool money;
};

// Left to right; the four pairs sit under their group captions.
const std::vector<Column>& columns() {
    // The widths add up to 277 mm, the width of the title line.
    static const std::vector<Column> list{
        {u"编号", "", 10, false},           {u"药品批号", "ph", 22, false},
        {u"药品名称", "ypname", 40, false}, {u"有效期", "ypyxq", 18, false},
        {u"规格", "ypgg", 18, false},       {u"单位", "ypunit", 10, false},
        {u"单价", "lsprice", 16, true},     {u"数量", "s_pcnum", 13, false},
        {u"金额", "s_pcfee", 18, true},     {u"数量", "z_pcnum", 13, false},
        {u"金额", "z_pcfee", 18, true},     {u"数量", "py_num", 13, false},
        {u"金额", "py_fee", 18, true},      {u"数量", "pk_num", 13, false},
        {u"金额", "pk_fee", 18, true},      {u"备注", "memo", 19, false}};
    return list;
}

}  // namespace

void buildSheet(ReportLayout& r) {
    r.page(PageSize::A4, Orientation::Landscape).margins(10).title(QStringLiteral("盘存表"));
    Band& header = r.band(BandKind::PageHeader, 42);
    titleLine(header, kTitle, QStringLiteral("盘存表"), 2, 277);
    header.text(QStringLiteral("盘存日期："), 0, 13, 22, kInfoLineHeightMm);
    header.field(QStringLiteral("pcdate"), 22, 13, 30, kInfoLineHeightMm);
    header.text(QStringLiteral("页码："), 240, 13, 14, kInfoLineHeightMm);
    header.system(SystemData::PageNumber, 254, 13, 20, kInfoLineHeightMm);
    header.text(QStringLiteral("药品大类："), 0, 20, 22, kInfoLineHeightMm);
    header.field(QStringLiteral("ypbigtype"), 22, 20, 50, kInfoLineHeightMm);
    header.label(kMaker, 150, 20, 120, kInfoLineHeightMm);
    double x = 0;
    int groupIndex = 0;
    const QStringList groups{QStringLiteral("实点盘存"), QStringLiteral("帐面盘存"),
                             QStringLiteral("盘盈"), QStringLiteral("盘亏")};
    for (const Column& c : columns()) {
        const QString caption = QString::fromUtf16(c.caption);
        // Each 数量 caption starts a group whose caption spans its width plus 18 mm, the width of
        // the 金额 column that follows. The first pair starts at 134 mm, so 实点盘存 covers 134 to 165
        // mm. The four 数量 columns take the four group names in order.
        const bool paired = caption == u"数量" || caption == u"金额";
        if (paired && caption == u"数量") {
            header.text(groups[groupIndex++], x, 28, c.width + 18, kRowMm)
                .frame(report::Side::All)
                .alignCenter();
        }
        // Paired captions take the lower 7 mm row at 35 mm; the others span both rows, 14 mm from
        // 28 mm, which fills the 42 mm band.
        header.text(caption, x, paired ? 28 + kRowMm : 28, c.width, paired ? kRowMm : 2 * kRowMm)
            .frame(report::Side::All)
            .alignCenter();
        x += c.width;
    }
    Band& detail = r.band(BandKind::Detail, kRowMm);
    x = 0;
    for (const Column& c : columns()) {
        // The empty field marks the numbering column, which prints the row number.
        if (*c.field == '\0') {
            detail.system(SystemData::RowNumber, x, 0, c.width, kRowMm)
                .name(QStringLiteral("recno"))
                .frame(report::Side::All)
                .alignCenter();
        } else {
            ReportItem& item = detail.field(QString::fromLatin1(c.field), x, 0, c.width, kRowMm)
                                   .frame(report::Side::All);
            if (c.money) {
                item.mask(QStringLiteral("0.00")).alignRight();
            }
        }
        x += c.width;
    }
}

void fillSheet(ReportLayout& r) {
    const Session& session = Session::current();
    // The date and the operator are taken from the session at fill time, not at build time.
    r.setCaption(kMaker, QStringLiteral("日期: ") +
                             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                             QStringLiteral("   制表人: ") + session.operatorName);
    // The title is a fixed prefix, the operator's grade and 盘存表; it serves as both the label text
    // and the layout title.
    const QString title =
        QStringLiteral("琰蔚县中医院") + session.operatorGrade + QStringLiteral("盘存表");
    r.setCaption(kTitle, title);
    r.title(title);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto print = std::make_unique<PrintJob>();
                 buildSheet(print->layout());
                 fillSheet(print->layout());
                 // With no rows, the job is marked refused with the same message the screen shows.
                 if (print->bind(run(db, f)).isEmpty()) {
                     print->refuse(kNothing);
                 }
                 return print;
             }}};
}

}  // namespace orbista::stocktake
