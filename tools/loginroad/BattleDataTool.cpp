// zov_battledata SOURCE TARGET: turns a readable battle fixture into the files
// the client reads. SOURCE holds tables/<table>.txt (one table message of the
// package pb in protobuf text format), map/*.tmx (the area map files),
// script/*.lua (the battle's scripts) and stage*.txt (the map messages, copied
// as they are); TARGET receives data/datas/tbx/tbx.xml with one <table>.tbx
// per table, data/map/, data/script/ and the stage files. A row may leave out the columns a battle does not
// read; they are written with their zero or empty value, so every row is whole.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
namespace gp = google::protobuf;

namespace {

// An empty file counts as read and gives an empty string; false means only that the file could not
// be opened.
bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// The missing parent folders are created first, so the target need not exist before the run. A
// file already there is replaced.
bool writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Sets every required field left out, here and in every sub-message, to its
// default value.
void fillRequired(gp::Message& message) {
    // Reflection lets one function serve every table type. A field is judged by its kind:
    // repeated, then sub-message, then plain value.
    const gp::Descriptor* type = message.GetDescriptor();
    const gp::Reflection* fields = message.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const gp::FieldDescriptor* field = type->field(i);
        if (field->is_repeated()) {
            // A repeated field can be empty, so no element is added; the elements already there
            // are completed one by one.
            if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
                for (int n = 0; n < fields->FieldSize(message, field); ++n) {
                    fillRequired(*fields->MutableRepeatedMessage(&message, field, n));
                }
            }
            continue;
        }
        // MutableMessage creates a sub-message that is absent. It is therefore called only for a
        // required one or one the text gave; an optional one left out stays out of the output.
        if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_required() || fields->HasField(message, field)) {
                fillRequired(*fields->MutableMessage(&message, field));
            }
            continue;
        }
        // Setting a field to its default is not the same as leaving it out: the call marks it as
        // present, and so it is written. An optional column left out stays absent.
        if (!field->is_required() || fields->HasField(message, field)) {
            continue;
        }
        switch (field->cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_INT32:
                fields->SetInt32(&message, field, field->default_value_int32());
                break;
            case gp::FieldDescriptor::CPPTYPE_INT64:
                fields->SetInt64(&message, field, field->default_value_int64());
                break;
            case gp::FieldDescriptor::CPPTYPE_UINT32:
                fields->SetUInt32(&message, field, field->default_value_uint32());
                break;
            case gp::FieldDescriptor::CPPTYPE_UINT64:
                fields->SetUInt64(&message, field, field->default_value_uint64());
                break;
            case gp::FieldDescriptor::CPPTYPE_DOUBLE:
                fields->SetDouble(&message, field, field->default_value_double());
                break;
            case gp::FieldDescriptor::CPPTYPE_FLOAT:
                fields->SetFloat(&message, field, field->default_value_float());
                break;
            case gp::FieldDescriptor::CPPTYPE_BOOL:
                fields->SetBool(&message, field, field->default_value_bool());
                break;
            // An enum with no declared default takes the first value its type lists, which need
            // not be 0.
            case gp::FieldDescriptor::CPPTYPE_ENUM:
                fields->SetEnum(&message, field, field->default_value_enum());
                break;
            case gp::FieldDescriptor::CPPTYPE_STRING:
                fields->SetString(&message, field, field->default_value_string());
                break;
            // Message fields are the one kind not listed, and they have left the loop above.
            default:
                break;
        }
    }
}

// The table's bytes from its text; false with a message.
bool tableBytes(const std::string& table, const std::string& text, std::string& bytes, std::string& error) {
    // The generated pool knows the message types compiled into the program. The file name has to
    // match one exactly: mapdata.txt looks up pb.mapdata, and a name without a type ends in the
    // error below.
    const gp::Descriptor* type = gp::DescriptorPool::generated_pool()->FindMessageTypeByName("pb." + table);
    const gp::Message* proto = type ? gp::MessageFactory::generated_factory()->GetPrototype(type) : nullptr;
    if (proto == nullptr) {
        error = "no table pb." + table;
        return false;
    }
    // New hands over ownership, so the unique_ptr frees the message on every return below.
    std::unique_ptr<gp::Message> message(proto->New());
    gp::TextFormat::Parser parser;
    // Without this the parser would refuse a text that lacks a required column, before
    // fillRequired could complete it.
    parser.AllowPartialMessage(true);
    if (!parser.ParseFromString(text, message.get())) {
        error = "the text of pb." + table + " does not parse";
        return false;
    }
    // Has to come before serialising, which expects every required field to be set.
    fillRequired(*message);
    if (!message->SerializeToString(&bytes)) {
        error = "pb." + table + " cannot be written";
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 for wrong arguments, 1 at the first failure and 0 when all is written. The index is
// written after the tables, so a bad table stops the run before an index names it.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zov_battledata SOURCE TARGET\n");
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path target = argv[2];
    const fs::path tables = target / "data" / "datas" / "tbx";
    std::string index = "<tbx>\n";
    std::error_code walk;
    // `walk` takes the error of opening the folder. The loop then has no entries, and the check
    // after it reports the folder. An existing but empty folder is accepted and gives an index
    // without tables.
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "tables", walk)) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        const std::string table = entry.path().stem().string();
        std::string text;
        std::string bytes;
        std::string error;
        // The steps run in this order and stop at the first failure. Only tableBytes fills
        // `error`, so an empty one means that reading or writing failed.
        if (!readFile(entry.path(), text) || !tableBytes(table, text, bytes, error) ||
            !writeFile(tables / (table + ".tbx"), bytes)) {
            std::fprintf(stderr, "zov_battledata: %s: %s\n", entry.path().c_str(),
                         error.empty() ? "cannot be read or written" : error.c_str());
            return 1;
        }
        // tables/mapdata.txt is listed as "pb.mapdata" with the path "mapdata.tbx", relative to
        // the folder that holds the index.
        index += "  <file name=\"pb." + table + "\" path=\"" + table + ".tbx\"/>\n";
    }
    if (walk) {
        std::fprintf(stderr, "zov_battledata: no tables in %s\n", source.c_str());
        return 1;
    }
    index += "</tbx>\n";
    if (!writeFile(tables / "tbx.xml", index)) {
        std::fprintf(stderr, "zov_battledata: cannot write the table index\n");
        return 1;
    }
    // Both folders are optional; a fixture without one is still complete.
    for (const char* folder : {"map", "script"}) {
        if (!fs::is_directory(source / folder)) {
            continue;
        }
        fs::create_directories(target / "data" / folder);
        // Copies into whatever is there: files of the same name are replaced, others in the target
        // stay.
        fs::copy(source / folder, target / "data" / folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Goes by extension alone and only through the top level, so the table texts are not copied.
    // The target folder exists by now, because the index was written below it.
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            fs::copy_file(entry.path(), target / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
    return 0;
}
