#include "ui/app/handler_errors.h"

namespace ui {

namespace {
// One user-interface thread runs every handler, one at a time.
std::exception_ptr& KeptError() {
    static std::exception_ptr error;
    return error;
}
}  // namespace

void KeepHandlerError(std::exception_ptr error) noexcept {
    KeptError() = std::move(error);
}

std::exception_ptr TakeHandlerError() noexcept {
    return std::exchange(KeptError(), nullptr);
}

}  // namespace ui
