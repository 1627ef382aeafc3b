#pragma once
// The readable fixtures of the gateway's builders: one record a line of
// "key=value" words ('#' starts a comment, blank lines are skipped). Each
// builder says what its keys mean; the walking is shared.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace loopservers {

// Calls `word(key, value)` for each word of the line; false when a word has no
// '=' or `word` refuses it.
template <class Word>
bool readFixtureWords(const std::string& line, Word&& word) {
    std::istringstream words(line);
    std::string text;
    while (words >> text) {
        const size_t eq = text.find('=');
        if (eq == std::string::npos) {
            return false;
        }
        if (!word(text.substr(0, eq), std::strtoull(text.c_str() + eq + 1, nullptr, 10))) {
            return false;
        }
    }
    return true;
}

// Calls `record(line)` for each line that holds a record; false (with the line
// printed to stderr under `what`) at the first line `record` refuses.
template <class Record>
bool readFixtureLines(const std::string& fixture, const char* what, Record&& record) {
    std::istringstream lines(fixture);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        if (!record(line)) {
            std::fprintf(stderr, "loopservers: cannot read the %s line \"%s\"\n", what, line.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace loopservers
