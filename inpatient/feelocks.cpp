/*
 * Runs the fee lock and fee unlock query windows. variants() holds one row per window, and
 * variant() picks a row by class name. The constructor binds the two result sets to their grids,
 * choosing the log columns by Kind, and connects the buttons. FormActivate reloads the number
 * list, bitbtnqueryClick fills page 1 from patientsInState, and queryClick fills page 2 from logOf
 * for the typed number. Each database step runs inside guarded.
 */
#include "inpatient/feelocks.h"

#include "common/codeentry.h"
#include "common/session.h"
#include "db/database.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace orbista {

using feelocks::Kind;

namespace {

const QString kAsk = QStringLiteral("系统操作提示：");

// Each pair is a field name and its column header, listed in display order; the entries are UTF-8
// literals converted with fromUtf8.
QList<GridColumn> patientColumns() {
    const char* const columns[][2] = {
        {"code", "住院ID号"},    {"name", "姓名"},        {"sex", "性别"},
        {"indepa", "入院科室"},  {"cwh", "床位号"},       {"doctor", "诊断医生"},
        {"address", "联系地址"}, {"tel", "联系电话"},     {"lxr", "联系人"},
        {"recman", "登记员"},    {"status1", "费用状态"}, {"status2", "费用状态2"}};
    QList<GridColumn> list;
    for (const auto& c : columns) {
        list.append({QString::fromUtf8(c[0]), QString::fromUtf8(c[1])});
    }
    return list;
}

// Apart from the field names, the two logs differ in date format: the lock date is shown to the
// minute, and the unlock date is shown as a full date and time.
QList<GridColumn> logColumns(Kind kind) {
    using F = GridColumn::Format;
    if (kind == Kind::Lock) {
        return {{QStringLiteral("code"), QStringLiteral("住院号")},
                {QStringLiteral("lockdate"), QStringLiteral("锁定日期"), F::Minutes},
                {QStringLiteral("lockmemo"), QStringLiteral("锁定原因")},
                {QStringLiteral("recman"), QStringLiteral("登记员")}};
    }
    return {{QStringLiteral("code"), QStringLiteral("住院号")},
            {QStringLiteral("unlockdate"), QStringLiteral("解锁日期"), F::DateTime},
            {QStringLiteral("unlockmemo"), QStringLiteral("解锁原因")},
            {QStringLiteral("recman"), QStringLiteral("登记员")}};
}

}  // namespace

// The table is a function-local static built on first call. It lives for the rest of the program,
// which the screen relies on because it keeps variant_ as a reference into it.
const QList<FeeLockScreen::Variant>& FeeLockScreen::variants() {
    static const QList<Variant> table{
        {QStringLiteral("Tfrmzy_query_lock"), QStringLiteral("frmzy_query_lock"),
         QStringLiteral("费用上锁查询"), Kind::Lock, QStringLiteral("在院患者锁定查询"),
         QStringLiteral("锁定情况查询"), QStringLiteral("费用上锁情况查询")},
        {QStringLiteral("Tfrmzy_query_unlock"), QStringLiteral("frmzy_query_unlock"),
         QStringLiteral("费用解锁查询"), Kind::Unlock, QStringLiteral("在院患者解锁查询"),
         QStringLiteral("解锁情况查询"), QStringLiteral("费用解锁查询   住院管理系统")},
    };
    return table;
}

const FeeLockScreen::Variant& FeeLockScreen::variant(const QString& className) {
    for (const Variant& v : variants()) {
        if (v.className == className) {
            return v;
        }
    }
    // An unknown class name yields the lock row rather than an error.
    return variants().front();
}

FeeLockScreen::FeeLockScreen(Database& db, const Variant& variant, QWidget* owner)
    : QueryScreen(owner, variant.objectName, variant.caption),
      db_(db),
      variant_(variant),
      ui_(buildForm()) {
    ADOQueryzy_in.shownIn(ui_.patientsGrid, patientColumns());
    ADOQueryzy_log.shownIn(ui_.logGrid, logColumns(variant.kind));
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.logQueryButton, &QPushButton::clicked, this, [this] { queryClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_.logCloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // In the lock window, runOnEnter makes Enter in the number box run the log query button.
    if (locks()) {
        runOnEnter(ui_.admission, ui_.logQueryButton);
    } else {
        onEnter(ui_.admission, [] {});  // only the button runs the unlock log
    }
}

void FeeLockScreen::FormActivate() {
    QueryScreen::FormActivate();
    guarded([this] {
        // The typed text is saved before the list is refilled and put back afterwards, so
        // reloading the list leaves the box showing what the user had entered.
        const QString typed = ui_.admission->currentText();
        fillCombo(ui_.admission, fieldValues(db_, feelocks::numbersInHospital(variant_.kind),
                                             QStringLiteral("code")));
        ui_.admission->setEditText(typed);
    });
}

void FeeLockScreen::bitbtnqueryClick() {
    guarded(
        [this] {
            // The patient query takes nothing from the form; only variant_.kind chooses the lock
            // or unlock state.
            auto patients = db_.query(feelocks::patientsInState(variant_.kind));
            if (patients->isEmpty()) {
                // Whatever the page showed before stays; on first use it stays blank.
                message(QStringLiteral("没有符合条件的在院患者！"), kAsk);
                return;
            }
            ADOQueryzy_in.reset(std::move(patients));
        },
        true);
}

void FeeLockScreen::queryClick() {
    guarded(
        [this] {
            // Unlike page 1, the log result is bound even when it is empty, so a search that finds
            // nothing clears the log grid. Focus then returns to the number box for the next
            // entry.
            ResultSet& log = ADOQueryzy_log.reset(
                db_.query(feelocks::logOf(variant_.kind, ui_.admission->currentText())));
            if (log.isEmpty()) {
                message(QStringLiteral("没有符合条件的数据！"), kAsk);
                ui_.admission->setFocus();
            }
        },
        true);
}

}  // namespace orbista
