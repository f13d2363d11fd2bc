// What the control draws over the board: arrows and marked squares through their members
// and through PGN comments, the last move, a king in check, and the squares' colours, as
// the board picture shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "control_host.h"

namespace velmora {
namespace {

using testing::ControlHost;

// An RGB value of the control's members (red in the lowest byte) as a picture pixel.
std::uint32_t pixel_of(std::int32_t rgb)
{
    return 0xFF000000u | (std::uint32_t(rgb & 0xFF) << 16) | (std::uint32_t(rgb) & 0xFF00) | ((rgb >> 16) & 0xFF);
}

int channel(std::uint32_t pixel, int shift) { return int(pixel >> shift) & 0xFF; }

// share of over laid on under, as a translucent paint would.
std::uint32_t mixed(std::uint32_t under, std::uint32_t over, double share)
{
    std::uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16})
        out |= std::uint32_t(std::lround(channel(under, shift) * (1 - share) + channel(over, shift) * share)) << shift;
    return out;
}

bool near(std::uint32_t a, std::uint32_t b, int tolerance = 3)
{
    for (int shift : {0, 8, 16})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance)
            return false;
    return true;
}

std::string hex(std::uint32_t pixel)
{
    std::ostringstream out;
    out << std::hex << pixel;
    return out.str();
}

class Annotations : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.call(member::SetStartingPosition);
        QApplication::processEvents();
    }

    Bitmap picture() const
    {
        QApplication::processEvents();
        const Variant p = host.call(member::BoardPicture, {false});
        return std::get<std::shared_ptr<Picture>>(p)->image;
    }

    // A point of a square in the board picture's pixels: fx, fy from its left and top edge
    // as parts of its side.
    QPoint at(const std::string& square, double fx, double fy) const
    {
        const QRect r = host.square(square).geometry();
        return {r.left() + int(fx * r.width()), r.top() + int(fy * r.height())};
    }

    static std::uint32_t pixel(const Bitmap& image, QPoint p) { return image.at(p.x(), p.y()); }

    ControlHost host;
};

TEST_F(Annotations, MembersReadWriteAndRefuseMalformedText)
{
    EXPECT_EQ(host.put(member::Arrows, std::string("Ge2e4, Rd1d8")), Variant());
    EXPECT_EQ(host.get(member::Arrows), Variant(std::string("Ge2e4,Rd1d8")));
    EXPECT_EQ(host.put(member::MarkedSquares, std::string("Ya3,c3")), Variant());
    EXPECT_EQ(host.get(member::MarkedSquares), Variant(std::string("Ya3,Gc3")));
    EXPECT_EQ(host.put(member::LastMove, std::string("g1f3")), Variant());
    EXPECT_EQ(host.get(member::LastMove), Variant(std::string("g1f3")));

    for (const auto& [id, text] : {std::pair{member::Arrows, "Ge2e4,Xd1d8"}, std::pair{member::MarkedSquares, "Ya9"},
                                   std::pair{member::LastMove, "e2e2"}}) {
        const Variant answer = host.put(id, std::string(text));
        ASSERT_TRUE(std::holds_alternative<DispatchError>(answer)) << text;
        EXPECT_EQ(std::get<DispatchError>(answer).code, ErrFailed);
        EXPECT_NE(std::get<DispatchError>(answer).text.find(text == std::string("Ge2e4,Xd1d8") ? "Xd1d8" : text),
                  std::string::npos) << std::get<DispatchError>(answer).text;
    }
    EXPECT_EQ(host.get(member::Arrows), Variant(std::string("Ge2e4,Rd1d8"))) << "a refusal changes nothing";
    EXPECT_EQ(host.get(member::LastMove), Variant(std::string("g1f3")));

    host.call(member::ClearAnnotations);
    for (std::int32_t id : {member::Arrows, member::MarkedSquares, member::LastMove})
        EXPECT_EQ(host.get(id), Variant(std::string())) << std::hex << id;
}

