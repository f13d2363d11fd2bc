#include "control/shell/cdispatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "control/shell/velmora.h"

namespace velmora {

namespace {

template <typename T>
constexpr ValueType value_type_of()
{
    if constexpr (std::is_same_v<T, bool>)
        return ValueType::Boolean;
    else if constexpr (std::is_same_v<T, std::string>)
        return ValueType::Text;
    else
        return ValueType::Integer;
}

const char* type_name(ValueType type)
{
    switch (type) {
    case ValueType::Integer: return "an integer";
    case ValueType::Boolean: return "a Boolean";
    case ValueType::Text: return "a text";
    case ValueType::Picture: return "a picture";
    default: return "nothing";
    }
}

DispatchError error(std::int32_t code, const std::string& name, const std::string& text)
{
    return DispatchError{code, name + ": " + text};
}

// An argument as the type a member takes; an integer also comes as a whole double in
// range. Anything else is a type mismatch.
template <typename T>
T argument_as(const Variant& value, const std::string& name, std::size_t position)
{
    if constexpr (std::is_same_v<T, std::int32_t>) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            return *number;
        if (const auto* real = std::get_if<double>(&value)) {
            if (std::isfinite(*real) && std::trunc(*real) == *real
                && *real >= std::numeric_limits<std::int32_t>::min()
                && *real <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(*real);
        }
    } else if (const auto* typed = std::get_if<T>(&value)) {
        return *typed;
    }
    throw error(ErrTypeMismatch, name, "argument " + std::to_string(position) + " is not " +
                                           type_name(value_type_of<T>()));
}

template <typename T>
DispatchMember read_only(std::int32_t id, const char* name, T (velmora::*get)() const)
{
    DispatchMember row{id, name, false, value_type_of<T>(), {}, nullptr, nullptr, nullptr};
    row.get = [get](velmora& control) { return Variant((control.*get)()); };
    return row;
}

template <typename T, typename Arg = T>
DispatchMember read_write(std::int32_t id, const char* name, T (velmora::*get)() const,
                          void (velmora::*put)(Arg))
{
    DispatchMember row = read_only<T>(id, name, get);
    row.put = [put, name = std::string(name)](velmora& control, const Variant& value) {
        (control.*put)(argument_as<T>(value, name, 1));
    };
    return row;
}

template <typename T>
DispatchMember write_only(std::int32_t id, const char* name, void (velmora::*put)(T))
{
    DispatchMember row{id, name, false, value_type_of<T>(), {}, nullptr, nullptr, nullptr};
    row.put = [put, name = std::string(name)](velmora& control, const Variant& value) {
        (control.*put)(argument_as<T>(value, name, 1));
    };
    return row;
}

DispatchMember method(std::int32_t id, const char* name, void (velmora::*call)())
{
    DispatchMember row{id, name, true, ValueType::None, {}, nullptr, nullptr, nullptr};
    row.call = [call](velmora& control, const std::vector<Variant>&) {
        (control.*call)();
        return Variant();
    };
    return row;
}

DispatchMember board_picture()
{
    DispatchMember row{member::BoardPicture, "BoardPicture", true, ValueType::Picture,
                       {ValueType::Boolean}, nullptr, nullptr, nullptr};
    row.call = [](velmora& control, const std::vector<Variant>& args) -> Variant {
        auto picture = control.BoardPicture(argument_as<bool>(args[0], "BoardPicture", 1));
        if (!picture)
            return error(ErrFailed, "BoardPicture", "no picture of the board could be made");
        return picture;
    };
    return row;
}

std::string hex_identifier(std::int32_t memberId)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(memberId));
    return text;
}

Variant get_property(velmora& control, const DispatchMember& row, const std::vector<Variant>& args)
{
    if (!row.get)
        return error(ErrNotReadable, row.name, "the property cannot be read");
    if (!args.empty())
        return error(ErrWrongArgumentCount, row.name, "a property read takes no arguments");
    return row.get(control);
}

Variant put_property(velmora& control, const DispatchMember& row, const std::vector<Variant>& args)
{
    if (!row.put)
        return error(ErrNotWritable, row.name, "the property is read-only");
    if (args.empty())
        return error(ErrMissingArgument, row.name, "a property write needs the new value");
    if (args.size() > 1)
        return error(ErrWrongArgumentCount, row.name, "a property write takes one value");
    row.put(control, args[0]);
    return Variant();
}

