#pragma once

#include <QString>

namespace orbista::test {

// Another workstation's connection to the same SQLite file, holding a lock from creation
// until it goes away (then it rolls back). "begin immediate" takes the write lock: others
// still read, but their writes wait and then fail busy. "begin exclusive" shuts out readers
// as well.
class OtherWorkstation {
  public:
    OtherWorkstation(const QString& file, const char* begin);
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;
};

}  // namespace orbista::test
