/*
 * Routes every prompt through one Prompter: its public methods call the protected show hooks and,
 * for simple messages, input boxes, previews and line windows, then rerun the owning window's
 * activatedAgain. prompter() returns the installed prompter or a process-wide DialogPrompter.
 * DialogPrompter shows Qt dialogs with Chinese button texts; ScriptedPrompter installs itself,
 * records each prompt and answers from its queues.
 */
#include "common/prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orbista {

namespace {

// Built on first use and kept for the whole run, so prompter() can return a reference at any time.
DialogPrompter& dialogPrompter() {
    static DialogPrompter instance;
    return instance;
}

// Returns a reference to the static pointer so setPrompter can write it and the ScriptedPrompter
// destructor can compare against it.
Prompter*& installed() {
    static Prompter* current = nullptr;
    return current;
}

// The application title, which titles simple messages.
QString applicationTitle() {
    return QStringLiteral("财务管理子系统");
}

}  // namespace

Prompter& prompter() {
    // A null pointer means no test prompter, so the real dialogs answer.
    return installed() ? *installed() : dialogPrompter();
}

void setPrompter(Prompter* p) {
    // Replaces any prompter already installed; the pointer is not owned or deleted here.
    installed() = p;
}

// --- the rule of windows activated again ---

namespace {

void activateAgain(QWidget* parent) {
    // Uses the top-level window of parent, so a child widget as parent still reaches its screen; a
    // null parent or a window not deriving from ActivatedAgain is left alone.
    if (auto* window = dynamic_cast<ActivatedAgain*>(parent ? parent->window() : nullptr)) {
        window->activatedAgain();
    }
}

}  // namespace

// Message boxes, like error boxes, charts and file dialogs, return without running activateAgain.
PromptAnswer Prompter::messageBox(QWidget* parent, const QString& text, const QString& title,
                                  PromptIcon icon, PromptButtons buttons) {
    return showMessageBox(parent, text, title, icon, buttons);
}

void Prompter::simpleMessage(QWidget* parent, const QString& text) {
    showSimpleMessage(parent, text);
    // Runs after the dialog has closed, so the activation handler sees the state the prompt left.
    activateAgain(parent);
}

std::optional<QString> Prompter::inputBox(QWidget* parent, const QString& title,
                                          const QString& label, const QString& text) {
    // The answer is held until activateAgain has run, so the handler runs on cancel as well.
    auto answer = showInputBox(parent, title, label, text);
    activateAgain(parent);
    return answer;
}

void Prompter::errorBox(QWidget* parent, const QString& text) {
    showErrorBox(parent, text);
}

void Prompter::preview(QWidget* parent, PreviewSession& session) {
    showPreview(parent, session);
    activateAgain(parent);
}

void Prompter::lines(QWidget* parent, LinesSession& session) {
    showLines(parent, session);
    activateAgain(parent);
}

void Prompter::chart(QWidget* parent, ChartSession& session) {
    showChart(parent, session);
}

std::optional<QString> Prompter::openFile(QWidget* parent, const QString& title,
                                          const QString& filter) {
    return showOpenFile(parent, title, filter);
}

std::optional<QString> Prompter::saveFile(QWidget* parent, const QString& title,
                                          const QString& filter, const QString& suggested) {
    return showSaveFile(parent, title, filter, suggested);
}

// --- real dialogs ---

PromptAnswer DialogPrompter::showMessageBox(QWidget* parent, const QString& text,
                                            const QString& title, PromptIcon icon,
                                            PromptButtons buttons) {
    QMessageBox box(parent);
    // Turning carriage returns into line breaks lets a text that separates lines with CR alone
    // still show them on separate lines.
    box.setWindowTitle(QString(title).remove(u'\r'));
    box.setText(QString(text).replace(u'\r', u'\n'));
    switch (icon) {
        case PromptIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case PromptIcon::Question:
            // A question mark only where there is something to answer; plain information
            // with an OK alone shows as information.
            box.setIcon(buttons == PromptButtons::Ok ? QMessageBox::Information
                                                     : QMessageBox::Question);
            break;
        case PromptIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case PromptIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case PromptIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    switch (buttons) {
        case PromptButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case PromptButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            // Only Cancel is relabelled here; OK is relabelled below for every box that has one.
            box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
            break;
        case PromptButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
            box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
            break;
    }
    // Ok and OkCancel both have an OK button; YesNo has none, and button(Ok) would be null there.
    if (buttons != PromptButtons::YesNo) {
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    }
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return PromptAnswer::Cancel;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        default:
            // Any other result counts as Ok, except on an OK/Cancel box closed without any button
            // being clicked, which counts as Cancel.
            return buttons == PromptButtons::OkCancel && box.clickedButton() == nullptr
                       ? PromptAnswer::Cancel
                       : PromptAnswer::Ok;
    }
}

void DialogPrompter::showSimpleMessage(QWidget* parent, const QString& text) {
    showMessageBox(parent, text, applicationTitle(), PromptIcon::None, PromptButtons::Ok);
}

std::optional<QString> DialogPrompter::showInputBox(QWidget* parent, const QString& title,
                                                    const QString& label, const QString& text) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    // ok stays false on cancel; an accepted empty text is returned as an empty string, not
    // nullopt.
    if (!ok) {
        return std::nullopt;
    }
    return answer;
}

void DialogPrompter::showErrorBox(QWidget* parent, const QString& text) {
    showMessageBox(parent, text, applicationTitle(), PromptIcon::Critical, PromptButtons::Ok);
}

