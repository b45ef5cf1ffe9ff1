#include "report/printedsheet.h"

#include <algorithm>
#include <cmath>

namespace orbista::report {

namespace {

// Texts whose left edges lie this close stand in one column (a caption fills its cell, the
// amount under it keeps the cell's padding).
constexpr double kSameColumnMm = 1.5;
// Texts overlapping their line by less than this start a line of their own.
constexpr double kSameLineMm = 0.5;
// Texts of one line further apart than this keep a gap between them when joined.
constexpr double kJoinGapMm = 1.0;

using Line = std::vector<PageText>;

// Sorts keeping equal texts in their order. A band's texts mostly come in order already, and
// are few: checked, then sorted in place, without the buffer a stable sort takes.
template <typename Less>
void sortKeepingOrder(std::vector<PageText>& texts, Less less) {
    if (std::is_sorted(texts.begin(), texts.end(), less)) {
        return;
    }
    if (texts.size() > 32) {
        std::stable_sort(texts.begin(), texts.end(), less);
        return;
    }
    for (std::size_t i = 1; i < texts.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(texts[j], texts[j - 1]); --j) {
            std::swap(texts[j], texts[j - 1]);
        }
    }
}

// The texts of one band as the lines they print on, top to bottom, each left to right.
std::vector<Line> linesOf(std::vector<PageText> texts) {
    sortKeepingOrder(
        texts, [](const PageText& a, const PageText& b) { return a.rect.top() < b.rect.top(); });
    std::vector<Line> lines;
    double bottom = 0;
    for (PageText& t : texts) {
        if (lines.empty() || t.rect.top() >= bottom - kSameLineMm) {
            lines.emplace_back();
            bottom = t.rect.bottom();
        } else {
            bottom = std::min(bottom, t.rect.bottom());
        }
        lines.back().push_back(std::move(t));
    }
    for (Line& line : lines) {
        sortKeepingOrder(line, [](const PageText& a, const PageText& b) {
            return a.rect.left() < b.rect.left();
        });
    }
    return lines;
}

bool isBlank(const Line& line) {
    return std::all_of(line.begin(), line.end(),
                       [](const PageText& t) { return t.wholeText().trimmed().isEmpty(); });
}

QString joined(const Line& line) {
    QString text;
    double right = 0;
    for (const PageText& t : line) {
        const QString part = t.wholeText().trimmed();
        if (part.isEmpty()) {
            continue;
        }
        if (!text.isEmpty()) {
            text += t.rect.left() - right > kJoinGapMm ? QStringLiteral("  ") : QString();
        }
        text += part;
        right = t.rect.right();
    }
    return text;
}

}  // namespace

PrintedSheet::PrintedSheet(SheetWriter& out, QString documentTitle)
    : out_(out), documentTitle_(std::move(documentTitle)) {}

void PrintedSheet::add(std::vector<PageText> texts, int pageNumber) {
    // Split by what the texts are part of: a title band may end in the table's captions.
    std::vector<std::pair<BandKind, std::vector<PageText>>> parts;
    for (PageText& t : texts) {
        if (parts.empty() || parts.back().first != t.band) {
            parts.emplace_back(t.band, std::vector<PageText>{});
        }
        parts.back().second.push_back(std::move(t));
    }
    for (auto& [band, part] : parts) {
        const bool repeated =
            pageNumber > 1 && (band == BandKind::Title || band == BandKind::PageHeader ||
                               band == BandKind::ColumnHeader);
        if (band == BandKind::PageFooter || repeated) {
            continue;
        }
        if (band == BandKind::Detail && !started_) {
            // The detail's cells, and the captions' over blank ones (a column left for a pen).
            std::vector<Column> columns = lowestCaptions();
            for (const PageText& t : part) {
                columns.push_back({t.rect.left(), t.rect.right()});
            }
            start(columns);
        }
        for (Line& line : linesOf(std::move(part))) {
            if (started_) {
                write(band, line);
            } else {
                waiting_.emplace_back(band, std::move(line));
            }
        }
    }
}

void PrintedSheet::finish() {
    if (!started_) {
        // No detail line: the columns are those of the lowest caption line, if any.
        start(lowestCaptions());
    }
    out_.finish();
}

std::vector<PrintedSheet::Column> PrintedSheet::lowestCaptions() const {
    std::vector<Column> columns;
    for (const auto& [band, line] : waiting_) {
        if (band == BandKind::ColumnHeader) {
            columns.clear();
            for (const PageText& t : line) {
                columns.push_back({t.rect.left(), t.rect.right()});
            }
        }
    }
    return columns;
}

void PrintedSheet::start(const std::vector<Column>& found) {
    // One column per left edge, reaching to the next column at most (items as wide as their
    // text run to the paper's edge).
    std::vector<Column> sorted = found;
    std::sort(sorted.begin(), sorted.end(),
              [](const Column& a, const Column& b) { return a.left < b.left; });
    columns_.clear();
    for (const Column& c : sorted) {
        if (!columns_.empty() && c.left - columns_.back().left <= kSameColumnMm) {
            columns_.back().right = std::max(columns_.back().right, c.right);
        } else {
            columns_.push_back(c);
        }
    }
    std::vector<double> widths;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (k + 1 < columns_.size()) {
            columns_[k].right = std::min(columns_[k].right, columns_[k + 1].left);
        }
        widths.push_back(columns_[k].right - columns_[k].left);
    }
    out_.begin(widths);
    started_ = true;
    const bool titled = std::any_of(waiting_.begin(), waiting_.end(), [](const auto& w) {
        return (w.first == BandKind::Title || w.first == BandKind::PageHeader) &&
               !isBlank(w.second);
    });
    if (!titled && !documentTitle_.isEmpty()) {
        out_.row(RowRole::Title, {{documentTitle_, ValueKind::Text,
                                   std::max<int>(1, static_cast<int>(columns_.size()))}});
        titled_ = true;
    }
    for (const auto& [band, line] : waiting_) {
        write(band, line);
    }
    waiting_.clear();
}

