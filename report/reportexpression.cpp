/*
 * Parses report item expressions into a flat node vector and evaluates them against rows of a
 * bound result set. ExpressionParser fills an Expression by recursive descent, storing each child
 * before its parent and counting aggregates. A report then calls bind to resolve column names,
 * reset at the start of a run, accumulate for each printed detail row so SUM and COUNT keep
 * running totals, and evaluate to read a value at a row. Arithmetic stays exact in Money, with
 * divideMoney rounding quotients to four decimals.
 */
#include "report/reportexpression.h"

#include "db/resultset.h"
#include "report/reporterror.h"

namespace orbista::report {

// Null and any text Money::parse rejects both give zero, so arithmetic on a blank or non-numeric
// cell counts it as 0.
Money ExprValue::toMoney() const {
    switch (kind) {
        case Kind::Number:
            return number;
        case Kind::Text:
            return Money::parse(text).value_or(Money());
        case Kind::Null:
            break;
    }
    return {};
}

QString ExprValue::display() const {
    switch (kind) {
        case Kind::Number:
            return plainNumberText(number);
        case Kind::Text:
            return text;
        case Kind::Null:
            break;
    }
    return {};
}

Money divideMoney(Money dividend, Money divisor) {
    // Dividing by zero prints 0 rather than stopping the whole report: a total column
    // divided by an empty group's total is simply nothing to show.
    if (divisor.isZero()) {
        return {};
    }
    // Raw values are in ten-thousandths, so scaling the dividend once more in Int128 keeps four
    // decimals in the quotient: for 2 / 3, 20000 * 10000 = 200000000 over 30000 gives q 6666 and r
    // 20000.
    const Int128 numerator = static_cast<Int128>(dividend.raw()) * Money::kScale;
    const Int128 d = divisor.raw();
    Int128 q = numerator / d;
    const Int128 r = numerator % d;
    const Int128 absR = r < 0 ? -r : r;
    const Int128 absD = d < 0 ? -d : d;
    // Integer division truncates toward zero, so a remainder of at least half the divisor moves q
    // one step away from zero in the quotient's sign: above, 40000 >= 30000 turns 6666 into 6667,
    // and -2 / 3 likewise becomes -6667.
    if (2 * absR >= absD) {
        q += (numerator < 0) != (d < 0) ? -1 : 1;
    }
    return Money::fromWide(q);
}

// Recursive descent over the tokens of one expression text.
class ExpressionParser {
  public:
    explicit ExpressionParser(Expression& target) : e_(target), s_(target.text_) {}

    // Text left over after a complete sum is an error, so 'a b' or a stray ')' fails instead of
    // being ignored.
    void run() {
        e_.root_ = parseSum();
        skipBlanks();
        if (pos_ < s_.size()) {
            fail();
        }
    }

  private:
    using Node = Expression::Node;
    using Op = Expression::Op;

    [[noreturn]] void fail() const { throw ReportError(QStringLiteral("表达式有误: %1").arg(s_)); }

    // Children are always added before their parent, so a node's child indices point to lower
    // slots and the index returned by the last add is the subtree's root.
    int add(Node node) {
        e_.nodes_.push_back(std::move(node));
        return static_cast<int>(e_.nodes_.size()) - 1;
    }
    int binary(Op op, int left, int right) {
        Node n;
        n.op = op;
        n.left = left;
        n.right = right;
        return add(std::move(n));
    }

