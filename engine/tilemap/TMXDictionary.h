#pragma once
// The names and values of one thing in a tile-map file: an object, or the
// properties of a group. Values are texts or numbers; the readers convert
// between them, so a caller asks for the form it needs. Entries keep the
// order they were set in; setting a name again replaces its value. Lookups
// walk the entries (a map thing has a handful).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class TMXDictionary {
  public:
    class Value {
      public:
        Value() = default;
        static Value text(std::string text);
        // A number that is not finite is kept as 0.
        static Value number(double number);

        bool isNumber() const { return m_isNumber; }
        // A number in its shortest exact decimal form.
        std::string asString() const;
        // A text reads as its leading number (white space and a sign allowed),
        // 0 without one; nothing read is infinite or NaN.
        double asDouble() const;
        float asFloat() const;
        // Truncated toward zero and clamped to the type's range.
        int asInt() const;
        uint32_t asUnsigned() const;

      private:
        std::string m_text;
        double m_number = 0.0;
        bool m_isNumber = false;
    };

    void set(const std::string& name, Value value);
    // The value of the name, or null.
    const Value* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // The value in the form asked for; empty text and 0 when absent.
    std::string getString(const std::string& name) const;
    float getFloat(const std::string& name) const;
    int getInt(const std::string& name) const;
    uint32_t getUnsigned(const std::string& name) const;

    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    const std::vector<std::pair<std::string, Value>>& entries() const { return m_entries; }
    void reserve(size_t count) { m_entries.reserve(count); }

    // An object's polyline (or polygon) points: offsets from the object as
    // the file gives them (y down); empty for any other thing.
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };
    const std::vector<Point>& getPolylinePoints() const { return m_points; }
    std::vector<Point>& getPolylinePoints() { return m_points; }

  private:
    std::vector<std::pair<std::string, Value>> m_entries;
    std::vector<Point> m_points;
};

}  // namespace engine
