#pragma once

#include <QString>
#include <QStringList>

#include <QHash>

#include <functional>
#include <optional>

namespace orbista {

class Database;

struct OperatorRow {
    QString code;
    QString name;
    QString password;
    QString grade;  // as stored; the login trims it
};

// The login's statements on data_oper. Code and password take part only as bound values, so
// a quote or "%" in either matches exactly or fails.
class OperatorLogin {
  public:
    enum class Outcome { Admitted, NoSuchCode, WrongPassword, GradeRefused };

    explicit OperatorLogin(Database& db) : db_(db) {}

    // "select * from data_oper where code=:a1": the first row for the code.
    std::optional<OperatorRow> lookup(const QString& code);
    // The code and password matched together; nullopt when the password does not match.
    std::optional<OperatorRow> match(const QString& code, const QString& password);
    // The grades the finance client admits, after trimming.
    static bool isAdmittedGrade(const QString& trimmedGrade);
    // The statement texts sent, for the T-SQL syntax check.
    static QStringList statements();

  private:
    Database& db_;
};

// Slows password guessing: the first few wrong passwords for a code cost nothing, then each
// further try must wait longer after the last wrong one (2, 4, 8 … up to 60 seconds). The
// right password clears the code's count. The login and the password change share it.
class PasswordGuard {
  public:
    static constexpr int kFreeTries = 3;
    static constexpr int kLongestWaitSeconds = 60;

    static PasswordGuard& shared();

    // Seconds still to wait before a password for `code` may be checked; 0 when it may now.
    int secondsToWait(const QString& code) const;
    void failed(const QString& code);
    void succeeded(const QString& code);
    // What the operator is told while the wait lasts.
    static QString waitMessage(int seconds);

    // Tests: the clock in milliseconds (empty restores the real one) and a clean slate.
    void setClock(std::function<qint64()> now);
    void clear() { tries_.clear(); }

  private:
    struct Tries {
        int wrong = 0;
        qint64 lastWrongMs = 0;
    };
    qint64 now() const;

    QHash<QString, Tries> tries_;
    std::function<qint64()> clock_;
};

}  // namespace orbista
