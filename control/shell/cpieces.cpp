/*
 * Builds the control's pieces on its own panel. The panel first takes its design size and
 * background, then come the hidden table panel with the box, the board and the captured-men
 * labels, then the comment box, the move grid and the two popup menus. Each label array gets its
 * element 0 from design_label, which sets the place, font, size and centering its labels share.
 * The caller then adds each array's own extras, such as borders, dragging and transparency.
 */
#include "control/shell/cpieces.h"

namespace velmora {

namespace {

constexpr auto kWindowColor = static_cast<std::int32_t>(0x80000005u);
constexpr auto kWindowTextColor = static_cast<std::int32_t>(0x80000008u);
constexpr const char* kCourierNew = "Courier New";

// Element 0 of a label array with the settings every label of that array shares.
ILabel& design_label(ILabelArray& array, int left, int top, int width, int height,
                     double points)
{
    ILabel& label = array.Load(0);
    label.Move(left, top, width, height);
    label.FontName(kCourierNew);
    label.FontSize(points);
    // Every design label starts centered; the captured-men labels switch this back off.
    label.Centered(true);
    return label;
}

}  // namespace

// The table panel is made before the comment box and the grid: a piece made later lies
// above the ones before it, and the table panel, stretched across the grid's place when
// the grid is shown, must lie below it.
cpieces::cpieces(IToolkit& toolkit, IPanel& control) : m_control(control)
{
    m_control.Move(0, 0, kDesignWidth, kDesignHeight);
    m_control.BackColor(kDesignBackColor);
    make_table_pieces(toolkit);
    m_comment = toolkit.CreateTextBox(m_control);
    m_comment->Move(1200, 2160, 1455, 375);
    m_grid = toolkit.CreateGrid(m_control);
    m_grid->Move(4680, 120, 1935, 1815);
    make_menus(toolkit);
}

cpieces::~cpieces() = default;

void cpieces::make_table_pieces(IToolkit& toolkit)
{
    // The table panel starts hidden, and the box and board panels are made inside it rather than
    // on the control's panel.
    m_table = toolkit.CreatePanel(&m_control);
    m_table->Move(1200, 120, 3375, 1935);
    m_table->BackColor(0x00FF8080);
    m_table->Visible(false);

    m_box = toolkit.CreatePanel(m_table.get());
    m_box->Move(2280, 120, 975, 1215);
    m_box->BackColor(kWindowColor);
    m_boxLabels = toolkit.CreateLabelArray(*m_box, "kBoxLabel");
    ILabel& box = design_label(*m_boxLabels, 150, 120, 180, 300, 12);
    box.BorderSingle(true);
    box.AutoSize(true);
    // Box labels and square labels are the only labels made draggable here, the two kinds a man
    // can be dragged from.
    box.DragEnabled(true);
    box.BackColor(kWindowColor);
    box.ForeColor(kWindowTextColor);

    make_board_pieces(toolkit);

    m_takenLabels = toolkit.CreateLabelArray(*m_table, "kTakenLabel");
    ILabel& taken = design_label(*m_takenLabels, 360, 1560, 1695, 255, 12);
    taken.Centered(false);
    taken.Transparent(true);
}

void cpieces::make_board_pieces(IToolkit& toolkit)
{
    m_board = toolkit.CreatePanel(m_table.get());
    m_board->Move(120, 120, 2055, 1215);
    m_board->BackColor(kWindowColor);

    m_squareLabels = toolkit.CreateLabelArray(*m_board, "kSquareLabel");
    ILabel& square = design_label(*m_squareLabels, 120, 600, 1695, 375, 14.25);
    square.BorderSingle(true);
    square.DragEnabled(true);

    m_fileLabels = toolkit.CreateLabelArray(*m_board, "kFileLabel");
    // File and rank labels share a smaller font than the squares and are transparent over the
    // board.
    design_label(*m_fileLabels, 120, 120, 1455, 255, 9.75).Transparent(true);
    m_rankLabels = toolkit.CreateLabelArray(*m_board, "kRankLabel");
    design_label(*m_rankLabels, 120, 360, 1455, 255, 9.75).Transparent(true);
}

void cpieces::make_menus(IToolkit& toolkit)
{
    // popM1 holds the board's single item and popG1 the move grid's three, each added under its
    // name constant.
    m_popM1 = toolkit.CreatePopupMenu(m_control);
    m_popM1->AddItem(kFlipBoard, "Flip board");
    m_popG1 = toolkit.CreatePopupMenu(m_control);
    m_popG1->AddItem(kInsertVariation, "Insert Variation");
    m_popG1->AddItem(kDeleteToEnd, "Delete to end");
    m_popG1->AddItem(kDeleteVariation, "Delete variation");
}

}  // namespace velmora
