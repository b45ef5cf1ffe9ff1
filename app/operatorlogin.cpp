/*
 * Runs the login's two bound-parameter queries on data_oper. Alongside them, PasswordGuard counts
 * wrong passwords per operator code and turns that count into a growing wait.
 * PasswordGuard::shared is a single process-wide instance. Callers ask secondsToWait before
 * checking a password, then report failed or succeeded.
 */
#include "app/operatorlogin.h"

#include "db/database.h"

#include <QDateTime>

#include <algorithm>

namespace orbista {

namespace {

const QString kLookup = QStringLiteral("select * from data_oper\nwhere code=:a1");
const QString kMatch = QStringLiteral("select * from data_oper\nwhere code=:a1 and pass=:a2");

OperatorRow rowOf(ResultSet& rs) {
    return {rs.text(u"code"), rs.text(u"name"), rs.text(u"pass"), rs.text(u"grade")};
}

}  // namespace

std::optional<OperatorRow> OperatorLogin::lookup(const QString& code) {
    auto rs = db_.query(kLookup, {{":a1", code}});
    if (rs->isEmpty()) {
        return std::nullopt;
    }
    return rowOf(*rs);
}

std::optional<OperatorRow> OperatorLogin::match(const QString& code, const QString& password) {
    auto rs = db_.query(kMatch, {{":a1", code}, {":a2", password}});
    if (rs->isEmpty()) {
        return std::nullopt;
    }
    return rowOf(*rs);
}

QStringList OperatorLogin::statements() {
    return {kLookup, kMatch};
}

bool OperatorLogin::isAdmittedGrade(const QString& trimmedGrade) {
    return trimmedGrade == u"财务科查询" || trimmedGrade == u"系统管理员";
}

PasswordGuard& PasswordGuard::shared() {
    static PasswordGuard guard;
    return guard;
}

qint64 PasswordGuard::now() const {
    // An empty clock_ falls back to wall-clock milliseconds, so setClock with an empty function
    // restores real time.
    return clock_ ? clock_() : QDateTime::currentMSecsSinceEpoch();
}

void PasswordGuard::setClock(std::function<qint64()> now) {
    clock_ = std::move(now);
}

int PasswordGuard::secondsToWait(const QString& code) const {
    const auto it = tries_.constFind(code);
    if (it == tries_.constEnd() || it->wrong < kFreeTries) {
        return 0;
    }
    // With kFreeTries 3, the third wrong try gives 0 doublings and a 2 s wait, and the fourth
    // gives 4 s. At the eighth, doublings reach their cap of 5, giving 64 s, which the min then
    // clips to 60 s.
    const int doublings = std::min(it->wrong - kFreeTries, 5);
    const qint64 waitMs = std::min<qint64>(qint64{2000} << doublings, kLongestWaitSeconds * 1000);
    const qint64 left = it->lastWrongMs + waitMs - now();
    // Rounds up, so 1 ms left reports 1 second and a wait still running is never shown as 0.
    return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

void PasswordGuard::failed(const QString& code) {
    Tries& t = tries_[code];
    ++t.wrong;
    t.lastWrongMs = now();
}

void PasswordGuard::succeeded(const QString& code) {
    tries_.remove(code);
}

QString PasswordGuard::waitMessage(int seconds) {
    return QStringLiteral("密码错误次数过多，请 %1 秒后再试。").arg(seconds);
}

}  // namespace orbista
