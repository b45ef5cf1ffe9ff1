#pragma once

namespace orbista {

// Registers the pharmacy screens with the main window and the procedures they call.
void registerPharmacyScreens();

}  // namespace orbista
