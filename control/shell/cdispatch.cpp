/*
 * Builds the control's table of published members and runs calls against it. Small factories turn
 * pointers to the control's getters, setters and methods into DispatchMember rows whose lambdas
 * convert Variant arguments with argument_as. fen_property and annotation_property add a parse
 * check before their setters run. Members builds the table once as a function-local static, and
 * Find searches it by identifier. Invoke routes a call by row kind and call kind to get_property,
 * put_property or call_method, which check the argument count before the row's lambda runs; a
 * DispatchError is either returned directly or thrown and then caught there.
 */
#include "control/shell/cdispatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "control/notation/fen.h"
#include "control/notation/annotationtext.h"
#include "control/shell/velmora.h"

namespace velmora {

using Control = shell::velmora;

namespace {

// Maps the C++ type a member exchanges to its published type; every type other than bool and
// std::string counts as Integer, so the std::int32_t rows report Integer.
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

// Wording for mismatch messages, so that a message reads "argument 1 is not an integer".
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

// The member name prefixes the text: error(code, "FEN", "bad") carries "FEN: bad".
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
        // An integer argument may arrive as a double: 3.0 becomes 3, while 3.5, NaN, infinity or
        // 3e9 (above the int32 maximum) fall through to the mismatch.
        if (const auto* real = std::get_if<double>(&value)) {
            if (std::isfinite(*real) && std::trunc(*real) == *real
                && *real >= std::numeric_limits<std::int32_t>::min()
                && *real <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(*real);
        }
    } else if (const auto* typed = std::get_if<T>(&value)) {
        return *typed;
    }
    // Thrown rather than returned because the setter lambdas return void; Invoke catches the
    // DispatchError and answers it.
    throw error(ErrTypeMismatch, name, "argument " + std::to_string(position) + " is not " +
                                           type_name(value_type_of<T>()));
}

template <typename T>
DispatchMember read_only(std::int32_t id, const char* name, T (Control::*get)() const)
{
    // The aggregate follows DispatchMember's field order: id, name, isMethod, type, parameters,
    // get, put, call. A property has no parameters and no call.
    DispatchMember row{id, name, false, value_type_of<T>(), {}, nullptr, nullptr, nullptr};
    // The getter's result is wrapped in a Variant of its own type, with no conversion.
    row.get = [get](Control& control) { return Variant((control.*get)()); };
    return row;
}

// Arg differs from T only where the setter takes its value by reference, as the text setters
// taking const std::string& do; argument_as still reads a T.
template <typename T, typename Arg = T>
DispatchMember read_write(std::int32_t id, const char* name, T (Control::*get)() const,
                          void (Control::*put)(Arg))
{
    DispatchMember row = read_only<T>(id, name, get);
    // The name is copied into the lambda as a std::string for use in error messages.
    row.put = [put, name = std::string(name)](Control& control, const Variant& value) {
        (control.*put)(argument_as<T>(value, name, 1));
    };
    return row;
}

template <typename T>
DispatchMember write_only(std::int32_t id, const char* name, void (Control::*put)(T))
{
    // With get left null, a read of this property answers ErrNotReadable.
    DispatchMember row{id, name, false, value_type_of<T>(), {}, nullptr, nullptr, nullptr};
    row.put = [put, name = std::string(name)](Control& control, const Variant& value) {
        (control.*put)(argument_as<T>(value, name, 1));
    };
    return row;
}

DispatchMember method(std::int32_t id, const char* name, void (Control::*call)())
{
    // A method with no parameters and no result; call_method has already refused any arguments,
    // and the lambda answers an empty Variant.
    DispatchMember row{id, name, true, ValueType::None, {}, nullptr, nullptr, nullptr};
    row.call = [call](Control& control, const std::vector<Variant>&) {
        (control.*call)();
        return Variant();
    };
    return row;
}

DispatchMember board_picture()
{
    // The one Boolean parameter is the only argument; reading args[0] is sound because call_method
    // has matched the count against parameters.
    DispatchMember row{member::BoardPicture, "BoardPicture", true, ValueType::Picture,
                       {ValueType::Boolean}, nullptr, nullptr, nullptr};
    row.call = [](Control& control, const std::vector<Variant>& args) -> Variant {
        auto picture = control.BoardPicture(argument_as<bool>(args[0], "BoardPicture", 1));
        // An empty result from the control is answered as an ErrFailed error instead of an empty
        // picture.
        if (!picture)
            return error(ErrFailed, "BoardPicture", "no picture of the board could be made");
        return picture;
    };
    return row;
}

// A method with one text argument that answers an integer.
DispatchMember text_method(std::int32_t id, const char* name,
                           std::int32_t (Control::*call)(const std::string&))
{
    DispatchMember row{id, name, true, ValueType::Integer, {ValueType::Text}, nullptr, nullptr, nullptr};
    // call_method has ensured exactly one argument before args[0] is read here.
    row.call = [call, name = std::string(name)](Control& control, const std::vector<Variant>& args) {
        return Variant((control.*call)(argument_as<std::string>(args[0], name, 1)));
    };
    return row;
}

// A FEN that cannot be read is refused with what is wrong with it, so a host can tell
// the user instead of finding the board unchanged.
DispatchMember fen_property()
{
    DispatchMember row = read_only<std::string>(member::FEN, "FEN", &Control::FEN);
    row.put = [](Control& control, const Variant& value) {
        const std::string fen = argument_as<std::string>(value, "FEN", 1);
        // The text is parsed only to test it; on success the control receives the original text,
        // not the parsed result.
        const auto parsed = parse_fen(fen);
        if (const auto* fault = std::get_if<FenError>(&parsed))
            throw error(ErrFailed, "FEN", fault->what);
        control.FEN(fen);
    };
    return row;
}

// Annotation text that cannot be read is refused with what is wrong with it.
template <typename Parsed>
DispatchMember annotation_property(std::int32_t id, const char* name, std::string (Control::*get)() const,
                                   void (Control::*put)(const std::string&),
                                   std::optional<Parsed> (*parse)(const std::string&, std::string&))
{
    DispatchMember row = read_only<std::string>(id, name, get);
    row.put = [put, parse, name = std::string(name)](Control& control, const Variant& value) {
        const std::string text = argument_as<std::string>(value, name, 1);
        std::string fault;
        // An empty text skips the parse and reaches the setter, so the property can always be set
        // to nothing; the parser writes its message into fault.
        if (!text.empty() && !parse(text, fault))
            throw error(ErrFailed, name, fault);
        (control.*put)(text);
    };
    return row;
}

std::string hex_identifier(std::int32_t memberId)
{
    // "0x", eight hex digits and the terminator fit in 11 bytes. A negative identifier is shown by
    // its unsigned bits, so -1 gives "0xFFFFFFFF".
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(memberId));
    return text;
}

