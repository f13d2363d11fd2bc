#pragma once
// A stand-in for the board control with the same entry points and dispatch interface, so
// the program's own logic (settings order, saving, the options dialog) can be checked
// apart from the control's. It keeps every property in a map, records the calls it gets,
// and draws a board of its own whose picture changes with the orientation, the colours
// and the captured men, as the real control's does.
#include <QPainter>
#include <QWidget>
#include <map>
#include <vector>

#include "control/shell/dispatch.h"
#include "program/controllibrary.h"

namespace fake {

using velmora::InvokeKind;
using velmora::Variant;
namespace member = velmora::member;

// One recorded Invoke. Only the first argument is kept, or an empty Variant when there was none.
struct Call {
    std::int32_t id;
    InvokeKind kind;
    Variant value;
};

class FakeControl : public QWidget, public velmora::IControl {
public:
    explicit FakeControl(QWidget* parent) : QWidget(parent)
    {
        // Colours are 0xBBGGRR as color() decodes them. BoardColor 0x80 is red 128.
        m_props = {{member::BoardSquareSize, 18}, {member::BoxSquareSize, 14}, {member::CapturedManSize, 14},
                   {member::BackColor, 0xC0C0C0}, {member::BoardColor, 0x80}, {member::LabelColor, 0xFFFFFF},
                   {member::ShowBoardLabels, true}, {member::ShowCapturedMen, true},
                   {member::ChessFontName, std::string()}, {member::ChessFontString, std::string()},
                   {member::BoardOrientation, 1}, {member::Version, std::string("1.0.0")},
                   {member::LightSquareColor, 0xFFFFFF}, {member::DarkSquareColor, 0xC0C0C0},
                   {member::ScaleWithSquares, false}};
    }

    // Methods are tested first, so a Method call for any other id falls through to the error.
    // MinWidth and MinHeight come from the drawn size. With square size 18 the table is 213 by
    // 171, giving 3195 and 2565.
    Variant Invoke(std::int32_t id, InvokeKind kind, const std::vector<Variant>& args) override
    {
        calls.push_back({id, kind, args.empty() ? Variant() : args[0]});
        if (kind == InvokeKind::Method) {
            if (id == member::BoardPicture)
                return picture(std::get<bool>(args.at(0)));
            if (id == member::SetStartingPosition || id == member::ClearGame)
                return {};
        } else if (id == member::MinWidth && kind == InvokeKind::PropertyGet) {
            return std::int32_t{table_size().width() * 15};
        } else if (id == member::MinHeight && kind == InvokeKind::PropertyGet) {
            return std::int32_t{table_size().height() * 15};
        } else if (m_props.count(id)) {
            if (kind == InvokeKind::PropertyGet)
                return m_props[id];
            m_props[id] = args.at(0);
            update();
            return {};
        }
        return velmora::DispatchError{velmora::ErrUnknownMember, "no such member"};
    }

    void InitProperties() override {}
    void ReadProperties(velmora::IPropertyStore& store) override
    {
        // All sixteen keys are read into design. A key the store lacks becomes an empty Variant.
        for (const char* key : {"AbstractionType", "BackColor", "BoardColor", "GameMode", "BoardSquareSize",
                                "BoxSquareSize", "ChessFontName", "ChessFontString", "Enabled", "HighlightMoves",
                                "HighlightColor", "LabelColor", "ShowBoardLabels", "ShowCapturedMen",
                                "CommentFormat", "CapturedManSize"})
            design[key] = store.ReadProperty(key, Variant());
        // Only values the store has override the defaults, and only for the six keys put below.
        const auto put = [&](const char* key, std::int32_t id) {
            if (!std::holds_alternative<std::monostate>(design[key]))
                m_props[id] = design[key];
        };
        put("BackColor", member::BackColor);
        put("BoardColor", member::BoardColor);
        put("BoxSquareSize", member::BoxSquareSize);
        put("ChessFontName", member::ChessFontName);
        put("ChessFontString", member::ChessFontString);
        put("LabelColor", member::LabelColor);
    }
    void WriteProperties(velmora::IPropertyStore&) override {}
    void SetEventSink(velmora::IEventSink*) override {}
    void SetPropertyChanged(std::function<void(const std::string&)>) override {}

