#include "engine/core/trace_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>

namespace quiver::engine {
namespace {

// Room reserved up front: a busy level's tick line is about a kilobyte, a menu's a few.
constexpr std::size_t kLineBytes = 64 * 1024;
constexpr std::size_t kKeyBytes = 4 * 1024;
constexpr std::size_t kMembers = 512;
constexpr std::size_t kDepth = 32;
constexpr std::size_t kScratchBytes = 1024;
constexpr std::size_t kNumbers = 256;
/// The bytes a key's prefix holds: a key no longer than this is known by its prefix and length.
constexpr std::size_t kPrefixBytes = sizeof(std::uint64_t);
/// The bits of no number the line writes (a NaN is written as null), so a fresh slot matches none.
constexpr std::uint64_t kNoNumber = 0x7ff8'dead'0000'0001;

/// Printable ASCII that JSON takes as it is, byte by byte.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x7f; ++byte) {
        plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
    }
    return plain;
}();

/// Whether any of the eight bytes of `word` is zero.
constexpr bool HasZeroByte(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    return ((word - kOnes) & ~word & kHighBits) != 0;
}

/// Whether all eight bytes of `word` are printable ASCII other than '"' and '\\'.
constexpr bool IsPlainWord(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const bool control = ((word - 0x20 * kOnes) & ~word & kHighBits) != 0;
    return (word & kHighBits) == 0 && !control && !HasZeroByte(word ^ (0x7f * kOnes)) &&
           !HasZeroByte(word ^ ('"' * kOnes)) && !HasZeroByte(word ^ ('\\' * kOnes));
}

/// Printable ASCII that JSON takes as it is: such a text is copied without escaping. Eight
/// bytes at a time, the rest one by one.
bool IsPlain(std::string_view text) {
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof(word));
        if (!IsPlainWord(word)) {
            return false;
        }
    }
    bool plain = true;
    for (; at < text.size(); ++at) {
        plain &= kPlainBytes[static_cast<unsigned char>(text[at])];
    }
    return plain;
}

/// The first eight bytes of `key`, zero-padded, as one big-endian number: two keys whose
/// prefixes differ sort as their prefixes do.
std::uint64_t KeyPrefix(std::string_view key) {
    // Byte by byte in a register: a key copied to memory piecewise and read back whole would
    // wait for its pieces to land.
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < std::min(key.size(), kPrefixBytes); ++i) {
        prefix |= std::uint64_t{static_cast<unsigned char>(key[i])} << (56 - 8 * i);
    }
    return prefix;
}

/// A finite number as nlohmann prints it, at most 24 bytes.
std::string_view Formatted(double number, std::array<char, 64>& digits) {
    const char* end =
        nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), number);
    return std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

/// Copies a run of one to two words' length as its first and its last word, overlapping.
template <typename Word>
void CopyEnds(std::string_view bytes, char* out) {
    Word first;
    Word last;
    const std::size_t lastAt = bytes.size() - sizeof(Word);
    std::memcpy(&first, bytes.data(), sizeof(Word));
    std::memcpy(&last, bytes.data() + lastAt, sizeof(Word));
    std::memcpy(out, &first, sizeof(Word));
    std::memcpy(out + lastAt, &last, sizeof(Word));
}

/// Copies `bytes` to `out`; a short run (most keys, texts and numbers) without a call.
inline void Copy(std::string_view bytes, char* out) {
    const std::size_t size = bytes.size();
    if (size >= 8 && size <= 16) {
        CopyEnds<std::uint64_t>(bytes, out);
    } else if (size >= 4 && size < 8) {
        CopyEnds<std::uint32_t>(bytes, out);
    } else if (size < 4) {
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = bytes[i];
        }
    } else {
        std::memcpy(out, bytes.data(), size);
    }
}

}  // namespace

