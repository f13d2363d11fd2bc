#pragma once
// The visual pieces the control is built from, made on the control's own panel with
// their design settings: the table panel with the board, the box and the captured men,
// the comment box, the move grid and the two popup menus. Label arrays hold element 0;
// the control loads the other elements when it wires them into the layout table.
#include <memory>

#include "control/core/igrid.h"
#include "control/core/ilabelarray.h"
#include "control/core/ipanel.h"
#include "control/core/ipopupmenu.h"
#include "control/core/itextbox.h"
#include "control/core/itoolkit.h"

namespace velmora {

// Names of the popup menus' items.
inline constexpr const char* kFlipBoard = "popM1F";
inline constexpr const char* kInsertVariation = "popG1IV";
inline constexpr const char* kDeleteToEnd = "popG1DE";
inline constexpr const char* kDeleteVariation = "popG1DV";

class cpieces {
public:
    // The control's design size and background.
    static constexpr int kDesignWidth = 6735;
    static constexpr int kDesignHeight = 2790;
    static constexpr std::int32_t kDesignBackColor = 0x00C0C0C0;

    // Makes every piece inside control, in the order of the control's design.
    cpieces(IToolkit& toolkit, IPanel& control);
    ~cpieces();
    cpieces(const cpieces&) = delete;
    cpieces& operator=(const cpieces&) = delete;

    IPanel& control() const { return m_control; }
    ITextBox& kComment() const { return *m_comment; }
    IGrid& kMoveGrid() const { return *m_grid; }
    IPanel& kTable() const { return *m_table; }
    IPanel& kBox() const { return *m_box; }
    ILabelArray& kBoxLabel() const { return *m_boxLabels; }
    IPanel& kBoard() const { return *m_board; }
    ILabelArray& kSquareLabel() const { return *m_squareLabels; }
    ILabelArray& kFileLabel() const { return *m_fileLabels; }
    ILabelArray& kRankLabel() const { return *m_rankLabels; }
    ILabelArray& kTakenLabel() const { return *m_takenLabels; }
    IPopupMenu& popM1() const { return *m_popM1; }
    IPopupMenu& popG1() const { return *m_popG1; }

private:
    void make_table_pieces(IToolkit& toolkit);
    void make_board_pieces(IToolkit& toolkit);
    void make_menus(IToolkit& toolkit);

    IPanel& m_control;
    // Released in the reverse order: every piece before the panel that holds it.
    std::unique_ptr<IPanel> m_table;
    std::unique_ptr<IPanel> m_box;
    std::unique_ptr<IPanel> m_board;
    std::unique_ptr<ITextBox> m_comment;
    std::unique_ptr<IGrid> m_grid;
    std::unique_ptr<ILabelArray> m_boxLabels;
    std::unique_ptr<ILabelArray> m_squareLabels;
    std::unique_ptr<ILabelArray> m_fileLabels;
    std::unique_ptr<ILabelArray> m_rankLabels;
    std::unique_ptr<ILabelArray> m_takenLabels;
    std::unique_ptr<IPopupMenu> m_popM1;
    std::unique_ptr<IPopupMenu> m_popG1;
};

}  // namespace velmora
