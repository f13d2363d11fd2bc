#pragma once
// The "Diagram Options" dialog: man sizes, colours, labels and captured men applied to the
// control at once, "Save as Defaults" into the settings file, and the chess font chooser.
#include <QDialog>
#include <QRect>
#include <functional>
#include <optional>

#include "program/boardcontrol.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace merrowin {

class fOptions : public QDialog {
    Q_OBJECT
public:
    // resizeTable sizes the main window's control after a change of size or captured men.
    fOptions(BoardControl& board, std::function<void()> resizeTable, QWidget* parent = nullptr);

    // Loads the dialog for the control: its placement, the lists, the selected sizes and
    // the check boxes (running their actions, as opening the dialog does).
    void Prepare();

    void SaveAsDefaults();
    void ChooseChessFont();

    void done(int result) override;

    // Moves the dialog beside the main window again when the window, grown to the frame
    // ownerFrame, now lies under it.
    void KeepBeside(const QRect& ownerFrame);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void build();
    void load_placement();
    QRect screen_area() const;
    QRect board_area(const QRect& ownerFrame) const;
    void select_sizes();
    void set_check_boxes();
    void size_chosen(QComboBox* list, std::int32_t member);
    void labels_clicked();
    void captured_clicked();
    void choose_color(const char* title, std::int32_t member);
    void select_theme();
    void theme_chosen();
    void remember_normal_bounds();
    int placement_state() const;

    BoardControl& m_board;
    std::function<void()> m_resizeTable;
    QComboBox* m_boardSize = nullptr;
    QComboBox* m_capturedSize = nullptr;
    QComboBox* m_boxSize = nullptr;
    QPushButton* m_labelColor = nullptr;
    QComboBox* m_theme = nullptr;
    QCheckBox* m_showLabels = nullptr;
    QCheckBox* m_showCaptured = nullptr;
    QRect m_normal;
    bool m_closed = false;
};

// Where a window of `size` goes beside the window `owner` within `screen`: to its right,
// else to its left, else below it, else in the screen's corner (or at its right edge
// beside the owner's top) that covers the least of `board`, the part of the owner it must
// leave in view (the whole owner when empty).
QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen, const QRect& board = {});

}  // namespace merrowin
