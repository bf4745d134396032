// Reads the project's source data lists, which the tests hold the generated tables against.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorrel::testing_support {

inline std::vector<std::string> dataFileLines(const std::string& name) {
    std::ifstream in(std::string(QUORREL_DATA_DIR) + "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> splitFields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);) {
        fields.push_back(field);
    }
    return fields;
}

}  // namespace quorrel::testing_support
