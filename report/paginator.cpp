/*
 * Lays a report layout out as pages, in two passes over the same Paginator. start() reads every
 * row, resolves each band's items into PreparedItems (rects in millimetres, font indexes into the
 * shared PageStyle, column indexes, parsed expressions), then runs layOut() dry: place() only
 * advances y_, so the page count is known before any text is placed. pages() runs layOut() again
 * for real, filling each Page with texts, frames and lines and handing it to the receiver when
 * finishPage() completes it. start() must come before pages(), since pageCount_, which "%2"
 * prints, comes only from the dry pass. paginate() collects the pages into one document, and
 * paginateInto() streams them to a PageReceiver between begin() and finish().
 */
#include "report/paginator.h"

#include "db/resultset.h"
#include "report/captionrows.h"
#include "report/displaymask.h"
#include "report/reporterror.h"
#include "report/reportexpression.h"
#include "report/textfit.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <optional>

namespace orbista::report {

namespace {

// A point is 1/72 inch, so a size in points times this gives millimetres.
constexpr double kMmPerPoint = kMmPerInch / 72.0;
// Height of an item sized to its text, as a multiple of the font size.
constexpr double kLineHeightFactor = 1.3;

// The pattern pageText() uses for a PageOfPages item without a caption: %1 takes the page number
// and %2 the page count.
const QString kPageOfPagesTemplate = QStringLiteral("第 %1 页 / 共 %2 页");
// What the engine prints at the foot of every page of a layout that numbers none.
const QString kAddedPageNumber = QStringLiteral("第 %1 页 共 %2 页");
// Point size of the added page number, whose line is this times kMmPerPoint times
// kLineHeightFactor millimetres high.
constexpr double kAddedPageNumberPoints = 9;

// An item resolved once before layout; place() reuses it on every page, shifting it down only by
// the band's y_.
struct PreparedItem {
    const ReportItem* item = nullptr;
    QRectF rect;      // x on the page, y from the band's top
    QRectF textRect;  // where the text goes: rect less the padding on its framed sides
    // Index into style_->fonts, shared by every page.
    int font = 0;
    // The result-set column of a Field item; -1 for every other kind.
    int column = -1;
    DisplayMask mask;
    std::optional<Expression> expression;
    Qt::Alignment alignment;
    bool money = false;  // a field or expression of money, printed 1,234.56 without a mask
    ValueKind figure = ValueKind::Integer;  // what its numbers are: amounts or counts
    // What the text is part of: the band it prints in, except that captions under a title
    // are the column header's, and what a column header holds above its captions is the
    // page header's (see captionrows.h).
    BandKind role = BandKind::Detail;
};

// A band as layout uses it: present is false for kinds the layout lacks, and height in millimetres
// is what place() advances y_ by.
struct PreparedBand {
    bool present = false;
    double height = 0;
    std::vector<PreparedItem> items;
};

// A printed value and what it stands for.
struct Printed {
    QString text;
    ValueKind kind = ValueKind::Text;
};

// A date mask that holds h, n or s in either case shows a time of day, so its value is a Moment;
// any other date mask gives a Day.
ValueKind kindOfMask(const DisplayMask& mask) {
    static const QRegularExpression time(QStringLiteral("[hns]"),
                                         QRegularExpression::CaseInsensitiveOption);
    return mask.pattern().contains(time) ? ValueKind::Moment : ValueKind::Day;
}

// "yyyy-mm-dd" of a real day: a day kept as text (a grouping key, a formatted column).
bool isDayText(QStringView text) {
    // The length and dash checks reject most texts before parsing, and QDate then rejects
    // impossible days such as month 13.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') {
        return false;
    }
    return QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd")).isValid();
}

// What a run-time label holds, read from its text: a grouped amount, a count, a day.
ValueKind kindOfLabel(const QString& text) {
    // Two decimals exactly, either grouped by thousands ("1,234.56") or not grouped ("1234.56").
    static const QRegularExpression amount(
        QStringLiteral(R"(^-?\d{1,3}(,\d{3})*\.\d{2}$|^-?\d+\.\d{2}$)"));
    // Up to twelve digits with no leading zero, or a lone 0, so "007" stays Text.
    static const QRegularExpression count(QStringLiteral(R"(^-?[1-9]\d{0,11}$|^0$)"));
    if (amount.match(text).hasMatch()) {
        return ValueKind::Amount;
    }
    if (count.match(text).hasMatch()) {
        return ValueKind::Integer;
    }
    return isDayText(text) ? ValueKind::Day : ValueKind::Text;
}

// Holds all the state of one pagination; layOut() runs twice on it, so it resets its own counters
// first.
class Paginator {
  public:
    // The moment in options is formatted once here into the texts systemText() prints when an item
    // has no date mask.
    Paginator(const ReportLayout& layout, const PaginationOptions& options)
        : layout_(layout), rows_(layout.boundRows()) {
        style_ = std::make_shared<PageStyle>();
        style_->paperMm = layout.paperMm();
        style_->orientation = layout.orientation();
        dateText_ = options.now.toString(QStringLiteral("yyyy-MM-dd"));
        timeText_ = options.now.toString(QStringLiteral("hh:mm:ss"));
        dateTimeText_ = options.now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        now_ = options.now;
        fitTexts_ = options.fitTexts;
    }

