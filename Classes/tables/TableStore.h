#pragma once
// One game-design table in memory: the decoded table message, which owns the
// rows in file order, and an index from each row's tbxid to that row. Feature
// code finds a row by id with get (a miss yields the table's all-default row)
// or walks the rows. Tables are filled once by tbx::mgr at start-up and are
// read-only afterwards; rows never move while the table lives, so references
// handed out stay valid until program exit.
#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "Trace.h"

namespace tbx {

class mgr;

template <class T, class Row>
class table {
  public:
    using index_type = std::unordered_map<unsigned int, const Row*>;

    table() = default;
    virtual ~table() = default;
    table(const table&) = delete;
    table& operator=(const table&) = delete;

    // The row whose tbxid is id, or the table's default row (every field 0 or
    // empty) for id 0 and for ids not in the index. A signed tbxid is found by
    // its unsigned bit pattern (-1 as 4294967295).
    const Row& get(unsigned int id) const {
        // One per table (T is unique per table); created on first lookup,
        // thread-safe, destroyed at exit.
        static const Row defaultRow;
        if (id != 0) {
            const auto it = _index.find(id);
            if (it != _index.end()) {
                return *it->second;
            }
        } else {
            TRACE("[tbx error] not found id %u in table \"%s\".\n", id, T::descriptor()->full_name().c_str());
        }
        return defaultRow;
    }

    // Calls fn on every row in file order, duplicates included, and stops after
    // the first call that returns false.
    void for_each(const std::function<bool(const Row&)>& fn) const {
        for (const Row& row : _message.datas()) {
            if (!fn(row)) {
                return;
            }
        }
    }

    // The rows in file order.
    const google::protobuf::RepeatedPtrField<Row>& datas() const { return _message.datas(); }
    int datas_size() const { return _message.datas_size(); }
    const Row& datas(int i) const { return _message.datas(i); }
    const T& message() const { return _message; }

    // The index: one entry per distinct tbxid, iterated in hash order.
    const index_type& index() const { return _index; }
    size_t count() const { return _index.size(); }

  private:
    friend class mgr;

    // Decodes a whole table file, replacing what the table held, and indexes
    // every row. A damaged file keeps the rows decoded before the damage
    // (the last one possibly in part); returns whether the decoding succeeded.
    bool load(const void* data, int size) {
        // The old rows go with the parse, so their index entries must go first.
        _index.clear();
        const bool ok = _message.ParseFromArray(data, size);
        _index.reserve(static_cast<size_t>(_message.datas_size()));
        for (const Row& row : _message.datas()) {
            // A later row with the same id replaces the earlier one.
            _index[static_cast<unsigned int>(static_cast<uint32_t>(row.tbxid()))] = &row;
        }
        return ok;
    }

    T _message;         // owns the rows; destroyed after the index
    index_type _index;  // does not own rows
};

}  // namespace tbx
