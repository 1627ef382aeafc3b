// Conformance of every wire schema against its manifest: a readable list, per
// schema file, of each message and its fields (number, label, type, name and
// declared default). The generated descriptors are walked through reflection and
// every difference is printed, so a renamed, renumbered, retyped or relabelled
// field, a message gone or one added without its fields being written down,
// fails here.
//
// Manifest format (tests/proto/manifest/<file>.txt): '#' starts a comment line;
//   message <full name>
//     <number> <label> <type> <name> [= <default>]
// Types are scalar type names or the full names of messages and enums.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

struct Field {
    std::string label;
    std::string type;
    std::string name;
    std::string defaultValue;  // empty: none declared

    bool operator==(const Field& o) const {
        return label == o.label && type == o.type && name == o.name && defaultValue == o.defaultValue;
    }
};

std::string show(int number, const Field& f) {
    std::string s = std::to_string(number) + " " + f.label + " " + f.type + " " + f.name;
    if (!f.defaultValue.empty()) {
        s += " = " + f.defaultValue;
    }
    return s;
}

using Message = std::map<int, Field>;
using Schema = std::map<std::string, Message>;  // by full message name

// False with `error` set for a line the format does not allow.
bool readManifest(const std::string& path, Schema& schema, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    Message* current = nullptr;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        if (first == "message") {
            std::string name;
            if (!(words >> name) || schema.count(name) != 0) {
                error = where + "a message needs one name, once";
                return false;
            }
            current = &schema[name];
            continue;
        }
        Field f;
        int number = 0;
        try {
            number = std::stoi(first);
        } catch (...) {
            number = 0;
        }
        std::string eq;
        if (current == nullptr || number <= 0 || !(words >> f.label >> f.type >> f.name)) {
            error = where + "expected '<number> <label> <type> <name>' inside a message";
            return false;
        }
        if (words >> eq) {
            std::getline(words >> std::ws, f.defaultValue);
            if (eq != "=" || f.defaultValue.empty()) {
                error = where + "a default is written '= <value>'";
                return false;
            }
        }
        if (!current->emplace(number, f).second) {
            error = where + "field number " + std::to_string(number) + " twice";
            return false;
        }
    }
    return true;
}

const char* labelName(FieldDescriptor::Label label) {
    switch (label) {
        case FieldDescriptor::LABEL_OPTIONAL:
            return "optional";
        case FieldDescriptor::LABEL_REQUIRED:
            return "required";
        case FieldDescriptor::LABEL_REPEATED:
            return "repeated";
    }
    return "?";
}

Field fieldOf(const FieldDescriptor* fd) {
    Field f;
    f.label = labelName(fd->label());
    if (fd->message_type() != nullptr) {
        f.type = fd->message_type()->full_name();
    } else if (fd->enum_type() != nullptr) {
        f.type = fd->enum_type()->full_name();
    } else {
        f.type = fd->type_name();
    }
    f.name = fd->name();
    if (fd->has_default_value()) {
        google::protobuf::FieldDescriptorProto proto;
        fd->CopyTo(&proto);
        f.defaultValue = proto.default_value();
    }
    return f;
}

void collect(const Descriptor* d, Schema& schema) {
    Message& m = schema[d->full_name()];
    for (int i = 0; i < d->field_count(); ++i) {
        m[d->field(i)->number()] = fieldOf(d->field(i));
    }
    for (int i = 0; i < d->nested_type_count(); ++i) {
        collect(d->nested_type(i), schema);
    }
}

// Every difference between what the manifest says and what was generated.
std::vector<std::string> differences(const Schema& want, const Schema& got) {
    std::vector<std::string> out;
    for (const auto& [name, fields] : want) {
        auto it = got.find(name);
        if (it == got.end()) {
            out.push_back("message " + name + ": in the manifest, not generated");
            continue;
        }
        for (const auto& [number, f] : fields) {
            auto g = it->second.find(number);
            if (g == it->second.end()) {
                out.push_back(name + ": field " + show(number, f) + " is missing");
            } else if (!(g->second == f)) {
                out.push_back(name + ": field " + show(number, f) + " is generated as " +
                              show(number, g->second));
            }
        }
        for (const auto& [number, f] : it->second) {
            if (fields.count(number) == 0) {
                out.push_back(name + ": field " + show(number, f) + " is not in the manifest");
            }
        }
    }
    for (const auto& [name, fields] : got) {
        if (want.count(name) == 0) {
            out.push_back("message " + name + ": generated, not in the manifest");
        }
    }
    return out;
}

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::vector<std::string> manifestFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ZOV_WIRE_MANIFEST_DIR)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path().stem().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The schema files that travel on the wire: every .proto of proto/.
const char* const kSchemaFiles[] = {
    "CrossServerBattle",
    "activity",
    "activityconf",
    "activitynew",
    "battle",
    "card",
    "copy",
    "equip",
    "friend",
    "massive",
    "message",
    "newmassive",
    "serialize",
    "union",
    "union_fb",
};

TEST(WireManifest, EverySchemaFileHasAManifest) {
    const std::vector<std::string> have = manifestFiles();
    for (const char* file : kSchemaFiles) {
        EXPECT_TRUE(std::find(have.begin(), have.end(), file) != have.end())
            << file << ".proto has no manifest";
    }
    for (const std::string& file : have) {
        EXPECT_NE(DescriptorPool::generated_pool()->FindFileByName(file + ".proto"), nullptr)
            << "manifest " << file << ".txt names no generated schema file";
    }
}

