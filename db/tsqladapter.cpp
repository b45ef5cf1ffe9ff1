/*
 * Translates a T-SQL statement into SQLite's dialect at the token level. tokenize splits the text
 * into spaces, comments, strings, words, numbers, parameters and symbols. Rewriter then walks
 * those tokens, replacing known function calls, dropping dbo. prefixes and nolock hints, turning
 * TOP n into a trailing limit and turning + beside a string into ||. Function arguments are
 * rewritten recursively, so nested calls translate too. finish must follow rewrite, since the
 * limit collected during rewriting is only applied there.
 */
#include "db/tsqladapter.h"

#include <QList>

namespace orbista {

namespace {

enum class TokenType { Space, Comment, String, Word, Number, Param, Symbol };

// Bracketed and double-quoted identifiers are Words that keep their delimiters, so is() never
// matches them: [top] and [left] pass through untouched.
struct Token {
    TokenType type;
    QString text;
    bool is(QStringView word) const {
        return type == TokenType::Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QChar c) const {
        return type == TokenType::Symbol && text.size() == 1 && text[0] == c;
    }
};

// @ and # start words, so variables like @id and temp tables like #t are single Word tokens.
bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}
bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// Token texts keep the source verbatim, so rejoining them gives back the input, except that the N
// of an N'...' literal is dropped.
QList<Token> tokenize(const QString& sql) {
    QList<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace()) {
                ++i;
            }
            tokens.append({TokenType::Space, sql.mid(start, i - start)});
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A line comment stops before its newline, which then becomes a Space token.
            while (i < n && sql[i] != u'\n') {
                ++i;
            }
            tokens.append({TokenType::Comment, sql.mid(start, i - start)});
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment takes the rest of the text.
            i = end < 0 ? n : end + 2;
            tokens.append({TokenType::Comment, sql.mid(start, i - start)});
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && sql[i + 1] == u'\'' &&
                                  (tokens.isEmpty() || tokens.last().type != TokenType::Word))) {
            // A string literal; '' inside stands for one quote. The N prefix is dropped.
            if (c != u'\'') {
                // N followed by a quote counts as a prefix only when the token before it is not a
                // word.
                ++i;
            }
            const qsizetype litStart = i;
            ++i;
            // A literal with no closing quote runs to the end of the text. The token keeps its
            // quotes.
            while (i < n) {
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.append({TokenType::String, sql.mid(litStart, i - litStart)});
        } else if (c == u'[') {
            // The identifier ends at the first ]; with none, it takes the rest of the text.
            const qsizetype end = sql.indexOf(u']', i);
            i = end < 0 ? n : end + 1;
            tokens.append({TokenType::Word, sql.mid(start, i - start)});
        } else if (c == u'"') {
            const qsizetype end = sql.indexOf(u'"', i + 1);
            i = end < 0 ? n : end + 1;
            tokens.append({TokenType::Word, sql.mid(start, i - start)});
        } else if (c == u':' && i + 1 < n && isWordStart(sql[i + 1]) &&
                   (tokens.isEmpty() || !tokens.last().isSymbol(u':'))) {
            // The check on the previous token keeps a :: cast from reading as a parameter: in
            // a::int the second : follows a : symbol, so it stays a symbol.
            ++i;
            while (i < n && isWordPart(sql[i])) {
                ++i;
            }
            tokens.append({TokenType::Param, sql.mid(start, i - start)});
        } else if (isWordStart(c)) {
            // Words are tested before numbers, so x1 is one word while 1x splits into a number and
            // a word.
            while (i < n && isWordPart(sql[i])) {
                ++i;
            }
            tokens.append({TokenType::Word, sql.mid(start, i - start)});
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            // Digits and dots run together, so 1.5 is one Number token.
            while (i < n && (sql[i].isDigit() || sql[i] == u'.')) {
                ++i;
            }
            tokens.append({TokenType::Number, sql.mid(start, i - start)});
        } else {
            // Every other character is a symbol on its own, so <= comes out as two symbols.
            ++i;
            tokens.append({TokenType::Symbol, QString(c)});
        }
    }
    return tokens;
}

// Holds a reference to the token list, which must outlive it. pendingLimit_ is shared by all
// nested rewrite calls, so the last TOP seen anywhere in the statement is the one applied.
class Rewriter {
  public:
    Rewriter(const QList<Token>& tokens, MoneyArithmetic arithmetic)
        : t_(tokens), arithmetic_(arithmetic) {}

