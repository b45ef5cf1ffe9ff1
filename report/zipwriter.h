#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orbista::report {

// A zip archive written entry by entry, each entry deflated as it streams in: what an .xlsx
// workbook is made of. Entries are written one at a time (begin, write as often as needed,
// end); finish writes the directory. Throws ReportError when the file cannot be written.
class ZipWriter {
  public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void add(const QString& name, const QByteArray& content);
    void begin(const QString& name);
    void write(const QByteArray& chunk);
    void end();
    void finish();

  private:
    struct Entry {
        QByteArray name;
        std::uint32_t crc = 0;
        std::uint32_t compressedSize = 0;
        std::uint32_t size = 0;
        std::uint32_t offset = 0;
    };
    struct Deflater;

    void deflate(const QByteArray& chunk, bool last);
    void put(const QByteArray& bytes);
    [[noreturn]] void fail() const;

    QString path_;
    QFile file_;
    std::vector<Entry> entries_;
    std::unique_ptr<Deflater> deflater_;  // of the entry being written
};

}  // namespace orbista::report
