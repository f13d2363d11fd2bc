#pragma once
// The control's published interface as its hosts see it: members called by identifier with
// Variant arguments, the BoardChanged event sink, the host's property store and the change
// report. A host that opens libvelmora.so at run time needs only this header: every call
// goes through virtual functions, so nothing of the library is linked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "control/core/picture.h"
#include "control/shell/enums.h"

namespace velmora {

// The answer to a call that could not be carried out: an unknown identifier, a write of a
// read-only member, a read of a write-only one, a missing argument or one of the wrong type.
struct DispatchError {
    std::int32_t code = 0;
    std::string text;  // names the member, e.g. "BoardSquareSize: argument 1 is not an integer"

    bool operator==(const DispatchError&) const = default;
};

// Error codes, after the component model's own numbers.
enum DispatchErrorCode : std::int32_t {
    ErrUnknownMember = -2147352573,   // DISP_E_MEMBERNOTFOUND
    ErrTypeMismatch = -2147352571,    // DISP_E_TYPEMISMATCH
    ErrMissingArgument = -2147352561, // DISP_E_PARAMNOTOPTIONAL
    ErrWrongArgumentCount = -2147352562, // DISP_E_BADPARAMCOUNT
    ErrNotReadable = -2147352567,     // DISP_E_EXCEPTION, a read of a write-only member
    ErrNotWritable = -2147352566,     // a write of a read-only member
    ErrFailed = -2147467259           // E_FAIL, a member that could not finish
};

// Nothing, a Boolean, a 32-bit integer, a double, a text, a picture or an error.
using Variant = std::variant<std::monostate, bool, std::int32_t, double, std::string,
                             std::shared_ptr<Picture>, DispatchError>;

enum class InvokeKind { PropertyGet = 1, PropertyPut = 2, Method = 3 };

// Member identifiers: a property's is 0x68030000 + n, a method's 0x60030000 + n.
namespace member {
constexpr std::int32_t property(int n) { return 0x68030000 + n; }
constexpr std::int32_t method(int n) { return 0x60030000 + n; }

constexpr std::int32_t Version = property(0);
constexpr std::int32_t CapturedManSize = property(1);
constexpr std::int32_t BoxSquareSize = property(2);
constexpr std::int32_t BoardSquareSize = property(3);
constexpr std::int32_t BackColor = property(4);
constexpr std::int32_t ShowBoardLabels = property(5);
constexpr std::int32_t ShowCapturedMen = property(7);
constexpr std::int32_t LabelColor = property(8);
constexpr std::int32_t BoardColor = property(9);
constexpr std::int32_t HighlightColor = property(10);
constexpr std::int32_t HighlightMoves = property(11);
constexpr std::int32_t TraceLevel = property(14);
constexpr std::int32_t Enabled = property(16);
constexpr std::int32_t MinHeight = property(18);
constexpr std::int32_t MinWidth = property(19);
constexpr std::int32_t ChessFontString = property(22);
constexpr std::int32_t ChessFontName = property(23);
constexpr std::int32_t BoardOrientation = property(24);
constexpr std::int32_t BoardPicture = method(25);
constexpr std::int32_t ClearGame = method(31);
constexpr std::int32_t SetStartingPosition = method(34);
// Members beyond the published ones.
// Unattended (Boolean, read and write, default False, not saved): with True, every prompt
// the control would raise (a message box, the promotion chooser, a popup menu) is answered
// at once instead of waiting for a person (OK, closed, dismissed) and reported to the
// host's IEventSink::PromptAnswered. For hosts that run without anyone at the screen.
constexpr std::int32_t Unattended = property(35);

// For hosts that work with positions and games:
// FEN (text, read and write): the position on show as a FEN record. A write sets a
// position up: in set-up mode on the board as it stands (the line's moves are kept), in
// the other modes as a new game from it, without the tags of a game loaded before (as
// ClearGame and SetStartingPosition start one); castling rights and an e.p. square the
// men do not allow are dropped. Malformed text is refused with ErrFailed and changes nothing.
// Whenever the position on show changes, through a gesture, a step or any call, the
// change report names "FEN"; a flip from the control's own menu reports
// "BoardOrientation".
constexpr std::int32_t FEN = property(36);
// GameMode (integer, read and write): gmSetup 0, gmPlay 1, bsLocked 2. Set-up shows the
// box of men, play the move grid; locked disables the board.
constexpr std::int32_t GameMode = property(37);
// CommentFormat (integer, read and write): cfNone 0 hides the comment box, cfNormal 1
// and cfWide 2 show it under the board or beside the grid.
constexpr std::int32_t CommentFormat = property(38);
// PossibleCastling (text, read only): the castling rights the men on show allow, each a
// king and a rook on their home squares, "KQkq" ... "-".
constexpr std::int32_t PossibleCastling = property(39);
// PossibleEPSquares (text, read only): the squares a double step of the side not to move
// can just have passed over, blank-separated ("d6 e6"), "" for none.
constexpr std::int32_t PossibleEPSquares = property(40);
// SavePGNFile(file) and SaveStandardPGN(file) (methods, a text, return an integer):
// write the game in the control's dialect or as standard PGN; 0 written, 1 not written
// (a file that was there is left as it was).
constexpr std::int32_t SavePGNFile = method(41);
constexpr std::int32_t SaveStandardPGN = method(42);
// MoveFirst, MovePrevious, MoveNext, MoveLast (methods): step through the moves of the
// line on show, as the keys Home, Up, Down and End do in the control.
constexpr std::int32_t MoveFirst = method(43);
constexpr std::int32_t MovePrevious = method(44);
constexpr std::int32_t MoveNext = method(45);
constexpr std::int32_t MoveLast = method(46);
// FitWidth and FitHeight (integers, read only): the size in twips that shows every part
// on show side by side. Without the move grid they are MinWidth and MinHeight. The grid
// stands against the control's right edge and runs down its height, and the comment box
// fills what is left below the board, so a host that shows them sizes the control to
// these: the board with its captured men, a gap and the grid across, the table and a
// comment box of a few lines down.
constexpr std::int32_t FitWidth = property(47);
constexpr std::int32_t FitHeight = property(48);

// For diagrams, drawn over the board and not saved:
// Arrows (text, read and write): arrows between squares, each a colour letter (G green,
// R red, Y yellow, B blue; none: green), its origin and its target, joined by commas:
// "Ge2e4,Rd1d8". MarkedSquares (text, read and write): squares tinted in a colour, "Ya3,c3".
// While a move is on show both come from its comment's [%cal ...] and [%csl ...]
// commands, and a write goes into that comment, so the game saves them. Malformed text is
// refused with ErrFailed naming the fault and changes nothing.
constexpr std::int32_t Arrows = property(50);
constexpr std::int32_t MarkedSquares = property(51);
// LastMove (text, read and write): the two squares of the last move, tinted ("e2e4"; ""
// for none). A write stops FollowLastMove. FollowLastMove (Boolean, read and write): the
// last move is the move on show, whichever it is.
constexpr std::int32_t LastMove = property(52);
constexpr std::int32_t FollowLastMove = property(53);
// ShowCheck (Boolean, read and write): a king in check is marked on its square.
constexpr std::int32_t ShowCheck = property(54);
// LightSquareColor, DarkSquareColor (integers, read and write): the squares' colours,
// RGB(255, 255, 255) and RGB(192, 192, 192) by default.
constexpr std::int32_t LightSquareColor = property(55);
constexpr std::int32_t DarkSquareColor = property(56);
// ScaleWithSquares (Boolean, read and write, default False): the rank and file labels, the
// board's frame and the captured men keep to the squares' size (their own sizes beside men
// of 18 points); CapturedManSize still reads the size the host gave.
constexpr std::int32_t ScaleWithSquares = property(57);
// ClearAnnotations() (method): takes away the arrows, the marked squares and a last move
// that was given.
constexpr std::int32_t ClearAnnotations = method(58);
}  // namespace member

// The event BoardChanged (identifier 1). The four texts are passed by reference: the
// handler may change them, and the control goes on with the texts as the handler left them.
// The event PromptAnswered (identifier 2) comes only while Unattended is True: a prompt's
// text (a message, or what a window or menu offered) and the answer it was given. It has a
// body that does nothing, so a sink written before it still builds.
class IEventSink {
public:
    virtual ~IEventSink() = default;
    virtual void BoardChanged(std::string& szSourceSquare, std::string& szSourceMan,
                              std::string& szTargetSquare, std::string& szTargetMan) = 0;
    virtual void PromptAnswered(const std::string& szPrompt, const std::string& szAnswer)
    {
        (void)szPrompt;
        (void)szAnswer;
    }
};

// The host's keyed store of saved settings.
class IPropertyStore {
public:
    virtual ~IPropertyStore() = default;
    // The stored value of key, or defaultValue when the store has none.
    virtual Variant ReadProperty(const std::string& key, const Variant& defaultValue) = 0;
    // Stores value under key; a store may leave out a value equal to its default.
    virtual void WriteProperty(const std::string& key, const Variant& value,
                               const Variant& defaultValue) = 0;
};

// What a host holds of a control: its members by identifier and its life-cycle events.
class IControl {
public:
    virtual ~IControl() = default;