    // The document without its pages, and how many there will be: the page breaks depend on
    // nothing but the band heights and the number of rows, so a dry pass that places no text
    // finds them.
    ReportDocument start() {
        // fetchAll() comes before fetchedCount() so the count covers every row; layout and
        // holdsMoney() loop up to rowCount_.
        if (rows_) {
            rows_->fetchAll();
            rows_->first();
            rowCount_ = rows_->fetchedCount();
        }
        prepare();
        ReportDocument doc;
        doc.title = layout_.titleText();
        doc.zoomPercent = layout_.zoomPercent();
        doc.style = style_;
        // With no rows and printsIfEmpty() false, no pass runs: pagesStarted_ stays 0, so
        // pageCount_ is 0 and pages() lays out nothing.
        if (rowCount_ > 0 || layout_.printsIfEmpty()) {
            dry_ = true;
            layOut();
            dry_ = false;
        }
        // The pages started in the dry pass are the page count, which pageText() prints as %2
        // during the real pass.
        pageCount_ = pagesStarted_;
        return doc;
    }

    // Lays the pages out for real, each handed to `receive` as soon as it is complete.
    void pages(const std::function<void(Page&&)>& receive) {
        // Keeps the address of receive, which finishPage() calls; it is valid only for the length
        // of this call.
        receive_ = &receive;
        if (pageCount_ > 0) {
            layOut();
        }
        if (rows_ && rowCount_ > 0) {
            rows_->last();  // the classic engine leaves its dataset at the end
        }
    }

    int pageCount() const { return pageCount_; }

  private:
    PreparedBand& band(BandKind kind) { return bands_[static_cast<int>(kind)]; }

    // A linear search keeps each FontSpec once, so texts refer to fonts by index; a font fit()
    // shrinks to is appended here during the real pass.
    int fontIndex(const FontSpec& fontDef) {
        for (std::size_t i = 0; i < style_->fonts.size(); ++i) {
            if (style_->fonts[i] == fontDef) {
                return static_cast<int>(i);
            }
        }
        style_->fonts.push_back(fontDef);
        return static_cast<int>(style_->fonts.size()) - 1;
    }

