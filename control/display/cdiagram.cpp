#include "control/display/cdiagram.h"

#include <cmath>
#include <utility>

#include "control/core/cdebug.h"
#include "control/core/ipanel.h"
#include "control/core/procedure.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"

namespace velmora {

namespace {

// Twips to pixels at a ratio, to the nearest pixel with a half going to the even one.
int to_pixels(int twips, int twipsPerPixel)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

}  // namespace

cdiagram::cdiagram() : m_trace(TracingOn()) {}

void cdiagram::Setup(ctbl* table)
{
    run_void(m_trace, "cdiagram", "Setup", [&] {
        m_table = table;
        if (!table)
            throw run_time_error("no layout table to picture");
        m_tablePanel = table->kTable();
        m_boardPanel = table->TblBoard().kBoard();
    });
}

std::unique_ptr<Picture> cdiagram::GetBoardPicture(bool includeTakenMen)
{
    return run<std::unique_ptr<Picture>>(m_trace, "cdiagram", "GetBoardPicture", nullptr,
        [&](std::unique_ptr<Picture>& result) {
            result = includeTakenMen ? draw_with_taken() : draw_without_taken();
        }, includeTakenMen);
}

// The board's columns over the table panel's full height: the upper captured men, the
// board, the lower captured men and the strip below them.
std::unique_ptr<Picture> cdiagram::draw_with_taken()
{
    const IPanel& board = board_panel();
    const IPanel& table = table_panel();
    return capture_window(table, true, pixels_x(board.Left()), 0, pixels_x(board.Width()),
                          pixels_x(table.Height()));
}

std::unique_ptr<Picture> cdiagram::draw_without_taken()
{
    const IPanel& board = board_panel();
    return capture_window(table_panel(), true, pixels_x(board.Left()), pixels_x(board.Top()),
                          pixels_x(board.Width()), pixels_y(board.Height()));
}

// Copies a rectangle of the window's pixels, given in pixels from its top-left corner.
// A panel has nothing outside its client area, so both areas are the same. A copy that
// could not be made is an error, never a black or partial picture.
std::unique_ptr<Picture> cdiagram::capture_window(const IPanel& window, bool /*clientArea*/, int left,
                                                  int top, int width, int height) const
{
    Bitmap bitmap = window.Grab(left, top, width, height);
    if (width > 0 && height > 0 && bitmap.pixels.empty())
        throw run_time_error("the board picture is larger than can be drawn");
    return create_bitmap_picture(std::move(bitmap));
}

std::unique_ptr<Picture> cdiagram::create_bitmap_picture(Bitmap bitmap)
{
    auto picture = std::make_unique<Picture>();
    picture->image = std::move(bitmap);
    return picture;
}

int cdiagram::pixels_x(int twips) const { return to_pixels(twips, m_table->TwipsPerPixelX()); }

int cdiagram::pixels_y(int twips) const { return to_pixels(twips, m_table->TwipsPerPixelY()); }

const IPanel& cdiagram::table_panel() const
{
    if (!m_tablePanel)
        throw run_time_error("the table panel is not wired yet");
    return *m_tablePanel;
}

const IPanel& cdiagram::board_panel() const
{
    if (!m_boardPanel)
        throw run_time_error("the board panel is not wired yet");
    return *m_boardPanel;
}

}  // namespace velmora
