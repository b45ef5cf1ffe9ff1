/*
 * Copies PDF files written by Qt's PDF writer into one PDF, object by object, with one page tree
 * holding all their pages. Part::open reads a file's trailing startxref, its cross-reference table
 * and trailer, and from the catalog the page tree and its kids, keeping each object's byte range
 * so objects are read only when copied. joinPdfParts shifts each part's object numbers past those
 * of the parts before it, rewrites their "N 0 R" references, and sends every part's page tree
 * reference to the first part's tree. Joined records each object's offset as it writes, then ends
 * the file with the cross-reference table and trailer built from those offsets.
 */
#include "report/pdfparts.h"

#include "report/reporterror.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace orbista::report {

namespace {

[[noreturn]] void unreadable(const QString& part) {
    // Only the file name goes into the message, not its folder.
    throw ReportError(QStringLiteral("无法读取 PDF 文件 %1").arg(QFileInfo(part).fileName()));
}

[[noreturn]] void unwritable(const QString& path) {
    throw ReportError(QStringLiteral("无法写入文件 %1").arg(QFileInfo(path).fileName()));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    // The six PDF white-space characters, NUL included.
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Ends a PDF token: blank or delimiter.
bool endsToken(char c) {
    return isSpace(c) || c == '/' || c == '[' || c == ']' || c == '<' || c == '>' || c == '(' ||
           c == ')' || c == '{' || c == '}' || c == '%';
}

// The number after `key` (and blanks) in `text`, or -1.
long long numberAfter(const QByteArray& text, const char* key, qsizetype from = 0) {
    // Example: in "startxref\n12345\n%%EOF" the key "startxref" gives 12345; a key followed by no
    // digits gives an empty number, which fails to convert and yields -1.
    qsizetype i = text.indexOf(key, from);
    if (i < 0) {
        return -1;
    }
    i += qstrlen(key);
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    qsizetype j = i;
    while (j < text.size() && isDigit(text[j])) {
        ++j;
    }
    bool ok = false;
    const long long n = text.mid(i, j - i).toLongLong(&ok);
    return ok ? n : -1;
}

// Calls `found(number, begin, end)` for every reference "N 0 R" in `text`.
template <typename Found>
void forEachReference(QByteArrayView text, Found found) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // A digit counts only where a token starts, so the "2" in "12" and a number glued to a
        // name are skipped.
        if (!isDigit(text[i]) || (i > 0 && !endsToken(text[i - 1]))) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && isDigit(text[j])) {
            ++j;
        }
        // Only generation 0 written as " 0 R" with single spaces matches, and the "R" must end its
        // token, so an operator such as "RG" is not taken for a reference.
        if (j + 4 <= n && text.sliced(j, 4) == QByteArrayView(" 0 R") &&
            (j + 4 == n || endsToken(text[j + 4]))) {
            found(text.sliced(i, j - i).toByteArray().toInt(), i, j + 4);
            i = j + 4;
        } else {
            i = j;
        }
    }
}

// `text` with every reference renumbered by `map`.
template <typename Map>
QByteArray renumbered(QByteArrayView text, Map map) {
    QByteArray out;
    // The extra room covers numbers that grow longer when renumbered.
    out.reserve(text.size() + 16);
    qsizetype copied = 0;
    forEachReference(text, [&](int number, qsizetype begin, qsizetype end) {
        out.append(text.sliced(copied, begin - copied));
        out.append(QByteArray::number(map(number)));
        out.append(" 0 R");
        copied = end;
    });
    out.append(text.sliced(copied));
    return out;
}

// Where the data of a stream object starts ("stream" after its dictionary), or -1.
qsizetype streamKeyword(const QByteArray& object) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype i = object.indexOf("stream", from);
        if (i < 0) {
            return -1;
        }
        qsizetype j = i;
        // Blanks between the dictionary's ">>" and the keyword are stepped over before the check
        // below.
        while (j > 0 && isSpace(object[j - 1])) {
            --j;
        }
        // Requiring ">>" before the keyword skips "endstream" and any "stream" inside a name or
        // string.
        if (j >= 2 && object[j - 1] == '>' && object[j - 2] == '>') {
            return i;
        }
        from = i + 6;
    }
}

