#pragma once

namespace orbista {

// Registers the inpatient screens with the main window and the procedures they call.
void registerInpatientScreens();

}  // namespace orbista
