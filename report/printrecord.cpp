/*
 * Appends one JSON line per print to a shared log file and fills the record from the printing
 * window, the layout and the laid-out document. printRecordFor gathers the operator, screen,
 * printout title, filters, page count and grand total; appendPrintRecord serialises the record
 * with jsonLine and appends it in a single write, reporting failure as a message instead of
 * throwing; recordPrint chains the two and shows that message as a warning. The log folder is set
 * once with setPrintLogDirectory, falling back to the one beside the data link.
 */
#include "report/printrecord.h"

#include "report/reportoutput.h"

#include "common/fileerrors.h"
#include "common/prompts.h"
#include "common/session.h"
#include "db/udllocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace orbista::report {

namespace {

QString& printLogDirectory() {
    // Empty until setPrintLogDirectory is called; printLogPath then uses the folder beside the
    // data link.
    static QString dir;
    return dir;
}

// A JSON string literal: quotes, backslashes and control characters escaped, everything else
// (Chinese included) kept as it is, to be written as UTF-8.
QString jsonString(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'"':
                out += QStringLiteral("\\\"");
                break;
            case u'\\':
                out += QStringLiteral("\\\\");
                break;
            case u'\n':
                out += QStringLiteral("\\n");
                break;
            case u'\r':
                out += QStringLiteral("\\r");
                break;
            case u'\t':
                out += QStringLiteral("\\t");
                break;
            default:
                if (c.unicode() < 0x20) {
                    out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                } else {
                    out += c;
                }
        }
    }
    out += u'"';
    return out;
}

QString jsonLine(const PrintRecord& record) {
    // An invalid time is taken as the moment of writing.
    const QDateTime at = record.at.isValid() ? record.at : QDateTime::currentDateTime();
    QStringList filters;
    // QMap iterates by key, so filters appear sorted by name.
    for (auto it = record.filters.cbegin(); it != record.filters.cend(); ++it) {
        filters << jsonString(it.key()) + u':' + jsonString(it.value());
    }
    const QStringList members{
        QStringLiteral("\"time\":") +
            jsonString(at.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"))),
        QStringLiteral("\"operator\":") + jsonString(record.operatorName),
        QStringLiteral("\"screen\":") + jsonString(record.screen),
        QStringLiteral("\"printout\":") + jsonString(record.printout),
        QStringLiteral("\"filters\":{") + filters.join(u',') + u'}',
        QStringLiteral("\"pages\":") + QString::number(record.pages),
        QStringLiteral("\"total\":") + jsonString(record.grandTotal),
        QStringLiteral("\"output\":") + jsonString(record.output),
    };
    // Each record is one line; for example {"time":"…","operator":"…",…,"pages":3,…}, with pages
    // as a bare number and every other member a string.
    return u'{' + members.join(u',') + QStringLiteral("}\n");
}

// "orbista::Tfrmmz_query_cost_total" -> "Tfrmmz_query_cost_total".
QString screenClassOf(const QWidget* parent) {
    if (!parent) {
        return {};
    }
    // The class of the top-level window, not of the widget passed.
    const QString name = QString::fromLatin1(parent->window()->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

QMap<QString, QString> printFiltersOf(const QWidget* parent) {
    QMap<QString, QString> filters;
    if (!parent) {
        return filters;
    }
    // The window's dynamic property "printFilters" read as a map; a string list value is joined
    // with commas, and any other value becomes its string form.
    const QVariantMap values = parent->window()->property("printFilters").toMap();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QVariant& v = it.value();
        filters.insert(it.key(), v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',')
                                                                      : v.toString());
    }
    return filters;
}

}  // namespace

void setPrintLogDirectory(const QString& dir) {
    printLogDirectory() = dir;
}

QString printLogPath() {
    const QString& dir = printLogDirectory();
    const QDir folder(dir.isEmpty() ? besideDataLinkFolder() : dir);
    // The file name is always kPrintLogFileName; only the folder varies.
    return folder.absoluteFilePath(QString::fromLatin1(kPrintLogFileName));
}

