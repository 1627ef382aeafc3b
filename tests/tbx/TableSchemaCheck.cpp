#include "TableSchemaCheck.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TableCatalogueLines.h"

namespace gp = google::protobuf;

namespace ZovTest {

ExpectFile readExpectFile(const std::string& path, std::vector<std::string>& errors) {
    ExpectFile out;
    out.path = path;
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot read");
        return out;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = path + ":" + std::to_string(lineNo);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        if (first == "totals") {
            if (!ZovTest::readTotals(words, out.totals)) {
                errors.push_back(where + ": bad totals line");
            }
        } else if (first == "table") {
            TableExpect t;
            t.where = where;
            if (!(words >> t.table >> t.row >> t.fieldCount)) {
                errors.push_back(where + ": bad table line");
            }
            out.tables.push_back(t);
        } else {
            FieldExpect f;
            std::string extra;
            std::istringstream num(first);
            if (!(num >> f.number) || !num.eof() || !(words >> f.name >> f.type) || (words >> extra)) {
                errors.push_back(where + ": bad field line");
            } else if (out.tables.empty()) {
                errors.push_back(where + ": field line before any table line");
            } else {
                out.tables.back().fields.push_back(f);
            }
        }
    }
    return out;
}

std::vector<ExpectFile> readExpectDir(const std::string& dir, std::vector<std::string>& errors) {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.rfind("schemas_", 0) == 0 && e.path().extension() == ".txt") {
            paths.push_back(e.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<ExpectFile> files;
    for (const std::string& p : paths) {
        files.push_back(readExpectFile(p, errors));
    }
    return files;
}

namespace {

// True when the field's declared default is the number 0.
bool defaultIsZero(const gp::FieldDescriptor* f) {
    switch (f->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            return f->default_value_int32() == 0;
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            return f->default_value_uint32() == 0;
        case gp::FieldDescriptor::CPPTYPE_INT64:
            return f->default_value_int64() == 0;
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            return f->default_value_uint64() == 0;
        default:
            return false;
    }
}

void checkRowFields(const gp::Descriptor* row, const TableExpect& want, std::vector<std::string>& errs) {
    const std::string at = want.table + "." + want.row;
    if (row->field_count() != want.fieldCount) {
        errs.push_back(at + ": " + std::to_string(row->field_count()) + " fields, want " +
                       std::to_string(want.fieldCount));
    }
    if (static_cast<int>(want.fields.size()) != want.fieldCount) {
        errs.push_back(want.where + ": lists " + std::to_string(want.fields.size()) +
                       " fields, its header says " + std::to_string(want.fieldCount));
    }
    for (size_t i = 0; i < want.fields.size(); ++i) {
        const FieldExpect& w = want.fields[i];
        const std::string fat = at + " field " + std::to_string(w.number) + " " + w.name;
        if (w.number != static_cast<int>(i) + 1) {
            errs.push_back(want.where + ": field " + w.name + " numbered " + std::to_string(w.number) +
                           ", fields run 1 to n");
        }
        if (static_cast<int>(i) >= row->field_count()) {
            errs.push_back(fat + ": missing");
            continue;
        }
        // Declaration order is file order; the numbers must follow it without gaps.
        const gp::FieldDescriptor* f = row->field(static_cast<int>(i));
        if (f->number() != w.number) {
            errs.push_back(fat + ": declared with number " + std::to_string(f->number()));
        }
        if (f->name() != w.name) {
            errs.push_back(fat + ": named " + f->name());
        }
        if (f->type_name() != w.type) {
            errs.push_back(fat + ": type " + f->type_name() + ", want " + w.type);
        }
        if (f->label() != gp::FieldDescriptor::LABEL_REQUIRED) {
            errs.push_back(fat + ": not required");
        }
        const bool wantDefault = w.number <= 2;
        if (f->has_default_value() != wantDefault) {
            errs.push_back(fat + (wantDefault ? ": lacks the explicit default 0" : ": declares a default"));
        } else if (wantDefault && !defaultIsZero(f)) {
            errs.push_back(fat + ": default is not 0");
        }
    }
    if (!want.fields.empty() && want.fields[0].name != "tbxid") {
        errs.push_back(want.where + ": field 1 is " + want.fields[0].name + ", not tbxid");
    }
}

}  // namespace

std::vector<std::string> checkTableSchema(const gp::FileDescriptor* file, const TableExpect& want) {
    std::vector<std::string> errs;
    if (file == nullptr) {
        errs.push_back(want.table + ": schema file not registered");
        return errs;
    }
    const std::string at = file->name();
    if (file->name() != want.table + ".proto") {
        errs.push_back(at + ": file name, want " + want.table + ".proto");
    }
    if (file->package() != "pb") {
        errs.push_back(at + ": package " + file->package() + ", want pb");
    }
    if (file->syntax() != gp::FileDescriptor::SYNTAX_PROTO2) {
        errs.push_back(at + ": not proto2");
    }
    gp::FileDescriptorProto proto;
    file->CopyTo(&proto);
    if (proto.dependency_size() != 0 || proto.has_options() || proto.enum_type_size() != 0 ||
        proto.extension_size() != 0 || proto.service_size() != 0) {
        errs.push_back(at + ": has imports, options, enums, extensions or services");
    }
    if (file->message_type_count() != 1) {
        errs.push_back(at + ": " + std::to_string(file->message_type_count()) +
                       " top-level messages, want 1");
        return errs;
    }
    const gp::Descriptor* table = file->message_type(0);
    if (table->name() != want.table || table->full_name() != "pb." + want.table) {
        errs.push_back(at + ": table message " + table->full_name() + ", want pb." + want.table);
    }
    const gp::DescriptorProto& tableProto = proto.message_type(0);
    if (tableProto.has_options() || table->enum_type_count() != 0 || table->extension_count() != 0 ||
        table->oneof_decl_count() != 0) {
        errs.push_back(at + ": table message has options, enums, extensions or oneofs");
    }
    if (table->nested_type_count() != 1) {
        errs.push_back(at + ": " + std::to_string(table->nested_type_count()) + " nested messages, want 1");
        return errs;
    }
    const gp::Descriptor* row = table->nested_type(0);
    if (row->name() != want.row || row->full_name() != "pb." + want.table + "." + want.row) {
        errs.push_back(at + ": row message " + row->full_name() + ", want pb." + want.table + "." + want.row);
    }
    const gp::FieldDescriptor* datas = table->field_count() == 1 ? table->field(0) : nullptr;
    if (datas == nullptr || datas->number() != 1 || datas->name() != "datas" ||
        datas->label() != gp::FieldDescriptor::LABEL_REPEATED || datas->message_type() != row ||
        tableProto.field(0).has_options()) {
        errs.push_back(at + ": the table message's only field must be 1 datas, repeated " + row->name());
    }
    const gp::DescriptorProto& rowProto = tableProto.nested_type(0);
    if (rowProto.has_options() || row->nested_type_count() != 0 || row->enum_type_count() != 0 ||
        row->extension_count() != 0 || row->oneof_decl_count() != 0) {
        errs.push_back(at + ": row message has options, nested types, enums, extensions or oneofs");
    }
    for (const gp::FieldDescriptorProto& f : rowProto.field()) {
        if (f.has_options()) {
            errs.push_back(at + ": row field " + f.name() + " has options");
        }
    }
    checkRowFields(row, want, errs);
    return errs;
}

std::vector<std::string> checkTotals(const ExpectFile& f) {
    std::map<std::string, int> got;
    got["tables"] = static_cast<int>(f.tables.size());
    got["fields"] = 0;
    for (const TableExpect& t : f.tables) {
        for (const FieldExpect& fe : t.fields) {
            ++got["fields"];
            ++got[fe.type];
        }
    }
    std::vector<std::string> errs;
    if (f.totals.empty()) {
        errs.push_back(f.path + ": no totals line");
    }
    for (const auto& [key, want] : f.totals) {
        if (got[key] != want) {
            errs.push_back(f.path + ": " + key + " add up to " + std::to_string(got[key]) + ", want " +
                           std::to_string(want));
        }
    }
    for (const auto& [key, count] : got) {
        if (count != 0 && f.totals.count(key) == 0) {
            errs.push_back(f.path + ": totals line does not state " + key);
        }
    }
    return errs;
}

}  // namespace ZovTest