    void skipBlanks() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) {
            ++pos_;
        }
    }
    bool accept(QChar c) {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(QChar c) {
        if (!accept(c)) {
            fail();
        }
    }

    // Lowest precedence level; the loop builds left-associative trees, so 10 - 3 - 2 becomes (10 -
    // 3) - 2 = 5, and products bind tighter.
    int parseSum() {
        int left = parseProduct();
        for (;;) {
            if (accept(u'+')) {
                left = binary(Op::Add, left, parseProduct());
            } else if (accept(u'-')) {
                left = binary(Op::Subtract, left, parseProduct());
            } else {
                return left;
            }
        }
    }

    int parseProduct() {
        int left = parseUnary();
        for (;;) {
            if (accept(u'*')) {
                left = binary(Op::Multiply, left, parseUnary());
            } else if (accept(u'/')) {
                left = binary(Op::Divide, left, parseUnary());
            } else {
                return left;
            }
        }
    }

    // Every nesting (a sign, parentheses, a function's argument) passes through here; a
    // bound on it keeps hostile text from exhausting the stack.
    static constexpr int kMaxDepth = 64;
    struct Nesting {
        explicit Nesting(ExpressionParser& p) : parser(p) {
            if (++parser.depth_ > kMaxDepth) {
                parser.fail();
            }
        }
        ~Nesting() { --parser.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        ExpressionParser& parser;
    };

    // The only place depth grows: each sign and each parenthesised or call argument re-enters
    // here, so 'x' uses one level, '-x' two and '((x))' three. A leading '+' adds no node.
    int parseUnary() {
        const Nesting nesting(*this);
        if (accept(u'-')) {
            Node n;
            n.op = Op::Negate;
            n.left = parseUnary();
            return add(std::move(n));
        }
        if (accept(u'+')) {
            return parseUnary();
        }
        return parsePrimary();
    }

    static bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
    static bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; }

    int parsePrimary() {
        skipBlanks();
        if (pos_ >= s_.size()) {
            fail();
        }
        const QChar c = s_[pos_];
        if (accept(u'(')) {
            const int inner = parseSum();
            expect(u')');
            return inner;
        }
        if (c == u'\'' || c == u'"') {
            Node n;
            n.op = Op::Text;
            n.text = parseString();
            return add(std::move(n));
        }
        // Digits and dots are taken as one run with no sign or exponent; a run such as '1.2.3'
        // stands or falls on Money::parse, and a minus before it becomes a Negate node.
        if (c.isDigit() || c == u'.') {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == u'.')) {
                ++pos_;
            }
            const auto value = Money::parse(s_.mid(start, pos_ - start));
            if (!value) {
                fail();
            }
            Node n;
            n.op = Op::Number;
            n.number = *value;
            return add(std::move(n));
        }
        if (!isNameStart(c)) {
            fail();
        }
        const qsizetype start = pos_;
        while (pos_ < s_.size() && isNamePart(s_[pos_])) {
            ++pos_;
        }
        const QString name = s_.mid(start, pos_ - start);
        if (accept(u'(')) {
            return parseCall(name);
        }
        if (name.compare(u"count", Qt::CaseInsensitive) == 0) {  // COUNT needs no parentheses
            Node count;
            count.op = Op::Count;
            ++e_.aggregateCount_;
            return add(std::move(count));
        }
        Node n;
        n.op = Op::Column;
        // "dataset.column": a report walks one result set, so only the column counts.
        const qsizetype dot = name.lastIndexOf(u'.');
        // Only the part after the last dot is kept, so 'ds.qty' reads column qty, while 'ds.'
        // leaves an empty name that fails.
        n.text = dot < 0 ? name : name.mid(dot + 1);
        if (n.text.isEmpty()) {
            fail();
        }
        return add(std::move(n));
    }

    // Called with pos_ on the opening quote; either quote kind opens a string and only the same
    // kind closes it, a doubled quote standing for one, so 'it''s' yields it's. Text ending before
    // the close fails.
    QString parseString() {
        const QChar quote = s_[pos_++];
        QString out;
        for (;;) {
            if (pos_ >= s_.size()) {
                fail();
            }
            const QChar c = s_[pos_++];
            if (c == quote) {
                if (pos_ < s_.size() && s_[pos_] == quote) {  // doubled quote
                    out += quote;
                    ++pos_;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }

    // Runs after '(' was accepted and consumes through the closing ')'. COUNT() and COUNT(x) both
    // count rows, the argument being parsed and stored but never evaluated; FORMATNUMERIC requires
    // a quoted mask literal before the comma.
    int parseCall(const QString& name) {
        const QString fn = name.toLower();
        Node n;
        if (fn == u"sum") {
            n.op = Op::Sum;
            n.left = parseSum();
            expect(u')');
        } else if (fn == u"count") {
            n.op = Op::Count;
            if (!accept(u')')) {
                n.left = parseSum();
                expect(u')');
            }
        } else if (fn == u"formatnumeric") {
            skipBlanks();
            if (pos_ >= s_.size() || (s_[pos_] != u'\'' && s_[pos_] != u'"')) {
                fail();
            }
            n.op = Op::FormatNumeric;
            n.mask = DisplayMask(parseString());
            expect(u',');
            n.left = parseSum();
            expect(u')');
        } else {
            throw ReportError(QStringLiteral("表达式中未知的函数 %1: %2").arg(name, s_));
        }
        // Only SUM and COUNT raise the aggregate count that lets accumulate skip expressions
        // without totals.
        if (n.op == Op::Sum || n.op == Op::Count) {
            ++e_.aggregateCount_;
        }
        return add(std::move(n));
    }

    Expression& e_;
    const QString& s_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

Expression Expression::parse(const QString& text) {
    Expression e;
    e.text_ = text;
    ExpressionParser(e).run();
    return e;
}

bool Expression::usesColumns() const {
    for (const Node& n : nodes_) {
        if (n.op == Op::Column) {
            return true;
        }
    }
    return false;
}

std::vector<int> Expression::columns() const {
    std::vector<int> read;
    for (const Node& n : nodes_) {
        if (n.op == Op::Column && n.column >= 0) {
            read.push_back(n.column);
        }
    }
    return read;
}

// rows_ is stored before names are resolved, and a null result set sets every column to -1 so each
// reads as null.
void Expression::bind(const ResultSet* rows) {
    rows_ = rows;
    for (Node& n : nodes_) {
        if (n.op != Op::Column) {
            continue;
        }
        n.column = rows ? rows->columnIndex(n.text) : -1;
        if (rows && n.column < 0) {
            throw ReportError(QStringLiteral("结果中没有字段 %1").arg(n.text));
        }
    }
}

// Only SUM nodes are zeroed because number also holds literals, which must survive a reset; count
// is read only by COUNT nodes.
void Expression::reset() {
    for (Node& n : nodes_) {
        if (n.op == Op::Sum) {
            n.number = Money();
        }
        n.count = 0;
    }
}

void Expression::accumulate(int row) {
    if (aggregateCount_ > 0) {
        accumulateNode(root_, row);
    }
}

// Walks down from the root to each aggregate without descending into an aggregate's argument; -1
// marks a missing child. A null cell adds nothing to SUM, a non-numeric text adds zero.
void Expression::accumulateNode(int index, int row) {
    if (index < 0) {
        return;
    }
    Node& n = nodes_[index];
    switch (n.op) {
        case Op::Sum: {
            const ExprValue v = eval(n.left, row);
            if (!v.isNull()) {
                n.number += v.toMoney();
            }
            return;
        }
        case Op::Count:
            // COUNT counts the printed detail rows, whatever its argument.
            ++n.count;
            return;
        default:
            accumulateNode(n.left, row);
            accumulateNode(n.right, row);
            return;
    }
}

namespace {

// Numeric cells become numbers and date-times text; a text cell that Money::parse accepts counts
// as a number, so a column of '12.50' strings sums like amounts.
ExprValue columnValue(const ResultSet& rows, int row, int column) {
    switch (rows.kind(row, column)) {
        case ResultSet::Kind::Null:
            return {};
        case ResultSet::Kind::Integer:
        case ResultSet::Kind::Real:
            return ExprValue::ofNumber(rows.money(row, column));
        case ResultSet::Kind::DateTime:
            return ExprValue::ofText(rows.text(row, column));
        case ResultSet::Kind::Text: {
            QString text = rows.text(row, column);
            if (const auto m = Money::parse(text)) {
                return ExprValue::ofNumber(*m);
            }
            return ExprValue::ofText(std::move(text));
        }
    }
    return {};
}

}  // namespace

ExprValue Expression::evaluate(int row) const {
    if (root_ < 0) {
        return {};
    }
    return eval(root_, row);
}

ExprValue Expression::eval(int index, int row) const {
    const Node& n = nodes_[index];
    switch (n.op) {
        case Op::Number:
            return ExprValue::ofNumber(n.number);
        case Op::Text:
            return ExprValue::ofText(n.text);
        case Op::Column:
            // Unbound, unresolved, no current row (-1) and rows beyond those fetched all read as
            // null rather than failing.
            if (!rows_ || n.column < 0 || row < 0 || row >= rows_->fetchedCount()) {
                return {};
            }
            return columnValue(*rows_, row, n.column);
        case Op::Negate: {
            const ExprValue v = eval(n.left, row);
            return v.isNull() ? v : ExprValue::ofNumber(-v.toMoney());
        }
        case Op::Add: {
            const ExprValue a = eval(n.left, row);
            const ExprValue b = eval(n.right, row);
            // Either side being text turns + into joining the displays: 'No.' + 'A' gives 'No.A',
            // and a text literal '12' + 3 joins rather than adds, unlike a column text '12', which
            // reads as a number.
            if (a.kind == ExprValue::Kind::Text || b.kind == ExprValue::Kind::Text) {
                return ExprValue::ofText(a.display() + b.display());
            }
            return ExprValue::ofNumber(a.toMoney() + b.toMoney());
        }
        case Op::Subtract:
            return ExprValue::ofNumber(eval(n.left, row).toMoney() - eval(n.right, row).toMoney());
        case Op::Multiply:
            return ExprValue::ofNumber(
                eval(n.left, row).toMoney().times(eval(n.right, row).toMoney()));
        case Op::Divide:
            return ExprValue::ofNumber(
                divideMoney(eval(n.left, row).toMoney(), eval(n.right, row).toMoney()));
        case Op::Sum:
            return ExprValue::ofNumber(n.number);
        // The row count becomes whole units through fromYuan, so 5 printed rows evaluate as 5.
        case Op::Count:
            return ExprValue::ofNumber(Money::fromYuan(n.count));
        case Op::FormatNumeric:
            return ExprValue::ofText(n.mask.format(eval(n.left, row).toMoney()));
    }
    return {};
}

}  // namespace orbista::report