    // Throws std::out_of_range for an id not in the map and bad_variant_access for the wrong type.
    template <typename T> T Get(std::int32_t id) { return std::get<T>(m_props.at(id)); }

    // The property writes in the order they came, leaving out reads and methods.
    std::vector<std::int32_t> Writes() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& c : calls)
            if (c.kind == InvokeKind::PropertyPut)
                ids.push_back(c.id);
        return ids;
    }

    std::vector<Call> calls;
    std::map<std::string, Variant> design;
    // Each picture leaves a helper widget to deleteLater, as a control's short-lived
    // windows do; these count the helpers alive now and at most.
    static inline int liveHelpers = 0;
    static inline int mostHelpers = 0;

protected:
    // Draws a checkered board, a green mark whose corner follows the orientation, and blue strips
    // above and below when captured men are shown.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), color(member::BackColor));
        const QRect board = board_rect();
        p.fillRect(board, color(member::BoardColor));
        const int sq = board.width() / 8;
        for (int i = 0; i < 64; ++i)
            if ((i + i / 8) % 2)
                p.fillRect(board.left() + (i % 8) * sq, board.top() + (i / 8) * sq, sq, sq, Qt::white);
        // A mark where the white king's side is, so a flipped board draws differently.
        const bool white_below = std::get<std::int32_t>(m_props[member::BoardOrientation]) == 1;
        p.fillRect(white_below ? QRect(board.left(), board.bottom() - sq + 1, sq, sq)
                               : QRect(board.right() - sq + 1, board.top(), sq, sq),
                   Qt::green);
        // Each strip is kStrip = 12 pixels tall, matching the y offset that board_rect takes from
        // strip().
        if (std::get<bool>(m_props[member::ShowCapturedMen])) {
            p.fillRect(QRect(board.left(), 0, board.width(), kStrip), Qt::blue);
            p.fillRect(QRect(board.left(), board.bottom() + 1, board.width(), kStrip), Qt::blue);
        }
    }

private:
    static constexpr int kStrip = 12;

    // Takes the low byte as red, then green, then blue. 0xC0C0C0 is a grey with all three at 192.
    QColor color(std::int32_t id)
    {
        const std::int32_t c = std::get<std::int32_t>(m_props[id]);
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    int strip() { return std::get<bool>(m_props[member::ShowCapturedMen]) ? kStrip : 0; }
    // The board starts 10 pixels from the left, below the top strip. Its side is eight squares:
    // 144 pixels at size 18.
    QRect board_rect()
    {
        const int side = 8 * std::get<std::int32_t>(m_props[member::BoardSquareSize]);
        return QRect(10, strip(), side, side);
    }
    // 60 pixels wider than the board's right edge, and tall enough for both strips and 3 more
    // pixels.
    QSize table_size() { return QSize(board_rect().right() + 60, board_rect().bottom() + 1 + strip() + 3); }

    // With withTaken the grab spans the board's width from the top to the table's full height, so
    // both strips are in the picture.
    Variant picture(bool withTaken)
    {
        auto* helper = new QWidget(this);
        mostHelpers = std::max(mostHelpers, ++liveHelpers);
        // Counts the helper out when it is actually destroyed, which deleteLater puts off until
        // the event loop runs.
        QObject::connect(helper, &QObject::destroyed, [] { --liveHelpers; });
        helper->deleteLater();
        const QRect board = board_rect();
        const QRect r = withTaken ? QRect(board.left(), 0, board.width(), table_size().height()) : board;
        // Converted to ARGB32 so pixel() gives the values copied row by row into the picture.
        const QImage image = grab(r).toImage().convertToFormat(QImage::Format_ARGB32);
        auto pic = std::make_shared<velmora::Picture>();
        pic->image.width = image.width();
        pic->image.height = image.height();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pic->image.pixels.push_back(image.pixel(x, y));
        return pic;
    }

    // Every value read with std::get must hold the type the code expects, or the read throws.
    std::map<std::int32_t, Variant> m_props;
};

inline QWidget* create(QWidget* parent)
{
    return new FakeControl(parent);
}

// Returns null for any widget that is not a FakeControl.
inline velmora::IControl* control(QWidget* widget)
{
    return dynamic_cast<FakeControl*>(widget);
}

// The third entry point is left null.
inline merrowin::ControlEntryPoints Entry()
{
    return {&create, &control, nullptr};
}

}  // namespace fake
