#pragma once

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <variant>

class QWidget;

namespace orbista {

enum class PromptIcon { None, Question, Information, Warning, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// A report preview as the prompts see it: shown in a blocking window for real, or driven
// by a test's queued answer.
class PreviewSession {
  public:
    virtual ~PreviewSession() = default;
    virtual QString title() const = 0;
    virtual int pageCount() const = 0;
    // Shows the preview window and returns when the operator closes it.
    virtual void showBlocking(QWidget* parent) = 0;
    // What the preview's print button does; false when printing failed.
    virtual bool print(QWidget* parent) = 0;
};

// The lines behind a figure as the prompts see them: shown in a window for real, or recorded
// by a test (its title, its summary line and its row count).
class LinesSession {
  public:
    virtual ~LinesSession() = default;
    virtual QString title() const = 0;
    virtual QString summary() const = 0;  // "共 N 行，合计 X，…"
    virtual int rowCount() const = 0;
    // Shows the lines window and returns when the operator closes it.
    virtual void showBlocking(QWidget* parent) = 0;
};

// A chart window as the prompts see it: shown in a blocking window for real, or handed to a
// test's queued action, which may press its buttons before it closes.
class ChartSession {
  public:
    virtual ~ChartSession() = default;
    virtual QString title() const = 0;
    virtual int groupCount() const = 0;
    // The window itself, built but not shown, for a test to find its controls in.
    virtual QWidget* window() = 0;
    // Shows the window and returns when the operator closes it.
    virtual void showBlocking(QWidget* parent) = 0;
};

// A window whose activation handler runs again when a window of ours that it opened closes:
// a simple message, an input box or a report preview. An application message box and an
// error box do not count. The prompter applies this rule, so no screen re-activates by hand.
class ActivatedAgain {
  public:
    virtual ~ActivatedAgain() = default;
    virtual void activatedAgain() = 0;
};

// Every message box, input box, error box and report preview of the application goes
// through here, so tests can answer them in advance instead of blocking.
class Prompter {
  public:
    virtual ~Prompter() = default;
    // An application message box: text, title, icon and buttons.
    PromptAnswer messageBox(QWidget* parent, const QString& text, const QString& title,
                            PromptIcon icon, PromptButtons buttons);
    // A simple message: OK only, titled with the application title.
    void simpleMessage(QWidget* parent, const QString& text);
    // An input box; nullopt when cancelled.
    std::optional<QString> inputBox(QWidget* parent, const QString& title, const QString& label,
                                    const QString& text);
    // A database or other error that no screen catches: the driver's own text.
    void errorBox(QWidget* parent, const QString& text);
    void preview(QWidget* parent, PreviewSession& session);
    // The lines behind a figure the operator drilled into.
    void lines(QWidget* parent, LinesSession& session);
    // A chart window (图表). The screen is not activated again when it closes: its period
    // stays as the clerk ran it.
    void chart(QWidget* parent, ChartSession& session);
    // A file dialog choosing an existing file (`filter` as Qt's file dialogs take it); nullopt
    // when cancelled.
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter);
    // A file dialog naming a file to write, starting at `suggested`; nullopt when cancelled.
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& suggested);

  protected:
    virtual PromptAnswer showMessageBox(QWidget* parent, const QString& text, const QString& title,
                                        PromptIcon icon, PromptButtons buttons) = 0;
    virtual void showSimpleMessage(QWidget* parent, const QString& text) = 0;
    virtual std::optional<QString> showInputBox(QWidget* parent, const QString& title,
                                                const QString& label, const QString& text) = 0;
    virtual void showErrorBox(QWidget* parent, const QString& text) = 0;
    virtual void showPreview(QWidget* parent, PreviewSession& session) = 0;
    virtual void showLines(QWidget* parent, LinesSession& session) = 0;
    virtual void showChart(QWidget* parent, ChartSession& session) = 0;
    virtual std::optional<QString> showOpenFile(QWidget* parent, const QString& title,
                                                const QString& filter) = 0;
    virtual std::optional<QString> showSaveFile(QWidget* parent, const QString& title,
                                                const QString& filter,
                                                const QString& suggested) = 0;
};

