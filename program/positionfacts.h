#pragma once
// The facts of a set-up position that the board cannot show: the side to move, the
// castling rights (only those the men allow can be ticked) and the e.p. square (one a
// double step can just have left). A change gives the FEN of the position with the new
// facts; the window writes it to the control.
#include <QGroupBox>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace merrowin {

class PositionFacts : public QGroupBox {
    Q_OBJECT
public:
    explicit PositionFacts(QWidget* parent = nullptr);

    // Shows the facts of a position: its FEN, the castling rights its men allow
    // ("KQkq" ... "-") and its possible e.p. squares ("d6 e6").
    void Show(const std::string& fen, const std::string& possibleCastling, const std::string& possibleEp);

    // Called with the FEN of the position with the facts as the user set them, and the
    // name of what was changed ("Side to Move", "Castling", "En Passant").
    std::function<void(const std::string& fen, const QString& what)> changed;

private:
    void side_chosen();
    void castling_chosen();
    void ep_chosen();
    // Tells of the FEN made of fields when it differs from the one shown.
    void report(std::vector<std::string> fields, const QString& what);

    std::string m_fen;
    QRadioButton* m_white = nullptr;
    QRadioButton* m_black = nullptr;
    QCheckBox* m_rights[4] = {};
    QComboBox* m_ep = nullptr;
    bool m_showing = false;
};

}  // namespace merrowin
