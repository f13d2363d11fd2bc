/*
 * Shows the games in a four-column table of read-only rows, one selectable at a time, and reports
 * the row left current when the dialog closes; OK, Cancel and a double click end it through accept
 * or reject.
 */
#include "program/gamechooser.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace merrowin {

GameChooser::GameChooser(const std::vector<std::vector<std::string>>& games, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Choose a Game");
    setObjectName("fGameChooser");
    m_table = new QTableWidget(static_cast<int>(games.size()), 4, this);
    m_table->setObjectName("kGameList");
    m_table->setHorizontalHeaderLabels({"White", "Black", "Event", "Result"});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Entries past a game's fourth are dropped, and a game with fewer entries leaves the rest of
    // its row empty.
    for (int row = 0; row < m_table->rowCount(); ++row)
        for (int col = 0; col < 4 && col < static_cast<int>(games[row].size()); ++col)
            m_table->setItem(row, col, new QTableWidgetItem(QString::fromStdString(games[row][col])));
    m_table->resizeColumnsToContents();
    // Selecting row 0 also makes it current, so OK without a click takes the first game.
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(560, 360);
}

// With no current row, as for an empty table, the answer is 0, the same as for the first game;
// whether the dialog was accepted is for the caller to check.
std::size_t GameChooser::Chosen() const
{
    const int row = m_table->currentRow();
    return row < 0 ? 0 : static_cast<std::size_t>(row);
}

}  // namespace merrowin
