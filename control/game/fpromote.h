#pragma once
// The promotion chooser: a small modal window showing the men a pawn may become, in a
// row, drawn with the chess font. A click on a man answers; closing the window without
// a click answers nothing, and the caller then takes the move back.
#include <memory>
#include <string>

namespace velmora {

class ILabelArray;
class IPanel;
class IWindow;

class fPromote {
public:
    fPromote();
    ~fPromote();
    fPromote(const fPromote&) = delete;
    fPromote& operator=(const fPromote&) = delete;

    // Asks which man a white pawn becomes: "Q", "R", "B" or "N", or "" when the window
    // was closed without a choice.
    std::string AskWhitePiece();
    // The same for a black pawn: "q", "r", "b", "n" or "".
    std::string AskBlackPiece();

    void SetTrace();
    std::string Module() const { return "fPromote"; }

private:
    std::string ask(bool white);
    void load_window();
    void show_white_pieces();
    void show_black_pieces();
    void show_pieces(const char* characters, const char* answers);
    void place_squares();
    void kBoxSquare_Click(int index);
    void unload_window();

    std::unique_ptr<IWindow> m_window;
    std::unique_ptr<IPanel> m_box;
    std::unique_ptr<ILabelArray> m_squares;
    std::string m_choice;
    bool m_trace = false;
};

}  // namespace velmora
