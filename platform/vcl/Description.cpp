/*
 * Turns the text of a window description into a tree of objects and properties, then checks kinds
 * as values are read. A recursive-descent parser walks the text front to back with a shared
 * position and line counter, and a syntax error throws and ends the parse. Values keep the kind
 * seen in the text; whether it suits a property is decided later, when a typed read either returns
 * it or raises EReadError.
 */
#include "platform/vcl/Description.h"
#include "platform/vcl/SysUtils.h"
#include <cctype>

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    DescribedObject Document()
    {
        DescribedObject root = Object();
        SkipSpace();
        if (pos_ != s_.size())
            Fail("text after the last 'end'");
        return root;
    }

private:
    // Far deeper than any window nests its components, and far shallower than the stack allows.
    static constexpr int kMaxDepth = 64;

    // A view, not a copy: the text must outlive the parser, while the parsed tree holds its own
    // strings.
    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1;
    // Open objects above the current one: the root is parsed at 0 and its child at 1, so 64 levels
    // counting the root pass and the next fails.
    int depth_ = 0;

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw EReadError("Window description, line " + std::to_string(line_) + ": " + what);
    }

    // Newlines are counted here alone, which keeps line_ right because names, numbers and strings
    // never step over one.
    void SkipSpace()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) {
            if (s_[pos_] == '\n')
                ++line_;
            ++pos_;
        }
    }

    // The '\0' at the end of the text matches no expected character, so callers run into a Fail
    // instead of reading past the end.
    char Peek()
    {
        SkipSpace();
        return pos_ < s_.size() ? s_[pos_] : '\0';
    }

    void Expect(char c)
    {
        if (Peek() != c)
            Fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

    std::string Name()
    {
        SkipSpace();
        std::size_t start = pos_;
        while (pos_ < s_.size() && IsNameChar(s_[pos_]))
            ++pos_;
        // An object missing its 'end' also stops here, since no name is left to read.
        if (start == pos_ || std::isdigit(static_cast<unsigned char>(s_[start])))
            Fail("name expected");
        return std::string(s_.substr(start, pos_ - start));
    }

    DescribedObject Object()
    {
        if (Name() != "object")
            Fail("'object' expected");
        if (depth_ == kMaxDepth)
            Fail("objects nested deeper than " + std::to_string(kMaxDepth));
        DescribedObject obj;
        obj.line = line_;
        obj.name = Name();
        Expect(':');
        obj.className = Name();
        for (;;) {
            std::size_t mark = pos_;
            int markLine = line_;
            std::string word = Name();
            if (word == "end")
                return obj;
            if (word == "object") {
                // Object() reads the keyword itself, so the word is given back. The line goes back
                // too, or the newlines skipped before it would be counted twice.
                pos_ = mark;
                line_ = markLine;
                ++depth_;
                obj.children.push_back(Object());
                --depth_;
                continue;
            }
            DescribedProperty prop{word, {}, line_};
            Expect('=');
            prop.value = Value();
            obj.properties.push_back(std::move(prop));
        }
    }

    PropertyValue Value()
    {
        PropertyValue v;
        // The first character settles the kind. Peek() has already skipped spaces, so Integer()
        // and the bracketed readers can start right at pos_.
        char c = Peek();
        if (c == '\'') {
            v.kind = PropertyValue::Kind::String;
            v.text = String();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = PropertyValue::Kind::Integer;
            v.integer = Integer();
        } else if (c == '[') {
            v.kind = PropertyValue::Kind::Set;
            v.items = Items(']', [this] { return Name(); }, true);
        } else if (c == '(') {
            v.kind = PropertyValue::Kind::List;
            v.items = Items(')', [this] { return String(); }, false);
        } else if (c == '{') {
            v.kind = PropertyValue::Kind::Binary;
            v.bytes = Binary();
        } else {
            v.kind = PropertyValue::Kind::Ident;
            v.text = Name();
        }
        return v;
    }

    long long Integer()
    {
        std::size_t start = pos_;
        if (s_[pos_] == '-')
            ++pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
        std::string digits(s_.substr(start, pos_ - start));
        // Twelve characters with the sign always fit a long long, so stoll cannot overflow;
        // AsInt() narrows the range further.
        if (digits == "-" || digits.size() > 12)
            Fail("integer expected");
        return std::stoll(digits);
    }

    std::string String()
    {
        Expect('\'');
        std::string out;
        for (;;) {
            if (pos_ >= s_.size() || s_[pos_] == '\n')
                Fail("unterminated string");
            char ch = s_[pos_++];
            // A quote followed by another stands for one quote, otherwise it closes the string:
            // 'It''s' gives It's, and '' gives an empty string.
            if (ch != '\'') {
                out += ch;
            } else if (pos_ < s_.size() && s_[pos_] == '\'') {
                out += '\'';
                ++pos_;
            } else {
                return out;
            }
        }
    }

    template <class ReadItem>
    std::vector<std::string> Items(char close, ReadItem read, bool commas)
    {
        ++pos_;
        std::vector<std::string> items;
        while (Peek() != close) {
            // A comma is due before each item but the first, so [a, b] passes while [a b] and [a,
            // ] fail.
            if (commas && !items.empty())
                Expect(',');
            items.push_back(read());
        }
        ++pos_;
        return items;
    }

    std::vector<std::byte> Binary()
    {
        ++pos_;
        std::vector<std::byte> bytes;
        auto hex = [this](char ch) {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            Fail("hex digit expected");
        };
        while (Peek() != '}') {
            if (pos_ + 1 >= s_.size())
                Fail("unterminated binary block");
            // Spaces may part the bytes but not the two digits of one: 0A fF gives 10 and 255,
            // while 0 A fails.
            int hi = hex(s_[pos_]);
            int lo = hex(s_[pos_ + 1]);
            bytes.push_back(static_cast<std::byte>(hi * 16 + lo));
            pos_ += 2;
        }
        ++pos_;
        return bytes;
    }
};

