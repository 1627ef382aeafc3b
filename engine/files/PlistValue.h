#pragma once
// One value of a property list: a string, number, boolean, date or data text,
// an array, or a dictionary whose entries keep their document order (a key
// given twice answers with its later value).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PlistValue {
  public:
    enum class Type { String, Integer, Real, Boolean, Date, Data, Array, Dict };

    explicit PlistValue(Type type = Type::String) : m_type(type) {}

    Type getType() const { return m_type; }
    bool isDict() const { return m_type == Type::Dict; }
    bool isArray() const { return m_type == Type::Array; }

    // The text of a string, date or data value; numbers and booleans as written.
    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    // Numbers convert between kinds; a string converts by its leading number.
    int64_t asInteger() const;
    double asReal() const;
    bool asBool() const;

    const std::vector<PlistValue>& getArray() const { return m_array; }
    std::vector<PlistValue>& getArray() { return m_array; }
    const std::vector<std::pair<std::string, PlistValue>>& getEntries() const { return m_entries; }
    std::vector<std::pair<std::string, PlistValue>>& getEntries() { return m_entries; }
    // The value of a dictionary key, or null (also for non-dictionaries).
    const PlistValue* find(const std::string& key) const;

    void setInteger(int64_t value) { m_integer = value; }
    void setReal(double value) { m_real = value; }
    void setBool(bool value) { m_bool = value; }

  private:
    Type m_type;
    std::string m_text;
    int64_t m_integer = 0;
    double m_real = 0.0;
    bool m_bool = false;
    std::vector<PlistValue> m_array;
    std::vector<std::pair<std::string, PlistValue>> m_entries;
};

}  // namespace engine