Variant get_property(Control& control, const DispatchMember& row, const std::vector<Variant>& args)
{
    // Only write-only rows lack get.
    if (!row.get)
        return error(ErrNotReadable, row.name, "the property cannot be read");
    if (!args.empty())
        return error(ErrWrongArgumentCount, row.name, "a property read takes no arguments");
    return row.get(control);
}

Variant put_property(Control& control, const DispatchMember& row, const std::vector<Variant>& args)
{
    if (!row.put)
        return error(ErrNotWritable, row.name, "the property is read-only");
    // A missing value and surplus values are reported with different error codes.
    if (args.empty())
        return error(ErrMissingArgument, row.name, "a property write needs the new value");
    if (args.size() > 1)
        return error(ErrWrongArgumentCount, row.name, "a property write takes one value");
    row.put(control, args[0]);
    return Variant();
}

Variant call_method(Control& control, const DispatchMember& row, const std::vector<Variant>& args)
{
    // Counts are checked here, but not types; each row's lambda checks its own argument types
    // through argument_as. BoardPicture called with no arguments answers "argument 1 is missing",
    // and with two answers "takes 1 arguments".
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
    // Built on the first call and kept for the rest of the program; Find searches the rows in this
    // order. S is the by-reference argument type of the text setters.
    static const std::vector<DispatchMember> members = {
        read_only<std::string>(member::Version, "Version", &Control::Version),
        read_write<std::int32_t>(member::CapturedManSize, "CapturedManSize",
                                 &Control::CapturedManSize, &Control::CapturedManSize),
        read_write<std::int32_t>(member::BoxSquareSize, "BoxSquareSize", &Control::BoxSquareSize,
                                 &Control::BoxSquareSize),
        read_write<std::int32_t>(member::BoardSquareSize, "BoardSquareSize",
                                 &Control::BoardSquareSize, &Control::BoardSquareSize),
        read_write<std::int32_t>(member::BackColor, "BackColor", &Control::BackColor,
                                 &Control::BackColor),
        read_write<bool>(member::ShowBoardLabels, "ShowBoardLabels", &Control::ShowBoardLabels,
                         &Control::ShowBoardLabels),
        read_write<bool>(member::ShowCapturedMen, "ShowCapturedMen", &Control::ShowCapturedMen,
                         &Control::ShowCapturedMen),
        read_write<std::int32_t>(member::LabelColor, "LabelColor", &Control::LabelColor,
                                 &Control::LabelColor),
        read_write<std::int32_t>(member::BoardColor, "BoardColor", &Control::BoardColor,
                                 &Control::BoardColor),
        read_write<std::int32_t>(member::HighlightColor, "HighlightColor",
                                 &Control::HighlightColor, &Control::HighlightColor),
        read_write<bool>(member::HighlightMoves, "HighlightMoves", &Control::HighlightMoves,
                         &Control::HighlightMoves),
        write_only<std::int32_t>(member::TraceLevel, "TraceLevel", &Control::TraceLevel),
        read_write<bool>(member::Enabled, "Enabled", &Control::Enabled, &Control::Enabled),
        read_only<std::int32_t>(member::MinHeight, "MinHeight", &Control::MinHeight),
        read_only<std::int32_t>(member::MinWidth, "MinWidth", &Control::MinWidth),
        read_write<std::string, S>(member::ChessFontString, "ChessFontString",
                                   &Control::ChessFontString, &Control::ChessFontString),
        read_write<std::string, S>(member::ChessFontName, "ChessFontName",
                                   &Control::ChessFontName, &Control::ChessFontName),
        read_write<std::int32_t>(member::BoardOrientation, "BoardOrientation",
                                 &Control::BoardOrientation, &Control::BoardOrientation),
        board_picture(),
        method(member::ClearGame, "ClearGame", &Control::ClearGame),
        method(member::SetStartingPosition, "SetStartingPosition", &Control::SetStartingPosition),
        read_write<bool>(member::Unattended, "Unattended", &Control::Unattended, &Control::Unattended),
        fen_property(),
        read_write<std::int32_t>(member::GameMode, "GameMode", &Control::GameMode, &Control::GameMode),
        read_write<std::int32_t>(member::CommentFormat, "CommentFormat", &Control::CommentFormat,
                                 &Control::CommentFormat),
        read_only<std::string>(member::PossibleCastling, "PossibleCastling", &Control::PossibleCastling),
        read_only<std::string>(member::PossibleEPSquares, "PossibleEPSquares", &Control::PossibleEPSquares),
        text_method(member::SavePGNFile, "SavePGNFile", &Control::SavePGNFile),
        text_method(member::SaveStandardPGN, "SaveStandardPGN", &Control::SaveStandardPGN),
        method(member::MoveFirst, "MoveFirst", &Control::MoveFirst),
        method(member::MovePrevious, "MovePrevious", &Control::MovePrevious),
        method(member::MoveNext, "MoveNext", &Control::MoveNext),
        method(member::MoveLast, "MoveLast", &Control::MoveLast),
        read_only<std::int32_t>(member::FitWidth, "FitWidth", &Control::FitWidth),
        read_only<std::int32_t>(member::FitHeight, "FitHeight", &Control::FitHeight),
        annotation_property<std::vector<Arrow>>(member::Arrows, "Arrows", &Control::Arrows, &Control::Arrows,
                                                parse_arrows),
        annotation_property<std::vector<MarkedSquare>>(member::MarkedSquares, "MarkedSquares", &Control::MarkedSquares,
                                                       &Control::MarkedSquares, parse_marked_squares),
        annotation_property<Arrow>(member::LastMove, "LastMove", &Control::LastMove, &Control::LastMove,
                                   parse_move_squares),
        read_write<bool>(member::FollowLastMove, "FollowLastMove", &Control::FollowLastMove, &Control::FollowLastMove),
        read_write<bool>(member::ShowCheck, "ShowCheck", &Control::ShowCheck, &Control::ShowCheck),
        read_write<std::int32_t>(member::LightSquareColor, "LightSquareColor", &Control::LightSquareColor,
                                 &Control::LightSquareColor),
        read_write<std::int32_t>(member::DarkSquareColor, "DarkSquareColor", &Control::DarkSquareColor,
                                 &Control::DarkSquareColor),
        read_write<bool>(member::ScaleWithSquares, "ScaleWithSquares", &Control::ScaleWithSquares,
                         &Control::ScaleWithSquares),
        method(member::ClearAnnotations, "ClearAnnotations", &Control::ClearAnnotations),
    };
    return members;
}

