#include "common/datepicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace orbista {

namespace {

const QString kShown = QStringLiteral("yyyy-MM-dd");

bool isDateKey(const QString& text) {
    return text.size() == 1 && (text[0].isDigit() || QStringLiteral("-/.").contains(text[0]));
}

}  // namespace

DatePicker::DatePicker(const QDateTime& value, QWidget* parent)
    : QDateTimeEdit(value, parent), value_(value) {
    setDisplayFormat(kShown);
    setCalendarPopup(true);
    connect(this, &QDateTimeEdit::dateChanged, this,
            [this](QDate day) { value_ = QDateTime(day, value_.time()); });
}

void DatePicker::setValue(const QDateTime& value) {
    value_ = value;
    setDateTime(value);
    value_ = value;  // the edit may have dropped the time of day
}

std::optional<QDate> DatePicker::typedDay(const QString& text, bool complete) {
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})$"));
    const QString t = text.trimmed();
    int year = 0;
    int month = 0;
    int day = 0;
    if (const auto m = compact.match(t); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else if (const auto s = separated.match(t); s.hasMatch()) {
        if (complete && (s.captured(3).size() < 2 || s.captured(4).size() < 2)) {
            return std::nullopt;
        }
        year = s.captured(1).toInt();
        month = s.captured(3).toInt();
        day = s.captured(4).toInt();
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    typedWhole_ = false;
    const QString text = event->text();
    if (isDateKey(text) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit* edit = lineEdit();
        const bool wholeOrYear =
            edit->selectedText() == edit->text() || currentSection() == QDateTimeEdit::YearSection;
        if (!typing_ && text[0].isDigit() && wholeOrYear) {
            typing_ = true;  // a new date replaces the old one, year and all
            const QSignalBlocker quiet(edit);
            edit->setText(QString());
        }
        if (typing_) {
            // The picker's own section editing does not see the text until it is a date.
            {
                const QSignalBlocker quiet(edit);
                edit->insert(text);
            }
            if (const auto day = typedDay(edit->text(), true)) {
                typing_ = false;
                typedWhole_ = true;
                setValue(QDateTime(*day, value_.time()));
            }
            event->accept();
            return;
        }
    } else if (typing_ && event->key() == Qt::Key_Backspace) {
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->backspace();
        event->accept();
        return;
    } else if (typing_ && event->key() == Qt::Key_Escape) {
        typing_ = false;
        setValue(value_);  // the date as it was
        event->accept();
        return;
    } else {
        finishTyping();
    }
    QDateTimeEdit::keyPressEvent(event);
}

void DatePicker::finishTyping() {
    if (!typing_) {
        return;
    }
    typing_ = false;
    // "2026-11-1" is a whole date once the clerk leaves the box; anything else was no date
    // and the picker shows its date again.
    const auto day = typedDay(lineEdit()->text());
    setValue(day ? QDateTime(*day, value_.time()) : value_);
}

bool DatePicker::focusNextPrevChild(bool next) {
    if (typing_ || typedWhole_) {
        // A whole date was typed: Tab takes it and goes on to the next box, not to the month.
        finishTyping();
        typedWhole_ = false;
        return QWidget::focusNextPrevChild(next);
    }
    return QDateTimeEdit::focusNextPrevChild(next);
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    finishTyping();
    typedWhole_ = false;
    QDateTimeEdit::focusOutEvent(event);  // takes what was typed, or shows the date again
}

QValidator::State DatePicker::validate(QString& input, int& pos) const {
    if (!typing_) {
        return QDateTimeEdit::validate(input, pos);
    }
    static const QRegularExpression growing(
        QStringLiteral("^\\d{0,8}$|^\\d{4}[-/.]\\d{0,2}$|^\\d{4}([-/.])\\d{1,2}\\1\\d{0,2}$"));
    if (typedDay(input, true)) {
        return QValidator::Acceptable;
    }
    return growing.match(input.trimmed()).hasMatch() ? QValidator::Intermediate
                                                     : QValidator::Invalid;
}

void DatePicker::fixup(QString& input) const {
    if (const auto day = typedDay(input)) {
        input = day->toString(kShown);
        return;
    }
    QDateTimeEdit::fixup(input);
}

QDateTime DatePicker::dateTimeFromText(const QString& text) const {
    if (const auto day = typedDay(text)) {
        return QDateTime(*day, value_.time());
    }
    return QDateTimeEdit::dateTimeFromText(text);
}

}  // namespace orbista
