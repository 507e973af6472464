#pragma once
// A settings profile read from the raw text of a settings file as the
// program keeps it on Linux: "[Section]" lines, "Name=value" lines, names
// with %XX escapes, values that are text (plain or in double quotes with
// backslash escapes) or "@ByteArray(...)". Values are typed the way the
// program's own profile types them: a number is read from text of at most 32
// characters, and only text reads as a string. Writes go into the same store,
// so that what a reader saves can be read back.
#include "Profile.h"

#include "CharClass.h"

#include <charconv>
#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <utility>

class CRawSettingsProfile final : public IProfile {
public:
    explicit CRawSettingsProfile(std::string_view file) { Parse(file); }

    int GetProfileInt(const std::string& section, const std::string& entry, int def) override {
        const Value* v = Find(section, entry);
        if (!v || v->binary) return def;
        if (v->isInt) return v->number;
        const std::string_view text = Trimmed(v->text);
        if (v->text.size() > 32 || text.empty()) return def;
        long long n = 0;
        const char* first = text.data() + (text[0] == '+' ? 1 : 0);
        const auto [end, err] = std::from_chars(first, text.data() + text.size(), n);
        if (err != std::errc() || end != text.data() + text.size() || n < INT_MIN || n > INT_MAX) return def;
        return int(n);
    }
    CString GetProfileString(const std::string& section, const std::string& entry, const CString& def) override {
        const Value* v = Find(section, entry);
        if (!v || v->binary || v->isInt) return def;
        return v->written ? v->units : FromUtf8(v->text);
    }
    std::optional<ByteArray> GetProfileBinary(const std::string& section, const std::string& entry) override {
        const Value* v = Find(section, entry);
        if (!v || !v->binary) return std::nullopt;
        return ByteArray(v->text.begin(), v->text.end());
    }
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override {
        m_values[{section, entry}] = Value{std::to_string(value), false, true, value, false, {}};
        return true;
    }
    bool WriteProfileString(const std::string& section, const std::string& entry, const CString& value) override {
        m_values[{section, entry}] = Value{ToUtf8(value), false, false, 0, true, value};
        return true;
    }
    bool WriteProfileBinary(const std::string& section, const std::string& entry, const ByteArray& value) override {
        m_values[{section, entry}] = Value{std::string(value.begin(), value.end()), true, false, 0, false, {}};
        return true;
    }

private:
    struct Value {
        std::string text;
        bool binary = false;
        bool isInt = false; // written as a number by a reader
        int number = 0;
        bool written = false; // written as text by a reader: kept unit for unit
        CString units;
    };

    const Value* Find(const std::string& section, const std::string& entry) const {
        const auto it = m_values.find({section, entry});
        return it == m_values.end() ? nullptr : &it->second;
    }

    static std::string_view Trimmed(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
        return s;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    static std::string Unescaped(std::string_view s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
                out.push_back(char(Hex(s[i + 1]) * 16 + Hex(s[i + 2])));
                i += 2;
            } else {
                out.push_back(s[i]);
            }
        }
        return out;
    }

    // Text in double quotes keeps its blanks; \n, \t, \r, \\, \" and \xHHHH
    // (a UTF-16 unit, written in UTF-8) stand for their characters.
    static std::string ValueText(std::string_view s) {
        if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::string(s);
        s = s.substr(1, s.size() - 2);
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '\\' || i + 1 == s.size()) {
                out.push_back(s[i]);
                continue;
            }
            const char c = s[++i];
            if (c == 'n') {
                out.push_back('\n');
            } else if (c == 't') {
                out.push_back('\t');
            } else if (c == 'r') {
                out.push_back('\r');
            } else if (c == 'x') {
                unsigned unit = 0;
                std::size_t k = 0;
                for (; k < 4 && i + 1 < s.size() && Hex(s[i + 1]) >= 0; ++k) unit = unit * 16 + unsigned(Hex(s[++i]));
                out += ToUtf8(std::u16string(1, char16_t(unit)));
            } else {
                out.push_back(c);
            }
        }
        return out;
    }

    void Parse(std::string_view file) {
        std::string section = "General";
        while (!file.empty()) {
            const std::size_t end = file.find('\n');
            const std::string_view line = Trimmed(file.substr(0, end));
            file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
            if (line.empty() || line[0] == ';') continue;
            if (line.front() == '[' && line.back() == ']') {
                section = Unescaped(line.substr(1, line.size() - 2));
                continue;
            }
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) continue;
            const std::string name = Unescaped(Trimmed(line.substr(0, eq)));
            const std::string_view raw = Trimmed(line.substr(eq + 1));
            Value v;
            constexpr std::string_view kBytes = "@ByteArray(";
            if (raw.starts_with(kBytes) && raw.ends_with(")")) {
                v.binary = true;
                v.text = ValueText(raw.substr(kBytes.size(), raw.size() - kBytes.size() - 1));
            } else {
                v.text = ValueText(raw);
            }
            m_values[{section, name}] = std::move(v);
        }
    }

    std::map<std::pair<std::string, std::string>, Value> m_values;
};
