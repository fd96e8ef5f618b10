#pragma once
// Errors raised by the calculators. Their messages are shown to the user as they stand.
#include <stdexcept>
#include <string>

namespace core {

// Base of every error the calculators raise; the message is the user-visible text.
class CalcError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A text that cannot be converted (amount, date, whole number).
class ConversionError : public CalcError {
  public:
    using CalcError::CalcError;
};

// Invalid operation, division by zero or overflow in working precision.
class MathError : public CalcError {
  public:
    using CalcError::CalcError;
};

// A value the calculation refuses as it stands, such as a total below the expenses it includes.
class InputError : public CalcError {
  public:
    using CalcError::CalcError;
};

}  // namespace core
