/*
 * The preview window shows one laid-out page at a time in a PageView inside a scroll area, under a
 * tool row with a zoom box, page navigation, print, export and close buttons. showPage clamps the
 * index, turns the zoom into pixels per millimetre from the screen's logical DPI, hands the page
 * to the view and then refreshes the controls. Printing goes to the PDF file the environment
 * variable names, or through the printer dialog; success sets printed_ and notifies the layout,
 * while failure keeps the message and rejects the dialog. Exports pick their writer from the file
 * suffix and emit exported with the whole path.
 */
#include "report/reportpreview.h"

#include "report/pagepainter.h"
#include "report/reporterror.h"
#include "report/reportexport.h"
#include "report/reportoutput.h"

#include "common/prompts.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace orbista::report {

namespace {

// No listed percentage is 0, so this value can stand for the fit-width entry in the zoom box's
// item data.
constexpr int kFitWidth = 0;  // zoom box entry that fits the page to the window's width
// The grey margin on every side of the sheet; textAt, pointOf, show and paintEvent all offset by
// it.
constexpr int kPagePaddingPx = 12;

}  // namespace

// Paints one page at the zoom's scale on white paper with a grey surround. A double-click on
// a printed text hands it to the layout's handler.
class PageView : public QWidget {
  public:
    PageView(QWidget* parent, const ReportLayout& layout) : QWidget(parent), layout_(layout) {
        setObjectName(QStringLiteral("pageView"));
        if (layout_.textActivated()) {
            setToolTip(QStringLiteral("双击金额：查看组成它的明细"));
        }
    }

    // The printed text at a point of the view, if any.
    const PageText* textAt(QPointF at) const {
        if (!page_) {
            return nullptr;
        }
        // Removes the padding and divides by the scale: at 2 px/mm a point at (112, 52) is (50,
        // 20) mm. Texts are searched in page order, so where frames overlap the earlier text wins.
        const QPointF mm((at.x() - kPagePaddingPx) / pxPerMm_,
                         (at.y() - kPagePaddingPx) / pxPerMm_);
        for (const PageText& t : page_->texts) {
            if (t.rect.contains(mm)) {
                return &t;
            }
        }
        return nullptr;
    }
    // Where a printed text sits in the view (tests click there).
    QPoint pointOf(const PageText& text) const {
        const QPointF c = text.rect.center();
        return QPoint(static_cast<int>(std::lround(c.x() * pxPerMm_)) + kPagePaddingPx,
                      static_cast<int>(std::lround(c.y() * pxPerMm_)) + kPagePaddingPx);
    }

    void show(const Page* page, double pxPerMm) {
        page_ = page;
        pxPerMm_ = pxPerMm;
        // A null page (empty document) still gets a 210 by 297 mm sheet's size. The view is sized
        // to the whole sheet plus padding, so the scroll area can reach all of it.
        QSizeF paper = page && page->style ? page->style->paperMm : QSizeF(210, 297);
        resize(static_cast<int>(std::lround(paper.width() * pxPerMm_)) + 2 * kPagePaddingPx,
               static_cast<int>(std::lround(paper.height() * pxPerMm_)) + 2 * kPagePaddingPx);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        // Without a page or style, only the grey surround is drawn.
        if (!page_ || !page_->style) {
            return;
        }
        const QSizeF paper = page_->style->paperMm;
        const QRectF sheet(kPagePaddingPx, kPagePaddingPx, paper.width() * pxPerMm_,
                           paper.height() * pxPerMm_);
        painter.fillRect(sheet, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintPage(*page_, painter, sheet);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const PageText* text = textAt(event->position());
        if (text && layout_.textActivated()) {
            // The handler receives its own copy of the text rather than a pointer into the page.
            const PageText chosen = *text;
            layout_.textActivated()(chosen);
            return;
        }
        // Double-clicks that miss every text, or come with no handler set, get the default
        // handling.
        QWidget::mouseDoubleClickEvent(event);
    }

  private:
    const ReportLayout& layout_;
    const Page* page_ = nullptr;
    double pxPerMm_ = 1;
};

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument& document, const ReportLayout& layout,
                                         QWidget* parent)
    : QDialog(parent), document_(document), layout_(layout), zoom_(document.zoomPercent) {
    setWindowTitle(document.title.isEmpty() ? QStringLiteral("打印预览") : document.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1000, 760);

    auto* tools = new QHBoxLayout;
    // Makes a text-only tool button in the tool row, wired to a slot. It returns the button so the
    // navigation buttons can be kept and enabled or disabled later.
    auto button = [&](const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    zoomBox_ = new QComboBox(this);
    zoomBox_->addItem(QStringLiteral("适合宽度"), kFitWidth);
    for (int percent : {150, 100, 75, 60, 50}) {
        zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent);
    }
    tools->addWidget(zoomBox_);
    first_ = button(QStringLiteral("首页"), &ReportPreviewDialog::firstPage);
    previous_ = button(QStringLiteral("上一页"), &ReportPreviewDialog::previousPage);
    pageLabel_ = new QLabel(this);
    tools->addWidget(pageLabel_);
    next_ = button(QStringLiteral("下一页"), &ReportPreviewDialog::nextPage);
    last_ = button(QStringLiteral("末页"), &ReportPreviewDialog::lastPage);
    first_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    previous_->setShortcut(QKeySequence(Qt::Key_PageUp));
    next_->setShortcut(QKeySequence(Qt::Key_PageDown));
    last_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    tools->addStretch();
    button(QStringLiteral("打印(&P)"), &ReportPreviewDialog::printWithDialog);
    button(QStringLiteral("导出(&E)"), &ReportPreviewDialog::exportWithDialog);
    button(QStringLiteral("关闭(&C)"), &ReportPreviewDialog::accept);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_, layout_);
    scroll_->setWidget(view_);

    auto* column = new QVBoxLayout(this);
    column->addLayout(tools);
    column->addWidget(scroll_, 1);

    // When the document's zoom is not a listed entry, index 2 (the 100% entry) is selected, but
    // zoom_ keeps the document's value. The signal is connected only after this, so the initial
    // selection triggers neither fitWidth nor setZoomPercent.
    const int zoomIndex = zoomBox_->findData(zoom_);
    zoomBox_->setCurrentIndex(zoomIndex >= 0 ? zoomIndex : 2);
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int percent = zoomBox_->itemData(index).toInt();
        if (percent == kFitWidth) {
            fitWidth();
        } else {
            setZoomPercent(percent);
        }
    });
    // Shows the first page and sets the page label and buttons for the first time.
    showPage(0);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

