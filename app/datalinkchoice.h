#pragma once

class QWidget;

namespace orbista {

class Database;

// At start-up: when no folder searched for orbista.udl holds one (a client started from the
// menu before its data link was put in place), tells the clerk every file looked for and
// offers to open a data-link file. A chosen file opens `db`, and is made the user's own
// (adoptDataLink) so the next start finds it; a file that does not open is reported and the
// offer made again. Returns false when the clerk declined, true when a data link is there.
bool ensureDataLink(QWidget* parent, Database& db);

}  // namespace orbista
