#pragma once
// Table fixtures for the benchmarks: rows built in code replace one of the
// catalogue's tables through the real table store's loader.
#include <benchmark/benchmark.h>
#include <google/protobuf/message.h>

#include <cstring>
#include <string>

#include "TableMgr.h"
#include "XMLParser.h"

namespace ZovBench {

// Replaces the rows of the table with those of `message` (columns left out
// stay absent, as in a file with missing columns). The store refuses rows
// that lack a required column, as it refuses such a file: then the benchmark
// stops with that error (state.SkipWithError) and false comes back, so no
// figure is ever taken over a refused table.
template <class T, class Row>
bool loadTable(benchmark::State& state, const tbx::table<T, Row>& constTable, const T& message) {
    auto& tab = const_cast<tbx::table<T, Row>&>(constTable);
    const std::string name = T::descriptor()->full_name();
    if (!message.IsInitialized()) {
        // The store's parse would fail the same way; its log line is spared.
        state.SkipWithError(("the table store refuses " + name + ", missing " +
                             message.InitializationErrorString().substr(0, 160))
                                .c_str());
        return false;
    }
    const std::string bytes = message.SerializeAsString();
    Zov::XMLParser doc;
    const std::string xml = "<tbx><file name=\"" + name + "\" path=\"t.tbx\"/></tbx>";
    doc.load_from_string(xml.c_str());
    tbx::mgr loader;
    loader.loadconfig(doc);
    loader.load_table(name, tab, [&](const std::string&, unsigned char*& buffer, int& length) {
        // An empty table still needs a buffer to replace the old rows.
        buffer = new unsigned char[bytes.size() + 1];
        std::memcpy(buffer, bytes.data(), bytes.size());
        length = static_cast<int>(bytes.size());
    });
    if (tab.datas_size() != message.datas_size()) {
        state.SkipWithError(("the table store kept " + std::to_string(tab.datas_size()) + " of " +
                             std::to_string(message.datas_size()) + " rows of " + name)
                                .c_str());
        return false;
    }
    return true;
}

// Gives every required scalar or text field of every row its default, as a
// full table file does, so the rows parse without missing fields.
inline void completeRows(google::protobuf::Message& table) {
    using google::protobuf::FieldDescriptor;
    const google::protobuf::Reflection* tableReflection = table.GetReflection();
    const FieldDescriptor* rows = table.GetDescriptor()->FindFieldByName("datas");
    for (int i = 0; i < tableReflection->FieldSize(table, rows); ++i) {
        google::protobuf::Message* row = tableReflection->MutableRepeatedMessage(&table, rows, i);
        const google::protobuf::Reflection* reflection = row->GetReflection();
        const google::protobuf::Descriptor* descriptor = row->GetDescriptor();
        for (int f = 0; f < descriptor->field_count(); ++f) {
            const FieldDescriptor* field = descriptor->field(f);
            if (!field->is_required() || reflection->HasField(*row, field)) {
                continue;
            }
            switch (field->cpp_type()) {
                case FieldDescriptor::CPPTYPE_UINT32:
                    reflection->SetUInt32(row, field, 0);
                    break;
                case FieldDescriptor::CPPTYPE_INT32:
                    reflection->SetInt32(row, field, 0);
                    break;
                case FieldDescriptor::CPPTYPE_FLOAT:
                    reflection->SetFloat(row, field, 0.f);
                    break;
                case FieldDescriptor::CPPTYPE_STRING:
                    reflection->SetString(row, field, std::string());
                    break;
                case FieldDescriptor::CPPTYPE_UINT64:
                    reflection->SetUInt64(row, field, 0);
                    break;
                case FieldDescriptor::CPPTYPE_INT64:
                    reflection->SetInt64(row, field, 0);
                    break;
                case FieldDescriptor::CPPTYPE_DOUBLE:
                    reflection->SetDouble(row, field, 0.0);
                    break;
                case FieldDescriptor::CPPTYPE_BOOL:
                    reflection->SetBool(row, field, false);
                    break;
                case FieldDescriptor::CPPTYPE_ENUM:
                    reflection->SetEnum(row, field, field->default_value_enum());
                    break;
                default:
                    break;  // a message column: rows of tables have none that are required
            }
        }
    }
}

// completeRows, then loadTable.
template <class T, class Row>
bool loadCompleteTable(benchmark::State& state, const tbx::table<T, Row>& table, T message) {
    completeRows(message);
    return loadTable(state, table, message);
}

// The tables a whole load (tbx::mgr::load) refused, comma-separated; empty
// when it took every file it read. The store loads on over a refused file,
// so a benchmark over a whole table set checks this before its figure.
inline std::string refusedTables(const tbx::mgr& loader) {
    std::string names;
    for (const auto& [name, load] : loader.loads()) {
        if (load.outcome == tbx::mgr::Outcome::Refused) {
            names += (names.empty() ? "" : ", ") + name;
        }
    }
    return names;
}

}  // namespace ZovBench
