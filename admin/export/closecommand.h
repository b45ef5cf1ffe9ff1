#pragma once

#include <QStringList>
#include <QTextStream>

namespace orbista::admin {

// Adds "close" to orbista-admin:
//   close --month yyyy-mm [--pdf FILE | --xlsx FILE | --csv FILE] [--operator CODE]
// The month-end close of the month in the database orbista.udl names: without a file, the
// sheet as text lines on standard output; with one, the sheet written as `export` writes it.
// Exit status: 0 every pair agrees (a pair differing by definition agrees), 1 at least one
// discrepancy, 2 bad arguments or no usable data link, 3 database failure, 4 file not written.
void registerCloseCommand();
int runClose(const QStringList& options, QTextStream& out, QTextStream& err);

}  // namespace orbista::admin
