/*
 * Turns catalogue text into records, or into one error text that names the place of the first
 * problem. ReadMissionsJson parses without exceptions, checks the top level, and passes each array
 * element to ReadMission, which runs one typed reader per field. An empty string means success
 * throughout these helpers, and the first non-empty one is handed up unchanged. Only when the
 * parse fails is the text read a second time, to find out why. The version stays text here and is
 * turned into a number on request.
 */
#include "missions/MissionsJson.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace shark {

namespace {

using nlohmann::json;

// The float test comes first because is_number is true for floats as well. The JSON form decides,
// not the value: 3.0 and 1e3 are both reported as a fractional number.
std::string TypeName(const json& value) {
    if (value.is_number_float()) return "fractional number";
    if (value.is_number()) return "number";
    return value.type_name();
}

// Each reader leaves the target alone when the field is absent and returns an error text otherwise.
std::string ReadString(const json& object, const char* key, const std::string& where, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) return where + key + ": expected text, got " + TypeName(*it);
    out = it->get<std::string>();
    return {};
}

// Accepts whole numbers that fit 32 bits; out is written only after the range check, so a failed
// read leaves it unchanged. 2147483647 passes, 2147483648 is out of range.
std::string ReadInt(const json& object, const char* key, const std::string& where, std::int32_t& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_number_integer()) return where + key + ": expected a whole number, got " + TypeName(*it);
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // The parser holds non-negative whole numbers as unsigned, so these are compared before any
    // signed conversion. Read as int64, 18446744073709551615 would become -1 and slip through the
    // range check below.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return where + key + ": " + it->dump() + " is out of range";
        out = static_cast<std::int32_t>(v);
        return {};
    }
    const auto v = it->get<std::int64_t>();
    if (v < lo || v > hi) return where + key + ": " + it->dump() + " is out of range";
    out = static_cast<std::int32_t>(v);
    return {};
}

std::string ReadBool(const json& object, const char* key, const std::string& where, bool& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_boolean()) return where + key + ": expected true or false, got " + TypeName(*it);
    out = it->get<bool>();
    return {};
}

// where is the path prefix including its final dot, such as "missions[3].", so a field error reads
// "missions[3].evalue: ...". It must not be empty, since its last character is cut off when the
// element itself is at fault.
std::string ReadMission(const json& value, const std::string& where, MissionJson& out) {
    if (!value.is_object())
        return where.substr(0, where.size() - 1) + ": expected an object, got " + TypeName(value);
    // Each step assigns and tests in one go, so reading stops at the first bad field; out may then
    // be partly filled, and the caller drops it.
    std::string error;
    if (!(error = ReadString(value, "id", where, out.id)).empty()) return error;
    if (!(error = ReadString(value, "icon", where, out.icon)).empty()) return error;
    if (!(error = ReadString(value, "title", where, out.title)).empty()) return error;
    if (!(error = ReadString(value, "expr", where, out.expr)).empty()) return error;
    if (!(error = ReadString(value, "ename", where, out.ename)).empty()) return error;
    if (!(error = ReadInt(value, "evalue", where, out.evalue)).empty()) return error;
    if (!(error = ReadBool(value, "end", where, out.end)).empty()) return error;
    return {};
}

// Why a text is no JSON document, in the parser's words and with its place ("line 1, column 17: ..."),
// found by a second, event-only pass that keeps nothing but the first error.
class SyntaxErrorFinder final : public nlohmann::json_sax<json> {
public:
    std::string Error;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Called by the parser at the first error. Messages with a line and column keep just that
    // part, the 15 skipped characters being the length of "parse error at ". Others, such as a
    // number too large for a double, have no such place, so the byte offset is put in front
    // instead.
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." → "line 1, column 5: ..."
        if (const auto at = what.find("parse error at "); at != std::string::npos)
            what = what.substr(at + 15);
        else if (const auto close = what.find("] "); close != std::string::npos)
            what = "byte " + std::to_string(byte) + ": " + what.substr(close + 2);
        // The parser quotes the bytes it read; a log line carries them as \xNN when they are not ASCII.
        for (const char c : what) {
            // Plain char may be signed, and a negative value would index outside Hex. Byte 0xC3 is
            // written as \xC3, and a line break as \x0A, which keeps the message on one line.
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x20 && b < 0x7F) {
                Error += c;
            } else {
                constexpr char Hex[] = "0123456789ABCDEF";
                Error += {'\\', 'x', Hex[b >> 4], Hex[b & 0xF]};
            }
        }
        // False stops the parse, so Error holds one message.
        return false;
    }
};

// Meant for text that has already failed to parse; blank text gets a plain message of its own
// instead of the parser's complaint about an unexpected end.
std::string SyntaxError(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return "not a JSON document: the text is empty";
    SyntaxErrorFinder finder;
    json::sax_parse(text, &finder, nlohmann::detail::input_format_t::json, /*strict=*/true);
    return "not a JSON document: " + (finder.Error.empty() ? std::string("unreadable") : finder.Error);
}

}  // namespace

std::optional<std::int32_t> MissionsJson::ParsedVersion() const {
    // Whole decimal text with an optional sign; surrounding blanks are tolerated as hand-edited data
    // often has them.
    std::size_t first = version.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    std::size_t last = version.find_last_not_of(" \t\r\n");
    const char* begin = version.data() + first;
    const char* end = version.data() + last + 1;
    // from_chars accepts a minus sign but no plus, so the plus is stepped over here.
    if (*begin == '+') ++begin;
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both tests are needed: "3000000000" overflows and sets ec, while "12a" parses as 12 but
    // stops before end. " +12 " gives 12.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::int32_t MissionsJson::Version() const {
    return ParsedVersion().value_or(0);
}

// Value is set only at the very end, so every early return carries an Error and no partly read
// catalogue.
MissionsJsonResult ReadMissionsJson(const std::string& text) {
    MissionsJsonResult result;
    const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        result.Error = SyntaxError(text);
        return result;
    }
    if (!document.is_object()) {
        result.Error = "expected an object at the top, got " + TypeName(document);
        return result;
    }

    MissionsJson data;
    if (std::string error = ReadString(document, "version", "", data.version); !error.empty()) {
        result.Error = error;
        return result;
    }
    const auto missions = document.find("missions");
    // An absent or null list is no error: the result is a valid catalogue with no missions.
    if (missions != document.end() && !missions->is_null()) {
        if (!missions->is_array()) {
            result.Error = "missions: expected an array, got " + TypeName(*missions);
            return result;
        }
        data.missions.reserve(missions->size());
        for (std::size_t i = 0; i < missions->size(); ++i) {
            MissionJson mission;
            const std::string where = "missions[" + std::to_string(i) + "].";
            if (std::string error = ReadMission((*missions)[i], where, mission); !error.empty()) {
                result.Error = error;
                return result;
            }
            data.missions.push_back(std::move(mission));
        }
    }
    result.Value = std::move(data);
    return result;
}

}  // namespace shark
