/*
 * Answers reads of a value as another scalar kind by switching on the stored type and converting
 * the member that type uses. Dates, data, arrays and dictionaries give 0 or false.
 */
#include "engine/files/PlistValue.h"

#include <cstdlib>

namespace engine {

int64_t PlistValue::asInteger() const {
    switch (m_type) {
        case Type::Integer:
            return m_integer;
        case Type::Real:
            // A file's real may be NaN or beyond int64: converting those is undefined.
            if (!(m_real > -9.2e18 && m_real < 9.2e18)) {
                // NaN fails both comparisons and gives 0, while 1e19 gives INT64_MAX. The limit
                // 9.2e18 lies just inside the int64 range, which ends near 9.223e18.
                return m_real >= 9.2e18 ? INT64_MAX : m_real <= -9.2e18 ? INT64_MIN : 0;
            }
            return static_cast<int64_t>(m_real);
        case Type::Boolean:
            return m_bool ? 1 : 0;
        case Type::String:
            return std::strtoll(m_text.c_str(), nullptr, 10);
        default:
            return 0;
    }
}

double PlistValue::asReal() const {
    switch (m_type) {
        case Type::Integer:
            return static_cast<double>(m_integer);
        case Type::Real:
            return m_real;
        case Type::Boolean:
            return m_bool ? 1.0 : 0.0;
        case Type::String:
            return std::strtod(m_text.c_str(), nullptr);
        default:
            return 0.0;
    }
}

bool PlistValue::asBool() const {
    switch (m_type) {
        case Type::Boolean:
            return m_bool;
        case Type::Integer:
            return m_integer != 0;
        case Type::Real:
            return m_real != 0.0;
        case Type::String:
            return m_text == "true" || m_text == "YES" || std::strtoll(m_text.c_str(), nullptr, 10) != 0;
        default:
            return false;
    }
}

const PlistValue* PlistValue::find(const std::string& key) const {
    // Searching from the back lets the later of two equal keys win. The returned pointer leads
    // into m_entries, so adding entries may invalidate it.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->first == key) {
            return &it->second;
        }
    }
    return nullptr;
}

}  // namespace engine
