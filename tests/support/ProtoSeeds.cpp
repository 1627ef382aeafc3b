// Writes the seeds of a readable seed list of protobuf messages as one binary
// file each into a corpus directory: the message's full type name, a NUL, then
// its wire bytes (the input of the type-name dispatcher's fuzz targets).
//
// Each line is `name: full.TypeName FIELDS`, where FIELDS is protobuf text
// format ("ret: 2 items { id: 5 }"), empty for a message with every field
// unset, or `*` for one with every field set through reflection (two entries
// for each repeated field, sub-messages three levels deep). Lines starting
// with # and blank lines are skipped.
//
// Usage: zov_proto_seeds LIST OUTDIR
#include <google/protobuf/message.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "support/ProtoReflect.h"

namespace gp = google::protobuf;

namespace {

// Small values that differ field by field, so a handler that looks one up by
// another finds something different each time.
ZovTest::FieldValue value(const gp::FieldDescriptor* field, int copy, int serial) {
    switch (field->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            return int32_t(serial);
        case gp::FieldDescriptor::CPPTYPE_INT64:
            return int64_t(serial);
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            return uint32_t(serial);
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            return uint64_t(serial);
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
            return double(serial) / 2;
        case gp::FieldDescriptor::CPPTYPE_FLOAT:
            return float(serial) / 2;
        case gp::FieldDescriptor::CPPTYPE_BOOL:
            return copy == 0;
        case gp::FieldDescriptor::CPPTYPE_STRING:
            return "s" + std::to_string(serial);
        case gp::FieldDescriptor::CPPTYPE_ENUM: {
            const gp::EnumDescriptor* e = field->enum_type();
            return e->value((copy + 1) % e->value_count());
        }
        case gp::FieldDescriptor::CPPTYPE_MESSAGE:
            break;
    }
    return int32_t(0);
}

std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zov_proto_seeds LIST OUTDIR\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "zov_proto_seeds: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::filesystem::path out(argv[2]);
    std::filesystem::create_directories(out);
    std::set<std::string> names;
    std::string line;
    for (int number = 1; std::getline(list, line); ++number) {
        line = trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t colon = line.find(':');
        const std::string name = trim(line.substr(0, colon));
        if (colon == std::string::npos || name.empty() ||
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") !=
                std::string::npos ||
            !names.insert(name).second) {
            std::cerr << argv[1] << ":" << number << ": a seed needs a new plain name before its colon\n";
            return 1;
        }
        const std::string rest = trim(line.substr(colon + 1));
        const size_t space = rest.find(' ');
        const std::string type = rest.substr(0, space);
        const std::string fields = space == std::string::npos ? "" : trim(rest.substr(space + 1));
        std::unique_ptr<gp::Message> message;
        if (fields == "*") {
            message = ZovTest::newMessage(type);
            if (message) {
                ZovTest::FillRules rules;
                rules.value = value;
                rules.maxDepth = 3;
                rules.setEmptyAtMaxDepth = true;
                ZovTest::fillByReflection(message.get(), rules);
            }
        } else {
            message = ZovTest::fromText(type, fields, ZovTest::Partial::Allow);
        }
        if (!message) {
            std::cerr << argv[1] << ":" << number << ": no message of type " << type << " from \"" << fields
                      << "\"\n";
            return 1;
        }
        std::string bytes;
        if (!message->SerializePartialToString(&bytes)) {
            std::cerr << argv[1] << ":" << number << ": " << type << " does not serialise\n";
            return 1;
        }
        std::ofstream file(out / name, std::ios::binary);
        file << type << '\0' << bytes;
        if (!file) {
            std::cerr << "zov_proto_seeds: cannot write " << (out / name) << "\n";
            return 1;
        }
    }
    return 0;
}
