#pragma once

#include <QVariant>

#include <vector>

class QSqlQuery;

namespace orbista {

// SQLite's ODBC driver gives a column that is no table's own (a sum, a product, a case) the
// type of the value in its first row: when that row holds 20, the column is an integer one,
// and a later 20.05 reaches Qt's ODBC driver as 20. Rows from SQLite through ODBC are therefore
// read here, as the text SQLite holds, and handed on in the kinds Qt's SQLite driver gives:
// whole numbers as integers, other numbers as reals, texts and dates as text. A column of a
// table is read by its declared type, as SQLite stores it.
class OdbcSqliteRow {
  public:
    // For an executed query on SQLite's ODBC driver.
    explicit OdbcSqliteRow(const QSqlQuery& query);

    // One column of the current row. Each column is read once, in order, and never through
    // the query itself.
    QVariant value(int column) const;

  private:
    enum class Read { Number, Text, Bytes };
    QString declaredType(int column) const;
    static Read readOf(const QString& declared);
    void* statement_ = nullptr;
    std::vector<Read> reads_;
};

}  // namespace orbista
