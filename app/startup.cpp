#include "app/startup.h"

#include "app/Sdimain.h"
#include "app/Unitmz_xyf_onland.h"
#include "app/chinesedesktop.h"
#include "app/datalinkchoice.h"
#include "app/screens.h"
#include "common/fonts.h"
#include "common/localzone.h"
#include "db/database.h"
#include "version/version.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace orbista {

namespace {

void centre(QWidget* w) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        w->move(screen->availableGeometry().center() - w->rect().center());
    }
}

bool asksForVersion(int argc, char** argv) {
    return std::any_of(argv + 1, argv + argc,
                       [](const char* a) { return std::strcmp(a, "--version") == 0; });
}

// ORBISTA_QUIT_AFTER_MS=N ends the application with status 0 as soon as it has connected to
// its database (the login window read the hospital name), or with 1 when it has not within
// N ms: the check of an installed package starts the client this way, without anyone to
// close it.
void quitAfterStartIfAsked(const Database& db) {
    bool given = false;
    const int ms = qEnvironmentVariableIntValue("ORBISTA_QUIT_AFTER_MS", &given);
    if (!given) {
        return;
    }
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [&db, deadline = QDeadlineTimer(ms)] {
        if (db.isOpen()) {
            QCoreApplication::exit(0);
        } else if (deadline.hasExpired()) {
            QCoreApplication::exit(1);
        }
    });
    poll->start(50);
}

}  // namespace

void connectLogin(Tfrmmz_xyf_onland* login, Tfrm_query_main* main) {
    login->setAdmittedHook([main] {
        main->refreshCommandStates();
        main->showMaximized();
        main->activateWindow();
        main->FormActivate();
    });
}

Tfrmmz_xyf_onland* relogin(Database& db, Tfrm_query_main* main) {
    auto* login = new Tfrmmz_xyf_onland(db, main);
    login->setAttribute(Qt::WA_DeleteOnClose);
    connectLogin(login, main);
    main->hide();
    centre(login);
    login->show();
    login->clearEntries();
    login->activateWindow();
    return login;
}

int runApplication(int argc, char** argv) {
    // Answered before the application connects to a display, so it works on a server too.
    if (asksForVersion(argc, argv)) {
        std::printf("orbista-finance %s\n", buildVersion());
        return 0;
    }
    keepLocalZoneRead();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orbista-finance"));
    // No display name: the platform would append it to every window title ("系统提示 —
    // 财务管理子系统"), cutting the titles the windows give. The main window names the system.
    // The installed package's launcher and icon (packaging/).
    QGuiApplication::setDesktopFileName(QStringLiteral("orbista-finance"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("orbista-finance")));
    installChineseDesktop();
    installReportFonts();
    registerAllScreens();

    // The connection opens on its first use: the login window's read of the hospital name.
    Database& db = Database::shared();
    quitAfterStartIfAsked(db);
    int code = 1;
    if (ensureDataLink(nullptr, db)) {
        Tfrmmz_xyf_onland login(db);
        Tfrm_query_main main(db);
        main.hide();
        main.setReloginHook([&db](Tfrm_query_main* m) { relogin(db, m); });
        connectLogin(&login, &main);
        centre(&login);
        login.show();
        login.activateWindow();
        code = QApplication::exec();
    }
    // The connection goes after the windows reading from it and before the application and
    // Qt's driver registry do; left to the end of the process it would close on freed Qt state.
    db.close();
    return code;
}

}  // namespace orbista