    // Calls member memberId. A property read takes no arguments, a write takes the new
    // value; a method takes its arguments in order. Never throws: a call that cannot be
    // carried out answers a DispatchError.
    virtual Variant Invoke(std::int32_t memberId, InvokeKind kind,
                           const std::vector<Variant>& args) = 0;

    // Applies the initial values of a control newly placed on a host.
    virtual void InitProperties() = 0;
    // Applies the saved values of store, each through its property's write.
    virtual void ReadProperties(IPropertyStore& store) = 0;
    // Saves the values into store.
    virtual void WriteProperties(IPropertyStore& store) = 0;

    // The host's handler of BoardChanged; nullptr removes it. The control does not own it.
    virtual void SetEventSink(IEventSink* sink) = 0;
    // Called with a saved property's name whenever its value is written.
    virtual void SetPropertyChanged(std::function<void(const std::string&)> report) = 0;
};

}  // namespace velmora

// The one exported entry point: makes a new control, a QWidget child of parent (which may
// be null). The widget returned also implements velmora::IControl; velmora_control gives it.
// Declared here without Qt so a host can look the symbols up with dlsym.
class QWidget;
extern "C" {
using velmora_create_fn = QWidget* (*)(QWidget* parent);
using velmora_control_fn = velmora::IControl* (*)(QWidget* control);
// Loads a PGN file into the control, as its LoadPGNFile does (a position alone comes as a
// file with a FEN record): 0 when the file was read, 1 when it was missing, empty or
// unreadable (the game is then left as it was), 2 when it was read with errors (the moves
// up to the first one that could not be read are loaded). Exported as velmora_load_pgn; a
// host looks it up with dlsym and copes with a library that lacks it.
using velmora_load_pgn_fn = std::int32_t (*)(QWidget* control, const char* path);
// What the control's last velmora_load_pgn read: the plies of the game's main line as loaded,
// and why a part could not be read, one reason a line ("" when everything was read). The
// text belongs to the control and stays valid until its next load. Exported as
// velmora_load_report; optional like velmora_load_pgn.
struct velmora_load_report_t {
    std::int32_t mainLinePlies;
    const char* errors;
};
using velmora_load_report_fn = velmora_load_report_t (*)(QWidget* control);
}