// One part, as its cross-reference table and catalog tell it.
struct Part {
    QString name;
    QFile file;
    QByteArray header;                               // "%PDF-1.4" and the line after it
    std::vector<std::pair<qint64, qint64>> objects;  // by number: where it begins and ends
    int size = 0;                                    // object numbers 0 .. size - 1
    // The trailer's /Info, the catalog and the page tree, by object number; each stays -1 until
    // open() finds it, and info stays -1 for a trailer without /Info.
    int info = -1;
    int root = -1;
    int pages = -1;
    std::vector<int> kids;  // its pages, in order

    // Number 0 is the head of the free list and never an object; free entries keep a begin of -1.
    bool has(int number) const { return number > 0 && number < size && objects[number].first >= 0; }

    // The bytes run from "N 0 obj" through "endobj" and any blanks up to the next object; a short
    // read throws.
    QByteArray object(int number) {
        const auto [begin, end] = objects[static_cast<std::size_t>(number)];
        if (!file.seek(begin)) {
            unreadable(name);
        }
        QByteArray bytes = file.read(end - begin);
        if (bytes.size() != end - begin) {
            unreadable(name);
        }
        return bytes;
    }

    void open() {
        file.setFileName(name);
        if (!file.open(QIODevice::ReadOnly)) {
            unreadable(name);
        }
        const qint64 length = file.size();
        // startxref is looked for only in the last 1024 bytes, or the whole file when it is
        // shorter.
        const qint64 tailFrom = std::max<qint64>(0, length - 1024);
        file.seek(tailFrom);
        const QByteArray tail = file.read(length - tailFrom);
        const qint64 xref = numberAfter(tail, "startxref");
        if (xref <= 0 || xref >= length) {
            unreadable(name);
        }
        file.seek(0);
        // The header is what comes before object 1, read from at most the first 64 bytes; the
        // newline ending it is kept. When object 1 is not found there, a bare "%PDF-1.4" line
        // stands in.
        header = file.read(std::min<qint64>(xref, 64));
        const qsizetype firstObject = header.indexOf("\n1 0 obj");
        header = firstObject > 0 ? header.left(firstObject + 1) : QByteArray("%PDF-1.4\n");

        file.seek(xref);
        // From the table to the end of the file, so the trailer comes with it.
        const QByteArray table = file.read(length - xref);
        if (!table.startsWith("xref")) {
            unreadable(name);
        }
        // Collapsing every run of blanks makes each table entry exactly three words: offset,
        // generation, and "n" or "f".
        const QList<QByteArray> words = table.simplified().split(' ');
        // xref 0 SIZE, then SIZE entries of three words, then "trailer".
        if (words.size() < 3 || words[1] != "0") {
            unreadable(name);
        }
        size = words[2].toInt();
        if (size <= 0 || words.size() < 3 + 3 * size) {
            unreadable(name);
        }
        std::vector<std::pair<qint64, int>> byOffset;
        objects.assign(static_cast<std::size_t>(size), {-1, -1});
        for (int k = 0; k < size; ++k) {
            const qsizetype w = 3 + 3 * k;
            // Free entries are left as {-1, -1}, which has() treats as absent.
            if (words[w + 2] == "n") {
                byOffset.emplace_back(words[w].toLongLong(), k);
            }
        }
        // Object numbers need not follow file order, so ranges come from offsets sorted. Example:
        // objects at 15, 80 and 200 with the table at 500 span [15, 80), [80, 200) and [200, 500).
        std::sort(byOffset.begin(), byOffset.end());
        for (std::size_t k = 0; k < byOffset.size(); ++k) {
            const qint64 end = k + 1 < byOffset.size() ? byOffset[k + 1].first : xref;
            objects[static_cast<std::size_t>(byOffset[k].second)] = {byOffset[k].first, end};
        }
        const qsizetype trailer = table.indexOf("trailer");
        info = static_cast<int>(numberAfter(table, "/Info", trailer));
        root = static_cast<int>(numberAfter(table, "/Root", trailer));
        if (trailer < 0 || !has(root)) {
            unreadable(name);
        }
        // The catalog's /Pages reference names the page tree.
        pages = static_cast<int>(numberAfter(object(root), "/Pages"));
        if (!has(pages)) {
            unreadable(name);
        }
        const QByteArray pagesObject = object(pages);
        const qsizetype open = pagesObject.indexOf("/Kids");
        const qsizetype from = pagesObject.indexOf('[', open);
        const qsizetype to = pagesObject.indexOf(']', from);
        if (open < 0 || from < 0 || to < 0) {
            unreadable(name);
        }
        // The kids between the brackets after /Kids are this part's pages, in print order.
        forEachReference(QByteArrayView(pagesObject).sliced(from + 1, to - from - 1),
                         [&](int number, qsizetype, qsizetype) { kids.push_back(number); });
    }
};