    PreparedItem prepareItem(const ReportItem& item, BandKind role) {
        const double leftMm = layout_.pageMargins().left;
        const double bandLeftPx = layout_.bandLeftPx();
        PreparedItem p;
        p.item = &item;
        p.role = role;
        p.font = fontIndex(item.fontSpec());
        p.mask = DisplayMask(item.maskPattern());
        if (item.unit() == Unit::Px) {
            // Run-time items count in report pixels from the band's left, and the band sits
            // at its own whole-pixel offset on the page.
            p.rect = QRectF(pxToMm(bandLeftPx + item.x()), pxToMm(item.y()), pxToMm(item.width()),
                            pxToMm(item.height()));
        } else {
            // Millimetre items count x from the page's left margin and y from the band's top.
            p.rect = QRectF(leftMm + item.x(), item.y(), item.width(), item.height());
        }
        if (item.kind() != ItemKind::Shape) {
            // A text item with no width reaches the right edge of the paper, but is at least 1 mm
            // wide; with no height it gets one line of its font, for 10 pt 10 × kMmPerPoint × 1.3
            // mm.
            if (p.rect.width() <= 0) {
                p.rect.setWidth(std::max(1.0, style_->paperMm.width() - p.rect.x()));
            }
            if (p.rect.height() <= 0) {
                p.rect.setHeight(item.fontSpec().pointSize * kMmPerPoint * kLineHeightFactor);
            }
        }
        p.alignment = item.alignment();
        // Without a vertical alignment the text is centred vertically.
        if (!(p.alignment & Qt::AlignVertical_Mask)) {
            p.alignment |= Qt::AlignVCenter;
        }
        p.textRect = textRectOf(p.rect, item.frameSides(), p.alignment);
        // A field naming a column the rows lack throws ReportError before any page is built.
        if (item.kind() == ItemKind::Field && rows_) {
            p.column = rows_->columnIndex(item.columnName());
            if (p.column < 0) {
                throw ReportError(QStringLiteral("结果中没有字段 %1").arg(item.columnName()));
            }
            p.money = holdsMoney(p.column);
        }
        if (item.kind() == ItemKind::Expression) {
            // Parsed, bound to the rows and reset here; the item counts as money when any column
            // the expression reads holds money.
            p.expression = Expression::parse(item.expressionText());
            p.expression->bind(rows_);
            p.expression->reset();
            for (const int column : p.expression->columns()) {
                p.money = p.money || holdsMoney(column);
            }
        }
        // Numbers are amounts when the item is money or its mask has a decimal point, as in
        // "#,##0.00"; otherwise counts.
        p.figure =
            p.money || p.mask.pattern().contains(u'.') ? ValueKind::Amount : ValueKind::Integer;
        // Records whether the layout prints a page number of its own; prepare() adds one when it
        // does not.
        if (item.kind() == ItemKind::System) {
            numbersPages_ = numbersPages_ || item.systemData() == SystemData::PageNumber ||
                            item.systemData() == SystemData::PageOfPages;
        }
        return p;
    }

    void prepare() {
        // Items of a column header band play the page header's role, and captions found anywhere
        // play the column header's.
        const CaptionRows captions = captionRowsOf(layout_);
        for (int k = 0; k < kBandKindCount; ++k) {
            const BandKind kind = static_cast<BandKind>(k);
            const Band* source = layout_.findBand(kind);
            if (!source) {
                continue;
            }
            PreparedBand& target = bands_[k];
            target.present = true;
            target.height = source->heightMm();
            target.items.reserve(source->items().size());
            for (const auto& owned : source->items()) {
                BandKind role = kind == BandKind::ColumnHeader ? BandKind::PageHeader : kind;
                if (isCaption(captions, *source, *owned)) {
                    role = BandKind::ColumnHeader;
                }
                target.items.push_back(prepareItem(*owned, role));
            }
            // A title band holding the captions also yields copies of them for the tops of later
            // pages.
            if (kind == BandKind::Title && captions.band == source) {
                prepareRepeatedCaptions(target, captions.topMm);
            }
        }
        // Collected after every band is filled, so no later push_back into these vectors moves the
        // expressions the pointers refer to.
        for (PreparedBand& b : bands_) {
            for (PreparedItem& p : b.items) {
                if (p.expression && p.expression->hasAggregates()) {
                    totals_.push_back(&*p.expression);
                }
            }
        }
        const Margins& m = layout_.pageMargins();
        top_ = m.top;
        const PreparedBand& footer = band(BandKind::PageFooter);
        // Where the page footer starts, which is also the limit for detail rows: paper 297 mm,
        // bottom margin 10 mm and footer 15 mm give 272 mm.
        footerTop_ = style_->paperMm.height() - m.bottom - (footer.present ? footer.height : 0);
        // preparePageNumber() reads footerTop_, so it runs after it is set.
        if (!numbersPages_) {
            preparePageNumber();
        }
    }

