#include "engine/core/trace_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quiver::engine {
namespace {

// Room reserved up front: a busy level's tick line is about a kilobyte, a menu's a few.
constexpr std::size_t kLineBytes = 64 * 1024;
constexpr std::size_t kKeyBytes = 4 * 1024;
constexpr std::size_t kMembers = 512;
constexpr std::size_t kDepth = 32;
constexpr std::size_t kScratchBytes = 1024;

/// Printable ASCII that JSON takes as it is: such a text is copied without escaping.
bool IsPlain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\';
    });
}

/// The first eight bytes of `key`, zero-padded, as one big-endian number: two keys whose
/// prefixes differ sort as their prefixes do.
std::uint64_t KeyPrefix(std::string_view key) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < sizeof(prefix); ++i) {
        prefix <<= 8;
        if (i < key.size()) {
            prefix |= static_cast<unsigned char>(key[i]);
        }
    }
    return prefix;
}

}  // namespace

/// Where the escaper writes: the line, or for a moment another text.
class TraceLine::EscapedOutput final : public nlohmann::detail::output_adapter_protocol<char> {
  public:
    void write_character(char c) override { target->push_back(c); }
    void write_characters(const char* text, std::size_t length) override {
        target->append(text, length);
    }

    std::string* target = nullptr;
};

TraceLine::TraceLine() {
    line_.reserve(kLineBytes);
    reordered_.reserve(kLineBytes);
    keys_.reserve(kKeyBytes);
    scratch_.reserve(kScratchBytes);
    members_.reserve(kMembers);
    open_.reserve(kDepth);
    escapedText_ = std::string();
    escapedText_.get_ref<std::string&>().reserve(kScratchBytes);
    // Invalid UTF-8 is replaced rather than stopping the run, as the trace always did.
    escapedOutput_ = std::make_shared<EscapedOutput>();
    escaper_ = std::make_unique<nlohmann::detail::serializer<nlohmann::json>>(
        escapedOutput_, ' ', nlohmann::detail::error_handler_t::replace);
}

void TraceLine::Begin() {
    line_.clear();
    keys_.clear();
    members_.clear();
    open_.clear();
    OpenContainer('{', true);
}

std::string_view TraceLine::Finish() {
    while (!open_.empty()) {
        Close();
    }
    line_ += '\n';
    return line_;
}

void TraceLine::Add(std::string_view key, Value value) {
    StartMember(key);
    WriteValue(value);
}

void TraceLine::AddObject(std::string_view key, std::initializer_list<Field> fields) {
    const Scope object = OpenObject(key);
    for (const Field& field : fields) {
        Add(field.key, field.value);
    }
}

void TraceLine::AddArray(std::string_view key, std::initializer_list<Value> elements) {
    const Scope array = OpenArray(key);
    for (const Value& element : elements) {
        Add(element);
    }
}

void TraceLine::AddJson(std::string_view key, const TraceJson& value) {
    StartMember(key);
    WriteJson(value);
}

TraceLine::Scope TraceLine::OpenObject(std::string_view key) {
    StartMember(key);
    OpenContainer('{', true);
    return Scope(*this);
}

TraceLine::Scope TraceLine::OpenArray(std::string_view key) {
    StartMember(key);
    OpenContainer('[', false);
    return Scope(*this);
}

void TraceLine::Add(Value value) {
    StartElement();
    WriteValue(value);
}

void TraceLine::AddObject(std::initializer_list<Field> fields) {
    const Scope object = OpenObject();
    for (const Field& field : fields) {
        Add(field.key, field.value);
    }
}

void TraceLine::AddArray(std::initializer_list<Value> elements) {
    const Scope array = OpenArray();
    for (const Value& element : elements) {
        Add(element);
    }
}

TraceLine::Scope TraceLine::OpenObject() {
    StartElement();
    OpenContainer('{', true);
    return Scope(*this);
}

TraceLine::Scope TraceLine::OpenArray() {
    StartElement();
    OpenContainer('[', false);
    return Scope(*this);
}

std::string& TraceLine::ScratchText() {
    scratch_.clear();
    return scratch_;
}

