/*
 * Shows a dialog with two charts of one ChartData: amounts per group as bars, and twelve monthly
 * totals as a line with points. Printing and export do not capture the dialog. They rebuild the
 * same charts in an offscreen page widget with A4's proportions and paint it into a PNG image, a
 * PDF or a printer. Files are encoded in memory, then written whole. Each successful print or
 * export appends a print record naming the operator, screen and filters. showChart wraps the
 * window in a session and lets the prompter show it.
 */
#include "screenkit/chartwindow.h"

#include "common/fileerrors.h"
#include "common/session.h"
#include "report/printrecord.h"
#include "report/reportoutput.h"
#include "screenkit/formkit.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cerrno>

namespace orbista {

namespace {

// The page as printed and exported, in widget pixels: A4's proportions inside its margins.
constexpr QSize kPageSize(900, 1300);

// For plotting only: the double need not hold the amount exactly, so labels use Money's own
// formatting.
double yuan(Money m) {
    return static_cast<double>(m.raw()) / static_cast<double>(Money::kScale);
}

// A category under its bar or point: the name, and beneath it the exact amount (axis labels
// are rich text, so the break is a tag).
QString categoryText(const QString& name, Money amount) {
    return name.toHtmlEscaped() + QStringLiteral("<br>") + amount.toGroupedString(2);
}

// The value axis from 0 to a little above the largest amount, labelled in yuan.
QValueAxis* amountAxis(const QList<QPair<QString, Money>>& values) {
    // Both bounds start at 0, so the axis always includes zero.
    double top = 0;
    double bottom = 0;
    for (const auto& v : values) {
        top = std::max(top, yuan(v.second));
        bottom = std::min(bottom, yuan(v.second));
    }
    auto* axis = new QValueAxis;
    // Adds 10 % headroom: a largest amount of 500 gives 550 before nice numbers round the range.
    // With nothing above zero the top is 1, so the range is never empty.
    axis->setRange(bottom < 0 ? bottom * 1.1 : 0, top > 0 ? top * 1.1 : 1);
    axis->setLabelFormat(QStringLiteral("%.2f"));
    axis->setTitleText(QStringLiteral("金额（元）"));
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%.2f"));
    return axis;
}

QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setPointSize(12);
    font.setBold(true);
    chart->setTitleFont(font);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    return chart;
}

QChartView* groupsView(const ChartData& data) {
    QChart* chart = newChart(
        QStringLiteral("本期各项金额（合计 %1 元）").arg(data.groupsTotal().toGroupedString(2)));
    // Many departments or doctors lie as rows, their names on the left in full; a few stand
    // as columns with the name over the amount beneath them.
    const bool rows = data.groups.size() > 8;
    auto* set = new QBarSet(QStringLiteral("金额"));
    QStringList categories;
    for (const auto& g : data.groups) {
        *set << yuan(g.second);
        // As rows, name and amount share one line, since the names sit to the left.
        categories << (rows ? g.first.toHtmlEscaped() + u' ' + g.second.toGroupedString(2)
                            : categoryText(g.first, g.second));
    }
    if (rows) {
        // Rows count from the bottom: reversed, the screen's first row is on top.
        std::reverse(categories.begin(), categories.end());
        // The values are swapped end for end to match the reversed labels: groups a, b, c become
        // c, b, a, each with its amount.
        for (int i = 0, j = static_cast<int>(set->count()) - 1; i < j; ++i, --j) {
            const qreal top = set->at(i);
            set->replace(i, set->at(j));
            set->replace(j, top);
        }
    }
    QAbstractBarSeries* series = rows ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                      : static_cast<QAbstractBarSeries*>(new QBarSeries);
    series->append(set);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    names->setTruncateLabels(false);
    chart->addAxis(names, rows ? Qt::AlignLeft : Qt::AlignBottom);
    series->attachAxis(names);
    QValueAxis* amounts = amountAxis(data.groups);
    chart->addAxis(amounts, rows ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(amounts);
    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("groupsChart"));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QChartView* monthsView(const ChartData& data) {
    QChart* chart = newChart(QStringLiteral("近十二个月合计（元）"));
    auto* line = new QLineSeries;
    auto* points = new QScatterSeries;
    points->setMarkerSize(7);
    // Each month's label sits under its point: every one of the twelve shows, the last too.
    auto* months = new QCategoryAxis;
    months->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    months->setTruncateLabels(false);
    // x is the month's index, 0 to n-1.
    for (int i = 0; i < data.months.size(); ++i) {
        const auto& m = data.months[i];
        line->append(i, yuan(m.second));
        points->append(i, yuan(m.second));
        months->append(categoryText(m.first, m.second), i);
    }
    // Half a step of margin on each side keeps the first and last points and their labels inside
    // the plot.
    months->setRange(-0.5, static_cast<double>(data.months.size()) - 0.5);
    // Twelve amounts of up to ten figures do not fit side by side: they lean.
    months->setLabelsAngle(-35);
    chart->addSeries(line);
    chart->addSeries(points);
    chart->addAxis(months, Qt::AlignBottom);
    QValueAxis* amounts = amountAxis(data.months);
    chart->addAxis(amounts, Qt::AlignLeft);
    for (QAbstractSeries* s :
         {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(points)}) {
        s->attachAxis(months);
        s->attachAxis(amounts);
    }
    // Same colour, so the points read as part of the line.
    points->setColor(line->color());
    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("monthsChart"));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// The printed page: the title over both charts, never shown.
std::unique_ptr<QWidget> pageWidget(const ChartData& data) {
    auto page = std::make_unique<QWidget>();
    // The page is only rendered; WA_DontShowOnScreen keeps it off screen while its layout runs.
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    auto* column = new QVBoxLayout(page.get());
    auto* title = new QLabel(data.title, page.get());
    QFont font = title->font();
    font.setPointSize(15);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(groupsView(data), 1);
    column->addWidget(monthsView(data), 1);
    // Sized and laid out now, so render draws the charts at page size rather than at a default
    // size.
    page->resize(kPageSize);
    column->activate();
    return page;
}

QString cannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), reason);
}