Variant call_method(velmora& control, const DispatchMember& row, const std::vector<Variant>& args)
{
    if (args.size() < row.parameters.size())
        return error(ErrMissingArgument, row.name,
                     "argument " + std::to_string(args.size() + 1) + " is missing");
    if (args.size() > row.parameters.size())
        return error(ErrWrongArgumentCount, row.name,
                     "takes " + std::to_string(row.parameters.size()) + " arguments");
    return row.call(control, args);
}

}  // namespace

const std::vector<DispatchMember>& cdispatch::Members()
{
    using S = const std::string&;
    static const std::vector<DispatchMember> members = {
        read_only<std::string>(member::Version, "Version", &velmora::Version),
        read_write<std::int32_t>(member::CapturedManSize, "CapturedManSize",
                                 &velmora::CapturedManSize, &velmora::CapturedManSize),
        read_write<std::int32_t>(member::BoxSquareSize, "BoxSquareSize", &velmora::BoxSquareSize,
                                 &velmora::BoxSquareSize),
        read_write<std::int32_t>(member::BoardSquareSize, "BoardSquareSize",
                                 &velmora::BoardSquareSize, &velmora::BoardSquareSize),
        read_write<std::int32_t>(member::BackColor, "BackColor", &velmora::BackColor,
                                 &velmora::BackColor),
        read_write<bool>(member::ShowBoardLabels, "ShowBoardLabels", &velmora::ShowBoardLabels,
                         &velmora::ShowBoardLabels),
        read_write<bool>(member::ShowCapturedMen, "ShowCapturedMen", &velmora::ShowCapturedMen,
                         &velmora::ShowCapturedMen),
        read_write<std::int32_t>(member::LabelColor, "LabelColor", &velmora::LabelColor,
                                 &velmora::LabelColor),
        read_write<std::int32_t>(member::BoardColor, "BoardColor", &velmora::BoardColor,
                                 &velmora::BoardColor),
        read_write<std::int32_t>(member::HighlightColor, "HighlightColor",
                                 &velmora::HighlightColor, &velmora::HighlightColor),
        read_write<bool>(member::HighlightMoves, "HighlightMoves", &velmora::HighlightMoves,
                         &velmora::HighlightMoves),
        write_only<std::int32_t>(member::TraceLevel, "TraceLevel", &velmora::TraceLevel),
        read_write<bool>(member::Enabled, "Enabled", &velmora::Enabled, &velmora::Enabled),
        read_only<std::int32_t>(member::MinHeight, "MinHeight", &velmora::MinHeight),
        read_only<std::int32_t>(member::MinWidth, "MinWidth", &velmora::MinWidth),
        read_write<std::string, S>(member::ChessFontString, "ChessFontString",
                                   &velmora::ChessFontString, &velmora::ChessFontString),
        read_write<std::string, S>(member::ChessFontName, "ChessFontName",
                                   &velmora::ChessFontName, &velmora::ChessFontName),
        read_write<std::int32_t>(member::BoardOrientation, "BoardOrientation",
                                 &velmora::BoardOrientation, &velmora::BoardOrientation),
        board_picture(),
        method(member::ClearGame, "ClearGame", &velmora::ClearGame),
        method(member::SetStartingPosition, "SetStartingPosition", &velmora::SetStartingPosition),
    };
    return members;
}

const DispatchMember* cdispatch::Find(std::int32_t memberId)
{
    const auto& members = Members();
    const auto found = std::ranges::find(members, memberId, &DispatchMember::id);
    return found == members.end() ? nullptr : &*found;
}

// A property is read, written or, as a method without arguments, read; a method is only
// called. Nothing thrown inside a member gets past this point.
Variant cdispatch::Invoke(velmora& control, std::int32_t memberId, InvokeKind kind,
                          const std::vector<Variant>& args)
{
    const DispatchMember* row = Find(memberId);
    if (!row)
        return error(ErrUnknownMember, hex_identifier(memberId), "no member has this identifier");
    try {
        if (row->isMethod) {
            if (kind != InvokeKind::Method)
                return error(ErrUnknownMember, row->name, "is a method, not a property");
            return call_method(control, *row, args);
        }
        switch (kind) {
        case InvokeKind::PropertyGet: return get_property(control, *row, args);
        case InvokeKind::PropertyPut: return put_property(control, *row, args);
        case InvokeKind::Method:
            if (args.empty())
                return get_property(control, *row, args);
            return error(ErrUnknownMember, row->name, "is a property, not a method");
        }
        return error(ErrUnknownMember, row->name, "unknown kind of call");
    } catch (const DispatchError& failure) {
        return failure;
    } catch (const std::exception& failure) {
        return error(ErrFailed, row->name, failure.what());
    } catch (...) {
        return error(ErrFailed, row->name, "the member could not finish");
    }
}

}  // namespace velmora
