#pragma once
// Interfaces of the window system's visual pieces. Lengths are twips, colours are
// 32-bit values with red in the lowest byte. Nothing here knows the toolkit behind it.
#include <cstdint>
#include <functional>
#include <string>

namespace velmora {

class ILabel;

// What a drop target learns about the piece that was dragged onto it.
struct DragSource {
    std::string name;  // the name of the dragged piece's array ("kBoardSquare", ...)
    int index = 0;     // its index in that array
    std::string tag;   // its text tag
    ILabel* label = nullptr;
};

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// Key codes given to key handlers: the Windows virtual-key codes (letters and digits are
// their upper-case ASCII codes).
enum KeyCode : int {
    KeyBack = 8, KeyTab = 9, KeyReturn = 13, KeyShift = 16, KeyControl = 17, KeyAlt = 18,
    KeyEscape = 27, KeySpace = 32, KeyPageUp = 33, KeyPageDown = 34, KeyEnd = 35,
    KeyHome = 36, KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40, KeyInsert = 45,
    KeyDelete = 46, KeyF1 = 112
};

// The shift state given to key handlers: the sum of the modifier keys held down.
enum ShiftState : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// A mouse button released over a piece: the button, where (twips from the top left corner
// of the piece the button went down on, which gets the release wherever it happens) and
// the modifier keys held (ShiftState).
struct MouseUp {
    MouseButton button = MouseButton::Left;
    int x = 0;
    int y = 0;
    int shift = 0;
};

// Common to every visual piece: place, size, visibility, input, repaint.
class IVisual {
public:
    virtual ~IVisual() = default;
    virtual void Move(int left, int top, int width, int height) = 0;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Visible(bool visible) = 0;
    virtual bool Visible() const = 0;
    virtual void Enabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void Refresh() = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;

    // A man dragged inside the control and released over this piece.
    virtual void OnDragDrop(std::function<void(const DragSource&)> handler) = 0;
    // A mouse button released over this piece.
    virtual void OnMouseUp(std::function<void(const MouseUp&)> handler) = 0;
};

}  // namespace velmora
