#include "control/game/cgame.h"

#include <algorithm>

#include "control/board/cboard.h"
#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/core/text.h"
#include "control/game/cgameline.h"
#include "control/game/cpgnfile.h"
#include "control/movelist/cmovelist.h"

namespace velmora {

cgame::cgame() : m_pgnFile(std::make_unique<cpgnfile>()), m_trace(TracingOn()) { m_pgnFile->Game(this); }

// The listener lets go of the line on show before the lines go.
cgame::~cgame() { show(nullptr); }

void cgame::Initialize()
{
    run_void(m_trace, "cgame", "Initialize", [&] {
        show(nullptr);
        m_lines.clear();
        m_current = 0;
        m_initialized = true;
    });
}

void cgame::Listener(IGameListener* listener)
{
    if (m_listener && m_shown)
        m_listener->LineShown(nullptr);
    m_listener = listener;
    if (m_listener && m_shown)
        m_listener->LineShown(m_shown);
}

void cgame::show(cgameline* line)
{
    if (line == m_shown)
        return;
    m_shown = line;
    if (m_listener)
        m_listener->LineShown(line);
}

cgameline* cgame::GameLine(std::int32_t position) const
{
    if (position < 1 || position > GameLines())
        return nullptr;
    return m_lines[position - 1].get();
}

cgameline* cgame::CurrentGameLine() const { return GameLine(m_current); }

// Every write is told, also of the mode the game is in: the display lays itself out
// again for each.
void cgame::GameMode(std::int32_t mode)
{
    run_void(m_trace, "cgame", "Let_GameMode", [&] {
        m_gameMode = mode;
        if (m_listener)
            m_listener->GameModeChanged(mode);
    }, mode);
}

void cgame::Orientation(std::int32_t orientation)
{
    run_void(m_trace, "cgame", "Let_Orientation", [&] {
        m_orientation = orientation;
        if (m_listener)
            m_listener->OrientationChanged(orientation);
    }, orientation);
}

std::int32_t cgame::AbstractionType() const
{
    const cgameline* line = CurrentGameLine();
    return line ? line->AbstractionType() : 0;
}

void cgame::AbstractionType(std::int32_t type)
{
    if (cgameline* line = CurrentGameLine())
        line->AbstractionType(type);
}

std::string cgame::Man(const std::string& square) const
{
    const cgameline* line = CurrentGameLine();
    return line ? line->Board().Man(square) : "";
}

// Goes straight to the board; the captured men are not redrawn.
void cgame::Man(const std::string& square, const std::string& man)
{
    if (cgameline* line = CurrentGameLine())
        line->Board().Man(square, man);
}

std::int32_t cgame::ManColor(const std::string& square) const
{
    const cgameline* line = CurrentGameLine();
    return line ? line->ManColor(square) : 0;
}

std::string cgame::BoardImage() const
{
    const cgameline* line = CurrentGameLine();
    return line ? line->Board().BoardImage() : "";
}

void cgame::BoardImage(const std::string& image)
{
    if (cgameline* line = CurrentGameLine())
        line->Board().BoardImage(image);
}

cgameline* cgame::CreateGameLine(const std::string& key)
{
    return run<cgameline*>(m_trace, "cgame", "CreateGameLine", nullptr, [&](cgameline*& created) {
        m_lines.push_back(std::make_unique<cgameline>());
        m_current = GameLines();
        cgameline& line = *m_lines.back();
        line.AAIndex(m_current);
        line.Key(key);
        line.Initialize(this);
        created = &line;
    }, key);
}

// A line that branches from a removed line could only lead back to it, so it goes too;
// the records that started the removed lines forget them. The remaining lines keep their
// order and are numbered again; the current line stays current if it is still there.
void cgame::DeleteGameLine(const IMoveLine* line)
{
    run_void(m_trace, "cgame", "DeleteGameLine", [&] {
        const cgameline* current = CurrentGameLine();
        if (position_of(line) == 0)
            return;
        std::vector<const IMoveLine*> doomed{line};
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& other : m_lines) {
                const bool known = std::ranges::find(doomed, other.get()) != doomed.end();
                if (!known && std::ranges::find(doomed, other->BackLine()) != doomed.end()) {
                    doomed.push_back(other.get());
                    grew = true;
                }
            }
        }
        if (std::ranges::find(doomed, m_shown) != doomed.end())
            show(nullptr);
        std::vector<std::unique_ptr<cgameline>> removed;
        for (auto it = m_lines.begin(); it != m_lines.end();) {
            if (std::ranges::find(doomed, it->get()) != doomed.end()) {
                removed.push_back(std::move(*it));
                it = m_lines.erase(it);
            } else {
                ++it;
            }
        }
        for (const IMoveLine* gone : doomed) {
            forget_line(gone);
            for (const auto& other : removed)
                other->MoveList().ForgetLine(gone);
        }
        for (std::int32_t i = 1; i <= GameLines(); ++i)
            m_lines[i - 1]->AAIndex(i);
        m_current = position_of(current);
    });
}