inline void TraceLine::Put(std::string_view bytes) {
    Copy(bytes, Room(bytes.size()));
    used_ += bytes.size();
}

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
    line_.resize(kLineBytes);
    reordered_.resize(kLineBytes);
    keys_.reserve(kKeyBytes);
    scratch_.reserve(kScratchBytes);
    escaped_.reserve(kScratchBytes);
    members_.reserve(kMembers);
    lastMembers_.reserve(kMembers);
    lastKeys_.reserve(kKeyBytes);
    order_.reserve(kMembers);
    outermostOrder_.reserve(kMembers);
    open_.reserve(kDepth);
    numbers_.assign(kNumbers, WrittenNumber{kNoNumber, 0, {}});
    escapedText_ = std::string();
    escapedText_.get_ref<std::string&>().reserve(kScratchBytes);
    // Invalid UTF-8 is replaced rather than stopping the run, as the trace always did.
    escapedOutput_ = std::make_shared<EscapedOutput>();
    escaper_ = std::make_unique<nlohmann::detail::serializer<nlohmann::json>>(
        escapedOutput_, ' ', nlohmann::detail::error_handler_t::replace);
}

void TraceLine::Begin() {
    used_ = 0;
    nextNumber_ = 0;
    keys_.clear();
    members_.clear();
    open_.clear();
    OpenContainer('{', true);
}

std::string_view TraceLine::Finish() {
    while (!open_.empty()) {
        Close();
    }
    Put('\n');
    return std::string_view(line_.data(), used_);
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
        Put(',');
    }
    members_.push_back({KeyPrefix(key), static_cast<std::uint32_t>(keys_.size()),
                        static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(used_),
                        0});
    if (key.size() > kPrefixBytes) {
        keys_ += key;
    }
    WriteText(key);
    Put(':');
}

void TraceLine::StartElement() {
    if (open_.back().elements++ > 0) {
        Put(',');
    }
}

void TraceLine::OpenContainer(char bracket, bool object) {
    open_.push_back({static_cast<std::uint32_t>(used_), static_cast<std::uint32_t>(members_.size()),
                     0, object});
    Put(bracket);
}

void TraceLine::Close() {
    const Open open = open_.back();
    open_.pop_back();
    if (open.object) {
        CloseObject(open);
    } else {
        Put(']');
    }
    members_.resize(open.firstMember);
}

void TraceLine::CloseObject(const Open& open) {
    const auto first = members_.begin() + open.firstMember;
    // Members lie one after the other, a comma between each and the next.
    for (auto member = first; member != members_.end(); ++member) {
        const auto next = member + 1;
        member->end = next != members_.end() ? next->begin - 1 : static_cast<std::uint32_t>(used_);
    }
    const bool inKeyOrder =
        std::adjacent_find(first, members_.end(), [this](const Member& a, const Member& b) {
            return CompareKeys(a, b) >= 0;
        }) == members_.end();
    if (inKeyOrder) {
        Put('}');
    } else {
        PutInKeyOrder(open);
    }
}

void TraceLine::PutInKeyOrder(const Open& open) {
    const std::span<const Member> members(members_.data() + open.firstMember,
                                          members_.size() - open.firstMember);
    // The line's own object has the same keys from one line to the next, as a rule.
    const bool outermost = open.begin == 0;
    std::vector<std::uint32_t>& order = outermost ? outermostOrder_ : order_;
    if (!outermost || !SameKeysAsLast(members)) {
        OrderByKey(members, order);
        if (outermost) {
            lastMembers_.assign(members.begin(), members.end());
            lastKeys_ = keys_;
        }
    }
    // In order, the object takes no more room than as written and its closing brace.
    Room(1);
    if (reordered_.size() < line_.size()) {
        reordered_.resize(line_.size());
    }
    char* out = reordered_.data();
    *out++ = '{';
    for (const std::uint32_t index : order) {
        if (out != reordered_.data() + 1) {
            *out++ = ',';
        }
        const Member& member = members[index];
        Copy(std::string_view(line_).substr(member.begin, member.end - member.begin), out);
        out += member.end - member.begin;
    }
    *out++ = '}';
    const auto length = static_cast<std::size_t>(out - reordered_.data());
    if (outermost) {
        line_.swap(reordered_);
    } else {
        std::memcpy(line_.data() + open.begin, reordered_.data(), length);
    }
    used_ = open.begin + length;
}

