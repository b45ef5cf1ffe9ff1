#pragma once

namespace orbista {

// Registers the query units of the pharmacy screens: their statements, default queries and
// the stored procedures they call (T-SQL and embedded bodies). Links only the database layer.
void registerPharmacyQueries();

}  // namespace orbista