void cgame::SelectGameLine(std::int32_t position)
{
    run_void(m_trace, "cgame", "SelectGameLine", [&] {
        cgameline* line = GameLine(position);
        if (!line)
            return;
        // The line being left keeps the comment typed for its selected cell, and its board
        // its position without highlights.
        cgameline* previous = CurrentGameLine();
        if (previous && previous != line) {
            previous->MoveList().FlushComments();
            previous->Board().ResetHighlight();
        }
        m_current = position;
        show(line);
        line->AAShowGameLine();
    }, position);
}

cgameline* cgame::GamelineKeyToObject(const std::string& key) const
{
    return run<cgameline*>(m_trace, "cgame", "GamelineKeyToObject", nullptr,
                           [&](cgameline*& found) {
                               for (const auto& line : m_lines)
                                   if (line->Key() == key) {
                                       found = line.get();
                                       return;
                                   }
                           }, key);
}

namespace {

// Reads a man's text: a man letter with blanks around it, else no man.
char man_of(const std::string& text)
{
    const std::string letter = trim_blanks(text);
    return letter.size() == 1 && is_man_letter(letter[0]) ? letter[0] : kNoMan;
}

std::string man_text(char man) { return man == kNoMan ? std::string() : std::string(1, man); }

}  // namespace

char cgame::ManOn(Square square) const
{
    const cgameline* line = CurrentGameLine();
    return line && square.valid() ? line->Board().MenArray()[static_cast<std::size_t>(square.index())] : kNoMan;
}

void cgame::ManMoved(Square sourceSquare, char sourceMan, Square targetSquare, char targetMan)
{
    run_void(m_trace, "cgame", "ManMoved", [&] {
        if (cgameline* line = CurrentGameLine())
            line->ManMoved(sourceSquare, sourceMan, targetSquare, targetMan);
    }, sourceSquare, man_text(sourceMan), targetSquare, man_text(targetMan));
}

// The texts are read once: squares by name (blanks around them allowed), men by letter.
void cgame::ManMoved(const std::string& sourceSquare, const std::string& sourceMan,
                     const std::string& targetSquare, const std::string& targetMan)
{
    ManMoved(Square::parse(trim_blanks(sourceSquare)), man_of(sourceMan), Square::parse(trim_blanks(targetSquare)),
             man_of(targetMan));
}

// An empty main line is left on show, so men dropped on the empty board show and can be
// played; it shows no comment, so no edit of the old game's comment is stored with it.
void cgame::ClearGame()
{
    run_void(m_trace, "cgame", "ClearGame", [&] {
        show(nullptr);
        m_lines.clear();
        m_current = 0;
        show(CreateGameLine("MAIN"));
    });
}

void cgame::SetStartingPosition()
{
    run_void(m_trace, "cgame", "SetStartingPosition", [&] {
        ClearGame();
        if (cgameline* line = CurrentGameLine())
            line->SetStartingPosition();
    });
}

std::int32_t cgame::LoadPGNFile(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cgame", "LoadPGNFile", cpgnfile::kNotRead, [&](std::int32_t& result) {
        m_fileType = 1;
        result = m_pgnFile->LoadPGNFile(path);
    }, path);
}

std::int32_t cgame::SavePGNFile(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cgame", "SavePGNFile", 1, [&](std::int32_t& result) {
        result = m_pgnFile->SavePGNFile(path);
    }, path);
}

std::int32_t cgame::SaveStandardPGN(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cgame", "SaveStandardPGN", 1, [&](std::int32_t& result) {
        result = m_pgnFile->SaveStandardPGN(path);
    }, path);
}

std::int32_t cgame::position_of(const IMoveLine* line) const
{
    for (std::int32_t i = 1; i <= GameLines(); ++i)
        if (m_lines[i - 1].get() == line)
            return i;
    return 0;
}

void cgame::forget_line(const IMoveLine* line)
{
    for (const auto& other : m_lines) {
        if (other->BackLine() == line)
            other->BackLine(nullptr);
        other->MoveList().ForgetLine(line);
    }
}

void cgame::SetTrace()
{
    m_trace = TracingOn();
    if (!m_initialized)
        return;
    m_pgnFile->SetTrace();
    for (const auto& line : m_lines)
        line->SetTrace();
}

}  // namespace velmora
