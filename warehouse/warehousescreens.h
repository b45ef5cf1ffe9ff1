#pragma once

namespace orbista {

// Registers the warehouse screens with the main window and the procedures they call.
void registerWarehouseScreens();

}  // namespace orbista
