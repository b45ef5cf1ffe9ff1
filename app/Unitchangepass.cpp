/*
 * Lets the logged-in operator change their password. The operator's name comes from the session,
 * and the old password is checked against the one the session holds, subject to PasswordGuard's
 * waiting time. A save then runs one parameterised update of data_oper inside a transaction. Enter
 * presses are caught by the event filter, which moves the operator from the verify box to the new
 * box, then to the confirm box, then to saving. The same filter highlights whichever box has the
 * focus.
 */
#include "app/Unitchangepass.h"

#include "app/operatorlogin.h"
#include "common/prompts.h"
#include "common/session.h"
#include "db/database.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orbista {

namespace {

// :a1 takes the new password and :a2 the operator code; statements() hands this same text out.
const QString kUpdatePassword = QStringLiteral("update data_oper set pass=:a1 where code=:a2");

// The Base role is a line edit's field background; the event filter uses this to show which box
// has the focus.
void colour(QLineEdit* edit, const QColor& c) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, c);
    edit->setPalette(p);
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint keeps a title bar but drops the usual minimise,
// maximise and close buttons, leaving the Close button to reject.
Tfrmchangepass::Tfrmchangepass(Database& db, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), db_(db) {
    setObjectName(QStringLiteral("frmchangepass"));
    setWindowTitle(QStringLiteral("密码更换"));
    setModal(true);

    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    // Display only: FormActivate fills it with the session's operator name, and it gets no event
    // filter.
    Edit3->setEnabled(false);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit* e : {Edit4, Edit1, Edit2}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(20);  // what data_oper.pass holds
        // Only these three boxes get the filter, so only they take the focus colouring and Enter
        // routing.
        e->installEventFilter(this);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("当前操作员："), Edit3);
    form->addRow(QStringLiteral("验证密码:"), Edit4);
    form->addRow(QStringLiteral("新建密码："), Edit1);
    form->addRow(QStringLiteral("确认密码："), Edit2);

    auto* save = new QPushButton(QStringLiteral("修改(&S)"), this);
    save->setObjectName(QStringLiteral("bitbtnsave"));
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close->setObjectName(QStringLiteral("SpeedButton3"));
    for (QPushButton* b : {save, close}) {
        b->setFlat(true);
        b->setAutoDefault(false);
        // With autoDefault off and no focus, no button becomes the default and clicking one never
        // moves the focus out of a box, so Enter is left entirely to the event filter.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(save, &QPushButton::clicked, this, [this] { bitbtnsaveClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Tab runs new box, confirm box, verify box; the focus starts in the verify box.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit4);
    Edit4->setFocus();
    // Filling the name here as well as in showEvent means it is already present before the first
    // show; showEvent then re-reads it from the session each time the dialog appears.
    FormActivate();
}

void Tfrmchangepass::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
    Edit4->setFocus();
}

QStringList Tfrmchangepass::statements() {
    return {kUpdatePassword};
}

void Tfrmchangepass::FormActivate() {
    Edit3->setText(Session::current().operatorName);
}

// The wait is checked before the text is compared, so during a wait even the right password is
// refused and no failure is recorded. Otherwise the outcome is reported to the guard under the
// operator's code: success or failure.
bool Tfrmchangepass::oldPasswordMatches() {
    PasswordGuard& guard = PasswordGuard::shared();
    const QString& code = Session::current().operatorCode;
    if (const int wait = guard.secondsToWait(code); wait > 0) {
        prompter().messageBox(this, PasswordGuard::waitMessage(wait), QStringLiteral("提示信息"),
                              PromptIcon::Warning, PromptButtons::Ok);
        return false;
    }
    // Only the typed text is trimmed: " abc " matches a stored "abc", but a stored value with
    // spaces of its own never matches.
    if (Edit4->text().trimmed() == Session::current().operatorPassword) {
        guard.succeeded(code);
        return true;
    }
    guard.failed(code);
    prompter().messageBox(this, QStringLiteral("密码验证错误!"), QStringLiteral("提示信息"),
                          PromptIcon::None, PromptButtons::Ok);
    return false;
}

void Tfrmchangepass::Edit4Enter() {
    if (oldPasswordMatches()) {
        Edit1->setFocus();
    }
}

// Every save verifies the old password again, so pressing Enter in the confirm box without first
// passing the verify box still goes through the check.
void Tfrmchangepass::bitbtnsaveClick() {
    if (!oldPasswordMatches()) {
        return;
    }
    // The comparison is untrimmed and exact; two empty boxes are equal and go on to the update.
    if (Edit1->text() != Edit2->text()) {
        prompter().messageBox(this, QStringLiteral("密码不一致！"),
                              QStringLiteral("系统操作提示："), PromptIcon::Question,
                              PromptButtons::Ok);
        Edit1->setFocus();
        return;
    }
    // At this point the confirm box equals the new box, so either one gives the same text.
    const QString newPassword = Edit2->text();
    try {
        // Every row of the operator's code changes, or none does.
        Transaction transaction(db_);
        db_.execute(kUpdatePassword,
                    {{":a1", newPassword}, {":a2", Session::current().operatorCode}});
        transaction.commit();
    } catch (const DbError& e) {
        // After an error the boxes keep their contents, so the operator can try again unchanged.
        prompter().errorBox(this, e.message());
        return;
    }
    // The password held since login stays the one a later change in this run is verified
    // with, until the operator logs in again.
    prompter().messageBox(this, QStringLiteral("已经完成修改"), QStringLiteral("系统提示："),
                          PromptIcon::Question, PromptButtons::Ok);
    Edit1->clear();
    Edit2->clear();
    Edit4->clear();
}

// Only the three filtered line edits reach the branches below. FocusIn and FocusOut switch the
// background colour and then pass on to the default handling.
bool Tfrmchangepass::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        colour(edit, QColor(Qt::green));  // lime
    } else if (event->type() == QEvent::FocusOut) {
        colour(edit, QColor(Qt::white));
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (edit == Edit4) {
                Edit4Enter();
            } else if (edit == Edit1) {
                Edit2->setFocus();
            } else if (edit == Edit2) {
                bitbtnsaveClick();
            }
            // Every Enter in the three boxes is consumed here, so it never reaches the dialog's
            // own Enter handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orbista
