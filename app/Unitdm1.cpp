/*
 * Reads the hospital name from data_xtconfig into the session, showing any database error in a box
 * and returning false for it.
 */
#include "app/Unitdm1.h"

#include "common/prompts.h"
#include "common/session.h"
#include "db/database.h"

namespace orbista {

QString hospitalNameStatement() {
    return QStringLiteral("select * from data_xtconfig");
}

bool readHospitalName(QWidget* parent, Database& db) {
    try {
        auto rs = db.query(hospitalNameStatement());
        // An empty table leaves the session's hospital name as an empty string and still counts as
        // success.
        Session::current().hospitalName = rs->isEmpty() ? QString() : rs->text(u"neirong");
        return true;
    } catch (const DbError& e) {
        prompter().errorBox(parent, e.message());
        return false;
    }
}

}  // namespace orbista