// The reference is worked out here from the plain picture: along the arrow's line every
// pixel is the arrow's colour laid over what was there; beside it nothing changed.
TEST_F(Annotations, AnArrowCoversItsLineInItsColour)
{
    const Bitmap plain = picture();
    host.put(member::Arrows, std::string("Rb3g6"));
    const Bitmap arrowed = picture();
    ASSERT_EQ(arrowed.width, plain.width);
    const std::uint32_t red = pixel_of(0x2020C8);
    const QPoint from = at("b3", 0.5, 0.5), to = at("g6", 0.5, 0.5);
    int checked = 0;
    for (double t = 0.05; t <= 0.85; t += 0.01) {
        const QPoint p(int(std::lround(from.x() + t * (to.x() - from.x()))),
                       int(std::lround(from.y() + t * (to.y() - from.y()))));
        const std::uint32_t want = mixed(pixel(plain, p), red, 0.8);
        EXPECT_TRUE(near(pixel(arrowed, p), want)) << "t " << t << ": " << hex(pixel(arrowed, p)) << " not " << hex(want);
        ++checked;
    }
    EXPECT_GT(checked, 70);
    // Squares off the line keep their pixels: the one above b3's middle, the one below g6's.
    for (const QPoint p : {at("b4", 0.5, 0.5), at("g5", 0.5, 0.5), at("c5", 0.5, 0.5)})
        EXPECT_EQ(pixel(arrowed, p), pixel(plain, p));
    // Taken away, the picture is the plain one again.
    host.put(member::Arrows, std::string());
    EXPECT_EQ(picture().pixels, plain.pixels);
}

