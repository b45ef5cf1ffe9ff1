#include "pharmacy/druginfo_sql.h"

namespace orbista::druginfo {

// The typed prefix is bound with its wildcards escaped, so a quote or "%" is searched as
// itself. The margin is empty when either price is.
Statement drugs(const QString& pym) {
    return {QStringLiteral("select a.*,a.lsprice-a.pfprice as ypcj from data_yp_x a \n"
                           "where a.pym like :a1 escape '\\'"),
            {{QStringLiteral(":a1"), likePrefix(pym)}}};
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitmz_xyf_ypinfo"),
            [] { return QStringList{drugs({}).sql}; },
            {},
            // The whole catalogue: the window has no period.
            [](const QString&, const QString&) { return drugs({}); }};
}

}  // namespace orbista::druginfo
