#pragma once
// Written summaries kept in data files under tests/data, shared with the widget and end-to-end
// suites, so that one expected text serves every layer that shows it.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace calculators_test {

// The lines of tests/data/<name>, without their line breaks (the leading empty line included).
inline std::vector<std::string> SummaryFile(const std::string& name) {
    std::ifstream file(CALCOLINA_TESTDATA "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) lines.push_back(line);
    return lines;
}

}  // namespace calculators_test