    // Captions printed under the title repeat at the top of later pages, as a column header.
    void prepareRepeatedCaptions(const PreparedBand& title, double topMm) {
        repeatedCaptions_.present = true;
        // The copies span the title from the captions' top down, and each is shifted up by topMm
        // so it sits at the band's top.
        repeatedCaptions_.height = title.height - topMm;
        for (const PreparedItem& p : title.items) {
            // A copied aggregate would not be in totals_ and would never accumulate, so aggregates
            // stay in the title only.
            if (p.role != BandKind::ColumnHeader ||
                (p.expression && p.expression->hasAggregates())) {
                continue;
            }
            PreparedItem copy = p;
            copy.rect.translate(0, -topMm);
            copy.textRect.translate(0, -topMm);
            repeatedCaptions_.items.push_back(std::move(copy));
        }
    }

    // "第 N 页 共 M 页" centred in the page footer, or in the bottom margin without one.
    void preparePageNumber() {
        const Margins& m = layout_.pageMargins();
        const double width = style_->paperMm.width() - m.left - m.right;
        const PreparedBand& footer = band(BandKind::PageFooter);
        const double height = footer.present ? footer.height : m.bottom;
        // One line of the added number, in millimetres.
        const double lineHeight = kAddedPageNumberPoints * kMmPerPoint * kLineHeightFactor;
        pageNumberTop_ = footer.present ? footerTop_ : style_->paperMm.height() - m.bottom;
        // When the footer or margin is shorter than a line, the number moves up by the shortfall,
        // but not above the paper's top: a 3 mm margin with a line of L mm, L > 3, lifts it by L −
        // 3 mm.
        if (height < lineHeight) {
            pageNumberTop_ = std::max(0.0, pageNumberTop_ + height - lineHeight);
        }
        // pageNumberOwner_ owns the added item, so PreparedItem::item stays valid for the
        // Paginator's whole life.
        pageNumberOwner_.system(SystemData::PageOfPages, 0, 0, width, std::max(height, lineHeight))
            .caption(kAddedPageNumber)
            .font(QStringLiteral("宋体"), kAddedPageNumberPoints)
            .alignCenter();
        pageNumber_.present = true;
        // Height 0, since finishPage() sets y_ itself before placing the number.
        pageNumber_.height = 0;
        pageNumber_.items.push_back(
            prepareItem(*pageNumberOwner_.items().front(), BandKind::PageFooter));
    }

    // Counters are reset so the real pass breaks pages exactly where the dry pass did.
    void layOut() {
        pagesStarted_ = 0;
        printed_ = 0;
        current_ = -1;
        bandSerial_ = 0;
        const PreparedBand& detail = band(BandKind::Detail);
        const double detailHeight = detail.present ? detail.height : 0;
        startPage();
        for (int row = 0; row < rowCount_; ++row) {
            // Breaks before a row that would cross the footer, but only after a row is on the
            // page, so a detail band taller than the space still prints one row per page instead
            // of breaking forever; 1e-9 absorbs rounding when a row ends on the footer.
            if (rowsOnPage_ > 0 && y_ + detailHeight > footerTop_ + 1e-9) {
                finishPage();
                startPage();
            }
            // current_ tells finishPage() which row the footer shows.
            current_ = row;
            // Totals accumulate only in the real pass, so each row is counted once.
            if (!dry_) {
                for (Expression* e : totals_) {
                    e->accumulate(row);
                }
            }
            ++printed_;
            ++rowsOnPage_;
            if (detail.present) {
                place(band(BandKind::Detail), row);
            }
        }
        const PreparedBand& summary = band(BandKind::Summary);
        if (summary.present) {
            if (rowsOnPage_ > 0 && y_ + summary.height > footerTop_ + 1e-9) {
                finishPage();
                startPage();
            }
            // The summary shows the last row's values, after a break of its own if it does not
            // fit.
            place(band(BandKind::Summary), lastRow());
        }
        // The last page is finished even with no rows, when printsIfEmpty() led here.
        finishPage();
    }

