/*
 * Asks at start-up for a data-link file when the database is closed and findDataLink finds none.
 * It keeps asking until a chosen file opens the database or the clerk declines.
 */
#include "app/datalinkchoice.h"

#include "common/prompts.h"
#include "db/database.h"
#include "db/udllocation.h"

namespace orbista {

bool ensureDataLink(QWidget* parent, Database& db) {
    // An open database or a data link already found needs no question, so nothing is shown.
    if (db.isOpen() || !findDataLink().isEmpty()) {
        return true;
    }
    const QString question =
        dataLinkNotFoundText() + QStringLiteral("\n\n是否打开一个数据连接文件？");
    for (;;) {
        if (prompter().messageBox(parent, question, QStringLiteral("系统提示信息"),
                                  PromptIcon::Question,
                                  PromptButtons::YesNo) != PromptAnswer::Yes) {
            return false;
        }
        const std::optional<QString> chosen =
            prompter().openFile(parent, QStringLiteral("打开数据连接文件"),
                                QStringLiteral("数据连接文件 (*.udl);;所有文件 (*)"));
        if (!chosen) {
            return false;
        }
        try {
            db.openFromUdl(*chosen);
        } catch (const DbError& e) {
            prompter().errorBox(parent, e.message());
            // A file that fails to open is reported and the Yes/No question comes again. The loop
            // ends only on No, a cancelled file dialog, or a successful open.
            continue;
        }
        try {
            adoptDataLink(*chosen);
        } catch (const DbError&) {
            // Without a folder of its own the clerk is asked again at the next start; this
            // time the chosen file serves.
        }
        return true;
    }
}

}  // namespace orbista
