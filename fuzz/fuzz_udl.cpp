// The data-link file reader on any bytes: a clear DbError or a data link, never a crash.
#include "db/udl.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("orbista.udl"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        const orbista::DataLink link = orbista::readUdlFile(path);
        // What the operator is shown never carries the password.
        (void)link.describe();
    } catch (const orbista::DbError& e) {
        (void)e.message();
    }
    return 0;
}
