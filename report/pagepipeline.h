#pragma once

#include "report/paginator.h"

namespace orbista::report {

// The pages of paginateInto(), laid out on a thread of their own while `receiver` takes them
// on the calling thread, a few pages behind: drawing a page and laying out the next ones use
// both cores. The bound rows are read in full on the calling thread first, so the connection
// stays on its thread. A layout with print handlers is laid out on the calling thread, as
// paginateInto() does, since a handler may use what only that thread may. Whatever the
// layout or the receiver throws is thrown here, after the other thread has stopped.
// Returns the page count.
int paginateAlongside(const ReportLayout& layout, PageReceiver& receiver,
                      const PaginationOptions& options = {});

}  // namespace orbista::report
