#pragma once

namespace orbista {

// Has the local time zone read once for the whole run; call first thing in main(). With TZ
// unset, the C library looks at /etc/localtime again each time a local time is converted, and
// Qt converts one for every date it shows or prints: a file status call a date, a tenth of a
// long export's time. Naming the same file in TZ keeps the zone once read. A zone the operator
// set in TZ is left as it is.
void keepLocalZoneRead();

}  // namespace orbista