    int lastRow() const { return rowCount_ > 0 ? rowCount_ - 1 : -1; }
    // The next row to print, for headers at the start of a page; after every row it is the last
    // one, and -1 with no rows.
    int rowAhead() const { return printed_ < rowCount_ ? printed_ : lastRow(); }

    void startPage() {
        ++pagesStarted_;
        page_ = Page{};
        page_.style = style_;
        page_.number = pagesStarted_;
        if (!dry_) {
            // Reserves as many texts as the fullest page so far held.
            page_.texts.reserve(textsPerPage_);
        }
        y_ = top_;
        rowsOnPage_ = 0;
        // The title prints on the first page only; repeated captions print only from the second
        // page, and only when there is no column header band.
        if (pagesStarted_ == 1 && band(BandKind::Title).present) {
            place(band(BandKind::Title), rowAhead());
        }
        if (band(BandKind::PageHeader).present) {
            place(band(BandKind::PageHeader), rowAhead());
        }
        if (band(BandKind::ColumnHeader).present) {
            place(band(BandKind::ColumnHeader), rowAhead());
        } else if (pagesStarted_ > 1 && repeatedCaptions_.present) {
            place(repeatedCaptions_, rowAhead());
        }
    }

    void finishPage() {
        PreparedBand& footer = band(BandKind::PageFooter);
        // The footer shows the last row placed, or the coming one before any row is placed.
        const int row = current_ >= 0 ? current_ : rowAhead();
        if (footer.present) {
            y_ = footerTop_;
            place(footer, row);
        }
        if (pageNumber_.present) {
            y_ = pageNumberTop_;
            place(pageNumber_, row);
        }
        if (!dry_) {
            // page_ is moved out here; the next startPage() sets it afresh.
            textsPerPage_ = std::max(textsPerPage_, page_.texts.size());
            (*receive_)(std::move(page_));
        }
    }

    void callHandler(const PreparedItem& p, QString& text) const {
        if (const PrintHandler& handler = p.item->printHandler()) {
            handler(text);
        }
    }

    // The caption is the pattern, with %1 and %2 replaced; a PageNumber item without a caption
    // prints the bare number.
    QString pageText(const PreparedItem& p, int pageNumber) const {
        const ReportItem& item = *p.item;
        QString pattern = item.captionText();
        if (pattern.isEmpty()) {
            pattern = item.systemData() == SystemData::PageOfPages ? kPageOfPagesTemplate
                                                                   : QStringLiteral("%1");
        }
        QString text = pattern;
        text.replace(QStringLiteral("%1"), QString::number(pageNumber));
        text.replace(QStringLiteral("%2"), QString::number(pageCount_));
        return text;
    }

    // A column holds money when any of its values has a fraction part's storage (a real, a
    // decimal) or, for texts, when every value is a decimal text ("12.3400", as some drivers
    // hand amounts over). Counts and codes stay as they are.
    bool holdsMoney(int column) {
        if (!rows_ || column < 0) {
            return false;
        }
        // Sized on first use to the column count, every entry -1 until its column is scanned.
        if (moneyColumns_.empty()) {
            moneyColumns_.assign(static_cast<std::size_t>(rows_->columnCount()), -1);
        }
        signed char& known = moneyColumns_[static_cast<std::size_t>(column)];
        if (known < 0) {
            bool real = false;
            bool decimalTexts = false;
            bool otherTexts = false;
            // Stops at the first real or the first text that is not a decimal: texts "12.3400" and
            // "5.00" make money, "12.34" and "A1" do not, and integers alone do not.
            for (int row = 0; row < rowCount_ && !real && !otherTexts; ++row) {
                switch (rows_->kind(row, column)) {
                    case ResultSet::Kind::Real:
                        real = true;
                        break;
                    case ResultSet::Kind::Text: {
                        const QString t = rows_->text(row, column);
                        const bool decimal = t.contains(u'.') && Money::parse(t).has_value();
                        decimalTexts = decimalTexts || decimal;
                        otherTexts = otherTexts || !decimal;
                        break;
                    }
                    default:
                        break;
                }
            }
            known = real || (decimalTexts && !otherTexts) ? 1 : 0;
        }
        return known == 1;
    }

