#pragma once
// Counts the beeps sounded while it lives, silently; the beep it replaced is back afterwards.
#include <utility>

#include "ui/app/beep.h"

class BeepCounter {
  public:
    BeepCounter() : previous_(ui::SetBeepFunction([this] { ++count_; })) {}
    ~BeepCounter() { ui::SetBeepFunction(std::move(previous_)); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int count() const { return count_; }

  private:
    int count_ = 0;
    ui::BeepFunction previous_;
};
