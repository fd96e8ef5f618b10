#pragma once
// The system's default beep, reached through one replaceable function so that tests can count it.
#include <functional>

namespace ui {

using BeepFunction = std::function<void()>;

// Sounds the beep through the installed function (QApplication::beep by default).
void SystemBeep();

// Installs another beep and returns the one it replaces; an empty function restores the default.
BeepFunction SetBeepFunction(BeepFunction beep);

}  // namespace ui
