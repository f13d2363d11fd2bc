/*
 * Parses a file-name template into literal and {field} pieces and fills it in. Parse walks the
 * text once, checks each field against the known names and requires the last piece to be literal
 * text ending in a diagram format's extension. Expand joins the pieces, passing each field value
 * through SafeNamePart, so a value cannot add a folder or odd characters to the name.
 */
#include "program/nametemplate.h"

#include <QString>
#include <algorithm>

#include "program/diagramwriter.h"

namespace merrowin {

namespace {

// The longest cleaned field value, counted in UTF-16 code units.
constexpr int kLongestPart = 64;

bool ends_in_diagram_format(const std::string& text)
{
    const auto dot = text.rfind('.');
    // The dot must come after the last "/": "a.png/x" does not end in a format.
    return dot != std::string::npos && text.find('/', dot) == std::string::npos
           && DiagramFormatOfExtension(text.substr(dot + 1)).has_value();
}

std::string known_list(const std::vector<std::string>& fields)
{
    std::string list;
    for (const auto& f : fields)
        list += (list.empty() ? "{" : ", {") + f + "}";
    return list;
}

}  // namespace

std::optional<NameTemplate> NameTemplate::Parse(const std::string& text, const std::vector<std::string>& fields,
                                                std::string& error)
{
    NameTemplate result;
    result.m_text = text;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = text.find('}', at);
        // A "}" found before the next "{" is a stray close, as in "a}b{c}"; npos is the largest
        // value, so a text with no "}" never gets here.
        if (close < open) {
            error = "the name template " + text + " has a \"}\" without its \"{\"";
            return std::nullopt;
        }
        if (open == std::string::npos) {
            result.m_pieces.push_back({false, text.substr(at)});
            break;
        }
        if (open > at)
            result.m_pieces.push_back({false, text.substr(at, open - at)});
        if (close == std::string::npos) {
            error = "the name template " + text + " leaves a \"{\" open";
            return std::nullopt;
        }
        const std::string field = text.substr(open + 1, close - open - 1);
        if (std::find(fields.begin(), fields.end(), field) == fields.end()) {
            error = "the name template " + text + " has an unknown field {" + field + "} (known: " + known_list(fields) + ")";
            return std::nullopt;
        }
        result.m_pieces.push_back({true, field});
        at = close + 1;
    }
    // The extension must sit in literal text: "{name}.png" passes, while "{name}" and
    // "x.png{name}" fail, so a field value never decides the format.
    if (result.m_pieces.empty() || result.m_pieces.back().field || !ends_in_diagram_format(result.m_pieces.back().text)) {
        error = "the name template " + text + " must end in .png, .bmp, .gif, .jpg, .svg or .pdf after its last field";
        return std::nullopt;
    }
    return result;
}

std::string NameTemplate::Expand(const std::map<std::string, std::string>& values) const
{
    std::string name;
    for (const Piece& piece : m_pieces) {
        if (!piece.field) {
            name += piece.text;
            continue;
        }
        const auto value = values.find(piece.text);
        // A field with no value expands as empty, which SafeNamePart turns into "unknown".
        name += SafeNamePart(value == values.end() ? std::string() : value->second);
    }
    return name;
}

std::string SafeNamePart(const std::string& value)
{
    const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    QString safe;
    for (const QChar c : text) {
        // Every other character, "/" and spaces included, becomes "_", and a run of them becomes
        // one: "a / b" gives "a_b".
        const bool keep = c.isLetterOrNumber() || c == '-' || c == '_' || c == '.';
        if (keep)
            safe += c;
        else if (!safe.endsWith('_'))
            safe += '_';
    }
    const auto edge = [](QChar c) { return c == '_' || c == '.'; };
    qsizetype first = 0, last = safe.size();
    // Trimming leading and trailing "_" and "." keeps a value from starting with a dot; ".." trims
    // to nothing and becomes "unknown".
    while (first < last && edge(safe[first]))
        ++first;
    while (last > first && edge(safe[last - 1]))
        --last;
    // The cut to kLongestPart happens after trimming, so the limit counts only kept characters.
    safe = safe.mid(first, std::min<qsizetype>(last - first, kLongestPart));
    // A cut must not leave half of a surrogate pair, nor a new "." or "_" at the end.
    while (!safe.isEmpty() && (safe.back().isHighSurrogate() || edge(safe.back())))
        safe.chop(1);
    return safe.isEmpty() ? "unknown" : safe.toStdString();
}

}  // namespace merrowin