void TraceLine::OrderByKey(std::span<const Member> members,
                           std::vector<std::uint32_t>& order) const {
    order.resize(members.size());
    std::iota(order.begin(), order.end(), 0u);
    // By key, and a repeated key in the order added, so the last of a run is the value kept.
    std::sort(order.begin(), order.end(), [this, members](std::uint32_t a, std::uint32_t b) {
        const int byKey = CompareKeys(members[a], members[b]);
        return byKey != 0 ? byKey < 0 : a < b;
    });
    auto kept = order.begin();
    for (auto index = order.begin(); index != order.end(); ++index) {
        const auto next = index + 1;
        if (next == order.end() || CompareKeys(members[*next], members[*index]) != 0) {
            *kept++ = *index;
        }
    }
    order.erase(kept, order.end());
}

bool TraceLine::SameKeysAsLast(std::span<const Member> members) const {
    if (members.size() != lastMembers_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& now = members[i];
        const Member& last = lastMembers_[i];
        if (now.keyPrefix != last.keyPrefix || now.keyLength != last.keyLength) {
            return false;
        }
        if (now.keyLength > kPrefixBytes &&
            KeyOf(now) != std::string_view(lastKeys_).substr(last.keyBegin, last.keyLength)) {
            return false;
        }
    }
    return true;
}

std::string_view TraceLine::KeyOf(const Member& member) const {
    return std::string_view(keys_).substr(member.keyBegin, member.keyLength);
}

int TraceLine::CompareKeys(const Member& a, const Member& b) const {
    if (a.keyPrefix != b.keyPrefix) {
        return a.keyPrefix < b.keyPrefix ? -1 : 1;
    }
    // With the same first bytes, a key no longer than them starts the other one.
    if (a.keyLength <= kPrefixBytes || b.keyLength <= kPrefixBytes) {
        return a.keyLength == b.keyLength ? 0 : (a.keyLength < b.keyLength ? -1 : 1);
    }
    return KeyOf(a).compare(KeyOf(b));
}

void TraceLine::WriteValue(const Value& value) {
    switch (value.kind_) {
        case Value::Kind::kNull:
            Put("null");
            return;
        case Value::Kind::kBool:
            Put(value.truth_ ? std::string_view("true") : std::string_view("false"));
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
            Put("null");
            return;
    }
}

void TraceLine::WriteText(std::string_view text) {
    if (IsPlain(text)) {
        char* out = Room(text.size() + 2);
        *out++ = '"';
        Copy(text, out);
        out[text.size()] = '"';
        used_ += text.size() + 2;
        return;
    }
    escaped_.clear();
    AppendQuoted(text, escaped_);
    Put(escaped_);
}

void TraceLine::WriteDouble(double number) {
    if (!std::isfinite(number)) {
        Put("null");
        return;
    }
    if (nextNumber_ == numbers_.size()) {
        // More numbers than the line keeps: the rest are written afresh.
        std::array<char, 64> digits;
        Put(Formatted(number, digits));
        return;
    }
    WrittenNumber& last = numbers_[nextNumber_++];
    std::uint64_t bits;
    std::memcpy(&bits, &number, sizeof(bits));
    if (last.bits != bits) {
        std::array<char, 64> digits;
        const std::string_view bytes = Formatted(number, digits);
        last.bits = bits;
        last.length = static_cast<std::uint32_t>(bytes.size());
        std::memcpy(last.bytes.data(), bytes.data(), bytes.size());
    }
    // The whole slot in one fixed copy; only its first `length` bytes count.
    std::memcpy(Room(last.bytes.size()), last.bytes.data(), last.bytes.size());
    used_ += last.length;
}

template <typename Integer>
void TraceLine::WriteInteger(Integer number) {
    char* out = Room(24);
    used_ = static_cast<std::size_t>(std::to_chars(out, out + 24, number).ptr - line_.data());
}

char* TraceLine::Grow(std::size_t bytes) {
    line_.resize(std::max(2 * line_.size(), used_ + bytes));
    return line_.data() + used_;
}

}  // namespace quiver::engine
