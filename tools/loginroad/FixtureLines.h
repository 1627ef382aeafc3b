#pragma once
// The readable fixtures of the gateway's builders: one record a line of
// "key=value" words ('#' starts a comment outside a quoted text, blank lines
// are skipped). A value is a whole decimal number, or a text in double quotes
// (`title="系统奖励"`, `\"` and `\\` inside it) where a builder takes one. Each
// builder says what its keys mean; the walking and its errors are shared: a
// refused line is named by its number and the reason ("unknown key 'stra'").
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace loopservers {

// Where and why a fixture could not be read.
struct FixtureError {
    int line = 0;  // 1 for the fixture's first line
    std::string message;
};

struct FixtureWord {
    std::string key;
    std::string value;    // the text after '=', without the quotes of a quoted text
    bool quoted = false;  // the value was written in double quotes
};

// A whole decimal number that fits 64 bits, spanning all of `text`.
inline bool fixtureNumber(const std::string& text, uint64_t& out) {
    if (text.empty() || text.size() > 20) {
        return false;
    }
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

// Outside text made safe for one log line: a backslash becomes \\, control
// bytes (a NUL among them), DEL and bytes that are not UTF-8 become \xHH, and
// with `quotes` a double quote becomes \". Valid UTF-8 (Chinese texts) stays.
inline std::string escapedText(const std::string& text, bool quotes) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t follow = 0;  // continuation bytes a lead byte asks for
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
        }
        bool whole = follow != 0 && i + follow < text.size();
        for (size_t k = 1; whole && k <= follow; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            whole = next >= 0x80 && next <= 0xBF;
        }
        if (whole) {
            out.append(text, i, follow + 1);
            i += follow;
        } else if (c == '\\' || (quotes && c == '"')) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The most bytes of a refused line its error shows.
constexpr size_t kShownLineBytes = 200;

// A refused line as its error shows it: quoted and escaped, whole up to
// kShownLineBytes, past that cut with "..." and its length.
inline std::string shownLine(const std::string& line) {
    if (line.size() <= kShownLineBytes) {
        return "\"" + escapedText(line, true) + "\"";
    }
    return "\"" + escapedText(line.substr(0, kShownLineBytes), true) + "\"... (" +
           std::to_string(line.size()) + " bytes)";
}

// The line without its comment: from the first '#' outside a quoted text.
inline std::string fixtureContent(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// The words of a line; false, with the reason, for a word without '=' or a
// text whose quote is not closed.
inline bool splitFixtureWords(const std::string& line, std::vector<FixtureWord>& words, std::string* why) {
    words.clear();
    size_t at = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (at < line.size()) {
        while (at < line.size() && blank(line[at])) {
            ++at;
        }
        if (at == line.size()) {
            break;
        }
        const size_t start = at;
        while (at < line.size() && !blank(line[at]) && line[at] != '=') {
            ++at;
        }
        if (at == line.size() || line[at] != '=' || at == start) {
            while (at < line.size() && !blank(line[at])) {
                ++at;
            }
            if (why != nullptr) {
                *why = "no key=value in '" + line.substr(start, at - start) + "'";
            }
            return false;
        }
        FixtureWord word;
        word.key = line.substr(start, at - start);
        ++at;
        if (at < line.size() && line[at] == '"') {
            word.quoted = true;
            ++at;
            bool closed = false;
            while (at < line.size()) {
                const char c = line[at++];
                if (c == '\\' && at < line.size()) {
                    word.value.push_back(line[at++]);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word.value.push_back(c);
                }
            }
            if (!closed || (at < line.size() && !blank(line[at]))) {
                if (why != nullptr) {
                    *why = closed ? "text of '" + word.key + "' runs on after its closing quote"
                                  : "text of '" + word.key + "' has no closing quote";
                }
                return false;
            }
        } else {
            const size_t value = at;
            while (at < line.size() && !blank(line[at])) {
                ++at;
            }
            word.value = line.substr(value, at - value);
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Calls `word(key, value, why)` for each word of the line, each value a
// number; false, with the reason, when a word is not "key=number" or `word`
// refuses it (its own reason, or "unknown key 'K'" when it gives none).
template <class Word>
bool readFixtureWords(const std::string& line, Word&& word, std::string* why = nullptr) {
    std::vector<FixtureWord> words;
    if (!splitFixtureWords(line, words, why)) {
        return false;
    }
    for (const FixtureWord& w : words) {
        uint64_t value = 0;
        if (w.quoted || !fixtureNumber(w.value, value)) {
            if (why != nullptr) {
                *why = "'" + w.key + "' takes a whole number, not '" + w.value + "'";
            }
            return false;
        }
        std::string refused;
        if (!word(w.key, value, refused)) {
            if (why != nullptr) {
                *why = refused.empty() ? "unknown key '" + w.key + "'" : refused;
            }
            return false;
        }
    }
    return true;
}

// Whether a value fits `bytes` bytes (a record field or a message field).
inline bool fixtureFits(uint64_t value, int bytes) {
    return bytes >= 8 || value < (uint64_t(1) << (8 * bytes));
}

// Calls `record(line, why)` for each line that holds a record (its comment
// cut off); false at the first line `record` refuses. With `error` the
// refusal is given there (its line and `why`); without, it is printed to
// stderr under `what`.
template <class Record>
bool readFixtureLines(const std::string& fixture, const char* what, Record&& record,
                      FixtureError* error = nullptr) {
    size_t start = 0;
    for (int number = 1; start < fixture.size(); ++number) {
        size_t end = fixture.find('\n', start);
        if (end == std::string::npos) {
            end = fixture.size();
        }
        const std::string line = fixtureContent(fixture.substr(start, end - start));
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string why;
        if (!record(line, &why)) {
            if (error != nullptr) {
                error->line = number;
                error->message = why;
            } else {
                std::fprintf(stderr, "loopservers: %s fixture line %d: %s\n", what, number, why.c_str());
            }
            return false;
        }
    }
    return true;
}

}  // namespace loopservers
