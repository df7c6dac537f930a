// Writes the fuzzers' first inputs from the real window description, so none is kept as a binary
// file: the description itself, every saved-state block in it, and every text value in it.
// Usage: fuzz_seeds DESCRIPTION CORPUS_DIR
#include "platform/vcl/Description.h"
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Creates the missing folders first, since opening a stream does not. The one check after the
// write also catches a file that could not be opened, because a stream that failed to open stays
// failed.
void Write(const fs::path& file, const void* data, std::size_t size)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Walks the object tree depth first and writes one file per matching value. The file is named
// object.property, so a property that several objects share still gets a file for each object
// name.
void WriteValues(const DescribedObject& object, const fs::path& corpus)
{
    for (const DescribedProperty& property : object.properties) {
        const PropertyValue& value = property.value;
        const std::string name = object.name + "." + property.name;
        // Only binary values under this property name are saved-state blocks; other binary values
        // are passed over. Text values are taken whatever their property is called.
        if (value.kind == PropertyValue::Kind::Binary && property.name == "ControlData")
            Write(corpus / "saved_state" / name, value.bytes.data(), value.bytes.size());
        if (value.kind == PropertyValue::Kind::String)
            Write(corpus / "wide_text" / name, value.text.data(), value.text.size());
    }
    for (const DescribedObject& child : object.children)
        WriteValues(child, corpus);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: fuzz_seeds DESCRIPTION CORPUS_DIR\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Stops on an empty file as well as on one that cannot be opened, so no empty seed is
        // written.
        if (!in.is_open() || text.empty())
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const fs::path corpus = argv[2];
        // The raw text is stored before it is parsed, so this seed is on disk even if parsing
        // throws.
        Write(corpus / "description" / "Unit1.dfm", text.data(), text.size());
        WriteValues(ParseDescription(text), corpus);
        // The folder is created by the first block written, so its absence means that no object in
        // the tree had one.
        if (!fs::exists(corpus / "saved_state"))
            throw std::runtime_error("no saved-state block in the description");
    } catch (const std::exception& e) {
        // Failures return 1 and wrong usage returns 2, so a calling build step stops in either
        // case.
        std::cerr << "fuzz_seeds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
