/*
 * One process-wide Session, built on the first call to current().
 */
#include "common/session.h"

namespace orbista {

Session& Session::current() {
    static Session session;
    return session;
}

}  // namespace orbista