void TraceLine::AppendQuoted(std::string_view text, std::string& out) {
    if (IsPlain(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    escapedText_.get_ref<std::string&>().assign(text);
    escapedOutput_->target = &out;
    escaper_->dump(escapedText_, false, false, 0);
}

void TraceLine::StartMember(std::string_view key) {
    Open& object = open_.back();
    if (object.elements++ > 0) {
        line_ += ',';
    }
    members_.push_back({KeyPrefix(key), static_cast<std::uint32_t>(keys_.size()),
                        static_cast<std::uint32_t>(key.size()),
                        static_cast<std::uint32_t>(line_.size()), 0});
    keys_ += key;
    WriteText(key);
    line_ += ':';
}

void TraceLine::StartElement() {
    if (open_.back().elements++ > 0) {
        line_ += ',';
    }
}

void TraceLine::OpenContainer(char bracket, bool object) {
    open_.push_back({static_cast<std::uint32_t>(line_.size()),
                     static_cast<std::uint32_t>(members_.size()), 0, object});
    line_ += bracket;
}

void TraceLine::Close() {
    const Open open = open_.back();
    open_.pop_back();
    if (open.object) {
        CloseObject(open);
    } else {
        line_ += ']';
    }
    members_.resize(open.firstMember);
}

void TraceLine::CloseObject(const Open& open) {
    const auto first = members_.begin() + open.firstMember;
    // Members lie one after the other, a comma between each and the next.
    for (auto member = first; member != members_.end(); ++member) {
        const auto next = member + 1;
        member->end =
            next != members_.end() ? next->begin - 1 : static_cast<std::uint32_t>(line_.size());
    }
    const bool inKeyOrder =
        std::adjacent_find(first, members_.end(), [this](const Member& a, const Member& b) {
            return CompareKeys(a, b) >= 0;
        }) == members_.end();
    if (inKeyOrder) {
        line_ += '}';
    } else {
        PutInKeyOrder(open);
    }
}

void TraceLine::PutInKeyOrder(const Open& open) {
    const auto first = members_.begin() + open.firstMember;
    // By key, and a repeated key in the order added, so the last of a run is the value kept.
    std::sort(first, members_.end(), [this](const Member& a, const Member& b) {
        const int order = CompareKeys(a, b);
        return order != 0 ? order < 0 : a.begin < b.begin;
    });
    reordered_.clear();
    reordered_ += '{';
    for (auto member = first; member != members_.end(); ++member) {
        const auto next = member + 1;
        if (next != members_.end() && CompareKeys(*next, *member) == 0) {
            continue;
        }
        if (reordered_.size() > 1) {
            reordered_ += ',';
        }
        reordered_.append(line_, member->begin, member->end - member->begin);
    }
    reordered_ += '}';
    line_.resize(open.begin);
    line_ += reordered_;
}

std::string_view TraceLine::KeyOf(const Member& member) const {
    return std::string_view(keys_).substr(member.keyBegin, member.keyLength);
}

int TraceLine::CompareKeys(const Member& a, const Member& b) const {
    if (a.keyPrefix != b.keyPrefix) {
        return a.keyPrefix < b.keyPrefix ? -1 : 1;
    }
    return KeyOf(a).compare(KeyOf(b));
}

void TraceLine::WriteValue(const Value& value) {
    switch (value.kind_) {
        case Value::Kind::kNull:
            line_ += "null";
            return;
        case Value::Kind::kBool:
            line_ += value.truth_ ? "true" : "false";
            return;
        case Value::Kind::kInteger:
            WriteInteger(value.integer_);
            return;
        case Value::Kind::kUnsigned:
            WriteInteger(value.unsigned_);
            return;
        case Value::Kind::kFloat:
            WriteDouble(value.float_);
            return;
        case Value::Kind::kText:
            WriteText(value.text_);
            return;
    }
}

void TraceLine::WriteJson(const TraceJson& value) {
    switch (value.type()) {
        case TraceJson::value_t::boolean:
            WriteValue(value.get<bool>());
            return;
        case TraceJson::value_t::number_integer:
            WriteInteger(value.get<std::int64_t>());
            return;
        case TraceJson::value_t::number_unsigned:
            WriteInteger(value.get<std::uint64_t>());
            return;
        case TraceJson::value_t::number_float:
            WriteDouble(value.get<double>());
            return;
        case TraceJson::value_t::string:
            WriteText(value.get_ref<const TraceString&>());
            return;
        case TraceJson::value_t::array:
            OpenContainer('[', false);
            for (const TraceJson& element : value) {
                StartElement();
                WriteJson(element);
            }
            Close();
            return;
        case TraceJson::value_t::object:
            OpenContainer('{', true);
            for (auto member = value.begin(); member != value.end(); ++member) {
                StartMember(member.key());
                WriteJson(member.value());
            }
            Close();
            return;
        default:
            // Null, and the kinds a trace never holds (binary data, a discarded parse).
            line_ += "null";
            return;
    }
}

void TraceLine::WriteText(std::string_view text) {
    AppendQuoted(text, line_);
}

void TraceLine::WriteDouble(double number) {
    if (!std::isfinite(number)) {
        line_ += "null";
        return;
    }
    std::array<char, 64> digits;
    const char* end =
        nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), number);
    line_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

template <typename Integer>
void TraceLine::WriteInteger(Integer number) {
    std::array<char, 24> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    line_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

}  // namespace quiver::engine
