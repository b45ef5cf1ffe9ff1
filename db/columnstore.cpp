/*
 * Stores one column of result values compactly: each cell is a storage kind plus a 64-bit payload,
 * and texts live in one shared UTF-16 buffer. Leading NULLs are only counted, a per-cell kind
 * array appears only once kinds differ, and payloads stay in 32-bit cells until one no longer
 * fits. Texts shaped as a full date and time are kept as seconds since 2000. Other texts are
 * length-prefixed in chars_, and a repeat of the previous text, or of a short one found in an
 * open-addressing hash table, reuses the stored copy. The table switches itself off for columns of
 * mostly distinct texts.
 */
#include "db/columnstore.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

namespace orbista {

namespace {

constexpr std::int64_t kDaysTo2000 = 10957;  // 1970-01-01 to 2000-01-01
constexpr std::int64_t kSecondsPerDay = 86400;
// The top bit of the first unit flags a two-unit header, so one unit holds lengths up to 0x7FFF.
constexpr char16_t kLongLength = 0x8000;  // a length in two units
constexpr qsizetype kTableTextMax = 64;   // longer texts (notes) are seldom repeated
// The hash table stops growing at 131072 slots.
constexpr std::size_t kTableMaxSlots = std::size_t{1} << 17;
// The low 32 bits of an entry hold the text's start plus one.
constexpr std::uint64_t kStartMask = 0xFFFFFFFF;

std::uint64_t entryOf(std::size_t hash, std::int64_t start) {
    // The hash's low 32 bits go into the high half. Storing start+1 keeps every entry nonzero,
    // since 0 marks an empty slot.
    return (static_cast<std::uint64_t>(hash) << 32) | static_cast<std::uint64_t>(start + 1);
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day at the end of the year. An era is 400 years of
    // 146097 days, and 719468 shifts the count so that it starts at 1970-01-01.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    // This inverts daysFromCivil: it finds the era and the day within it, then the year, month and
    // day, moving January and February back into the next civil year.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// "yyyy-mm-dd hh:nn:ss" (a real day and time) as seconds since 2000-01-01, or false.
template <typename Unit>
bool secondsOf(const Unit* t, qsizetype size, std::int64_t& seconds) {
    // The template takes UTF-16 units or raw UTF-8 bytes, so both append paths test without
    // converting. Exactly 19 units are needed, with the separators in place.
    if (size != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') {
        return false;
    }
    int field[6] = {};
    static constexpr int kStart[6] = {0, 5, 8, 11, 14, 17};
    for (int f = 0; f < 6; ++f) {
        const int digits = f == 0 ? 4 : 2;
        for (int i = kStart[f]; i < kStart[f] + digits; ++i) {
            // Widening to unsigned makes any non-ASCII unit fail the digit test.
            const auto c = static_cast<unsigned>(t[i]);
            if (c < '0' || c > '9') {
                return false;
            }
            field[f] = field[f] * 10 + static_cast<int>(c - '0');
        }
    }
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int month = field[1];
    // A day past the month's length fails, except 29 February in a leap year. Hours run to 23 and
    // minutes and seconds to 59, so 01:02:03 adds 3723 seconds to the day.
    if (month < 1 || month > 12 || field[2] < 1 ||
        field[2] > kMonthDays[month - 1] + (month == 2 && leapYear(field[0])) || field[3] > 23 ||
        field[4] > 59 || field[5] > 59) {
        return false;
    }
    const std::int64_t days =
        daysFromCivil(field[0], static_cast<unsigned>(month), static_cast<unsigned>(field[2])) -
        kDaysTo2000;
    seconds = days * kSecondsPerDay + field[3] * 3600 + field[4] * 60 + field[5];
    return true;
}

// Inline: most texts are a few units, too short to pay for a call.
bool sameText(QStringView a, QStringView b) {
    // The sizes are compared first, so unequal lengths never read past the shorter text.
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
}

// UTF-8 of the basic plane (ASCII and the one- to three-byte forms: all of Chinese) into
// UTF-16; nullptr at anything else.
char16_t* decodeBmp(const unsigned char* in, qsizetype size, char16_t* out) {
    const unsigned char* const end = in + size;
    // Each step writes one unit for one to three bytes, so the output never outgrows the byte
    // count.
    while (in < end) {
        const unsigned c = *in;
        if (c < 0x80) {
            *out++ = static_cast<char16_t>(c);
            ++in;
        } else if (c >= 0xC2 && c < 0xE0 && end - in >= 2 && (in[1] & 0xC0) == 0x80) {
            *out++ = static_cast<char16_t>(((c & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else if (c >= 0xE0 && c < 0xF0 && end - in >= 3 && (in[1] & 0xC0) == 0x80 &&
                   (in[2] & 0xC0) == 0x80) {
            const unsigned u = ((c & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F);
            if (u < 0x800 || (u >= 0xD800 && u < 0xE000)) {
                return nullptr;  // overlong, or a surrogate written as a character
            }
            *out++ = static_cast<char16_t>(u);
            in += 3;
        } else {
            // Four-byte forms, stray continuation bytes, overlong two-byte leads and cut-off
            // sequences all stop here; the caller then falls back.
            return nullptr;
        }
    }
    return out;
}

bool fitsNarrow(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

ColumnStore::Storage ColumnStore::storage(int row) const {
    // Rows before the first stored value are the counted leading NULLs; later rows are shifted
    // back by that count.
    if (row < leadingNulls_) {
        return Storage::Null;
    }
    // Without a kind array every stored cell has uniform_'s kind.
    return kinds_.empty() ? uniform_ : kinds_[static_cast<std::size_t>(row - leadingNulls_)];
}

std::int64_t ColumnStore::payload(int row) const {
    if (row < leadingNulls_) {
        return 0;
    }
    const auto i = static_cast<std::size_t>(row - leadingNulls_);
    // wide_ chooses between the 64-bit and 32-bit payload arrays.
    return wide_ ? cells_[i] : narrow_[i];
}

void ColumnStore::appendNull() {
    // While nothing has been stored, a NULL is only counted: three NULLs and then a value leave
    // leadingNulls_ at 3 and stored_ at 1.
    if (stored_ == 0) {
        ++leadingNulls_;
        return;
    }
    push(Storage::Null, 0);
}

void ColumnStore::appendReal(double value) {
    // Prices stored as REAL are mostly whole ten-thousandths; they then fit a narrow cell
    // and read back as the very same double.
    const double scaled = value * 10000.0;
    // Negative zero and values too large for a narrow cell keep their double bits. NaN also fails
    // the size test. Example: 12.5 scales to 125000, reads back as 12.5, and is stored as Decimal
    // 125000.
    if (std::abs(scaled) < 2147483647.0 && !(value == 0.0 && std::signbit(value))) {
        const std::int64_t raw = std::llround(scaled);
        if (static_cast<double>(raw) / 10000.0 == value) {
            push(Storage::Decimal, raw);
            return;
        }
    }
    push(Storage::Real, std::bit_cast<std::int64_t>(value));
}

void ColumnStore::push(Storage storage, std::int64_t payload) {
    // The first stored value fixes uniform_. The first different kind then fills kinds_ with
    // stored_ copies of uniform_, and from then on every push appends its kind.
    if (stored_ == 0) {
        uniform_ = storage;
    } else if (kinds_.empty() && storage != uniform_) {
        kinds_.assign(stored_, uniform_);
    }
    if (!kinds_.empty()) {
        kinds_.push_back(storage);
    }
    // One payload outside 32 bits switches the whole column to 64-bit cells for good.
    if (!wide_ && !fitsNarrow(payload)) {
        widen();
    }
    if (wide_) {
        cells_.push_back(payload);
    } else {
        narrow_.push_back(static_cast<std::int32_t>(payload));
    }
    ++stored_;
}

void ColumnStore::widen() {
    // Every narrow cell is copied into 64-bit cells, and the narrow array's memory is released.
    cells_.assign(narrow_.begin(), narrow_.end());
    narrow_ = {};
    wide_ = true;
}

void ColumnStore::appendText(QStringView text) {
    std::int64_t seconds = 0;
    if (secondsOf(text.utf16(), text.size(), seconds)) {
        push(Storage::Seconds, seconds);
        return;
    }
    const std::size_t start = chars_.size();
    const auto length = static_cast<std::size_t>(text.size());
    if (length < kLongLength) {
        chars_.push_back(static_cast<char16_t>(length));
    } else {
        // Example: a length of 70000 is written as 0x8001, then 4464 (70000 & 0xFFFF).
        chars_.push_back(static_cast<char16_t>(kLongLength | (length >> 16)));
        chars_.push_back(static_cast<char16_t>(length & 0xFFFF));
    }
    chars_.insert(chars_.end(), text.utf16(), text.utf16() + length);
    // settleText may drop the copy just written and return the start of an earlier equal text.
    push(Storage::Text, settleText(start));
}

void ColumnStore::appendUtf8(const char* bytes, qsizetype size) {
    std::int64_t seconds = 0;
    if (secondsOf(reinterpret_cast<const unsigned char*>(bytes), size, seconds)) {
        push(Storage::Seconds, seconds);
        return;
    }
    // No more units than bytes, so the length's room is known before decoding.
    const std::size_t start = chars_.size();
    // The header size follows the byte count, not the decoded length. text() reads the flag bit,
    // so a two-unit header holding a short length still reads back correctly.
    const std::size_t header = size < kLongLength ? 1 : 2;
    chars_.resize(start + header + static_cast<std::size_t>(size));
    char16_t* out = chars_.data() + start + header;
    char16_t* end = decodeBmp(reinterpret_cast<const unsigned char*>(bytes), size, out);
    if (!end) {
        // Beyond the one- to three-byte forms, or not UTF-8 at all: Qt's decoder decides.
        // Stateless: every value is whole; a byte-order mark inside a value stays.
        thread_local QStringDecoder utf8(
            QStringDecoder::Utf8,
            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        // appendToBuffer writes straight into the reserved room and returns the end of what it
        // wrote. The decoder is one per thread, shared by every column on it.
        end = reinterpret_cast<char16_t*>(
            utf8.appendToBuffer(reinterpret_cast<QChar*>(out), QByteArrayView(bytes, size)));
    }
    const auto length = static_cast<std::size_t>(end - out);
    // The unused room reserved for the byte count is trimmed before the header is written.
    chars_.resize(start + header + length);
    if (header == 1) {
        chars_[start] = static_cast<char16_t>(length);
    } else {
        chars_[start] = static_cast<char16_t>(kLongLength | (length >> 16));
        chars_[start + 1] = static_cast<char16_t>(length & 0xFFFF);
    }
    push(Storage::Text, settleText(start));
}

QStringView ColumnStore::text(std::int64_t payload) const {
    // A text payload is the offset of its header in chars_. The returned view points into chars_,
    // so it goes stale once chars_ is resized.
    const char16_t* p = chars_.data() + payload;
    qsizetype length = p[0];
    if (length & kLongLength) {
        length = (static_cast<qsizetype>(length & ~kLongLength) << 16) | p[1];
        return {p + 2, length};
    }
    return {p + 1, length};
}

std::int64_t ColumnStore::settleText(std::size_t start) {
    const QStringView added = text(static_cast<std::int64_t>(start));
    const auto drop = [&](std::int64_t kept) {
        chars_.resize(start);
        return kept;
    };
    // The cheapest check comes first: a repeat of the previous cell's text, which is common in
    // sorted or grouped columns.
    if (lastText_ >= 0 && sameText(text(lastText_), added)) {
        return drop(lastText_);
    }
    const auto kept = static_cast<std::int64_t>(start);
    if (!tableOff_ && added.size() <= kTableTextMax) {
        const std::size_t hash = qHash(added);
        // lookup returns either the slot holding an equal text or the first empty slot on the
        // probe path.
        const std::size_t slot = table_.empty() ? 0 : lookup(hash, added.utf16(), added.size());
        if (!table_.empty() && table_[slot] != 0) {
            ++tableHits_;
            // On a hit the just-appended copy is dropped, and the earlier start, read from the
            // entry's low half, becomes the payload.
            lastText_ = static_cast<std::int64_t>(table_[slot] & kStartMask) - 1;
            return drop(lastText_);
        }
        remember(hash, kept);
    }
    lastText_ = kept;
    return kept;
}

std::size_t ColumnStore::lookup(std::size_t hash, const char16_t* text, qsizetype length) const {
    const std::size_t mask = table_.size() - 1;
    const auto high = static_cast<std::uint32_t>(hash);
    // Linear probing over a power-of-two table; remember keeps at most half the slots used, so an
    // empty slot ends the loop.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = table_[slot];
        if (entry == 0) {
            return slot;
        }
        // The stored hash half is compared before the texts, so most non-matching slots are
        // skipped without a text compare.
        if (static_cast<std::uint32_t>(entry >> 32) == high) {
            const QStringView held = this->text(static_cast<std::int64_t>(entry & kStartMask) - 1);
            if (sameText(held, QStringView(text, length))) {
                return slot;
            }
        }
    }
}

void ColumnStore::remember(std::size_t hash, std::int64_t start) {
    // A start that no longer fits the entry's 32 bits turns the table off and frees it.
    if (start >= std::numeric_limits<std::uint32_t>::max()) {
        tableOff_ = true;
        table_ = {};
        return;
    }
    if ((tableUsed_ + 1) * 2 > table_.size()) {
        // A column of mostly distinct texts (document numbers) stops looking.
        if (tableUsed_ >= 1024 && tableHits_ < tableUsed_) {
            tableOff_ = true;
            table_ = {};
            return;
        }
        if (table_.size() >= kTableMaxSlots) {
            return;  // full: the texts already in it are still found
        }
        growTable();
    }
    const QStringView added = text(start);
    table_[lookup(hash, added.utf16(), added.size())] = entryOf(hash, start);
    ++tableUsed_;
}

void ColumnStore::growTable() {
    std::vector<std::uint64_t> old = std::move(table_);
    // The table starts at 64 slots and doubles; entries are reinserted by their stored hash half.
    table_.assign(old.empty() ? 64 : old.size() * 2, 0);
    const std::size_t mask = table_.size() - 1;
    for (const std::uint64_t entry : old) {
        if (entry != 0) {
            // The full hash is gone; its low half still spreads the slots.
            std::size_t slot = (entry >> 32) & mask;
            while (table_[slot] != 0) {
                slot = (slot + 1) & mask;
            }
            table_[slot] = entry;
        }
    }
}

void ColumnStore::secondsParts(std::int64_t seconds, int parts[6]) {
    // Division truncates toward zero, so a negative remainder borrows a day: -1 seconds becomes
    // 23:59:59 of the day before the base date.
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    civilFromDays(days + kDaysTo2000, parts[0], parts[1], parts[2]);
    parts[3] = static_cast<int>(rest / 3600);
    parts[4] = static_cast<int>(rest / 60 % 60);
    parts[5] = static_cast<int>(rest % 60);
}

QString ColumnStore::secondsText(std::int64_t seconds) {
    int p[6];
    secondsParts(seconds, p);
    char buffer[32];
    // The format yields 19 characters for a four-digit year, and only those 19 are taken.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p[0], p[1], p[2], p[3],
                  p[4], p[5]);
    return QString::fromLatin1(buffer, 19);
}

}  // namespace orbista