const char* KindName(PropertyValue::Kind k)
{
    switch (k) {
    case PropertyValue::Kind::Integer: return "an integer";
    case PropertyValue::Kind::String: return "a string";
    case PropertyValue::Kind::Ident: return "an identifier";
    case PropertyValue::Kind::Set: return "a set";
    case PropertyValue::Kind::Binary: return "binary data";
    case PropertyValue::Kind::List: return "a list";
    }
    return "a value";
}

} // namespace

void InvalidIdent(const std::string& ident)
{
    throw EReadError("Invalid property value " + ident);
}

void PropertyValue::Expect(Kind wanted) const
{
    if (kind != wanted)
        throw EReadError(std::string("Invalid property value: ") + KindName(wanted) + " expected, found "
                         + KindName(kind));
}

int PropertyValue::AsInt() const
{
    Expect(Kind::Integer);
    // The parser lets through up to 12 characters, so 2147483648 gets this far and is refused here
    // instead of wrapping.
    if (integer < INT32_MIN || integer > INT32_MAX)
        throw EReadError("Invalid property value: integer out of range");
    return static_cast<int>(integer);
}

const std::string& PropertyValue::AsString() const { Expect(Kind::String); return text; }
const std::string& PropertyValue::AsIdent() const { Expect(Kind::Ident); return text; }
const std::vector<std::string>& PropertyValue::AsSet() const { Expect(Kind::Set); return items; }
const std::vector<std::string>& PropertyValue::AsList() const { Expect(Kind::List); return items; }
const std::vector<std::byte>& PropertyValue::AsBinary() const { Expect(Kind::Binary); return bytes; }

bool PropertyValue::AsBool() const
{
    const std::string& id = AsIdent();
    // Case matters: true or TRUE raises the error below.
    if (id == "True")
        return true;
    if (id == "False")
        return false;
    throw EReadError("Invalid property value: True or False expected, found " + id);
}

DescribedObject ParseDescription(std::string_view text)
{
    return Parser(text).Document();
}
