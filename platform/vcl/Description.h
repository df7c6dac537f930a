#pragma once
// The text form of a window description:
//   object Name: TClass
//     Property = value
//     object Child: TClass ... end
//   end
// Values: integers, 'strings' (UTF-8, '' for a quote), identifiers, [sets], { hex bytes }, ( 'lists' ).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The identifiers a property may take, each with the value it stands for.
template <class E, std::size_t N>
using IdentTable = std::pair<std::string_view, E>[N];

[[noreturn]] void InvalidIdent(const std::string& ident);

// The value `ident` stands for in `table`; any other identifier raises EReadError.
template <class E, std::size_t N>
E IdentValue(const std::string& ident, const IdentTable<E, N>& table)
{
    for (const auto& [name, value] : table)
        if (name == ident)
            return value;
    InvalidIdent(ident);
}

class PropertyValue {
public:
    enum class Kind { Integer, String, Ident, Set, Binary, List };

    Kind kind = Kind::Integer;
    long long integer = 0;
    std::string text;               // String and Ident
    std::vector<std::string> items; // Set and List
    std::vector<std::byte> bytes;   // Binary

    // Typed reads; a value of another kind raises EReadError.
    int AsInt() const;
    const std::string& AsString() const;
    const std::string& AsIdent() const;
    bool AsBool() const;
    const std::vector<std::string>& AsSet() const;
    const std::vector<std::string>& AsList() const;
    const std::vector<std::byte>& AsBinary() const;
    // An identifier read through its table.
    template <class E, std::size_t N>
    E AsEnum(const IdentTable<E, N>& table) const { return IdentValue(AsIdent(), table); }

private:
    void Expect(Kind wanted) const;
};

struct DescribedProperty {
    std::string name;
    PropertyValue value;
    int line = 0;
};

struct DescribedObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<DescribedProperty> properties;
    std::vector<DescribedObject> children;
};

// Parses one top-level object; a syntax error raises EReadError naming the line.
DescribedObject ParseDescription(std::string_view text);
