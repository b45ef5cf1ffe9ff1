#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orbista::report {

// Joins PDF files written by Qt's PDF writer, each holding some of a document's pages, into
// one document at `path`. `pageParts` gives, for every page of the joined document in order,
// the part it comes from; each part's pages are taken in their own order. The first part's
// document information (title, maker, date) and catalog are kept; each part keeps its own
// fonts. Objects are copied one at a time, so memory does not grow with the pages.
// Throws ReportError when a part cannot be read or is not such a file, or `path` cannot be
// written.
void joinPdfParts(const QStringList& parts, const std::vector<int>& pageParts, const QString& path);

}  // namespace orbista::report