    Printed fieldText(const PreparedItem& p, int row) const {
        if (!rows_ || p.column < 0 || row < 0) {
            return {};
        }
        const ResultSet::Kind kind = rows_->kind(row, p.column);
        if (kind == ResultSet::Kind::Null) {
            return {};
        }
        // A date mask formats the column's moment, or prints the raw text when it gives no valid
        // moment.
        if (p.mask.isDate()) {
            const QDateTime when = rows_->dateTime(row, p.column);
            return when.isValid() ? Printed{p.mask.format(when), kindOfMask(p.mask)}
                                  : Printed{rows_->text(row, p.column)};
        }
        if (kind == ResultSet::Kind::DateTime) {
            return {rows_->text(row, p.column), ValueKind::Moment};
        }
        const ValueKind figure = p.figure;
        switch (kind) {
            case ResultSet::Kind::Integer:
                // An integer without a mask in a non-money item prints as stored; otherwise it
                // falls through to the money formatting of a real.
                if (p.mask.isEmpty() && !p.money) {
                    return {rows_->text(row, p.column), figure};
                }
                [[fallthrough]];
            case ResultSet::Kind::Real:
                return {numberText(p, rows_->money(row, p.column)), figure};
            case ResultSet::Kind::Text: {
                QString text = rows_->text(row, p.column);
                // Text is read as a number only for a money item or one with a mask, and prints as
                // text when it does not parse.
                if (p.money || !p.mask.isEmpty()) {
                    if (const auto m = Money::parse(text)) {
                        return {numberText(p, *m), figure};
                    }
                }
                const ValueKind textKind = isDayText(text) ? ValueKind::Day : ValueKind::Text;
                return {std::move(text), textKind};
            }
            default:
                return {rows_->text(row, p.column)};
        }
    }

    // A figure as the item prints it: under its own mask; money without one as 1,234.56;
    // anything else in as few decimals as it needs.
    static QString numberText(const PreparedItem& p, Money value) {
        // The mask wins; without one, money prints as moneyText() and anything else as
        // plainNumberText().
        if (!p.mask.isEmpty()) {
            return p.mask.format(value);
        }
        return p.money ? moneyText(value) : plainNumberText(value);
    }

    Printed expressionText(const PreparedItem& p, int row) const {
        const ExprValue v = p.expression->evaluate(row);
        if (v.isNull()) {
            return {};
        }
        // A text that is not a number prints as it is, and so does a numeric text when the item
        // has no mask.
        if (v.kind == ExprValue::Kind::Text && !Money::parse(v.text)) {
            return {v.text};
        }
        if (v.kind == ExprValue::Kind::Text && p.mask.isEmpty()) {
            return {v.text};
        }
        const Money number = v.toMoney();
        // A figure of no money column is a count while it is whole (COUNT, a sum of counts).
        const bool whole = number.rounded(0) == number;
        // A fraction makes the value money when there is no mask: 12.50 prints as an amount, while
        // 12 keeps the item's figure kind.
        const bool money = p.money || (p.mask.isEmpty() && !whole);
        const ValueKind kind = money || !whole ? ValueKind::Amount : p.figure;
        if (!p.mask.isEmpty()) {
            return {p.mask.format(number), kind};
        }
        return {money ? moneyText(number) : plainNumberText(number), kind};
    }

    Printed systemText(const PreparedItem& p, bool inDetail, int row) const {
        const SystemData data = p.item->systemData();
        switch (data) {
            case SystemData::RowNumber:
                // In the detail a row shows its own number; elsewhere it shows the rows printed so
                // far, so a footer after 25 rows shows 25.
                return {QString::number(inDetail ? row + 1 : printed_), ValueKind::Integer};
            case SystemData::PageNumber:
            case SystemData::PageOfPages:
                // page_.number is set by startPage(), and the page count came from the dry pass.
                return {pageText(p, page_.number)};
            case SystemData::Date:
                return {p.mask.isDate() ? p.mask.format(now_) : dateText_, ValueKind::Day};
            case SystemData::Time:
                return {p.mask.isDate() ? p.mask.format(now_) : timeText_};
            case SystemData::DateTime:
                return {p.mask.isDate() ? p.mask.format(now_) : dateTimeText_, ValueKind::Moment};
        }
        return {};
    }