void PrintedSheet::write(BandKind band, const Line& line) {
    // A detail line prints even when blank; elsewhere a blank line is only room.
    if (band != BandKind::Detail && isBlank(line)) {
        return;
    }
    switch (band) {
        case BandKind::Title:
        case BandKind::PageHeader:
            if (!titled_) {
                out_.row(RowRole::Title, {{joined(line), ValueKind::Text,
                                           std::max<int>(1, static_cast<int>(columns_.size()))}});
                titled_ = true;
            } else {
                out_.row(RowRole::Info, {{joined(line)}});
            }
            break;
        case BandKind::ColumnHeader:
            writeCaptions(line);
            break;
        case BandKind::Detail:
            writeFigures(RowRole::Detail, line);
            break;
        case BandKind::Summary:
            writeFigures(RowRole::Summary, line);
            break;
        case BandKind::PageFooter:
            break;
    }
}

int PrintedSheet::columnOf(const PageText& t, bool byLeft) const {
    // Where the text is anchored: an amount's right end, a centred text's middle, a caption
    // over several columns its left edge.
    const bool right = !byLeft && (t.alignment & Qt::AlignRight);
    const bool centre = !byLeft && (t.alignment & Qt::AlignHCenter);
    const double x = right ? t.rect.right() : centre ? t.rect.center().x() : t.rect.left();
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        const double edge = right ? columns_[k].right : columns_[k].left;
        if (!centre && std::abs(edge - x) <= kSameColumnMm) {
            return static_cast<int>(k);
        }
    }
    int found = 0;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (columns_[k].left <= x) {
            found = static_cast<int>(k);
        }
    }
    return found;
}

int PrintedSheet::spanOf(int column, double right) const {
    int span = 1;
    for (auto k = static_cast<std::size_t>(column) + 1; k < columns_.size(); ++k) {
        if (columns_[k].left < right - kSameColumnMm) {
            ++span;
        }
    }
    return span;
}

void PrintedSheet::writeCaptions(const Line& line) {
    if (columns_.empty()) {
        out_.row(RowRole::Caption, inOrder(line, false));
        return;
    }
    std::vector<SheetCell> cells(columns_.size());
    for (const PageText& t : line) {
        const QString text = t.wholeText().trimmed();
        if (text.isEmpty()) {
            continue;
        }
        const int column = columnOf(t, true);
        SheetCell& cell = cells[static_cast<std::size_t>(column)];
        if (cell.text.isEmpty()) {
            cell = {text, ValueKind::Text, spanOf(column, t.rect.right())};
        } else {
            cell.text += u' ' + text;
        }
    }
    out_.row(RowRole::Caption, cells);
}

void PrintedSheet::writeFigures(RowRole role, const Line& line) {
    if (columns_.empty()) {
        out_.row(role, inOrder(line, true));
        return;
    }
    std::vector<SheetCell> cells(columns_.size());
    std::vector<bool> taken(columns_.size());
    for (const PageText& t : line) {
        if (t.wholeText().isEmpty()) {
            continue;
        }
        const auto column = static_cast<std::size_t>(columnOf(t));
        if (taken[column]) {
            // Not one text to a column (a maker line under the totals): side by side.
            out_.row(role, inOrder(line, true));
            return;
        }
        taken[column] = true;
        cells[column] = {t.wholeText(), t.kind};
    }
    out_.row(role, cells);
}

std::vector<SheetCell> PrintedSheet::inOrder(const Line& line, bool typed) const {
    std::vector<SheetCell> cells;
    for (const PageText& t : line) {
        if (!t.wholeText().trimmed().isEmpty()) {
            cells.push_back({t.wholeText(), typed ? t.kind : ValueKind::Text});
        }
    }
    return cells;
}

void PrintedSheet::addPage(const Page& page) {
    addPage(Page(page));
}

void PrintedSheet::addPage(Page&& page) {
    std::vector<PageText> band;
    for (PageText& t : page.texts) {
        if (!band.empty() && band.back().bandSerial != t.bandSerial) {
            add(std::move(band), page.number);
            band.clear();
        }
        band.push_back(std::move(t));
    }
    if (!band.empty()) {
        add(std::move(band), page.number);
    }
}

void writePrintedSheet(const ReportDocument& document, SheetWriter& out) {
    PrintedSheet sheet(out, document.title);
    for (const Page& page : document.pages) {
        sheet.addPage(page);
    }
    sheet.finish();
}

void SheetPages::begin(const ReportDocument& outline, int) {
    sheet_ = std::make_unique<PrintedSheet>(out_, outline.title);
}

void SheetPages::page(Page&& page) {
    sheet_->addPage(std::move(page));
}

void SheetPages::finish() {
    sheet_->finish();
}

}  // namespace orbista::report
