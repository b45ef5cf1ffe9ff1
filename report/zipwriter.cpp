/*
 * Writes a zip archive one entry at a time. begin records the entry's offset and writes a local
 * header with zeroed crc and sizes. write feeds bytes through raw deflate while keeping the crc
 * and length. end flushes the stream and seeks back to patch the real values into that header.
 * Each finished entry is remembered so that finish can write the central directory and its end
 * record. Only one entry is open at a time, held in deflater_, and every size and offset must fit
 * in 32 bits.
 */
#include "report/zipwriter.h"

#include "report/reporterror.h"

#include <QFileInfo>

#include <zlib.h>

#include <limits>

namespace orbista::report {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kDirectoryHeader = 0x02014b50;
constexpr std::uint32_t kDirectoryEnd = 0x06054b50;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kUtf8Names = 0x0800;
constexpr std::uint16_t kDeflated = 8;
// Entries carry 1980-01-01 00:00, the zip epoch: the same sheet gives the same bytes.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr std::uint16_t kDosTime = 0;
// Signature 4, version 2, flags 2, method 2, time 2 and date 2 bytes add up to 14.
constexpr qint64 kLocalSizesAt = 14;  // crc and sizes within a local header
constexpr int kOutChunk = 1 << 16;

// Zip fields are little-endian: 0x1234 goes out as 0x34, then 0x12.
void le16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>(v >> 8));
}

void le32(QByteArray& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((v >> shift) & 0xff));
    }
}

// Every size and offset field is 32 bits wide. A value past that, or a negative one, stops the
// export rather than wrapping.
std::uint32_t narrow(qint64 v) {
    if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) {
        throw ReportError(QStringLiteral("导出文件超过 4 GB"));
    }
    return static_cast<std::uint32_t>(v);
}

}  // namespace

// The zlib stream and the entry being accumulated, kept together so that one reset drops both.
struct ZipWriter::Deflater {
    z_stream stream{};
    Entry entry;
};

ZipWriter::ZipWriter(const QString& path) : path_(path), file_(path) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail();
    }
}

// Frees zlib's state when an entry is still open, as when a write threw midway.
ZipWriter::~ZipWriter() {
    if (deflater_) {
        deflateEnd(&deflater_->stream);
    }
}

void ZipWriter::fail() const {
    throw ReportError(QStringLiteral("无法写入文件 %1").arg(QFileInfo(path_).fileName()));
}

void ZipWriter::put(const QByteArray& bytes) {
    if (file_.write(bytes) != bytes.size()) {
        fail();
    }
}

void ZipWriter::add(const QString& name, const QByteArray& content) {
    begin(name);
    write(content);
    end();
}

void ZipWriter::begin(const QString& name) {
    deflater_ = std::make_unique<Deflater>();
    Entry& e = deflater_->entry;
    e.name = name.toUtf8();
    // Kept so that end can seek back to this header.
    e.offset = narrow(file_.pos());
    // zlib's starting crc, which each write extends.
    e.crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    // Raw deflate, as zip entries hold it. The fastest level: a sheet's rows repeat their
    // markup, so it still packs them several times over, in a fraction of the default's time.
    if (deflateInit2(&deflater_->stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        // Reset before failing so the destructor does not call deflateEnd on a stream that never
        // initialized.
        deflater_.reset();
        fail();
    }
    QByteArray header;
    le32(header, kLocalHeader);
    le16(header, kVersion);
    le16(header, kUtf8Names);
    le16(header, kDeflated);
    le16(header, kDosTime);
    le16(header, kDosDate);
    le32(header, 0);  // crc and sizes, written once the entry ends
    le32(header, 0);
    le32(header, 0);
    le16(header, static_cast<std::uint16_t>(e.name.size()));
    // Extra field length 0.
    le16(header, 0);
    header += e.name;
    put(header);
}

void ZipWriter::write(const QByteArray& chunk) {
    Entry& e = deflater_->entry;
    e.crc = static_cast<std::uint32_t>(crc32(
        e.crc, reinterpret_cast<const Bytef*>(chunk.constData()), static_cast<uInt>(chunk.size())));
    // size counts uncompressed bytes, as the header's size field records them.
    e.size = narrow(static_cast<qint64>(e.size) + chunk.size());
    deflate(chunk, false);
}

void ZipWriter::deflate(const QByteArray& chunk, bool last) {
    z_stream& zs = deflater_->stream;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
    zs.avail_in = static_cast<uInt>(chunk.size());
    QByteArray out(kOutChunk, Qt::Uninitialized);
    int status = Z_OK;
    // With Z_NO_FLUSH the loop stops once zlib leaves room in the buffer, meaning all input was
    // taken. With Z_FINISH it goes on until Z_STREAM_END, so the last block is written in full.
    do {
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = static_cast<uInt>(out.size());
        status = ::deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) {
            fail();
        }
        const qsizetype produced = out.size() - static_cast<qsizetype>(zs.avail_out);
        put(out.first(produced));
        deflater_->entry.compressedSize =
            narrow(static_cast<qint64>(deflater_->entry.compressedSize) + produced);
    } while (zs.avail_out == 0 || (last && status != Z_STREAM_END));
}

void ZipWriter::end() {
    // An empty final call flushes whatever zlib still holds.
    deflate({}, true);
    deflateEnd(&deflater_->stream);
    // Copied before the reset frees it.
    const Entry e = deflater_->entry;
    deflater_.reset();
    const qint64 after = file_.pos();
    QByteArray sizes;
    le32(sizes, e.crc);
    le32(sizes, e.compressedSize);
    le32(sizes, e.size);
    if (!file_.seek(e.offset + kLocalSizesAt)) {
        fail();
    }
    put(sizes);
    // Back to the end, so the next entry or the directory follows the data.
    if (!file_.seek(after)) {
        fail();
    }
    entries_.push_back(e);
}

void ZipWriter::finish() {
    const std::uint32_t start = narrow(file_.pos());
    QByteArray directory;
    for (const Entry& e : entries_) {
        le32(directory, kDirectoryHeader);
        le16(directory, kVersion);
        le16(directory, kVersion);
        le16(directory, kUtf8Names);
        le16(directory, kDeflated);
        le16(directory, kDosTime);
        le16(directory, kDosDate);
        le32(directory, e.crc);
        le32(directory, e.compressedSize);
        le32(directory, e.size);
        le16(directory, static_cast<std::uint16_t>(e.name.size()));
        le16(directory, 0);  // extra field
        le16(directory, 0);  // comment
        le16(directory, 0);  // disk
        le16(directory, 0);  // internal attributes
        le32(directory, 0);  // external attributes
        le32(directory, e.offset);
        directory += e.name;
    }
    // The end record follows the directory. It holds the entries on this disk and in all, the
    // directory's size and start offset, then a zero comment length.
    const auto count = static_cast<std::uint16_t>(entries_.size());
    const std::uint32_t size = narrow(directory.size());
    le32(directory, kDirectoryEnd);
    le16(directory, 0);
    le16(directory, 0);
    le16(directory, count);
    le16(directory, count);
    le32(directory, size);
    le32(directory, start);
    le16(directory, 0);
    put(directory);
    if (!file_.flush()) {
        fail();
    }
    file_.close();
    // Errors that surface when the file is closed are caught here as well.
    if (file_.error() != QFileDevice::NoError) {
        fail();
    }
}

}  // namespace orbista::report
