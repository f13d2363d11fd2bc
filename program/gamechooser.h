#pragma once
// The chooser of one game in a file of several: a list of the games with their White,
// Black, Event and Result, the first one selected; a double click or OK takes a game.
#include <QDialog>
#include <string>
#include <vector>

class QTableWidget;

namespace merrowin {

class GameChooser : public QDialog {
    Q_OBJECT
public:
    // games: one line per game, its White, Black, Event and Result.
    GameChooser(const std::vector<std::vector<std::string>>& games, QWidget* parent = nullptr);
    // The selected game, from 0.
    std::size_t Chosen() const;

private:
    QTableWidget* m_table = nullptr;
};

}  // namespace merrowin
