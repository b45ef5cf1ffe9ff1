#include "admin/export/adminmain.h"

#include "admin/admincommands.h"
#include "admin/export/closecommand.h"
#include "admin/export/exportcommand.h"
#include "common/localzone.h"
#include "db/database.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstring>
#include <memory>

namespace orbista::admin {

int adminMain(int argc, char** argv) {
    keepLocalZoneRead();
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && (std::strcmp(argv[1], "export") == 0 || std::strcmp(argv[1], "close") == 0)) {
        // Fonts and pages need a GUI application; it never shows a window.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QApplication>(argc, argv);
        registerExportCommand();
        registerCloseCommand();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const int code = run(QCoreApplication::arguments());
    // The connection goes before the application and Qt's driver registry do.
    Database::shared().close();
    return code;
}

}  // namespace orbista::admin
