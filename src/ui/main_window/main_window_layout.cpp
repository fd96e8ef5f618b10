#include "ui/main_window/main_window_layout.h"

#include <array>

#include "ui/main_window/conversion_tab.h"
#include "ui/main_window/deadline_tab.h"
#include "ui/main_window/fee_note_tab.h"
#include "ui/main_window/interest_tab.h"

namespace ui {

std::span<const PageDesign> OuterPages() {
    static const std::array pages = {
        InterestTab::Page(),
        PageDesign{"TabSheet3", "Cambio e Date", {}},
        FeeNoteTab::Page(),
        PageDesign{"TabSheet4", "info", {}},
    };
    return pages;
}

std::span<const PageDesign> InnerPages() {
    static const std::array pages = {ConversionTab::Page(), DeadlineTab::Page()};
    return pages;
}

}  // namespace ui
