#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/trace_json.h"

namespace quiver::engine {

/// One JSON line of a trace, written straight into a buffer kept for the writer's life, so a
/// steady tick's line costs no allocation. The bytes are exactly those of nlohmann's compact dump
/// of the same value: members of an object come out in key order whatever order they were added
/// in, a key added twice keeps the later value, numbers and texts print as nlohmann prints them
/// (invalid UTF-8 replaced). A line is one object; Begin starts it and Finish ends it.
class TraceLine {
  public:
    /// A scalar of the line: null, a truth value, a number or a text (borrowed, not copied).
    class Value {
      public:
        Value(std::nullptr_t) {}
        Value(bool truth) : kind_(Kind::kBool), truth_(truth) {}
        template <std::signed_integral T>
        Value(T number) : kind_(Kind::kInteger), integer_(number) {}
        template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>) Value(T number)
            : kind_(Kind::kUnsigned), unsigned_(number) {}
        template <std::floating_point T>
        Value(T number) : kind_(Kind::kFloat), float_(static_cast<double>(number)) {}
        Value(const char* text) : Value(std::string_view(text)) {}
        Value(std::string_view text) : kind_(Kind::kText), text_(text) {}
        template <typename Allocator>
        Value(const std::basic_string<char, std::char_traits<char>, Allocator>& text)
            : Value(std::string_view(text)) {}

      private:
        friend class TraceLine;
        enum class Kind : std::uint8_t { kNull, kBool, kInteger, kUnsigned, kFloat, kText };

        Kind kind_ = Kind::kNull;
        union {
            bool truth_;
            std::int64_t integer_ = 0;
            std::uint64_t unsigned_;
            double float_;
        };
        std::string_view text_;
    };

    /// A member of a flat object.
    struct Field {
        std::string_view key;
        Value value;
    };

    /// Keeps an object or array open while it lives; its end closes it.
    class [[nodiscard]] Scope {
      public:
        explicit Scope(TraceLine& line) : line_(&line) {}
        ~Scope() { line_->Close(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        TraceLine* line_;
    };

    TraceLine();
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    /// Starts a new line: an open object, empty.
    void Begin();
    /// Closes the line's object and ends it with '\n'; the bytes last until the next Begin.
    std::string_view Finish();

    // Members of the innermost open object. The key is copied.
    void Add(std::string_view key, Value value);
    void AddObject(std::string_view key, std::initializer_list<Field> fields);
    void AddArray(std::string_view key, std::initializer_list<Value> elements);
    /// Any JSON value, as nlohmann would dump it.
    void AddJson(std::string_view key, const TraceJson& value);
    Scope OpenObject(std::string_view key);
    Scope OpenArray(std::string_view key);

    // Elements of the innermost open array.
    void Add(Value value);
    void AddObject(std::initializer_list<Field> fields);
    void AddArray(std::initializer_list<Value> elements);
    Scope OpenObject();
    Scope OpenArray();

    /// An empty text kept for the line's life, to compose a text value in without allocating.
    std::string& ScratchText();
    /// Appends `text` to `out` as the line writes a text: quoted, and escaped where JSON needs.
    void AppendQuoted(std::string_view text, std::string& out);

  private:
    /// A member of an open object: its key and its bytes `"key":value` (in line_). The key's
    /// first bytes, big-endian, order most keys without reading them; a key longer than that
    /// is kept whole in keys_.
    struct Member {
        std::uint64_t keyPrefix;
        std::uint32_t keyBegin;
        std::uint32_t keyLength;
        std::uint32_t begin;
        std::uint32_t end;
    };
    /// An open object or array: where it starts in line_, and its first member in members_.
    struct Open {
        std::uint32_t begin;
        std::uint32_t firstMember;
        std::uint32_t elements;
        bool object;
    };
    /// A number as last written: a number with the same bits is written with the same bytes.
    struct WrittenNumber {
        std::uint64_t bits;
        std::uint32_t length;
        std::array<char, 24> bytes;
    };

    void StartMember(std::string_view key);
    void StartElement();
    void OpenContainer(char bracket, bool object);
    void Close();
    void CloseObject(const Open& open);
    void PutInKeyOrder(const Open& open);
    /// Indices of `members` in key order, of a repeated key only the last added.
    void OrderByKey(std::span<const Member> members, std::vector<std::uint32_t>& order) const;
    /// Whether `members` have the keys, in the order added, of the last line's own object.
    bool SameKeysAsLast(std::span<const Member> members) const;
    std::string_view KeyOf(const Member& member) const;
    /// Negative, zero or positive as a's key sorts before, with or after b's.
    int CompareKeys(const Member& a, const Member& b) const;

    void WriteValue(const Value& value);
    void WriteJson(const TraceJson& value);
    void WriteText(std::string_view text);
    void WriteDouble(double number);
    template <typename Integer>
    void WriteInteger(Integer number);

    /// Room for `bytes` more bytes after the written ones.
    char* Room(std::size_t bytes) {
        return line_.size() - used_ >= bytes ? line_.data() + used_ : Grow(bytes);
    }
    char* Grow(std::size_t bytes);
    void Put(char c) {
        *Room(1) = c;
        ++used_;
    }
    void Put(std::string_view bytes);

    /// The line's bytes are its first `used_`; the rest is room to write in.
    std::string line_;
    std::size_t used_ = 0;
    std::string keys_;
    std::string reordered_;
    std::string scratch_;
    std::string escaped_;
    std::vector<Member> members_;
    std::vector<Open> open_;
    /// The last line's own members and their long keys, and the order they were written in:
    /// a line with the same keys is written in the same order without sorting again.
    std::vector<Member> lastMembers_;
    std::string lastKeys_;
    std::vector<std::uint32_t> outermostOrder_;
    std::vector<std::uint32_t> order_;
    /// The numbers of the last lines, by their place in the line: most stay as they were.
    std::vector<WrittenNumber> numbers_;
    std::size_t nextNumber_ = 0;
    /// Texts that need escaping go through nlohmann's own serializer, into escaped_ (or the
    /// text AppendQuoted was given).
    class EscapedOutput;
    nlohmann::json escapedText_;
    std::shared_ptr<EscapedOutput> escapedOutput_;
    std::unique_ptr<nlohmann::detail::serializer<nlohmann::json>> escaper_;
};

}  // namespace quiver::engine
