/*
 * Sets zh_CN as the default locale on every call, and installs Qt's Chinese qtbase translator at
 * most once per application. A static QPointer remembers the installed translator.
 */
#include "app/chinesedesktop.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace orbista {

bool installChineseDesktop() {
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    QLocale::setDefault(chinese);

    auto* app = QCoreApplication::instance();
    static QPointer<QTranslator> installed;  // once per application, however often called
    // After a success, later calls return true without loading again. Without an application, or
    // after a failed load, nothing is remembered, so the next call tries again.
    if (installed || !app) {
        return !installed.isNull();
    }
    // Parented to the application, the translator is deleted with it, and the QPointer then reads
    // null.
    auto* translator = new QTranslator(app);
    // qtbase holds the widgets' and dialogs' texts (Debian: qt6-translations-l10n).
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace orbista