    // Sets the page text to what fits its frame: a smaller font, lines or a cut, keeping the
    // whole text for exports.
    void fit(const PreparedItem& p, QString text, PageText& placed) {
        // Without fitting, the text and the item's font go out as they are.
        if (!fitTexts_) {
            placed.text = std::move(text);
            placed.font = p.font;
            return;
        }
        const FontSpec& font = style_->fonts[static_cast<std::size_t>(p.font)];
        // Numbers, by kind or by look, are passed to fitText() as figures.
        const bool figure = placed.kind == ValueKind::Integer || placed.kind == ValueKind::Amount ||
                            looksLikeFigure(text);
        FittedText fitted = fitText(measure_, text, font, p.textRect.size(), figure);
        // The whole text is kept only when fitting changed it.
        if (fitted.text != text) {
            placed.whole = std::move(text);
        }
        placed.text = std::move(fitted.text);
        // A font fitting changed is added to, or found in, the shared font list.
        placed.font = fitted.font == font ? p.font : fontIndex(fitted.font);
    }

    void place(PreparedBand& source, int row) {
        // The dry pass moves down by the band's height and places nothing.
        if (dry_) {
            y_ += source.height;
            return;
        }
        Page& page = page_;
        // Detail is told apart by identity, so repeated captions and the page number are never
        // taken for it.
        const bool inDetail = &source == &band(BandKind::Detail);
        // Texts from one placing of a band share a bandSerial.
        ++bandSerial_;
        for (const PreparedItem& p : source.items) {
            const QRectF rect = p.rect.translated(0, y_);
            const ReportItem& item = *p.item;
            if (item.kind() == ItemKind::Shape) {
                placeShape(page, item, rect);
                continue;
            }
            Printed printed;
            switch (item.kind()) {
                case ItemKind::Label:
                    printed.text = item.captionText();
                    break;
                case ItemKind::Field:
                    printed = fieldText(p, row);
                    break;
                case ItemKind::Expression:
                    printed = expressionText(p, row);
                    break;
                case ItemKind::System:
                    printed = systemText(p, inDetail, row);
                    break;
                case ItemKind::Shape:
                    break;
            }
            if (item.frameSides() != Side::None) {
                placeFrameSides(page, item, rect);
            }
            PageText placed;
            placed.rect = p.textRect.translated(0, y_);
            placed.font = p.font;
            placed.alignment = p.alignment;
            placed.item = item.itemName();
            placed.band = p.role;
            placed.bandSerial = bandSerial_;
            placed.kind = printed.kind;
            placed.row = inDetail ? row : -1;
            // The handler sees the text before a label's kind is read, so that kind follows what
            // the handler printed.
            callHandler(p, printed.text);
            if (item.kind() == ItemKind::Label) {
                placed.kind = kindOfLabel(printed.text);
            }
            fit(p, std::move(printed.text), placed);
            page.texts.push_back(std::move(placed));
        }
        y_ += source.height;
    }

    // Text in a ruled cell keeps clear of the rules: a left-aligned name starts, and a
    // right-aligned amount ends, kCellPaddingMm inside a framed side. Centred text keeps as
    // clear of both sides, so it stays centred on the whole cell.
    static QRectF textRectOf(const QRectF& rect, Sides frame, Qt::Alignment alignment) {
        // Centred text is padded on both sides when either side is framed: a 20 mm cell becomes 20
        // − 2 × kCellPaddingMm wide, or stays whole when that leaves no width.
        if (alignment & Qt::AlignHCenter) {
            if (!(frame & (Side::Left | Side::Right))) {
                return rect;
            }
            const QRectF inner = rect.adjusted(kCellPaddingMm, 0, -kCellPaddingMm, 0);
            return inner.width() > 0 ? inner : rect;
        }
        QRectF inner = rect;
        if (frame & Side::Left) {
            inner.setLeft(inner.left() + kCellPaddingMm);
        }
        if (frame & Side::Right) {
            inner.setRight(inner.right() - kCellPaddingMm);
        }
        return inner.width() > 0 ? inner : rect;  // a sliver of a cell keeps its text where it was
    }