// Writes the whole file or nothing: the bytes go to a file beside it, renamed over it at
// the end.
QString writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Cleared so that a leftover errno from earlier calls is not read as this failure.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        // A folder that is not there says so whatever the call that noticed it left in errno.
        const int error = QFileInfo(QFileInfo(path).absolutePath()).isDir() ? errno : ENOENT;
        // Falls back to Qt's own message when no errno was set.
        return cannotWrite(path, error ? fileErrorText(error) : file.errorString());
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const int error = errno;
        // Discards the temporary file, leaving any existing file at path as it was.
        file.cancelWriting();
        return cannotWrite(path, error ? fileErrorText(error) : file.errorString());
    }
    return {};
}

// Hands the chart window to the prompter. The window is held by value, so it lives exactly as long
// as the session.
class ChartWindowSession : public ChartSession {
  public:
    ChartWindowSession(ChartData data, QWidget* parent) : window_(std::move(data), parent) {}
    QString title() const override { return window_.data().title; }
    int groupCount() const override { return static_cast<int>(window_.data().groups.size()); }
    QWidget* window() override { return &window_; }
    // Modal: returns when the dialog closes.
    void showBlocking(QWidget*) override { window_.exec(); }

  private:
    ChartWindow window_;
};

}  // namespace

ChartWindow::ChartWindow(ChartData data, QWidget* parent)
    : QDialog(parent), data_(std::move(data)) {
    setObjectName(QStringLiteral("chartWindow"));
    setWindowTitle(QStringLiteral("图表 - ") + data_.title);
    auto* printButton = actionButton(this, "chartPrintButton", QStringLiteral("打印"));
    auto* pngButton = actionButton(this, "chartPngButton", QStringLiteral("导出PNG"));
    auto* pdfButton = actionButton(this, "chartPdfButton", QStringLiteral("导出PDF"));
    auto* closeButton = actionButton(this, "chartCloseButton", QStringLiteral("关闭"));
    auto* column = new QVBoxLayout(this);
    auto* title = named(new QLabel(data_.title, this), "chartTitle");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // The dialog builds its own chart views; the page widget builds fresh ones each time a page is
    // painted.
    column->addWidget(groupsView(data_), 1);
    column->addWidget(monthsView(data_), 1);
    column->addLayout(
        FormKit::row({RowItem::stretch(), printButton, pngButton, pdfButton, closeButton}));
    resize(960, 820);
    connect(printButton, &QPushButton::clicked, this, &ChartWindow::printWithDialog);
    connect(pngButton, &QPushButton::clicked, this, &ChartWindow::exportPng);
    connect(pdfButton, &QPushButton::clicked, this, &ChartWindow::exportPdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

ChartWindow::~ChartWindow() = default;

QString ChartWindow::writePng(const QString& path) const {
    const std::unique_ptr<QWidget> page = pageWidget(data_);
    // 900×1300 becomes an 1800×2600 image.
    constexpr int kScale = 2;  // sharp enough to print from
    QImage image(kPageSize * kScale, QImage::Format_ARGB32);
    // A new QImage is uninitialized; the white fill gives the page its background.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kScale, kScale);
        page->render(&painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Encoded in memory first, so a failed encode leaves no file behind.
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return cannotWrite(path, QStringLiteral("图片生成失败"));
    }
    return writeWhole(path, bytes);
}

void ChartWindow::paintPage(QPainter& painter, QPagedPaintDevice& device) const {
    const std::unique_ptr<QWidget> page = pageWidget(data_);
    // The smaller ratio keeps the page's proportions inside the printable area: a 2000×3000 device
    // gives min(2.22, 2.31) = 2.22.
    const double scale = std::min(static_cast<double>(device.width()) / kPageSize.width(),
                                  static_cast<double>(device.height()) / kPageSize.height());
    painter.scale(scale, scale);
    page->render(&painter);
}

QString ChartWindow::writePdf(const QString& path) const {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(data_.title);
        pdf.setCreator(QStringLiteral("orbista-finance"));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            return cannotWrite(path, QStringLiteral("PDF 生成失败"));
        }
        paintPage(painter, pdf);
        painter.end();
    }
    return writeWhole(path, bytes);
}