QString appendPrintRecord(const PrintRecord& record) {
    QString path;
    try {
        path = printLogPath();
        const auto failed = [&path](const QString& reason) {
            return QStringLiteral("无法写入打印记录 %1：%2")
                .arg(QDir::toNativeSeparators(path), reason);
        };
        QByteArray line = jsonLine(record).toUtf8();
        // The user's folder, where the log goes beside a data link in /etc, may not exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QByteArray fileName = QFile::encodeName(path);
        // O_APPEND and one write: lines of two clients appending to the same log do not
        // interleave.
        const int fd = ::open(fileName.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            return failed(fileErrorText(errno));
        }
        struct stat before {};
        // Only a non-empty file whose size can be read is checked for a missing final newline.
        if (::fstat(fd, &before) == 0 && before.st_size > 0) {
            // A line cut short by an earlier failure stays a line of its own: it never takes
            // this record into it.
            char last = '\n';
            if (::pread(fd, &last, 1, before.st_size - 1) == 1 && last != '\n') {
                line.prepend('\n');
            }
        }
        const ssize_t written = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
        // errno is saved at once, before close or fstat can change it.
        const int writeError = errno;
        if (written == line.size()) {
            ::close(fd);
            return {};
        }
        // All or nothing: a part of the line written before the disk filled is taken back,
        // unless another client appended behind it meanwhile.
        struct stat after {};
        // The file must be exactly the partial write longer than before; any other size means
        // someone else appended, and cutting it back would lose their line.
        if (written > 0 && ::fstat(fd, &after) == 0 && after.st_size == before.st_size + written) {
            [[maybe_unused]] const int truncated = ::ftruncate(fd, before.st_size);
        }
        ::close(fd);
        // A short write that reported no error is reported as a full disk.
        return failed(fileErrorText(written < 0 ? writeError : ENOSPC) +
                      QStringLiteral("，本次打印没有记入"));
    } catch (const std::exception& e) {
        return QStringLiteral("无法写入打印记录 %1：%2")
            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return QStringLiteral("无法写入打印记录 %1").arg(QDir::toNativeSeparators(path));
    }
}

QString grandTotalText(const ReportLayout& layout, const ReportDocument& document) {
    const Band* summary = layout.findBand(BandKind::Summary);
    if (!summary || document.pages.empty()) {
        return {};
    }
    // The summary item named "total" is preferred; otherwise the loop keeps the last item whose
    // name starts with "sum_".
    QString name = QStringLiteral("total");
    if (!summary->find(name)) {
        name.clear();
        for (const auto& item : summary->items()) {
            if (item->itemName().startsWith(QStringLiteral("sum_"))) {
                name = item->itemName();
            }
        }
        if (name.isEmpty()) {
            return {};
        }
    }
    // The summary prints once, on the last page.
    const std::vector<PageText>& texts = document.pages.back().texts;
    // The search runs from the end of the last page, so the latest text printed for that item
    // wins.
    for (auto it = texts.crbegin(); it != texts.crend(); ++it) {
        if (it->item == name) {
            return it->text;
        }
    }
    return {};
}

QString directPrintOutput() {
    const QString pdfPath = qEnvironmentVariable(kPrintToPdfVariable);
    if (pdfPath.isEmpty()) {
        // Without the variable, the print went to a printer.
        return QStringLiteral("printer");
    }
    return QStringLiteral("pdf: ") +
           QDir::toNativeSeparators(QFileInfo(pdfPath).absoluteFilePath());
}

PrintRecord printRecordFor(QWidget* parent, const ReportLayout& layout,
                           const ReportDocument& document, const QString& output) {
    PrintRecord record;
    record.at = QDateTime::currentDateTime();
    record.operatorName = Session::current().operatorName;
    record.screen = screenClassOf(parent);
    record.printout = layout.titleText();
    if (const auto& context = layout.recordContext()) {
        // A record context overrides the screen and the printout only where it gives them, but its
        // filters replace the window's outright, even when empty.
        if (!context->screen.isEmpty()) {
            record.screen = context->screen;
        }
        if (!context->printout.isEmpty()) {
            record.printout = context->printout;
        }
        record.filters = context->filters;
    } else {
        record.filters = printFiltersOf(parent);
    }
    record.pages = document.pageCount();
    record.grandTotal = grandTotalText(layout, document);
    record.output = output;
    return record;
}

void recordPrint(QWidget* parent, const ReportLayout& layout, const ReportDocument& document,
                 const QString& output, QWidget* warningParent) {
    const QString failure = appendPrintRecord(printRecordFor(parent, layout, document, output));
    // An empty string means the record was written; the warning goes to warningParent when one is
    // given.
    if (!failure.isEmpty()) {
        prompter().messageBox(warningParent ? warningParent : parent, failure,
                              QStringLiteral("系统提示"), PromptIcon::Warning, PromptButtons::Ok);
    }
}

}  // namespace orbista::report