    // Rewrites tokens [from, to) into text.
    QString rewrite(qsizetype from, qsizetype to) {
        QString out;
        qsizetype i = from;
        while (i < to) {
            const Token& tok = t_[i];
            if (tok.type == TokenType::Word) {
                // Any word followed by ( is tried as a call. If rewriteCall declines, the word is
                // written as is and the parenthesized part is walked token by token, so calls
                // inside it are still rewritten.
                const qsizetype open = nextSignificant(i + 1, to);
                if (open < to && t_[open].isSymbol(u'(')) {
                    const qsizetype close = matching(open, to);
                    // Unbalanced parentheses leave the call untranslated.
                    if (close < to) {
                        QString replaced;
                        if (rewriteCall(tok, open, close, replaced)) {
                            out += replaced;
                            i = close + 1;
                            continue;
                        }
                    }
                }
                if (tok.is(u"delete")) {
                    const qsizetype target = nextSignificant(i + 1, to);
                    // delete t where ... becomes delete from t where .... Only the keyword is
                    // consumed, so the original spacing stays.
                    if (target < to && t_[target].type == TokenType::Word &&
                        !t_[target].is(u"from")) {
                        out += tok.text + QStringLiteral(" from");
                        ++i;
                        continue;
                    }
                }
                if (tok.is(u"dbo")) {
                    const qsizetype dot = i + 1;
                    // dbo is dropped only when a dot follows it directly: dbo.orders becomes
                    // orders.
                    if (dot < to && t_[dot].isSymbol(u'.')) {
                        i += 2;
                        continue;
                    }
                }
                if (tok.is(u"with")) {
                    // with (nolock) table hints mean nothing to SQLite.
                    const qsizetype paren = nextSignificant(i + 1, to);
                    const qsizetype hint = paren < to ? nextSignificant(paren + 1, to) : to;
                    if (paren < to && t_[paren].isSymbol(u'(') && hint < to &&
                        t_[hint].is(u"nolock")) {
                        // The whole hint in parentheses is skipped, along with the one space after
                        // it: t with (nolock) where becomes t where.
                        i = skipSpace(matching(paren, to) + 1, to);
                        continue;
                    }
                }
                if (tok.is(u"top")) {
                    const qsizetype count = nextSignificant(i + 1, to);
                    // Only a bare number is taken; top (5) and top @n stay in the text.
                    if (count < to && t_[count].type == TokenType::Number) {
                        pendingLimit_ = t_[count].text;
                        // Here, select top 5 * from t; becomes select * from t;, and finish later
                        // adds the limit.
                        i = skipSpace(count + 1, to);
                        continue;
                    }
                }
            }
            // 'a' + name becomes 'a' || name. In a + b + 'x', only the second + is changed.
            if (tok.isSymbol(u'+') && besideText(i, from, to)) {
                out += QStringLiteral("||");
                ++i;
                continue;
            }
            out += tok.text;
            ++i;
        }
        return out;
    }

    QString finish(QString text) {
        if (!pendingLimit_.isEmpty()) {
            qsizetype end = text.size();
            // The limit goes before any trailing spaces and semicolons: select * from t; becomes
            // select * from t limit 5;.
            while (end > 0 && (text[end - 1].isSpace() || text[end - 1] == u';')) {
                --end;
            }
            text = text.left(end) + QStringLiteral(" limit ") + pendingLimit_ + text.mid(end);
        }
        return text;
    }

  private:
    // A "+" with a string literal on either side joins texts, as it does on SQL Server.
    bool besideText(qsizetype plus, qsizetype from, qsizetype to) const {
        // The search back stops at from, so a + at the start of an argument never looks outside
        // that argument.
        qsizetype before = plus - 1;
        while (before >= from &&
               (t_[before].type == TokenType::Space || t_[before].type == TokenType::Comment)) {
            --before;
        }
        const qsizetype after = nextSignificant(plus + 1, to);
        return (before >= from && t_[before].type == TokenType::String) ||
               (after < to && t_[after].type == TokenType::String);
    }

    // Returns to when only spaces and comments remain.
    qsizetype nextSignificant(qsizetype i, qsizetype to) const {
        while (i < to && (t_[i].type == TokenType::Space || t_[i].type == TokenType::Comment)) {
            ++i;
        }
        return i;
    }

    qsizetype skipSpace(qsizetype i, qsizetype to) const {
        // A single Space token covers a whole run of whitespace, since tokenize merges runs.
        return i < to && t_[i].type == TokenType::Space ? i + 1 : i;
    }

    // Depth counting starts at open itself. Returns to when the parenthesis is never closed.
    qsizetype matching(qsizetype open, qsizetype to) const {
        int depth = 0;
        for (qsizetype i = open; i < to; ++i) {
            if (t_[i].isSymbol(u'(')) {
                ++depth;
            } else if (t_[i].isSymbol(u')')) {
                if (--depth == 0) {
                    return i;
                }
            }
        }
        return to;
    }