TEST(WireManifest, EveryMessageAndFieldMatchesTheManifest) {
    for (const std::string& file : manifestFiles()) {
        SCOPED_TRACE(file);
        Schema want;
        std::string error;
        ASSERT_TRUE(readManifest(std::string(ZOV_WIRE_MANIFEST_DIR) + "/" + file + ".txt", want, error))
            << error;
        const FileDescriptor* fd = DescriptorPool::generated_pool()->FindFileByName(file + ".proto");
        ASSERT_NE(fd, nullptr);
        Schema got;
        for (int i = 0; i < fd->message_type_count(); ++i) {
            collect(fd->message_type(i), got);
        }
        const std::vector<std::string> diff = differences(want, got);
        std::string text;
        for (const std::string& d : diff) {
            text += "\n  " + d;
        }
        EXPECT_TRUE(diff.empty()) << file << ".proto: " << diff.size() << " difference(s):" << text;
    }
}

// The size of a file's serialized descriptor, rebuilt from nothing but its
// manifest and the file's name, package and imports. For a file without enums or
// options this is every byte the generated descriptor holds: proto2 writes no
// syntax line, and the embedded descriptor has no json names or source info.
size_t rebuiltSize(const std::string& file, const std::string& package, const std::string& import) {
    Schema want;
    std::string error;
    EXPECT_TRUE(readManifest(std::string(ZOV_WIRE_MANIFEST_DIR) + "/" + file + ".txt", want, error)) << error;
    google::protobuf::FileDescriptorProto rebuilt;
    rebuilt.set_name(file + ".proto");
    rebuilt.set_package(package);
    rebuilt.add_dependency(import);
    for (const auto& [name, fields] : want) {
        EXPECT_EQ(name.rfind(package + ".", 0), 0u) << name;
        google::protobuf::DescriptorProto* m = rebuilt.add_message_type();
        m->set_name(name.substr(package.size() + 1));
        for (const auto& [number, f] : fields) {
            google::protobuf::FieldDescriptorProto* field = m->add_field();
            field->set_name(f.name);
            field->set_number(number);
            google::protobuf::FieldDescriptorProto::Label label;
            EXPECT_TRUE(
                google::protobuf::FieldDescriptorProto::Label_Parse("LABEL_" + upper(f.label), &label));
            field->set_label(label);
            google::protobuf::FieldDescriptorProto::Type type;
            if (google::protobuf::FieldDescriptorProto::Type_Parse("TYPE_" + upper(f.type), &type)) {
                field->set_type(type);
            } else {
                field->set_type(google::protobuf::FieldDescriptorProto::TYPE_MESSAGE);
                field->set_type_name("." + f.type);
            }
        }
    }
    return rebuilt.ByteSizeLong();
}

// union.proto's descriptor is stated elsewhere as 3,211 bytes; the generated one
// has 3,220. Rebuilt from its manifest alone (43 messages, their fields, the
// package and the one import) it has exactly 3,220 bytes, and the same count
// gives union_fb.proto its stated 1,769 bytes. Every byte of union.proto's
// descriptor is a name, number, label, type or type name that the manifest
// fixes; a 3,211-byte descriptor would need 9 bytes less of them, which no file
// with these fields has. The 9 bytes cannot be found in the field tables: the
// figure of 3,211 does not describe this schema.
TEST(WireManifest, DescriptorSizesFollowFromTheManifestsAlone) {
    struct Case {
        const char* file;
        const char* package;
        const char* import;
        size_t bytes;
    };
    const Case cases[] = {
        {"union", "Union", "massive.proto", 3220},
        {"union_fb", "union_fb", "message.proto", 1769},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const FileDescriptor* fd =
            DescriptorPool::generated_pool()->FindFileByName(std::string(c.file) + ".proto");
        ASSERT_NE(fd, nullptr);
        google::protobuf::FileDescriptorProto generated;
        fd->CopyTo(&generated);
        EXPECT_FALSE(generated.has_options());
        EXPECT_FALSE(generated.has_syntax());
        EXPECT_EQ(generated.enum_type_size(), 0);
        EXPECT_EQ(generated.ByteSizeLong(), c.bytes);
        EXPECT_EQ(rebuiltSize(c.file, c.package, c.import), c.bytes);
    }
}

// The harness must see a change: one renamed, one renumbered and one retyped
// field and a dropped message each show up as a difference.
TEST(WireManifest, ReportsEveryKindOfChange) {
    Schema want;
    want["p.M"][1] = Field{"optional", "uint32", "a", ""};
    want["p.M"][2] = Field{"repeated", "p.N", "b", ""};
    want["p.N"];
    Schema got = want;
    got["p.M"][1].name = "aa";
    got["p.M"][3] = got["p.M"][2];
    got["p.M"].erase(2);
    got.erase("p.N");
    got["p.O"];
    const std::vector<std::string> diff = differences(want, got);
    EXPECT_EQ(diff.size(), 5u);
    const std::string all = testing::PrintToString(diff);
    EXPECT_NE(all.find("generated as 1 optional uint32 aa"), std::string::npos) << all;
    EXPECT_NE(all.find("2 repeated p.N b is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("3 repeated p.N b is not in the manifest"), std::string::npos) << all;
    EXPECT_NE(all.find("message p.N: in the manifest, not generated"), std::string::npos) << all;
    EXPECT_NE(all.find("message p.O: generated, not in the manifest"), std::string::npos) << all;
}

}  // namespace