// With the mouse: a right drag toggles an arrow (its colour by the modifier keys), a right
// click with a modifier toggles a marked square; neither moves a man, in either mode, and
// the picture shows what the members say.
TEST_F(Annotations, RightDragsDrawArrowsAndModifiedClicksMarkSquares)
{
    for (const std::int32_t mode : {enumGameMode::gmPlay, enumGameMode::gmSetup}) {
        host.call(member::SetStartingPosition);
        host.typed().GameMode(mode);
        const std::string men = host.typed().Game().BoardImage();
        host.changes();
        host.right_drag("e2", "e4");
        EXPECT_EQ(host.get(member::Arrows), Variant(std::string("Ge2e4")));
        EXPECT_EQ(host.changes(), std::vector<std::string>{"Arrows"});
        host.put(member::Arrows, std::string());
        const Bitmap plain = picture();
        host.right_drag("b3", "g6", Qt::ControlModifier);
        host.right_drag("g1", "f3", Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(host.get(member::Arrows), Variant(std::string("Rb3g6,Bg1f3")));
        host.put(member::Arrows, std::string("Rb3g6"));
        const Bitmap byMember = picture();
        host.right_drag("g1", "f3", Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(host.get(member::Arrows), Variant(std::string("Rb3g6,Bg1f3")));
        host.right_drag("g1", "f3", Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(host.get(member::Arrows), Variant(std::string("Rb3g6"))) << "the same arrow again takes it away";
        EXPECT_EQ(picture().pixels, byMember.pixels);
        EXPECT_NE(byMember.pixels, plain.pixels);

        host.right_drag("d4", "d4", Qt::ShiftModifier);
        host.right_drag("a3", "a3", Qt::AltModifier);
        EXPECT_EQ(host.get(member::MarkedSquares), Variant(std::string("Gd4,Ya3")));
        host.right_drag("d4", "d4", Qt::ShiftModifier);
        EXPECT_EQ(host.get(member::MarkedSquares), Variant(std::string("Ya3")));
        EXPECT_EQ(host.typed().Game().BoardImage(), men);
        host.call(member::ClearAnnotations);
    }
}

TEST_F(Annotations, SquareTintsForMarksLastMoveAndCheck)
{
    host.put(member::LightSquareColor, 0xB5D9F0);  // RGB(240, 217, 181)
    host.put(member::DarkSquareColor, 0x6388B5);   // RGB(181, 136, 99)
    const Bitmap plain = picture();
    const std::uint32_t light = pixel_of(0xB5D9F0), dark = pixel_of(0x6388B5);
    EXPECT_EQ(pixel(plain, at("a3", 0.5, 0.5)), dark) << "a3 is dark";
    EXPECT_EQ(pixel(plain, at("a4", 0.5, 0.5)), light);

    host.put(member::MarkedSquares, std::string("Ya3,Ba4"));
    host.put(member::LastMove, std::string("h3h4"));
    const Bitmap marked = picture();
    EXPECT_TRUE(near(pixel(marked, at("a3", 0.5, 0.5)), mixed(dark, pixel_of(0x008FE6), 0.6)));
    EXPECT_TRUE(near(pixel(marked, at("a4", 0.5, 0.5)), mixed(light, pixel_of(0xC86000), 0.6)));
    for (const char* square : {"h3", "h4"})
        EXPECT_NE(pixel(marked, at(square, 0.5, 0.5)), pixel(plain, at(square, 0.5, 0.5))) << square;
    EXPECT_EQ(pixel(marked, at("b3", 0.5, 0.5)), light) << "b3 is not marked";

    // The king in check: marked while ShowCheck is on and the king stands in check.
    host.put(member::FEN, std::string("4k3/8/8/8/8/8/8/4R1K1 b - - 0 1"));
    host.put(member::ShowCheck, true);
    Bitmap checked = picture();
    const std::uint32_t e8 = pixel(checked, at("e8", 0.08, 0.08));
    EXPECT_GT(channel(e8, 16), channel(e8, 8) + 60) << "the e8 corner is reddish: " << hex(e8);
    host.put(member::ShowCheck, false);
    EXPECT_EQ(pixel(picture(), at("e8", 0.08, 0.08)), light);
    host.put(member::ShowCheck, true);
    host.put(member::FEN, std::string("4k3/8/8/8/8/8/8/3R2K1 b - - 0 1"));
    EXPECT_EQ(pixel(picture(), at("e8", 0.08, 0.08)), light) << "no check, no mark";
}

// A colour written again changes no pixel: the labels sized for it keep their places.
TEST_F(Annotations, ColourWritesKeepTheLabelsInPlace)
{
    const Bitmap before = picture();
    for (std::int32_t id : {member::LabelColor, member::BoardColor, member::LightSquareColor, member::DarkSquareColor})
        host.put(id, host.get(id));
    EXPECT_EQ(picture().pixels, before.pixels);
}

TEST_F(Annotations, PgnCommentsGiveThemAndSavingKeepsThem)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "velmora_annotations";
    fs::create_directories(dir);
    std::ofstream(dir / "in.pgn") << "[Event \"A\"]\n\n1. e4 {[%cal Ge2e4,Rd1h5] The centre} e5 {[%csl Rd4]} 2. Nf3 *\n";
    host.start_play();
    ASSERT_EQ(host.typed().LoadPGNFile((dir / "in.pgn").string()), 0);
    host.put(member::FollowLastMove, true);

    host.call(member::MoveFirst);
    EXPECT_EQ(host.get(member::Arrows), Variant(std::string()));
    host.call(member::MoveNext);
    EXPECT_EQ(host.get(member::Arrows), Variant(std::string("Ge2e4,Rd1h5")));
    EXPECT_EQ(host.get(member::LastMove), Variant(std::string("e2e4")));
    host.call(member::MoveNext);
    EXPECT_EQ(host.get(member::Arrows), Variant(std::string()));
    EXPECT_EQ(host.get(member::MarkedSquares), Variant(std::string("Rd4")));
    EXPECT_EQ(host.get(member::LastMove), Variant(std::string("e7e5")));

    // Written while a move is on show, they go into its comment and out with the game.
    host.put(member::Arrows, std::string("Bg1f3"));
    host.call(member::MoveNext);
    host.put(member::MarkedSquares, std::string("Ye5"));
    ASSERT_EQ(host.typed().SavePGNFile((dir / "out.pgn").string()), 0);
    std::stringstream saved;
    saved << std::ifstream(dir / "out.pgn").rdbuf();
    EXPECT_NE(saved.str().find("[%cal Ge2e4,Rd1h5]"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("The centre"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("[%csl Rd4] [%cal Bg1f3]"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("[%csl Ye5]"), std::string::npos) << saved.str();

    ControlHost other;
    other.start_play();
    ASSERT_EQ(other.typed().LoadPGNFile((dir / "out.pgn").string()), 0);
    other.call(member::MoveFirst);
    other.call(member::MoveNext);
    other.call(member::MoveNext);
    EXPECT_EQ(other.get(member::Arrows), Variant(std::string("Bg1f3")));
    EXPECT_EQ(other.get(member::MarkedSquares), Variant(std::string("Rd4")));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velmora
