#pragma once

#include "db/database.h"
#include "screenkit/screenregistry.h"

namespace orbista {

// The factory of a screen whose constructor takes the shared connection and its owner.
template <typename Screen>
ScreenFactory factoryOf() {
    return [](QWidget* owner) { return new Screen(Database::shared(), owner); };
}

}  // namespace orbista
