/*
 * Checks that TraceLine writes a JSON line byte for byte as nlohmann dumps the same value, and
 * that a warmed-up writer does so without touching the heap. The tests pair calls on the writer
 * with a Json value built from the same data and compare the finished text, so key order, number
 * format and escapes all count. A line goes through Begin, then the Add and Open calls, then
 * Finish; an opened object or array closes when its Scope ends. Some tests keep one writer across
 * lines, so that anything left over from an earlier line would show.
 */
#include "engine/core/trace_line.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/allocation_counter.h"

namespace quiver::engine {
namespace {

using Json = nlohmann::json;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// How the trace always wrote a line: nlohmann's compact dump, invalid UTF-8 replaced.
std::string Dumped(const Json& value) {
    // The -1 asks for no line breaks or indent, and false leaves non-ASCII text as it is; with
    // replace, invalid UTF-8 becomes U+FFFD where dump would by default throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Runs the calls on a new writer and copies the text out before that writer goes away.
std::string Written(const std::function<void(TraceLine&)>& write) {
    TraceLine line;
    line.Begin();
    write(line);
    return std::string(line.Finish());
}

// The line's bytes are those of nlohmann's dump of the same value, built by assignment (a key
// set again replaces its value).
TEST(TraceLineTest, WritesWhatNlohmannDumps) {
    struct Case {
        const char* name;
        std::function<void(TraceLine&)> write;
        std::function<void(Json&)> build;
    };
    const Case cases[] = {
        {"an empty line", [](TraceLine&) {}, [](Json& j) { j = Json::object(); }},
        {"members in key order whatever the order added",
         [](TraceLine& l) {
             // Expected order is by bytes, a prefix first: B, a, ab, b, longer, longer than eight,
             // longer than eighty. The last two differ only in that one ends where the other goes
             // on.
             l.Add("b", 1);
             l.Add("ab", 2);
             l.Add("a", 3);
             l.Add("B", 4);
             l.Add("longer than eight", 5);
             l.Add("longer than eighty", 6);
             l.Add("longer", 7);
         },
         [](Json& j) {
             j["b"] = 1;
             j["ab"] = 2;
             j["a"] = 3;
             j["B"] = 4;
             j["longer than eight"] = 5;
             j["longer than eighty"] = 6;
             j["longer"] = 7;
         }},
        {"a repeated key keeps its last value, an object replaced by a scalar and back",
         [](TraceLine& l) {
             // Ends as {"a":false,"k":2,"n":{"x":4,"y":5},"z":"again"}: a replacement may change
             // the kind of a value and its length, and inside an object given as a list the last y
             // wins too.
             l.AddObject("k", {{"x", 1}});
             l.Add("a", true);
             l.Add("k", 2);
             l.Add("z", nullptr);
             l.Add("a", false);
             l.Add("z", "again");
             l.AddArray("n", {1, 2});
             l.AddObject("n", {{"y", 3}, {"x", 4}, {"y", 5}});
         },
         [](Json& j) {
             j["k"] = {{"x", 1}};
             j["a"] = true;
             j["k"] = 2;
             j["z"] = nullptr;
             j["a"] = false;
             j["z"] = "again";
             j["n"] = {1, 2};
             j["n"] = {{"y", 5}, {"x", 4}};
         }},
        {"objects in arrays in objects, each put in key order",
         [](TraceLine& l) {
             // Scopes close in reverse order at the end of their block, so the blocks here are the
             // nesting itself. Inside outer the expected order is a, list, z, although a is added
             // last.
             const TraceLine::Scope outer = l.OpenObject("outer");
             l.Add("z", 1);
             {
                 const TraceLine::Scope list = l.OpenArray("list");
                 l.AddObject({{"q", 1}, {"p", 2}});
                 l.AddArray({});
                 {
                     const TraceLine::Scope inner = l.OpenObject();
                     l.AddObject("m", {});
                     l.Add("c", "x");
                     l.AddArray("b", {3, 2, 1});
                 }
                 l.Add(nullptr);
                 const TraceLine::Scope nested = l.OpenArray();
                 l.AddArray({true});
             }
             l.Add("a", 0);
         },
         [](Json& j) {
             j["outer"]["z"] = 1;
             j["outer"]["list"] =
                 Json::array({{{"q", 1}, {"p", 2}},
                              Json::array(),
                              {{"m", Json::object()}, {"c", "x"}, {"b", {3, 2, 1}}},
                              nullptr,
                              Json::array({Json::array({true})})});
             j["outer"]["a"] = 0;
         }},
        {"numbers as nlohmann prints them",
         [](TraceLine& l) {
             const TraceLine::Scope numbers = l.OpenArray("n");
             // NaN and the infinities have no JSON form and come out as null; -0.0 keeps its sign.
             for (const double x : {0.0, -0.0, 1.0, -1.5, 1e-05, 1e+16, 1e15, 123456789.125, 1e308,
                                    5e-324, 0.1, 1.0 / 3.0, kNaN, kInfinity, -kInfinity}) {
                 l.Add(x);
             }
             // A float is widened to double first, so 0.1f prints as 0.10000000149011612 and not
             // as 0.1.
             l.Add(0.1f);
             l.Add(-2.75f);
             l.Add(std::numeric_limits<std::int64_t>::min());
             l.Add(std::numeric_limits<std::int64_t>::max());
             // Too large for a signed 64-bit integer, so it must not pass through one on its way
             // out.
             l.Add(std::numeric_limits<std::uint64_t>::max());
             // Eight-bit integers are character types in C++; they have to come out as 200 and
             // -100, not as characters.
             l.Add(std::uint8_t{200});
             l.Add(std::int8_t{-100});
             l.Add(0);
         },
         [](Json& j) {
             j["n"] = {0.0,
                       -0.0,
                       1.0,
                       -1.5,
                       1e-05,
                       1e+16,
                       1e15,
                       123456789.125,
                       1e308,
                       5e-324,
                       0.1,
                       1.0 / 3.0,
                       kNaN,
                       kInfinity,
                       -kInfinity,
                       0.1f,
                       -2.75f,
                       std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max(),
                       std::numeric_limits<std::uint64_t>::max(),
                       std::uint8_t{200},
                       std::int8_t{-100},
                       0};
         }},
        {"texts with escapes, non-ASCII and invalid UTF-8, in values and keys",
         [](TraceLine& l) {
             const TraceLine::Scope texts = l.OpenArray("t");
             // Besides broken UTF-8, the texts place a byte that may need care first, second,
             // eighth and ninth, so a writer that looks at eight bytes at once is tested at the
             // edges of such a block.
             for (const char* text :
                  {"", "plain", "quote \" and \\ backslash", "tab\tline\nfeed\r\b\f",
                   "\x01\x1f\x7f", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8e\xaf", "bad \xff byte",
                   "cut \xc3", "overlong \xc0\xaf", "\xed\xa0\x80 surrogate",
                   "\xf4\x90\x80\x80 too high", "a plain text longer than a word", "seven77\x7f",
                   "\x1fseven77", "a\"bcdefgh", "abcdefg\\", "abcdefgh\x01",
                   "\x20\x7e\x21\x5b\x5d\x23\x3f\x40"}) {
                 l.Add(text);
             }
             // The length is given because a plain C string would end at the NUL; 14 counts the
             // NUL and the characters on both sides.
             l.Add(std::string("embedded \0 nul", 14));
         },
         [](Json& j) {
             j["t"] = {"",
                       "plain",
                       "quote \" and \\ backslash",
                       "tab\tline\nfeed\r\b\f",
                       "\x01\x1f\x7f",
                       "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8e\xaf",
                       "bad \xff byte",
                       "cut \xc3",
                       "overlong \xc0\xaf",
                       "\xed\xa0\x80 surrogate",
                       "\xf4\x90\x80\x80 too high",
                       "a plain text longer than a word",
                       "seven77\x7f",
                       "\x1fseven77",
                       "a\"bcdefgh",
                       "abcdefg\\",
                       "abcdefgh\x01",
                       "\x20\x7e\x21\x5b\x5d\x23\x3f\x40",
                       std::string("embedded \0 nul", 14)};
         }},
        {"keys that need escaping, sorted by their raw bytes",
         [](TraceLine& l) {
             // Bytes compare as unsigned, giving \n, a"b, \xc3\xa9, \xff; as signed chars the last
             // two would come before the others.
             l.Add("\xc3\xa9", 1);
             l.Add("a\"b", 2);
             l.Add("\xff", 3);
             l.Add("\n", 4);
         },
         [](Json& j) {
             j["\xc3\xa9"] = 1;
             j["a\"b"] = 2;
             j["\xff"] = 3;
             j["\n"] = 4;
         }},
        {"a line longer than the room it starts with",
         [](TraceLine& l) {
             // Three texts of 100000 bytes force growth both at the top level and inside an open
             // object, after members have already been written.
             const std::string longText(100000, 'x');
             l.Add("z", longText);
             {
                 const TraceLine::Scope inner = l.OpenObject("inner");
                 l.Add("y", longText);
                 l.Add("x", 1);
             }
             l.Add("a", longText);
         },
         [](Json& j) {
             const std::string longText(100000, 'x');
             j["z"] = longText;
             j["inner"] = {{"y", longText}, {"x", 1}};
             j["a"] = longText;
         }},
        {"a JSON value of any shape",
         [](TraceLine& l) {
             l.Add("frame", 3);
             TraceJson value = {{"node", "/A/B\xff"}, {"n", {1, -2, 2.5, nullptr, false}}};
             value["deep"]["b"] = TraceJson::object();
             value["deep"]["a"] = TraceJson::array();
             l.AddJson("audio", value);
             // Replaces the 3 given through Add, so frame ends as 4 although the two calls differ.
             l.AddJson("frame", 4);
         },
         [](Json& j) {
             j["frame"] = 3;
             j["audio"] = {{"node", "/A/B\xff"}, {"n", {1, -2, 2.5, nullptr, false}}};
             j["audio"]["deep"]["b"] = Json::object();
             j["audio"]["deep"]["a"] = Json::array();
             j["frame"] = 4;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as null; the first use of a key makes it an object, and the empty line's case
        // assigns one itself.
        Json expected;
        c.build(expected);
        EXPECT_EQ(Written(c.write), Dumped(expected));
    }
}

// One line after another on the same writer: what it keeps from the last line (the order of
// its members, the bytes of its numbers) never shows in the next one.
TEST(TraceLineTest, EachLineIsItsOwnDumpWhateverCameBefore) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> members;
    };
    // Order matters, as each case is set against what the previous one left behind. In the third,
    // a goes from -0.0 to 0.0, which are equal as doubles but print differently. The prefix__ keys
    // share their first eight bytes; b and c are added in sorted order, then d and a against it.
    const Case cases[] = {
        {"first", {{"time", 0.5}, {"b", 1.0}, {"a", -0.0}, {"longer than eight", 2.0}}},
        {"the same keys and numbers",
         {{"time", 0.5}, {"b", 1.0}, {"a", -0.0}, {"longer than eight", 2.0}}},
        {"the same keys, other numbers",
         {{"time", 0.75}, {"b", 1.0}, {"a", 0.0}, {"longer than eight", kNaN}}},
        {"a long key alike in its first bytes",
         {{"time", 0.75}, {"b", 1.0}, {"a", 0.0}, {"longer than eighty", 2.0}}},
        {"keys in another order",
         {{"a", 3.0}, {"time", 0.75}, {"b", 1.0}, {"longer than eighty", 2.0}}},
        {"a key repeated", {{"a", 3.0}, {"time", 0.75}, {"a", 1e-05}, {"longer than eighty", 2.0}}},
        {"a key more",
         {{"a", 3.0}, {"time", 0.75}, {"b", 1.0}, {"longer than eighty", 2.0}, {"c", 1.0}}},
        {"long keys alike but for their ends",
         {{"z", 1.0}, {"prefix__b", 2.0}, {"prefix__c", 3.0}}},
        {"the same again in the other order", {{"z", 1.0}, {"prefix__d", 2.0}, {"prefix__a", 3.0}}},
    };
    TraceLine line;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json expected = Json::object();
        line.Begin();
        for (const auto& [key, number] : c.members) {
            line.Add(key, number);
            expected[key] = number;
        }
        EXPECT_EQ(std::string(line.Finish()), Dumped(expected));
    }
}

TEST(TraceLineTest, QuotesATextAsTheLineWritesIt) {
    TraceLine line;
    for (const char* text : {"Comp.Method", "say \"hi\"\n", "bad \xff"}) {
        // The bracket shows that AppendQuoted adds to the string and keeps what was there.
        std::string quoted = "(";
        line.AppendQuoted(text, quoted);
        EXPECT_EQ(quoted, "(" + Json(text).dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

// A line starts afresh each time, and once the buffers have grown to a line's size, writing
// the same kind of line again touches no heap, however the members are ordered.
TEST(TraceLineTest, RewritesALineWithoutAllocating) {
    TraceLine line;
    // Returns a view, since copying the line into a string would add an allocation to the ones
    // counted below.
    const auto write = [&line](int tick) {
        line.Begin();
        line.Add("time", tick / 60.0);
        {
            const TraceLine::Scope player = line.OpenObject("player");
            // The numbers change with the tick: 1.5 in the first line becomes 148.5 at tick 99, so
            // text of another length must fit too.
            line.AddArray("pos", {1.5f * tick, 2.0f, 0.0f});
            line.Add("isdead", 0);
        }
        std::string& path = line.ScratchText();
        path += "/Canvas/\xff";
        line.Add("path", path);
        line.AddJson("json", TraceJson(tick));
        line.Add("frame", tick);
        return std::string_view(line.Finish());
    };
    Json first;
    first["time"] = 1 / 60.0;
    first["player"] = {{"pos", {1.5f, 2.0f, 0.0f}}, {"isdead", 0}};
    first["path"] = "/Canvas/\xff";
    first["json"] = 1;
    first["frame"] = 1;
    EXPECT_EQ(write(1), Dumped(first));
    std::uint64_t allocations = 0;
    {
        // Counts only the 98 rewrites for ticks 2 to 99; the first line, which grows the buffers,
        // and the comparison stay outside.
        quiver::testing::AllocationCounter counter;
        for (int tick = 2; tick < 100; ++tick) {
            write(tick);
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace quiver::engine
