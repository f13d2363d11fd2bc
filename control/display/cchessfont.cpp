#include "control/display/cchessfont.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/core/text.h"

namespace velmora {

namespace {

constexpr const char* kManString = "KQRBNPkqrbnp";

// Code points of Windows-1252 bytes 0x80 to 0x9F; the other bytes are their own code
// points. The five bytes the code page leaves open keep their C1 control values.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void append_utf8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void append_windows1252(std::string& text, int code)
{
    append_utf8(text, code >= 0x80 && code <= 0x9F ? kWindows1252High[code - 0x80] : static_cast<char32_t>(code));
}

// The length of the UTF-8 character starting with this byte; a stray byte counts as one.
size_t utf8_length(const std::string& text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    if (at + length > text.size())
        return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// The character code of a "((code))" escape: the number rounded half to even, 20 when it
// does not fit a 32-bit integer.
long long escape_code(const std::string& text)
{
    return rounded_int32(lenient_number(text)).value_or(20);
}

}  // namespace

cchessfont::cchessfont() : m_trace(TracingOn())
{
    FontString(kManString);
}

std::string cchessfont::FontName() const
{
    return run<std::string>(m_trace, "cchessfont", "Get_FontName", "",
                            [&](std::string& result) { result = m_fontName; });
}

void cchessfont::FontName(const std::string& name)
{
    run_void(m_trace, "cchessfont", "Let_FontName", [&] { m_fontName = name; }, name);
}

std::string cchessfont::FontString() const
{
    return run<std::string>(m_trace, "cchessfont", "Get_FontString", "",
                            [&](std::string& result) { result = m_fontString; });
}

void cchessfont::FontString(const std::string& text)
{
    run_void(m_trace, "cchessfont", "Let_FontString", [&] { m_fontString = translate_asc_to_chr(text); }, text);
}

std::string cchessfont::ManString() const
{
    return run<std::string>(m_trace, "cchessfont", "Get_ManString", "",
                            [&](std::string& result) { result = kManString; });
}

std::string cchessfont::FontCharacter(const std::string& man) const
{
    return run<std::string>(m_trace, "cchessfont", "Get_FontCharacter", "", [&](std::string& result) {
        const std::string letter = trim_blanks(man);
        if (letter.empty())
            return;
        const char* found = std::strchr(kManString, letter[0]);
        if (found == nullptr || letter[0] == '\0')
            return;
        // The font string holds one UTF-8 character per man, in the order of the man string.
        size_t at = 0;
        for (auto skip = found - kManString; skip > 0 && at < m_fontString.size(); --skip)
            at += utf8_length(m_fontString, at);
        if (at < m_fontString.size())
            result = m_fontString.substr(at, utf8_length(m_fontString, at));
    }, man);
}

// Replaces every "((code))" by the Windows-1252 character of that code, a blank for a code
// outside 0 to 255. A "((" without a later "))" is copied as it stands.
std::string cchessfont::translate_asc_to_chr(const std::string& text) const
{
    return run<std::string>(m_trace, "cchessfont", "translate_asc_to_chr", "", [&](std::string& result) {
        size_t at = 0;
        while (at < text.size()) {
            if (text.compare(at, 2, "((") != 0) {
                result += text[at++];
                continue;
            }
            // With no "))" from here on, no later "((" can close either: the rest is copied
            // as it stands.
            const size_t close = text.find("))", at);
            if (close == std::string::npos) {
                result.append(text, at);
                break;
            }
            const long long code = escape_code(text.substr(at + 2, close - at - 2));
            if (code >= 0 && code <= 255)
                append_windows1252(result, static_cast<int>(code));
            else
                result += ' ';
            at = close + 2;
        }
    }, text);
}

void cchessfont::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