    // Splits the arguments between open and close at top-level commas.
    QList<std::pair<qsizetype, qsizetype>> arguments(qsizetype open, qsizetype close) const {
        QList<std::pair<qsizetype, qsizetype>> args;
        int depth = 0;
        qsizetype start = open + 1;
        for (qsizetype i = open + 1; i < close; ++i) {
            if (t_[i].isSymbol(u'(')) {
                ++depth;
            } else if (t_[i].isSymbol(u')')) {
                --depth;
            } else if (depth == 0 && t_[i].isSymbol(u',')) {
                args.append({start, i});
                start = i + 1;
            }
        }
        // f() gives no arguments, while f(a,) gives two, the second one empty. isnull(a, f(b,c))
        // splits into a and f(b,c).
        if (start < close || !args.isEmpty()) {
            args.append({start, close});
        }
        return args;
    }

    // Gives the text untranslated, for places where the tokens are read as a type name or a
    // literal number.
    QString raw(qsizetype from, qsizetype to) const {
        QString s;
        for (qsizetype i = from; i < to; ++i) {
            s += t_[i].text;
        }
        return s.trimmed();
    }

    QString arg(const std::pair<qsizetype, qsizetype>& a) {
        // Arguments are rewritten recursively before they are placed in the translation.
        return rewrite(a.first, a.second).trimmed();
    }

    bool rewriteCall(const Token& name, qsizetype open, qsizetype close, QString& out) {
        const auto args = arguments(open, close);
        // Each translation needs a set number of arguments; any other count returns false and the
        // call stays as written.
        if (name.is(u"convert") && args.size() >= 2) {
            return rewriteConvert(args, out);
        }
        if (name.is(u"isnull") && args.size() == 2) {
            out = QStringLiteral("ifnull(%1,%2)").arg(arg(args[0]), arg(args[1]));
            return true;
        }
        if (name.is(u"len") && args.size() == 1) {
            out = QStringLiteral("length(%1)").arg(arg(args[0]));
            return true;
        }
        if (name.is(u"substring") && args.size() == 3) {
            out = QStringLiteral("substr(%1,%2,%3)").arg(arg(args[0]), arg(args[1]), arg(args[2]));
            return true;
        }
        if (name.is(u"left") && args.size() == 2) {
            out = QStringLiteral("substr(%1,1,%2)").arg(arg(args[0]), arg(args[1]));
            return true;
        }
        if (name.is(u"right") && args.size() == 2) {
            // A negative start makes SQLite count from the end, so right(s,3) takes the last three
            // characters.
            out = QStringLiteral("substr(%1,-(%2))").arg(arg(args[0]), arg(args[1]));
            return true;
        }
        if ((name.is(u"year") || name.is(u"month") || name.is(u"day")) && args.size() == 1) {
            const QString part = name.is(u"year")    ? QStringLiteral("%Y")
                                 : name.is(u"month") ? QStringLiteral("%m")
                                                     : QStringLiteral("%d");
            // The cast turns the zero-padded text from strftime, such as 03, into the integer 3.
            out = QStringLiteral("cast(strftime('%1',%2) as integer)").arg(part, arg(args[0]));
            return true;
        }
        // The exact money forms apply only when the statement itself must carry them. Otherwise
        // sum, total and round are left to the connection's functions.
        if (arithmetic_ == MoneyArithmetic::InStatement && rewriteExactMoney(name, args, out)) {
            return true;
        }
        if (name.is(u"getdate") && args.isEmpty()) {
            // getdate() becomes SQLite's current time in local time.
            out = QStringLiteral("datetime('now','localtime')");
            return true;
        }
        return false;
    }

