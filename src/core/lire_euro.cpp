#include "core/lire_euro.h"

namespace calc {
namespace {

// 0,0001 / 1936,27: a count of ten-thousandths of a lira to euro in one multiplication.
constexpr Working kEuroPerLiraCount = 1.0L / 19362700.0L;
constexpr Working kLirePerEuro = 1936.27L;

}  // namespace

Working LireToEuro(Amount lire) {
    return static_cast<Working>(lire.count) * kEuroPerLiraCount;
}

Working EuroToLire(Amount euro) {
    return (static_cast<Working>(euro.count) * kLirePerEuro) * kM;
}

std::string LireToEuroLine(std::string_view lireText, std::string_view euroText) {
    std::string line = "Lire ";
    line += lireText;
    line += " Ammontano a Euro ";
    line += euroText;
    return line;
}

std::string EuroToLireLine(std::string_view euroText, std::string_view lireText) {
    std::string line = "Euro ";
    line += euroText;
    line += " Ammontano a Lire ";
    line += lireText;
    return line;
}

}  // namespace calc