void ReportPreviewDialog::showPage(int index) {
    const int count = document_.pageCount();
    // With no pages, page_ is 0 and the view gets a null page.
    page_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    const double pxPerMm = zoom_ / 100.0 * logicalDpiX() / kMmPerInch;
    view_->show(count == 0 ? nullptr : &document_.pages[page_], pxPerMm);
    updateControls();
}

void ReportPreviewDialog::setZoomPercent(int percent) {
    // Zoom stays between 10% and 400%; a fit-width result below 10 on a narrow window becomes 10.
    zoom_ = std::clamp(percent, 10, 400);
    showPage(page_);
}

void ReportPreviewDialog::fitWidth() {
    // Without a style or a paper size, the zoom is left as it is.
    if (!document_.style || document_.style->paperMm.isEmpty()) {
        return;
    }
    // The viewport width less both paddings, divided by the paper's width in pixels at 100%.
    // Truncating toward zero keeps the sheet from overflowing.
    const double available = scroll_->viewport()->width() - 2 * kPagePaddingPx;
    const double paperPx = document_.style->paperMm.width() * logicalDpiX() / kMmPerInch;
    setZoomPercent(static_cast<int>(available / paperPx * 100));
}

void ReportPreviewDialog::updateControls() {
    const int count = document_.pageCount();
    pageLabel_->setText(
        QStringLiteral("第 %1 页 / 共 %2 页").arg(count ? page_ + 1 : 0).arg(count));
    // With zero pages, every navigation button is disabled and the label reads page 0 of 0.
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    last_->setEnabled(page_ + 1 < count);
}

void ReportPreviewDialog::printWithDialog() {
    try {
        // When the variable is set, no dialog is shown and the document goes straight to that PDF
        // file.
        if (qEnvironmentVariableIsSet(kPrintToPdfVariable)) {
            printToDefaultPrinter(document_);
        } else {
            QPrinter printer(QPrinter::HighResolution);
            QPrintDialog dialog(&printer, this);
            // A cancelled dialog leaves printed_ unset and the layout unnotified.
            if (dialog.exec() != QDialog::Accepted) {
                return;
            }
            printDocument(document_, printer);
        }
        printed_ = true;
        layout_.notifyPrinted();
    } catch (const ReportError& e) {
        // The window closes on a print failure; the caller reads printError() after exec.
        printError_ = e.message();
        reject();
    } catch (const std::exception& e) {
        printError_ = QString::fromLocal8Bit(e.what());
        reject();
    }
}

void ReportPreviewDialog::exportTo(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lowercased first, so ".PDF" is accepted too.
    if (suffix == u"pdf") {
        writePdf(document_, path);
    } else if (suffix == u"xlsx") {
        exportXlsx(document_, path);
    } else if (suffix == u"csv") {
        exportCsv(document_, path);
    } else {
        // An unknown suffix throws before anything is written or emitted.
        throw ReportError(QStringLiteral("不支持的导出格式: %1").arg(suffix));
    }
    // Emitted only after the writer has returned without throwing.
    Q_EMIT exported(suffix + QStringLiteral(": ") +
                    QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void ReportPreviewDialog::exportWithDialog() {
    const QStringList filters = {QStringLiteral("PDF 文件 (*.pdf)"),
                                 QStringLiteral("Excel 工作簿 (*.xlsx)"),
                                 QStringLiteral("CSV 文件 (*.csv)")};
    QString chosenFilter;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出"), document_.title,
                                                filters.join(QStringLiteral(";;")), &chosenFilter);
    if (path.isEmpty()) {
        return;
    }
    // A name typed without a suffix takes the chosen filter's. For "PDF 文件 (*.pdf)", mid after the
    // "*" gives ".pdf)" and chopped(1) gives ".pdf".
    if (QFileInfo(path).suffix().isEmpty()) {
        const qsizetype star = chosenFilter.indexOf(QStringLiteral("*."));
        path += chosenFilter.mid(star + 1).chopped(1);
    }
    try {
        exportTo(path);
    } catch (const ReportError& e) {
        prompter().messageBox(this, e.message(), QStringLiteral("错误信息"), PromptIcon::Warning,
                              PromptButtons::Ok);
    }
}

}  // namespace orbista::report
