#pragma once

namespace orbista {

// Registers the hospital-wide financial screens with the main window and the procedures they call.
void registerFinanceScreens();

}  // namespace orbista