void DialogPrompter::showPreview(QWidget* parent, PreviewSession& session) {
    session.showBlocking(parent);
}

void DialogPrompter::showLines(QWidget* parent, LinesSession& session) {
    session.showBlocking(parent);
}

void DialogPrompter::showChart(QWidget* parent, ChartSession& session) {
    session.showBlocking(parent);
}

std::optional<QString> DialogPrompter::showOpenFile(QWidget* parent, const QString& title,
                                                    const QString& filter) {
    // Starts in the home folder; an empty path from the dialog means cancelled.
    const QString path = QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> DialogPrompter::showSaveFile(QWidget* parent, const QString& title,
                                                    const QString& filter,
                                                    const QString& suggested) {
    // A relative suggestion such as report.xls becomes a name in the home folder; an absolute one
    // is used as given.
    const QString start =
        QDir::isAbsolutePath(suggested) ? suggested : QDir::home().filePath(suggested);
    const QString path = QFileDialog::getSaveFileName(parent, title, start, filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

// --- scripted answers for tests ---

ScriptedPrompter::ScriptedPrompter() {
    // Installing replaces any other prompter, including an earlier ScriptedPrompter.
    setPrompter(this);
}

ScriptedPrompter::~ScriptedPrompter() {
    // Uninstalls only while still installed, so destroying an older prompter does not remove a
    // newer one.
    if (installed() == this) {
        setPrompter(nullptr);
    }
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const Record& r : records_) {
        out << r.text;
    }
    return out;
}

PromptAnswer ScriptedPrompter::showMessageBox(QWidget*, const QString& text, const QString& title,
                                              PromptIcon icon, PromptButtons buttons) {
    records_.append({QStringLiteral("message"), text, title, icon, buttons, 0});
    if (answers_.empty()) {
        // With no queued answer a YesNo box answers No and every other box Ok, OK/Cancel boxes
        // included.
        return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
    }
    // Queued answers are taken in order and not checked against the buttons offered, so a queued
    // Yes can answer an OK box.
    const PromptAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

void ScriptedPrompter::showSimpleMessage(QWidget*, const QString& text) {
    // Recorded only; simple messages take nothing from any queue.
    records_.append({QStringLiteral("simple"), text, applicationTitle(), PromptIcon::None,
                     PromptButtons::Ok, 0});
}

std::optional<QString> ScriptedPrompter::showInputBox(QWidget*, const QString& title,
                                                      const QString& label, const QString&) {
    // The label is recorded as the text and the prefilled text is ignored; an empty queue answers
    // nullopt, as a cancel.
    records_.append(
        {QStringLiteral("input"), label, title, PromptIcon::None, PromptButtons::Ok, 0});
    std::optional<QString> a;
    if (!inputs_.empty()) {
        // Swapping moves the queued value out; a queued nullopt scripts a cancel.
        a.swap(inputs_.front());
        inputs_.pop_front();
    }
    return a;
}

void ScriptedPrompter::showErrorBox(QWidget*, const QString& text) {
    records_.append({QStringLiteral("error"), text, applicationTitle(), PromptIcon::Critical,
                     PromptButtons::Ok, 0});
}

void ScriptedPrompter::showPreview(QWidget* parent, PreviewSession& session) {
    records_.append({QStringLiteral("preview"), session.title(), session.title(), PromptIcon::None,
                     PromptButtons::Ok, session.pageCount()});
    if (previews_.empty()) {
        return;
    }
    const PreviewAction a = previews_.front();
    previews_.pop_front();
    // Close, or an empty queue, returns without printing; only Print calls print and keeps its
    // result for the test.
    if (a == PreviewAction::Print) {
        printResults.append(session.print(parent));
    }
}

void ScriptedPrompter::showLines(QWidget*, LinesSession& session) {
    records_.append({QStringLiteral("lines"), session.summary(), session.title(), PromptIcon::None,
                     PromptButtons::Ok, session.rowCount()});
}

void ScriptedPrompter::showChart(QWidget*, ChartSession& session) {
    records_.append({QStringLiteral("chart"), session.title(), session.title(), PromptIcon::None,
                     PromptButtons::Ok, session.groupCount()});
    if (charts_.empty()) {
        return;
    }
    // The action is moved out and popped before it runs, so an action that opens another chart
    // takes the next queued one.
    ChartAction action = std::move(charts_.front());
    charts_.pop_front();
    action(session);
}

std::optional<QString> ScriptedPrompter::showSaveFile(QWidget*, const QString& title,
                                                      const QString& filter, const QString&) {
    // Save and open dialogs share files_, so answers must be queued in the order the dialogs
    // appear; the filter is recorded as the text.
    records_.append(
        {QStringLiteral("save"), filter, title, PromptIcon::None, PromptButtons::Ok, 0});
    std::optional<QString> a;
    if (!files_.empty()) {
        a.swap(files_.front());
        files_.pop_front();
    }
    return a;
}

std::optional<QString> ScriptedPrompter::showOpenFile(QWidget*, const QString& title,
                                                      const QString& filter) {
    // Recorded as kind "file"; an empty queue answers nullopt, as a cancel.
    records_.append(
        {QStringLiteral("file"), filter, title, PromptIcon::None, PromptButtons::Ok, 0});
    std::optional<QString> a;
    if (!files_.empty()) {
        a.swap(files_.front());
        files_.pop_front();
    }
    return a;
}

}  // namespace orbista
