/*
 * Shows a FEN's side to move, castling rights and e.p. square in widgets and turns each user
 * change back into a full FEN. Show stores the FEN and sets the widgets with m_showing raised, so
 * the toggles it causes report nothing. Each handler rebuilds the fields from the stored FEN,
 * changes one and hands them to report.
 */
#include "program/positionfacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <sstream>
#include <vector>

namespace merrowin {

namespace {

// Index i of these three arrays names one right: its FEN letter, its label and its object name;
// the letters' order KQkq is the order castling_chosen writes.
constexpr char kRightLetters[4] = {'K', 'Q', 'k', 'q'};
constexpr const char* kRightNames[4] = {"White O-O", "White O-O-O", "Black O-O", "Black O-O-O"};
constexpr const char* kRightObjects[4] = {"kCastleWK", "kCastleWQ", "kCastleBK", "kCastleBQ"};

// Pads a short FEN to six fields with the defaults w, -, -, 0, 1, so "8/8/8/8/8/8/8/8 b" becomes
// "8/8/8/8/8/8/8/8 b - - 0 1" and fields 1 to 3 always exist.
std::vector<std::string> fields_of(const std::string& fen)
{
    std::istringstream in(fen);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    while (fields.size() < 6)
        fields.push_back(fields.size() == 1 ? "w" : fields.size() < 4 ? "-" : fields.size() == 4 ? "0" : "1");
    return fields;
}

}  // namespace

PositionFacts::PositionFacts(QWidget* parent) : QGroupBox("Position", parent)
{
    setObjectName("kPositionFacts");
    auto* layout = new QVBoxLayout(this);
    m_white = new QRadioButton("White to move", this);
    m_black = new QRadioButton("Black to move", this);
    m_white->setObjectName("kWhiteToMove");
    m_black->setObjectName("kBlackToMove");
    layout->addWidget(m_white);
    layout->addWidget(m_black);
    layout->addWidget(new QLabel("Castling", this));
    for (int i = 0; i < 4; ++i) {
        m_rights[i] = new QCheckBox(kRightNames[i], this);
        m_rights[i]->setObjectName(kRightObjects[i]);
        layout->addWidget(m_rights[i]);
        connect(m_rights[i], &QCheckBox::toggled, this, &PositionFacts::castling_chosen);
    }
    layout->addWidget(new QLabel("En passant", this));
    m_ep = new QComboBox(this);
    m_ep->setObjectName("kEpSquare");
    layout->addWidget(m_ep);
    layout->addStretch(1);
    // Only the white button is connected: its toggled signal fires whether it is checked or
    // unchecked, so choosing Black is caught too.
    connect(m_white, &QRadioButton::toggled, this, &PositionFacts::side_chosen);
    connect(m_ep, &QComboBox::activated, this, &PositionFacts::ep_chosen);
}

void PositionFacts::Show(const std::string& fen, const std::string& possibleCastling, const std::string& possibleEp)
{
    m_fen = fen;
    const std::vector<std::string> fields = fields_of(fen);
    m_showing = true;
    (fields[1] == "b" ? m_black : m_white)->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        const bool possible = possibleCastling.find(kRightLetters[i]) != std::string::npos;
        m_rights[i]->setEnabled(possible);
        // A right the men forbid is shown unticked even when the FEN grants it.
        m_rights[i]->setChecked(possible && fields[2].find(kRightLetters[i]) != std::string::npos);
    }
    m_ep->clear();
    m_ep->addItem("-");
    std::istringstream squares(possibleEp);
    for (std::string square; squares >> square;)
        m_ep->addItem(QString::fromStdString(square));
    // findText gives -1 for a square not offered, which max turns into 0, the "-" item.
    m_ep->setCurrentIndex(std::max(0, m_ep->findText(QString::fromStdString(fields[3]))));
    m_ep->setEnabled(m_ep->count() > 1);
    m_showing = false;
}

// m_fen changes only in Show, so each report starts from the FEN last shown, and a report is sent
// only when the space-joined fields differ from it as text.
void PositionFacts::report(std::vector<std::string> fields, const QString& what)
{
    if (m_showing || m_fen.empty())
        return;
    std::string fen;
    for (const std::string& f : fields)
        fen += (fen.empty() ? "" : " ") + f;
    if (fen != m_fen && changed)
        changed(fen, what);
}

// The e.p. square belongs to the side that moved last, so a new side to move drops it.
void PositionFacts::side_chosen()
{
    std::vector<std::string> fields = fields_of(m_fen);
    fields[1] = m_white->isChecked() ? "w" : "b";
    fields[3] = "-";
    report(fields, "Side to Move");
}

void PositionFacts::castling_chosen()
{
    std::vector<std::string> fields = fields_of(m_fen);
    fields[2].clear();
    for (int i = 0; i < 4; ++i)
        if (m_rights[i]->isChecked())
            fields[2] += kRightLetters[i];
    if (fields[2].empty())
        fields[2] = "-";
    report(fields, "Castling");
}

void PositionFacts::ep_chosen()
{
    std::vector<std::string> fields = fields_of(m_fen);
    fields[3] = m_ep->currentText().toStdString();
    report(fields, "En Passant");
}

}  // namespace merrowin
