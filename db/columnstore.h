#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace orbista {

// The cells of one result column, kept small: a year of charge lines is millions of cells.
// - Cells are 32 bits while every value fits, 64 bits from the first one that does not.
// - The kind of a cell is kept per cell only once a column holds more than one kind.
// - Texts sit back to back in one buffer, each once: a text seen before in the column (a
//   department, a doctor, a cashier) points at its first copy.
// - A "yyyy-mm-dd hh:nn:ss" text is kept as seconds since 2000-01-01, 32 bits until 2068.
// - Rows before the first value are not stored: a column nobody filled costs nothing.
class ColumnStore {
  public:
    enum class Storage : std::uint8_t {
        Null,
        Integer,
        Real,        // the double's bits
        Decimal,     // a double that is exactly a number of ten-thousandths
        DateTimeMs,  // milliseconds since the epoch
        Seconds,     // a "yyyy-mm-dd hh:nn:ss" text, seconds since 2000-01-01 00:00:00
        Text,        // where the text starts in the text buffer
        Money,       // exact ten-thousandths (calculated columns)
    };

    int rows() const { return leadingNulls_ + static_cast<int>(stored_); }
    Storage storage(int row) const;
    std::int64_t payload(int row) const;

    void appendNull();
    void appendInteger(std::int64_t value) { push(Storage::Integer, value); }
    void appendReal(double value);
    void appendDateTimeMs(std::int64_t ms) { push(Storage::DateTimeMs, ms); }
    void appendMoney(std::int64_t raw) { push(Storage::Money, raw); }
    void appendText(QStringView text);
    // A text as SQLite hands it over: UTF-8, decoded straight into the text buffer.
    void appendUtf8(const char* bytes, qsizetype size);

    // The text of a Text payload; valid until the next append.
    QStringView text(std::int64_t payload) const;
    static QString secondsText(std::int64_t seconds);
    static void secondsParts(std::int64_t seconds, int parts[6]);

  private:
    void push(Storage storage, std::int64_t payload);
    void widen();
    // Keeps the text that was just written at the end of the buffer from `start`, or drops
    // it again when the column already holds it; returns where the kept copy starts.
    std::int64_t settleText(std::size_t start);
    std::size_t lookup(std::size_t hash, const char16_t* text, qsizetype length) const;
    void remember(std::size_t hash, std::int64_t start);
    void growTable();

    int leadingNulls_ = 0;
    std::size_t stored_ = 0;
    Storage uniform_ = Storage::Null;
    std::vector<Storage> kinds_;  // empty while every stored cell is of kind uniform_
    bool wide_ = false;
    std::vector<std::int32_t> narrow_;
    std::vector<std::int64_t> cells_;
    // A text is its length (one unit, or two with the top bit set) and its units.
    std::vector<char16_t> chars_;
    std::int64_t lastText_ = -1;
    // Open addressing over the distinct texts: the hash's low half above where the text
    // starts (+1; 0 is an empty slot).
    std::vector<std::uint64_t> table_;
    std::size_t tableUsed_ = 0;
    std::size_t tableHits_ = 0;
    bool tableOff_ = false;
};

}  // namespace orbista
