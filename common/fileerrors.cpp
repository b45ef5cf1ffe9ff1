/*
 * Maps an errno value to the text an operator reads, grouping related failures under one Chinese
 * message.
 */
#include "common/fileerrors.h"

#include <cerrno>
#include <cstring>

namespace orbista {

QString fileErrorText(int errnum) {
    switch (errnum) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return QStringLiteral("磁盘已满");
        case EACCES:
        case EPERM:
            return QStringLiteral("没有写入权限");
        case EROFS:
            return QStringLiteral("磁盘只读");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("文件夹不存在");
        case EISDIR:
            return QStringLiteral("这是一个文件夹");
        default:
            // Any other value falls back to the C library's text, decoded from the local 8-bit
            // encoding.
            return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

}  // namespace orbista