    // Exact sums and roundings written out in the statement (see the header).
    bool rewriteExactMoney(const Token& name, const QList<std::pair<qsizetype, qsizetype>>& args,
                           QString& out) {
        if ((name.is(u"sum") || name.is(u"total")) && args.size() == 1) {
            const QString term = arg(args[0]);
            if (term.startsWith(QLatin1String("distinct "), Qt::CaseInsensitive)) {
                // A distinct sum is left to the connection's own sum.
                return false;
            }
            // Each term is rounded to whole ten-thousandths and the integers are summed exactly:
            // 0.1 and 0.2 become 1000 and 2000, and 3000 / 10000.0 gives 0.3.
            const QString exact = QStringLiteral("%1(cast(round((%2)*10000) as integer))/10000.0")
                                      .arg(name.text.toLower(), term);
            // A sum of integers (a count of lines) stays an integer, as on SQL Server.
            out = name.is(u"sum") ? QStringLiteral(
                                        "(case when typeof(sum(%1))='integer' then "
                                        "sum(%1) else %2 end)")
                                        .arg(term, exact)
                                  : QStringLiteral("(%1)").arg(exact);
            // The term appears twice in the sum form, once for the typeof test. With no rows,
            // sum(...) is NULL, which the else branch passes on, while total of no rows stays 0.0.
            return true;
        }
        if (name.is(u"round") && (args.size() == 1 || args.size() == 2)) {
            bool literal = true;
            const int decimals =
                args.size() == 2 ? raw(args[1].first, args[1].second).toInt(&literal) : 0;
            // Only a literal digit count from 0 to 4 is handled; anything else leaves round to the
            // connection.
            if (!literal || decimals < 0 || decimals > 4) {
                return false;
            }
            const QString tenThousandths = QStringLiteral("round((%1)*10000)").arg(arg(args[0]));
            const QString step = QStringLiteral("1") + QString(4 - decimals, u'0');
            // For round(x,2), step and scale are both 100. With x = 2.675, round(x*10000) gives
            // 26750, round(267.5) gives 268, and the result is 2.68.
            const QString scale = QStringLiteral("1") + QString(decimals, u'0');
            // A whole number stays one, as the connection's own round() leaves it.
            out = QStringLiteral(
                      "(case when typeof(%1)='integer' then %1 else "
                      "round(%2/%3)/%4.0 end)")
                      .arg(arg(args[0]), tenThousandths, step, scale);
            return true;
        }
        return false;
    }

    bool rewriteConvert(const QList<std::pair<qsizetype, qsizetype>>& args, QString& out) {
        // Type names are lowered and stripped of spaces, so VARCHAR ( 10 ) reads as varchar(10).
        const QString type = raw(args[0].first, args[0].second).toLower().remove(u' ');
        const QString value = arg(args[1]);
        // A missing style reads as -1 and a non-numeric one as 0; both take the generic cast.
        const int style = args.size() >= 3 ? raw(args[2].first, args[2].second).toInt() : -1;
        const bool isText = type.startsWith(u"char") || type.startsWith(u"varchar") ||
                            type.startsWith(u"nchar") || type.startsWith(u"nvarchar");
        if (isText) {
            // A text type without a length gets 30 characters.
            int width = 30;
            const qsizetype paren = type.indexOf(u'(');
            if (paren >= 0) {
                width = type.mid(paren + 1, type.indexOf(u')') - paren - 1).toInt();
            }
            // These styles keep the stored text's leading characters, so convert(varchar(10), d,
            // 120) gives substr(d,1,10).
            if (style == 20 || style == 120 || style == 21 || style == 121 || style == 23) {
                out = QStringLiteral("substr(%1,1,%2)").arg(value).arg(width);
                return true;
            }
            if (style == 112) {
                // Style 112 removes the dashes from the first ten characters, leaving eight
                // digits.
                out = QStringLiteral("substr(replace(substr(%1,1,10),'-',''),1,%2)")
                          .arg(value)
                          .arg(width);
                return true;
            }
            if (style == 108) {
                // Style 108 takes the eight characters from position 12, the time part of ISO
                // date-time text.
                out = QStringLiteral("substr(substr(%1,12,8),1,%2)").arg(value).arg(width);
                return true;
            }
            out = QStringLiteral("substr(cast(%1 as text),1,%2)").arg(value).arg(width);
            return true;
        }
        if (type.startsWith(u"int") || type.startsWith(u"smallint") || type.startsWith(u"bigint") ||
            type == u"bit") {
            out = QStringLiteral("cast(%1 as integer)").arg(value);
            return true;
        }
        if (type.startsWith(u"money") || type.startsWith(u"decimal") ||
            type.startsWith(u"numeric") || type.startsWith(u"float") || type.startsWith(u"real")) {
            // Exact types such as money and decimal also become real.
            out = QStringLiteral("cast(%1 as real)").arg(value);
            return true;
        }
        if (type.startsWith(u"datetime") || type == u"date") {
            // The value passes through, wrapped in parentheses.
            out = QStringLiteral("(%1)").arg(value);
            return true;
        }
        // Any other type leaves the convert call as written.
        return false;
    }

    const QList<Token>& t_;
    MoneyArithmetic arithmetic_;
    // Set by TOP; while it is empty, no limit is added.
    QString pendingLimit_;
};

}  // namespace

QString adaptTsqlForSqlite(const QString& sql, MoneyArithmetic arithmetic) {
    // tokens must stay alive while the rewriter runs, since the rewriter keeps only a reference to
    // them.
    const QList<Token> tokens = tokenize(sql);
    Rewriter rewriter(tokens, arithmetic);
    return rewriter.finish(rewriter.rewrite(0, tokens.size()));
}

}  // namespace orbista
