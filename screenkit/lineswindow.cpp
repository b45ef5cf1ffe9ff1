/*
 * Shows the lines behind a clicked figure in a dialog made of a summary line, a grid, and export
 * and close buttons. linesSummary builds the count-and-sum text and compares the sum with the
 * clicked figure when there is one. linesColumns titles a result's columns from a fixed table of
 * known fields and puts the known ones first. ReadLines holds a request, its already-read lines
 * and optional columns, and opens a LinesWindow modally over them. The window binds its grid to
 * the lines' result set, so the Lines must outlive the window.
 */
#include "screenkit/lineswindow.h"

#include "screenkit/gridexport.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace orbista {

namespace {

// The columns the charge, settlement and stock tables share, by what the screens call them.
const QHash<QString, GridColumn>& knownColumns() {
    using F = GridColumn::Format;
    // Built once on the first call and shared afterwards; the keys are lower-case field names,
    // matched against lower-cased result column names.
    static const QHash<QString, GridColumn> known = [] {
        QHash<QString, GridColumn> k;
        const QList<GridColumn> all{
            {QStringLiteral("code"), QStringLiteral("编号")},
            {QStringLiteral("fydate"), QStringLiteral("发生日期"), F::DateTime},
            {QStringLiteral("jzdate"), QStringLiteral("结账日期"), F::DateTime},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fyname"), QStringLiteral("费用名称")},
            {QStringLiteral("fybigtype"), QStringLiteral("费用大类")},
            {QStringLiteral("style"), QStringLiteral("类别")},
            {QStringLiteral("fyprice"), QStringLiteral("费用金额"), F::Money},
            {QStringLiteral("fynum"), QStringLiteral("数量")},
            {QStringLiteral("fydepa"), QStringLiteral("费用部门")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
            {QStringLiteral("fystatus"), QStringLiteral("状态")},
            {QStringLiteral("jzman"), QStringLiteral("收费员")},
            {QStringLiteral("tk_flag"), QStringLiteral("退款标志")},
            {QStringLiteral("name"), QStringLiteral("名称")},
            {QStringLiteral("depa"), QStringLiteral("科室")},
            {QStringLiteral("amount"), QStringLiteral("金额"), F::Money},
            // What the statements' lines add: where a line was charged, for whom, and which
            // of a sheet's figures it goes to.
            {QStringLiteral("source"), QStringLiteral("来源")},
            {QStringLiteral("dept"), QStringLiteral("科室")},
            {QStringLiteral("doctor"), QStringLiteral("医生")},
            {QStringLiteral("kind"), QStringLiteral("类别")},
            {QStringLiteral("kindname"), QStringLiteral("药品类别")},
            {QStringLiteral("payer"), QStringLiteral("费别")},
            {QStringLiteral("fyday"), QStringLiteral("日期")},
            {QStringLiteral("day_str"), QStringLiteral("日期")},
            {QStringLiteral("chargedat"), QStringLiteral("发生时间"), F::DateTime},
            {QStringLiteral("at"), QStringLiteral("时间"), F::DateTime},
            {QStringLiteral("cf"), QStringLiteral("处方号")},
            {QStringLiteral("docno"), QStringLiteral("单号")},
            {QStringLiteral("yp_style"), QStringLiteral("药品类型")},
            {QStringLiteral("num"), QStringLiteral("数量")},
            {QStringLiteral("price"), QStringLiteral("单价"), F::Money},
            {QStringLiteral("fee"), QStringLiteral("金额"), F::Money},
        };
        // Keyed by field, so a repeated field would replace the earlier entry; no field repeats
        // here, though titles such as 金额, 科室 and 日期 appear under more than one field.
        for (const GridColumn& c : all) {
            k.insert(c.field, c);
        }
        return k;
    }();
    return known;
}

// The C locale groups thousands with commas whatever the system locale is, e.g. 1234 becomes
// "1,234".
QString groupedCount(int n) {
    return QLocale(QLocale::C).toString(n);
}

}  // namespace

QString linesSummary(const Lines& lines, const LinesRequest& request) {
    QString text = QStringLiteral("共 %1 行，合计 %2")
                       .arg(groupedCount(lines.count), lines.sum.toGroupedString(2));
    // The comparison is added only when a figure was clicked; without one the text stops after the
    // count and the sum.
    if (request.figure) {
        text += QStringLiteral("；所点金额 %1，").arg(request.figure->toGroupedString(2));
        // Agreement is decided at request.decimals; the difference shown is the sum rounded to
        // those decimals minus the figure, e.g. a sum of 100.004 at 2 decimals against 99.00 reads
        // 相差 1.00.
        text +=
            lines.agreesWith(*request.figure, request.decimals)
                ? QStringLiteral("相符")
                : QStringLiteral("相差 %1").arg(
                      (lines.sum.rounded(request.decimals) - *request.figure).toGroupedString(2));
    }
    return text;
}

QList<GridColumn> linesColumns(const ResultSet& rows, const QString& amountColumn) {
    // The columns a clerk knows by name first, the table's other columns after them.
    QList<GridColumn> known;
    QList<GridColumn> others;
    for (int c = 0; c < rows.columnCount(); ++c) {
        const QString field = rows.columnName(c);
        // The lookup is case-insensitive through toLower, but field is reset to the result's own
        // spelling so the grid still finds the column.
        const auto it = knownColumns().constFind(field.toLower());
        // An unknown field is titled with its own name in text format, e.g. a "remark" column
        // shows as "remark".
        GridColumn column = it != knownColumns().cend() ? *it : GridColumn(field, field);
        column.field = field;
        // The request's amount column is always formatted as money, matched case-insensitively,
        // even when the table lists it otherwise or not at all.
        if (field.compare(amountColumn, Qt::CaseInsensitive) == 0) {
            column.format = GridColumn::Format::Money;
        }
        (it != knownColumns().cend() ? known : others) << column;
    }
    // Known columns come first and the others after them, each group in result order.
    return known + others;
}

LinesWindow::LinesWindow(QWidget* parent, const LinesRequest& request, Lines& lines,
                         QList<GridColumn> columns)
    : QDialog(parent), grid_(new ResultGrid(this)), summary_(new QLabel(this)) {
    setObjectName(QStringLiteral("linesWindow"));
    setWindowTitle(request.title);
    grid_->setObjectName(QStringLiteral("linesGrid"));
    summary_->setObjectName(QStringLiteral("linesSummary"));
    summary_->setText(linesSummary(lines, request));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Columns passed in by the caller win; only an empty list falls back to linesColumns. The grid
    // keeps a raw pointer into lines.rows, so lines must outlive this window.
    grid_->bind(lines.rows.get(),
                columns.isEmpty() ? linesColumns(*lines.rows, request.amountColumn) : columns);
    // The grid's own export and the export button both call exportGrid with this dialog as the
    // screen, so its title becomes the suggested file name and the sheet name.
    grid_->setExportHandler([this] { exportGrid(this, grid_); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton =
        buttons->addButton(QStringLiteral("导出表格(&E)…"), QDialogButtonBox::ActionRole);
    exportButton->setObjectName(QStringLiteral("linesExportButton"));
    connect(exportButton, &QPushButton::clicked, this, [this] { exportGrid(this, grid_); });
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("linesCloseButton"));
    // Close rejects the dialog; no button here accepts it.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(grid_, 1);
    layout->addWidget(buttons);
    // Only the starting size; stretch factor 1 gives the grid all extra room when the window
    // grows.
    resize(900, 560);
}

void ReadLines::showBlocking(QWidget* parent) {
    // The window is built on the stack over this session's lines_ and blocks in exec until it
    // closes, so lines_ outlives it.
    LinesWindow window(parent, request_, lines_, columns_);
    window.exec();
}

}  // namespace orbista
