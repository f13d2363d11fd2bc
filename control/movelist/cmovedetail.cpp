/*
 * Implements the move record's accessors and keeps a bitmask of which parts of the before and
 * after positions have been written. Setters that take whole positions or rights mark their parts
 * known. Text setters parse into the position but mark it known only for non-empty text. Getters
 * return "" for unknown parts instead of reading the position. CopyFrom carries the men, sides,
 * move, text, comment and variation fields, but leaves the rights, their known bits, the number
 * and the nags as they were.
 */
#include "control/movelist/cmovedetail.h"

#include "control/core/cdebug.h"
#include "control/core/procedure.h"

namespace velmora {

namespace {

// Unknown rights read as "", so a blank position's default rights never show as text.
std::string castling_text(const Position& position, bool known)
{
    return known ? position.castling.text() : "";
}
std::string ep_of(const Position& position, bool known) { return known ? ep_text(position.ep) : ""; }

}  // namespace

// The trace flag is read once here; SetTrace reads it again later.
cmovedetail::cmovedetail() : m_trace(TracingOn()) {}

void cmovedetail::known(int parts, bool on)
{
    // Sets or clears only the given bits: with m_known 5 (before men, before castling), known(4,
    // false) leaves 1.
    m_known = static_cast<std::uint8_t>(on ? m_known | parts : m_known & ~parts);
}

void cmovedetail::Before(const Position& position)
{
    m_before = position;
    known(kBeforeMen | kBeforeCastling | kBeforeEp, true);
}

void cmovedetail::After(const Position& position)
{
    m_after = position;
    known(kAfterMen | kAfterCastling | kAfterEp, true);
}

std::string cmovedetail::BeforeImage() const { return is_known(kBeforeMen) ? m_before.image() : ""; }

void cmovedetail::BeforeImage(const std::string& image)
{
    m_before.men = Position::from_image(image).men;
    // The men are replaced even for empty text; only the cleared bit tells readers to ignore them.
    known(kBeforeMen, !image.empty());
}

std::string cmovedetail::AfterImage() const { return is_known(kAfterMen) ? m_after.image() : ""; }

void cmovedetail::AfterImage(const std::string& image)
{
    m_after.men = Position::from_image(image).men;
    known(kAfterMen, !image.empty());
}

std::string cmovedetail::CastlingString() const { return castling_text(m_after, is_known(kAfterCastling)); }

void cmovedetail::CastlingString(const std::string& castling)
{
    m_after.castling = CastlingRights::parse(castling);
    known(kAfterCastling, !castling.empty());
}

std::string cmovedetail::EPSquare() const { return ep_of(m_after, is_known(kAfterEp)); }

void cmovedetail::EPSquare(const std::string& square)
{
    m_after.ep = Square::parse(square);
    known(kAfterEp, !square.empty());
}

std::string cmovedetail::BeforeCastlingString() const
{
    return castling_text(m_before, is_known(kBeforeCastling));
}

void cmovedetail::BeforeCastlingString(const std::string& castling)
{
    m_before.castling = CastlingRights::parse(castling);
    known(kBeforeCastling, !castling.empty());
}

std::string cmovedetail::BeforeEPSquare() const { return ep_of(m_before, is_known(kBeforeEp)); }

void cmovedetail::BeforeEPSquare(const std::string& square)
{
    m_before.ep = Square::parse(square);
    known(kBeforeEp, !square.empty());
}

// Both parts are marked known whatever values are passed.
void cmovedetail::BeforeRights(CastlingRights castling, Square ep)
{
    m_before.castling = castling;
    m_before.ep = ep;
    known(kBeforeCastling | kBeforeEp, true);
}

void cmovedetail::AfterRights(CastlingRights castling, Square ep)
{
    m_after.castling = castling;
    m_after.ep = ep;
    known(kAfterCastling | kAfterEp, true);
}

// The men and the sides of both positions come along; the rights stay this record's own.
void cmovedetail::CopyFrom(const cmovedetail* other)
{
    run_void(m_trace, "cmovedetail", "CopyFrom", [&] {
        if (!other)
            return;
        m_after.men = other->m_after.men;
        m_before.men = other->m_before.men;
        // Clearing first makes the men bits mirror the other record's exactly: if it has only
        // kAfterMen, bit 1 ends cleared and bit 2 set.
        known(kBeforeMen | kAfterMen, false);
        known(other->m_known & (kBeforeMen | kAfterMen), true);
        m_after.side = other->m_after.side;
        m_comment = other->m_comment;
        m_move = other->m_move;
        m_before.side = other->m_before.side;
        m_pgnMove = other->m_pgnMove;
        m_varyLine = other->m_varyLine;
        m_varyLineKey = other->m_varyLineKey;
    });
}

void cmovedetail::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