void ChartWindow::printWithDialog() {
    QString failure;
    // When this variable names a file, the print goes to that PDF with no dialog.
    const QString pdfPath = qEnvironmentVariable(report::kPrintToPdfVariable);
    if (!pdfPath.isEmpty()) {
        failure = writePdf(pdfPath);
    } else {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        printer.setDocName(data_.title);
        QPrintDialog dialog(&printer, this);
        // Cancelling the dialog prints nothing and records nothing.
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        QPainter painter;
        if (!painter.begin(&printer)) {
            failure = QStringLiteral("打印机无法开始打印");
        } else {
            paintPage(painter, printer);
            if (!painter.end()) {
                failure = QStringLiteral("打印失败");
            }
        }
    }
    if (!failure.isEmpty()) {
        prompter().messageBox(this, failure, QStringLiteral("打印"), PromptIcon::Warning,
                              PromptButtons::Ok);
        return;
    }
    // Recorded only after the page went out without error.
    record(report::directPrintOutput());
}

void ChartWindow::exportPng() {
    exportAs(QStringLiteral("png"), QStringLiteral("PNG 图片 (*.png)"));
}

void ChartWindow::exportPdf() {
    exportAs(QStringLiteral("pdf"), QStringLiteral("PDF 文件 (*.pdf)"));
}

void ChartWindow::exportAs(const QString& kind, const QString& filter) {
    const QString caption = QStringLiteral("导出") + kind.toUpper();
    const std::optional<QString> chosen =
        prompter().saveFile(this, caption, filter, data_.title + u'.' + kind);
    if (!chosen) {
        return;
    }
    QString path = *chosen;
    // A name without a suffix gets one, so "report" becomes "report.png". A name with some other
    // suffix is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += u'.' + kind;
    }
    // Any kind other than "png" writes a PDF.
    const QString failure = kind == u"png" ? writePng(path) : writePdf(path);
    if (!failure.isEmpty()) {
        prompter().messageBox(this, failure, caption, PromptIcon::Warning, PromptButtons::Ok);
        return;
    }
    // The record holds the absolute path; the message shows the path as chosen.
    record(kind + QStringLiteral(": ") +
           QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    prompter().messageBox(this, QStringLiteral("已导出：") + QDir::toNativeSeparators(path),
                          caption, PromptIcon::Information, PromptButtons::Ok);
}

void ChartWindow::record(const QString& output) {
    report::PrintRecord r;
    r.operatorName = Session::current().operatorName;
    // The record names the top-level window of the screen that opened the chart, if there is one.
    QWidget* screen = parentWidget() ? parentWidget()->window() : nullptr;
    if (screen) {
        // The class name without its namespace: "a::B" gives "B".
        r.screen = QString::fromLatin1(screen->metaObject()->className()).section(u':', -1);
        // Filters come from a "printFilters" property the screen may set; when it is absent, the
        // map is empty.
        const QVariantMap filters = screen->property("printFilters").toMap();
        for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
            r.filters.insert(it.key(), it.value().toString());
        }
    }
    r.printout = QStringLiteral("图表");
    r.pages = 1;
    // The total of all groups, to two decimals.
    r.grandTotal = data_.groupsTotal().toString(2);
    r.output = output;
    // A failure to record is shown but does not undo the print or export.
    if (const QString unrecorded = report::appendPrintRecord(r); !unrecorded.isEmpty()) {
        prompter().messageBox(this, unrecorded, QStringLiteral("图表"), PromptIcon::Warning,
                              PromptButtons::Ok);
    }
}

void showChart(QWidget* screen, ChartData data) {
    // The session, and the window inside it, lives until prompter().chart returns.
    ChartWindowSession session(std::move(data), screen);
    prompter().chart(screen, session);
}

}  // namespace orbista
