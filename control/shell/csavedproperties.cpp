/*
 * Binds each saved key to a getter and setter of the control through member pointers, with
 * converters that turn whatever a store returns into the setter's type. Init applies the initial
 * values by key, and Read walks the reading order, asking the store with a default chosen per key.
 * Write walks the writing order and leaves out any value equal to the key's write default. All
 * three use the value and apply functions built once in ReadingOrder.
 */
#include "control/shell/csavedproperties.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "control/shell/velmora.h"

namespace velmora {

using Control = shell::velmora;

namespace {

// Packs red into the low byte: rgb(128, 0, 0) is 128, and rgb(192, 192, 192) is 192 + 49152 +
// 12582912 = 12632256.
constexpr std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// A stored value as a number; a value of another type counts as missing.
std::int32_t as_integer(const Variant& value, std::int32_t fallback)
{
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return *number;
    // A double is rounded half away from zero, so 2.5 gives 3 and -2.5 gives -3; one outside the
    // int32 range, infinite or NaN gives the fallback.
    if (const auto* real = std::get_if<double>(&value))
        if (std::isfinite(*real) && *real >= std::numeric_limits<std::int32_t>::min()
            && *real <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(std::lround(*real));
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? -1 : 0;
    return fallback;
}

bool as_boolean(const Variant& value, bool fallback)
{
    // Unlike as_integer, a double is not converted here; a double, a text or an empty value gives
    // the fallback.
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return *number != 0;
    return fallback;
}

std::string as_text(const Variant& value)
{
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

SavedProperty integer_key(const char* key, Variant readDefault, Variant writeDefault,
                          std::int32_t (Control::*get)() const,
                          void (Control::*set)(std::int32_t))
{
    // The read default is converted once; a monostate read default gives 0, which the setter then
    // receives for any stored value that cannot be converted.
    const std::int32_t fallback = as_integer(readDefault, 0);
    return {key, std::move(readDefault), std::move(writeDefault),
            [get](const Control& control) { return Variant((control.*get)()); },
            [set, fallback](Control& control, const Variant& value) {
                (control.*set)(as_integer(value, fallback));
            }};
}

SavedProperty boolean_key(const char* key, Variant readDefault, Variant writeDefault,
                          bool (Control::*get)() const, void (Control::*set)(bool))
{
    const bool fallback = as_boolean(readDefault, false);
    return {key, std::move(readDefault), std::move(writeDefault),
            [get](const Control& control) { return Variant((control.*get)()); },
            [set, fallback](Control& control, const Variant& value) {
                (control.*set)(as_boolean(value, fallback));
            }};
}

SavedProperty text_key(const char* key, std::string (Control::*get)() const,
                       void (Control::*set)(const std::string&))
{
    // Both defaults are monostate, so a text key is always written, since its getter's string
    // never equals monostate, and it reads as an empty string when missing.
    return {key, Variant(), Variant(),
            [get](const Control& control) { return Variant((control.*get)()); },
            [set](Control& control, const Variant& value) { (control.*set)(as_text(value)); }};
}

// The value a key reads as when the store has none.
Variant missing_value(const SavedProperty& property, const Variant& sample)
{
    // For BackColor, whose read default is monostate and whose sample is a number, this gives 0;
    // for ChessFontName it gives an empty string.
    if (!std::holds_alternative<std::monostate>(property.readDefault))
        return property.readDefault;
    if (std::holds_alternative<std::string>(sample))
        return std::string();
    return std::int32_t{0};
}

const SavedProperty& key_named(const std::string& key)
{
    const auto& properties = csavedproperties::ReadingOrder();
    // key must be one of the reading order's keys; the found iterator is dereferenced without a
    // check against end.
    return *std::ranges::find(properties, key, &SavedProperty::key);
}

}  // namespace

const std::vector<SavedProperty>& csavedproperties::ReadingOrder()
{
    using V = Control;
    const Variant none;
    // Built once on first call; WritingOrder keeps pointers into this vector. Read and write
    // defaults may differ: HighlightMoves reads false when missing but is always written.
    static const std::vector<SavedProperty> properties = {
        integer_key("AbstractionType", 1, 1, &V::AbstractionType, &V::AbstractionType),
        integer_key("BackColor", none, none, &V::BackColor, &V::BackColor),
        integer_key("BoardColor", none, none, &V::BoardColor, &V::BoardColor),
        integer_key("GameMode", 0, 0, &V::GameMode, &V::GameMode),
        integer_key("BoardSquareSize", 18, 18, &V::BoardSquareSize, &V::BoardSquareSize),
        integer_key("BoxSquareSize", 16, 16, &V::BoxSquareSize, &V::BoxSquareSize),
        text_key("ChessFontName", &V::ChessFontName, &V::ChessFontName),
        text_key("ChessFontString", &V::ChessFontString, &V::ChessFontString),
        // Always saved as True, so a write of it is never needed.
        {"Enabled", true, true, [](const Control&) { return Variant(true); },
         [](Control& control, const Variant& value) { control.Enabled(as_boolean(value, true)); }},
        boolean_key("HighlightMoves", false, none, &V::HighlightMoves, &V::HighlightMoves),
        integer_key("HighlightColor", none, none, &V::HighlightColor, &V::HighlightColor),
        integer_key("LabelColor", none, none, &V::LabelColor, &V::LabelColor),
        boolean_key("ShowBoardLabels", true, true, &V::ShowBoardLabels, &V::ShowBoardLabels),
        boolean_key("ShowCapturedMen", true, true, &V::ShowCapturedMen, &V::ShowCapturedMen),
        integer_key("CommentFormat", 0, 0, &V::CommentFormat, &V::CommentFormat),
        integer_key("CapturedManSize", 14, 14, &V::CapturedManSize, &V::CapturedManSize),
    };
    return properties;
}

std::vector<const SavedProperty*> csavedproperties::WritingOrder()
{
    std::vector<const SavedProperty*> order;
    for (const SavedProperty& property : ReadingOrder())
        order.push_back(&property);
    const auto gameMode = std::ranges::find(order, std::string("GameMode"), &SavedProperty::key);
    const auto squareSize =
        std::ranges::find(order, std::string("BoardSquareSize"), &SavedProperty::key);
    // Moves BoardSquareSize into GameMode's place and shifts GameMode one step later, so the run
    // BoardColor, GameMode, BoardSquareSize becomes BoardColor, BoardSquareSize, GameMode.
    std::rotate(gameMode, squareSize, squareSize + 1);
    return order;
}

std::vector<std::pair<std::string, Variant>> csavedproperties::InitialValues()
{
    // BoxSquareSize starts at 14, not at its read and write default of 16, and BoardSquareSize is
    // applied before GameMode, as in the writing order.
    return {
        {"AbstractionType", 1},
        {"BackColor", rgb(192, 192, 192)},
        {"BoardColor", rgb(128, 0, 0)},
        {"BoardSquareSize", 18},
        {"GameMode", 0},
        {"BoxSquareSize", 14},
        {"ChessFontName", std::string("Courier New")},
        {"ChessFontString", std::string("KQRBNPkqrbnp")},
        {"Enabled", true},
        {"HighlightMoves", false},
        {"HighlightColor", rgb(128, 0, 0)},
        {"LabelColor", rgb(255, 255, 255)},
        {"ShowBoardLabels", true},
        {"ShowCapturedMen", true},
        {"CommentFormat", 0},
        {"CapturedManSize", 14},
    };
}

void csavedproperties::Init(Control& control)
{
    for (const auto& [key, value] : InitialValues())
        key_named(key).apply(control, value);
}

// A locked control stays locked: "Enabled" is read after "GameMode" and is saved as True
// whatever the mode, so in locked mode it would otherwise enable the board again, unlike
// a write of GameMode 2.
void csavedproperties::Read(Control& control, IPropertyStore& store)
{
    for (const SavedProperty& property : ReadingOrder()) {
        // The sample is read only for its type, which picks the missing value of a key without a
        // read default.
        const Variant sample = property.value(control);
        Variant value = store.ReadProperty(property.key, missing_value(property, sample));
        if (property.key == "Enabled" && control.GameMode() == enumGameMode::bsLocked)
            value = false;
        property.apply(control, value);
    }
}

void csavedproperties::Write(const Control& control, IPropertyStore& store)
{
    for (const SavedProperty* property : WritingOrder()) {
        const Variant value = property->value(control);
        // Enabled's value is always true and equals its write default, so it is never written; a
        // key with a monostate write default is always written.
        if (value == property->writeDefault)
            continue;
        store.WriteProperty(property->key, value, property->writeDefault);
    }
}

}  // namespace velmora
