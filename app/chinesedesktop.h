#pragma once

namespace orbista {

// Puts the application in Chinese whatever the machine's locale: Qt's own texts (file,
// print and page set-up dialogs, message-box buttons, the edit boxes' context menus) from
// Qt's Chinese translations, and zh_CN as the default locale, so calendars, weekday names
// and long dates are Chinese. Day texts handed to SQL are fixed "yyyy-mm-dd" and do not
// follow the locale. Call once a QApplication exists and before any window is created;
// false when Qt's Chinese translations are not installed (the texts then stay English).
bool installChineseDesktop();

}  // namespace orbista