// The prompter in use: real dialogs unless a test installed its own.
Prompter& prompter();
void setPrompter(Prompter* prompter);  // nullptr restores the real dialogs

// Real Qt dialogs.
class DialogPrompter : public Prompter {
  protected:
    PromptAnswer showMessageBox(QWidget* parent, const QString& text, const QString& title,
                                PromptIcon icon, PromptButtons buttons) override;
    void showSimpleMessage(QWidget* parent, const QString& text) override;
    std::optional<QString> showInputBox(QWidget* parent, const QString& title, const QString& label,
                                        const QString& text) override;
    void showErrorBox(QWidget* parent, const QString& text) override;
    void showPreview(QWidget* parent, PreviewSession& session) override;
    void showLines(QWidget* parent, LinesSession& session) override;
    void showChart(QWidget* parent, ChartSession& session) override;
    std::optional<QString> showOpenFile(QWidget* parent, const QString& title,
                                        const QString& filter) override;
    std::optional<QString> showSaveFile(QWidget* parent, const QString& title,
                                        const QString& filter, const QString& suggested) override;
};

// Answers prompts from a queue and records what was asked. A prompt with no queued answer
// gets the harmless default (OK, Cancel for input and file dialogs, close the preview).
class ScriptedPrompter : public Prompter {
  public:
    enum class PreviewAction { Close, Print };
    struct Record {
        // "message", "simple", "input", "error", "preview", "lines", "chart", "file", "save"
        QString kind;
        QString text;  // for a file dialog, its filter
        QString title;
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        int pages = 0;  // previews; the rows of a lines window; the bars of a chart
    };
    // What a test does with a chart window before it closes.
    using ChartAction = std::function<void(ChartSession&)>;

    ScriptedPrompter();            // installs itself
    ~ScriptedPrompter() override;  // restores the real dialogs

    void answer(PromptAnswer a) { answers_.push_back(a); }
    void answerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    void answerPreview(PreviewAction a) { previews_.push_back(a); }
    void answerFile(std::optional<QString> path) { files_.push_back(std::move(path)); }
    void answerChart(ChartAction action) { charts_.push_back(std::move(action)); }

    const QList<Record>& records() const { return records_; }
    QStringList texts() const;
    const Record& last() const { return records_.last(); }
    void clear() { records_.clear(); }
    // Results of print() calls made for queued PreviewAction::Print answers.
    QList<bool> printResults;

  protected:
    PromptAnswer showMessageBox(QWidget* parent, const QString& text, const QString& title,
                                PromptIcon icon, PromptButtons buttons) override;
    void showSimpleMessage(QWidget* parent, const QString& text) override;
    std::optional<QString> showInputBox(QWidget* parent, const QString& title, const QString& label,
                                        const QString& text) override;
    void showErrorBox(QWidget* parent, const QString& text) override;
    void showPreview(QWidget* parent, PreviewSession& session) override;
    // Recorded with the summary as its text; the window is not shown.
    void showLines(QWidget* parent, LinesSession& session) override;
    // Runs the next queued chart action, if any, then closes the window.
    void showChart(QWidget* parent, ChartSession& session) override;
    std::optional<QString> showOpenFile(QWidget* parent, const QString& title,
                                        const QString& filter) override;
    // Answered from the same queue as the open dialogs (answerFile).
    std::optional<QString> showSaveFile(QWidget* parent, const QString& title,
                                        const QString& filter, const QString& suggested) override;

  private:
    std::deque<PromptAnswer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<PreviewAction> previews_;
    std::deque<std::optional<QString>> files_;
    std::deque<ChartAction> charts_;
    QList<Record> records_;
};

}  // namespace orbista
