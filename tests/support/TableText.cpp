/*
 * Turns protobuf text into the wire bytes of a table message whose class is looked up by name at
 * run time. parseTable builds the message and accepts absent required fields; from there the plain
 * path serialises it as it is, while the whole path first runs fillRequired over it. The two
 * file-writing functions pass the resulting bytes to writeBytes. Every failure surfaces as a
 * std::runtime_error.
 */
#include "support/TableText.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace gp = google::protobuf;

namespace ZovTest {

namespace {

// Gathers what the text parser reports into one string, which parseTable puts in its exception
// when the parse fails.
class CollectErrors : public gp::io::ErrorCollector {
  public:
    void AddError(int line, gp::io::ColumnNumber column, const std::string& message) override {
        text += "\n  " + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
    }
    void AddWarning(int line, gp::io::ColumnNumber column, const std::string& message) override {
        AddError(line, column, "warning: " + message);
    }
    std::string text;
};

// Sets every required field left out, here and in every sub-message, to its
// declared default.
void fillRequired(gp::Message& message) {
    const gp::Descriptor* type = message.GetDescriptor();
    const gp::Reflection* fields = message.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const gp::FieldDescriptor* field = type->field(i);
        if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int n = 0; n < fields->FieldSize(message, field); ++n) {
                    // Entries are filled in place, so a row that names one column gets its other
                    // required ones here.
                    fillRequired(*fields->MutableRepeatedMessage(&message, field, n));
                }
            } else if (field->is_required() || fields->HasField(message, field)) {
                // MutableMessage creates a required sub-message that the text left out. An unset
                // optional one is not entered, because asking for it would make it present and
                // change the data.
                fillRequired(*fields->MutableMessage(&message, field));
            }
            continue;
        }
        // The required test comes first because HasField may not be called on a repeated field,
        // and a repeated field is never required.
        if (!field->is_required() || fields->HasField(message, field)) {
            continue;
        }
        // Setting a field to its default still marks it present, so it reaches the wire; a
        // required int32 with no declared default is written as 0.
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
            case gp::FieldDescriptor::CPPTYPE_ENUM:
                fields->SetEnum(&message, field, field->default_value_enum());
                break;
            // Covers bytes fields as well, which share this C++ type.
            case gp::FieldDescriptor::CPPTYPE_STRING:
                fields->SetString(&message, field, field->default_value_string());
                break;
            default:
                break;
        }
    }
}

std::unique_ptr<gp::Message> parseTable(const std::string& table, const std::string& text) {
    // rfind with position 0 tests only the start of the name: "unitdata" becomes "pb.unitdata",
    // and "pb.unitdata" stays as it is.
    const std::string fullName = table.rfind("pb.", 0) == 0 ? table : "pb." + table;
    // The generated pool knows only message types compiled into this binary, so a table whose
    // generated code is not linked in counts as unknown.
    const gp::Descriptor* type = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
    const gp::Message* proto = type ? gp::MessageFactory::generated_factory()->GetPrototype(type) : nullptr;
    if (proto == nullptr) {
        throw std::runtime_error("table text: unknown table " + fullName);
    }
    // The prototype belongs to the factory; New() gives a separate empty message that the caller
    // owns.
    std::unique_ptr<gp::Message> msg(proto->New());
    CollectErrors errors;
    gp::TextFormat::Parser parser;
    parser.RecordErrorsTo(&errors);
    // Without this the parser would reject text that lacks a required field, before fillRequired
    // could supply it.
    parser.AllowPartialMessage(true);
    if (!parser.ParseFromString(text, msg.get())) {
        throw std::runtime_error("table text for " + fullName + " does not parse:" + errors.text);
    }
    return msg;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // A bare file name has no parent, and an empty path is nothing to create.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes the buffer, so a write that fails only at that point is
    // still reported.
    out.close();
    if (!out) {
        throw std::runtime_error("table text: cannot write " + path.string());
    }
}

}  // namespace

std::string wholeTableBytesFromText(const std::string& table, const std::string& text) {
    std::unique_ptr<gp::Message> msg = parseTable(table, text);
    fillRequired(*msg);
    std::string bytes;
    // The non-partial call expects every required field to be set, which is why fillRequired has
    // to run first.
    if (!msg->SerializeToString(&bytes)) {
        throw std::runtime_error("table text for " + table + ": cannot serialise");
    }
    return bytes;
}

void writeWholeTableFile(const std::filesystem::path& path, const std::string& table,
                         const std::string& text) {
    writeBytes(path, wholeTableBytesFromText(table, text));
}

std::string tableBytesFromText(const std::string& table, const std::string& text) {
    std::unique_ptr<gp::Message> msg = parseTable(table, text);
    std::string bytes;
    if (!msg->SerializePartialToString(&bytes)) {
        throw std::runtime_error("table text for " + table + ": cannot serialise");
    }
    return bytes;
}

void writeTableFile(const std::filesystem::path& path, const std::string& table, const std::string& text) {
    // The text is parsed before the file is opened, so bad text throws and leaves an existing file
    // untouched.
    writeBytes(path, tableBytesFromText(table, text));
}

}  // namespace ZovTest