// The joined file, written object by object, with its cross-reference table at the end.
class Joined {
  public:
    explicit Joined(const QString& path) : file_(path) {
        // Truncate: an existing file at the path is replaced, not appended to.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            unwritable(path);
        }
    }

    void write(const QByteArray& bytes) {
        if (file_.write(bytes) != bytes.size()) {
            unwritable(file_.fileName());
        }
    }

    // An object numbered `number`: `body` follows its "N 0 obj" line as it stands.
    void object(int number, QByteArrayView body) {
        // Numbers may arrive out of order; gaps are filled with -1 until written.
        if (offsets_.size() <= static_cast<std::size_t>(number)) {
            offsets_.resize(static_cast<std::size_t>(number) + 1, -1);
        }
        offsets_[static_cast<std::size_t>(number)] = file_.pos();
        // No line break is added: the body begins with whatever followed "obj" in the source
        // object, its newline included.
        write(QByteArray::number(number) + " 0 obj");
        write(body.toByteArray());
    }

    void finish(int size, int info, int root) {
        // Every number below size that was never written, skipped objects included, becomes a free
        // entry.
        offsets_.resize(static_cast<std::size_t>(size), -1);
        const qint64 xref = file_.pos();
        QByteArray table = "xref\n0 " + QByteArray::number(size) + "\n";
        table.reserve(table.size() + 20 * size);
        for (int k = 0; k < size; ++k) {
            const qint64 at = offsets_[static_cast<std::size_t>(k)];
            // Each entry is exactly 20 bytes, as the table format requires; the free entry for
            // object 0 carries generation 65535.
            table += at < 0 ? QByteArray(k == 0 ? "0000000000 65535 f \n" : "0000000000 00000 f \n")
                            : QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
        }
        table += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n";
        // A part without /Info leaves info at -1, and the trailer then has no /Info line.
        if (info > 0) {
            table += "/Info " + QByteArray::number(info) + " 0 R\n";
        }
        table += "/Root " + QByteArray::number(root) + " 0 R\n>>\nstartxref\n" +
                 QByteArray::number(xref) + "\n%%EOF\n";
        write(table);
        // Flush and close errors are checked too, so a disk filling up at the end still throws.
        if (!file_.flush()) {
            unwritable(file_.fileName());
        }
        file_.close();
        if (file_.error() != QFileDevice::NoError) {
            unwritable(file_.fileName());
        }
    }

  private:
    QFile file_;
    std::vector<qint64> offsets_;
};

// What follows "N 0 obj" in an object as read.
QByteArrayView bodyOf(const QByteArray& object) {
    const qsizetype at = object.indexOf("obj");
    // Without "obj" the whole object stands as the body.
    return QByteArrayView(object).sliced(at < 0 ? 0 : at + 3);
}

}  // namespace

