#pragma once
// The main window "Tarnwick": one board control, the File, Board and Options menus, the
// settings applied at start and kept at the end, and the window's placement.
#include <QMainWindow>
#include <QRect>
#include <QPointer>
#include <memory>
#include <string>

#include "program/boardcontrol.h"

namespace merrowin {

class fOptions;

class fMain : public QMainWindow {
    Q_OBJECT
public:
    // Makes the control through the library's entry points and loads the window: its
    // placement, the control's design settings and the stored settings. firstDirectory is
    // offered for the first diagram saved.
    fMain(const ControlEntryPoints& entry, std::string firstDirectory, QWidget* parent = nullptr);
    ~fMain() override;

    BoardControl& Board() { return *m_board; }
    void ResizeTable();

    void SaveDiagram();
    void ShowOptions();

    // The window's state as the settings file writes it: 0 normal, 1 minimised, 2 maximised.
    int PlacementState() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build_menus();
    void load_placement();
    void remember_normal_bounds();
    void save_settings();

    std::unique_ptr<BoardControl> m_board;
    std::string m_firstDirectory;
    QRect m_normal;  // the last normal bounds, in pixels: frame position, client size
    QPointer<fOptions> m_options;
};

// The first directory offered for saving: the user's Pictures folder, else the home folder.
std::string FirstSaveDirectory();

}  // namespace merrowin