const DispatchMember* cdispatch::Find(std::int32_t memberId)
{
    const auto& members = Members();
    // A linear search on the id field; if identifiers were duplicated, the first such row would be
    // found.
    const auto found = std::ranges::find(members, memberId, &DispatchMember::id);
    return found == members.end() ? nullptr : &*found;
}

// A property is read, written or, as a method without arguments, read; a method is only
// called. Nothing thrown inside a member gets past this point.
Variant cdispatch::Invoke(Control& control, std::int32_t memberId, InvokeKind kind,
                          const std::vector<Variant>& args)
{
    // An unknown identifier has no row to name it, so it is reported in hexadecimal.
    const DispatchMember* row = Find(memberId);
    if (!row)
        return error(ErrUnknownMember, hex_identifier(memberId), "no member has this identifier");
    // Everything from here runs inside the try, including argument conversion and the member
    // itself.
    try {
        if (row->isMethod) {
            if (kind != InvokeKind::Method)
                return error(ErrUnknownMember, row->name, "is a method, not a property");
            return call_method(control, *row, args);
        }
        switch (kind) {
        case InvokeKind::PropertyGet: return get_property(control, *row, args);
        case InvokeKind::PropertyPut: return put_property(control, *row, args);
        // A property called as a method with no arguments is read; with arguments it is refused.
        case InvokeKind::Method:
            if (args.empty())
                return get_property(control, *row, args);
            return error(ErrUnknownMember, row->name, "is a property, not a method");
        }
        // Reached only for a kind value outside the three named ones.
        return error(ErrUnknownMember, row->name, "unknown kind of call");
    } catch (const DispatchError& failure) {
        return failure;
    } catch (const std::exception& failure) {
        // A standard exception keeps its message under the member's name; anything else gets a
        // generic text.
        return error(ErrFailed, row->name, failure.what());
    } catch (...) {
        return error(ErrFailed, row->name, "the member could not finish");
    }
}

}  // namespace velmora
