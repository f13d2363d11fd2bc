#pragma once
// The board picture: a copy of the pixels the table panel shows over the board, with or
// without the captured men above and below it, as a picture its caller owns. The copy
// is of what is on show, so it has the board's fonts, colours, size and orientation.
// Made for one picture and thrown away after it.
#include <memory>
#include <string>

#include "control/core/picture.h"

namespace velmora {

class ctbl;
class IPanel;

class cdiagram {
public:
    cdiagram();

    // Takes the table, and from it the table panel and the board panel.
    void Setup(ctbl* table);

    // Gets a new picture of the board panel alone, or of the strip of the table panel as
    // wide as the board, from the table's top to its bottom, which holds the captured
    // men as well. The box beside the board is in neither. nullptr when a panel is
    // missing. Two calls give two pictures that share nothing.
    std::unique_ptr<Picture> GetBoardPicture(bool includeTakenMen);

    std::string Module() const { return "cdiagram"; }

private:
    std::unique_ptr<Picture> draw_with_taken();
    std::unique_ptr<Picture> draw_without_taken();
    std::unique_ptr<Picture> capture_window(const IPanel& window, bool clientArea, int left, int top,
                                            int width, int height) const;
    static std::unique_ptr<Picture> create_bitmap_picture(Bitmap bitmap);
    int pixels_x(int twips) const;
    int pixels_y(int twips) const;
    const IPanel& table_panel() const;
    const IPanel& board_panel() const;

    ctbl* m_table = nullptr;
    const IPanel* m_tablePanel = nullptr;
    const IPanel* m_boardPanel = nullptr;
    bool m_trace = false;
};

}  // namespace velmora