void joinPdfParts(const QStringList& names, const std::vector<int>& pageParts,
                  const QString& path) {
    // Part holds a QFile, which cannot move, so each Part lives on the heap and stays in place as
    // the vector grows.
    std::vector<std::unique_ptr<Part>> parts;
    for (const QString& name : names) {
        parts.push_back(std::make_unique<Part>());
        parts.back()->name = name;
        parts.back()->open();
    }
    // An empty list of parts is reported against the output path.
    if (parts.empty()) {
        unreadable(path);
    }
    // Every part must give exactly as many pages as pageParts names it; otherwise the part is
    // reported unreadable before anything is written.
    std::vector<int> pagesTaken(parts.size(), 0);
    for (const int p : pageParts) {
        if (p < 0 || p >= static_cast<int>(parts.size())) {
            unreadable(path);
        }
        ++pagesTaken[static_cast<std::size_t>(p)];
    }
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (pagesTaken[p] != static_cast<int>(parts[p]->kids.size())) {
            unreadable(parts[p]->name);
        }
    }

    Joined out(path);
    out.write(parts.front()->header);
    const int pagesObject = parts.front()->pages;
    std::vector<int> bases;
    // Bases are running sums of part sizes. Example: parts of size 20 and 15 get bases 0 and 20,
    // so object 7 of the second becomes 27, and the joined size is 35.
    int size = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        Part& part = *parts[p];
        const int base = size;
        bases.push_back(base);
        size += part.size;
        // Each part's page tree number maps to the first part's tree, so the /Parent of every page
        // points to the joined tree.
        const auto map = [&](int number) {
            return number == part.pages ? pagesObject : number + base;
        };
        for (int number = 1; number < part.size; ++number) {
            // Object 0, absent entries and each part's page tree are skipped; the first part's
            // tree is written at the end. Later parts' catalogs and document information are also
            // dropped, so only the first part's are kept.
            if (!part.has(number) || number == part.pages ||
                (p > 0 && (number == part.root || number == part.info))) {
                continue;
            }
            const QByteArray object = part.object(number);
            const QByteArrayView body = bodyOf(object);
            const qsizetype stream = streamKeyword(object);
            if (stream < 0) {
                out.object(map(number), renumbered(body, map));
            } else {
                // The keyword's position in the object minus the length of the "N 0 obj" prefix
                // gives its position in the body. Example: a prefix of 7 bytes and "stream" at 30
                // give 23. Only the dictionary before that point is renumbered; the stream data is
                // copied byte for byte, since it may hold bytes that look like references.
                const qsizetype dictionaryEnd = stream - (object.size() - body.size());
                out.object(map(number), renumbered(body.first(dictionaryEnd), map) +
                                            body.sliced(dictionaryEnd).toByteArray());
            }
        }
    }

    // The first part's page tree, holding every page in the joined order.
    QByteArray kids = "\n";
    // Each part's next unused page, so every part's pages come out in their own order.
    std::vector<std::size_t> next(parts.size(), 0);
    for (const int p : pageParts) {
        const auto part = static_cast<std::size_t>(p);
        const int kid = parts[part]->kids[next[part]++];
        kids += QByteArray::number(kid + bases[part]) + " 0 R\n";
    }
    QByteArray tree = parts.front()->object(pagesObject);
    const qsizetype open = tree.indexOf('[', tree.indexOf("/Kids"));
    const qsizetype close = tree.indexOf(']', open);
    // The bracket contents of /Kids are replaced; the rest of the tree object stays as it was
    // read.
    tree = tree.left(open + 1) + kids + tree.mid(close);
    const qsizetype count = tree.indexOf("/Count");
    if (count >= 0) {
        qsizetype end = count + 6;
        // The old count's blanks and digits are dropped and replaced by the joined page count.
        while (end < tree.size() && (isSpace(tree[end]) || isDigit(tree[end]))) {
            ++end;
        }
        tree = tree.left(count) + "/Count " + QByteArray::number(pageParts.size()) + "\n" +
               tree.mid(end);
    }
    // The tree is written under its original number, since every part's references to it were
    // mapped there.
    out.object(pagesObject, bodyOf(tree));
    out.finish(size, parts.front()->info, parts.front()->root);
}

}  // namespace orbista::report