    // A horizontal line runs along the rect's top edge and a vertical line down its left edge.
    static void placeShape(Page& page, const ReportItem& item, const QRectF& rect) {
        switch (item.shapeKind()) {
            case ShapeKind::Rectangle:
                page.frames.push_back({rect, item.lineWidthMm()});
                break;
            case ShapeKind::HorizontalLine:
                page.lines.push_back({QLineF(rect.topLeft(), rect.topRight()), item.lineWidthMm()});
                break;
            case ShapeKind::VerticalLine:
                page.lines.push_back(
                    {QLineF(rect.topLeft(), rect.bottomLeft()), item.lineWidthMm()});
                break;
        }
    }

    static void placeFrameSides(Page& page, const ReportItem& item, const QRectF& r) {
        const Sides sides = item.frameSides();
        const double w = item.lineWidthMm();
        // Four framed sides go out as one frame; any other set as separate lines.
        if (sides == Side::All) {
            page.frames.push_back({r, w});
            return;
        }
        if (sides & Side::Left) {
            page.lines.push_back({QLineF(r.topLeft(), r.bottomLeft()), w});
        }
        if (sides & Side::Top) {
            page.lines.push_back({QLineF(r.topLeft(), r.topRight()), w});
        }
        if (sides & Side::Right) {
            page.lines.push_back({QLineF(r.topRight(), r.bottomRight()), w});
        }
        if (sides & Side::Bottom) {
            page.lines.push_back({QLineF(r.bottomLeft(), r.bottomRight()), w});
        }
    }

    const ReportLayout& layout_;
    ResultSet* rows_;
    std::shared_ptr<PageStyle> style_;
    PreparedBand bands_[kBandKindCount];
    PreparedBand repeatedCaptions_;
    // A band of its own that owns the added page-number item.
    Band pageNumberOwner_{BandKind::PageFooter, 0};
    PreparedBand pageNumber_;
    double pageNumberTop_ = 0;
    bool numbersPages_ = false;
    std::vector<signed char> moneyColumns_;  // -1 not yet known, else 0 or 1
    // Expressions with aggregates, pointing into bands_' items; accumulate() is called for each
    // row in the real pass.
    std::vector<Expression*> totals_;
    Page page_;  // the page being laid out
    int pagesStarted_ = 0;
    int pageCount_ = 0;  // known before the first page is laid out
    bool dry_ = false;   // finding the page breaks only: nothing placed, nothing totalled
    const std::function<void(Page&&)>* receive_ = nullptr;
    TextMeasure measure_;
    bool fitTexts_ = true;
    QDateTime now_;
    QString dateText_, timeText_, dateTimeText_;
    int rowCount_ = 0;
    // Rows placed so far in the current pass.
    int printed_ = 0;
    // The row last placed, or -1 before the first.
    int current_ = -1;
    int rowsOnPage_ = 0;
    int bandSerial_ = 0;
    double top_ = 0;
    // Top of the page footer, and the lowest point a detail row may reach.
    double footerTop_ = 0;
    double y_ = 0;
    // Most texts any page has held so far, used to reserve room on the next.
    std::size_t textsPerPage_ = 0;
};

}  // namespace

// Reserves for every page, since start() already knows their count.
ReportDocument paginate(const ReportLayout& layout, const PaginationOptions& options) {
    Paginator paginator(layout, options);
    ReportDocument document = paginator.start();
    document.pages.reserve(static_cast<std::size_t>(paginator.pageCount()));
    paginator.pages([&](Page&& page) { document.pages.push_back(std::move(page)); });
    return document;
}

// The receiver gets the outline and count before the first page and finish() after the last;
// anything receiver.page() throws leaves here without finish().
int paginateInto(const ReportLayout& layout, PageReceiver& receiver,
                 const PaginationOptions& options) {
    Paginator paginator(layout, options);
    const ReportDocument outline = paginator.start();
    receiver.begin(outline, paginator.pageCount());
    paginator.pages([&](Page&& page) { receiver.page(std::move(page)); });
    receiver.finish();
    return paginator.pageCount();
}

}  // namespace orbista::report
