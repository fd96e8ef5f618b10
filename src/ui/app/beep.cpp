#include "ui/app/beep.h"

#include <QApplication>
#include <utility>

namespace ui {
namespace {

BeepFunction& InstalledBeep() {
    static BeepFunction beep;
    return beep;
}

}  // namespace

void SystemBeep() {
    if (const BeepFunction& beep = InstalledBeep())
        beep();
    else
        QApplication::beep();
}

BeepFunction SetBeepFunction(BeepFunction beep) {
    return std::exchange(InstalledBeep(), std::move(beep));
}

}  // namespace ui
