#pragma once

#include <QDateTimeEdit>

#include <optional>

namespace orbista {

// A date picker that shows "yyyy-mm-dd" but, like the hospital's old pickers, carries a time
// of day with its date: picking another day keeps the time, and value() returns both.
//
// A whole date can be typed over it as a clerk writes one: "20261101", "2026-11-01",
// "2026/11/01" or "2026.11.01" (month and day may drop their leading zero). Typing a digit over
// the whole text or the year starts a new date; the month or day alone are edited in place.
class DatePicker : public QDateTimeEdit {
    Q_OBJECT
  public:
    explicit DatePicker(const QDateTime& value, QWidget* parent = nullptr);

    QDateTime value() const { return value_; }
    void setValue(const QDateTime& value);

    // The day a clerk's typed text names, in any of the forms above; nullopt when none.
    // `complete` asks for the forms that cannot grow any longer (eight digits, or two-digit
    // month and day).
    static std::optional<QDate> typedDay(const QString& text, bool complete = false);
    using QDateTimeEdit::lineEdit;  // what the clerk sees typed so far

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;

  private:
    void finishTyping();

    QDateTime value_;
    bool typing_ = false;      // a whole date is being typed, not one section
    bool typedWhole_ = false;  // a whole date was just typed: Tab leaves the picker
};

}  // namespace orbista
