/*
 * Sums up the table loader's notes into counts and name lists, then words them as a report line
 * and as a reason to fail. The read method fills the fields that line and failure use; before a
 * successful read, failure reports that no table was loaded. After it, the listed count equals the
 * filled ones plus the entries of the empty and refused lists.
 */
#include "StartTables.h"

#include "TableMgr.h"

namespace host {

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

}  // namespace

bool StartTables::read() {
    // A false return comes before the reset below, so the results of an earlier read stay as they
    // were.
    if (!tbx::mgr::exists() || tbx::mgr::instance()->loads().empty()) {
        return false;
    }
    *this = StartTables();
    const tbx::mgr& loader = *tbx::mgr::instance();
    for (const auto& [name, load] : loader.loads()) {
        ++_catalogue;
        using Outcome = tbx::mgr::Outcome;
        if (load.outcome == Outcome::NotListed) {
            continue;
        }
        ++_listed;
        // Tested ahead of the row count, so a refused table that kept 3 rows is not counted as
        // filled.
        if (load.outcome == Outcome::Refused) {
            const auto file = loader.files().find(name);
            const bool outside = file != loader.files().end() && !tbx::mgr::isSafeTablePath(file->second);
            _refused.push_back(
                name + (outside ? " (path outside " + std::string(tbx::mgr::kTableDir) + ")"
                                : " (did not parse whole, " + std::to_string(load.rows) + " row(s) kept)"));
        } else if (load.outcome == Outcome::NoFile) {
            _empty.push_back(name + " (no file)");
        } else if (load.rows == 0) {
            _empty.push_back(name + " (no rows)");
        } else {
            ++_filled;
        }
    }
    return true;
}

std::string StartTables::line() const {
    std::string text = "tables: " + std::to_string(_listed) + " of " + std::to_string(_catalogue) +
                       " listed in " + tbx::mgr::kIndexFile + ", " + std::to_string(_filled) +
                       " loaded with rows";
    if (!_empty.empty()) {
        text += "; empty: " + joined(_empty);
    }
    if (!_refused.empty()) {
        text += "; refused: " + joined(_refused);
    }
    return text;
}

std::string StartTables::failure() const {
    // Must come first: with nothing listed both lists are empty, and the next test would report
    // success.
    if (_listed == 0) {
        return std::string("the start loaded no table: ") + tbx::mgr::kIndexFile +
               " is missing, does not parse or lists none";
    }
    if (_empty.empty() && _refused.empty()) {
        return std::string();
    }
    // The separator is added only when both lists have entries, so one list alone gets no stray
    // comma.
    return "the start left " + std::to_string(_empty.size()) + " listed table(s) empty and refused " +
           std::to_string(_refused.size()) + " (" + joined(_empty) +
           (_empty.empty() || _refused.empty() ? "" : ", ") + joined(_refused) + ")";
}

}  // namespace host
