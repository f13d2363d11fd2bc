#pragma once
// A control made the way a host makes it: velmora_create on no parent, the initial
// properties, then shown offscreen at a size that holds the board, the box or the grid.
// Calls go through the published interface by member identifier; the typed members and
// the pieces are there to look at what the calls did.
#include <QApplication>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "control/game/cgame.h"
#include "control/shell/cpieces.h"
#include "control/shell/velmora.h"
#include "platform/qt/prompthook.h"
#include "tests/qt/qt_helpers.h"

namespace velmora::testing {

// Records every BoardChanged with the board as it stood when the event came; a test
// may give it a handler that changes the texts.
struct RecordingSink : IEventSink {
    struct Event {
        std::array<std::string, 4> texts;
        std::string image;  // the board image while the handler ran
    };
    std::function<std::string()> board_image;
    std::function<void(std::string&, std::string&, std::string&, std::string&)> change;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> prompts;  // text, answer

    void BoardChanged(std::string& sourceSquare, std::string& sourceMan,
                      std::string& targetSquare, std::string& targetMan) override
    {
        events.push_back({{sourceSquare, sourceMan, targetSquare, targetMan},
                          board_image ? board_image() : ""});
        if (change)
            change(sourceSquare, sourceMan, targetSquare, targetMan);
    }
    void PromptAnswered(const std::string& prompt, const std::string& answer) override
    {
        prompts.emplace_back(prompt, answer);
    }
};

class ControlHost {
public:
    // A new control with its initial properties, or one restored from store; the change
    // reports of a restore are kept for the test to read.
    explicit ControlHost(IPropertyStore* store = nullptr, int widthPixels = 640,
                         int heightPixels = 420)
        : m_widget(velmora_create(nullptr))
    {
        m_sink.board_image = [this] { return typed().Game().BoardImage(); };
        control().SetEventSink(&m_sink);
        control().SetPropertyChanged([this](const std::string& name) { m_changes.push_back(name); });
        if (store)
            control().ReadProperties(*store);
        else
            control().InitProperties();
        m_widget->resize(widthPixels, heightPixels);
        m_widget->show();
        m_widget->activateWindow();
        QApplication::processEvents();
        if (!store)
            m_changes.clear();
    }

    QWidget& widget() const { return *m_widget; }
    IControl& control() const { return *velmora_control(m_widget.get()); }
    shell::velmora& typed() const { return *velmora_of(m_widget.get()); }
    const cpieces& pieces() const { return typed().Pieces(); }
    RecordingSink& sink() { return m_sink; }
    // The names of the properties reported as changed since the last call.
    std::vector<std::string> changes() { return std::exchange(m_changes, {}); }

    Variant get(std::int32_t id) const { return control().Invoke(id, InvokeKind::PropertyGet, {}); }
    Variant put(std::int32_t id, Variant value) const
    {
        return control().Invoke(id, InvokeKind::PropertyPut, {std::move(value)});
    }
    Variant call(std::int32_t id, std::vector<Variant> args = {}) const
    {
        return control().Invoke(id, InvokeKind::Method, args);
    }

    // A new game from the starting position in play mode, as a host of the playing side
    // would set it up.
    void start_play()
    {
        call(member::SetStartingPosition);
        typed().GameMode(enumGameMode::gmPlay);
        QApplication::processEvents();
    }

    QWidget& square(const std::string& name) const;
    QWidget& square(int index) const { return label(pieces().kSquareLabel(), index); }
    QWidget& box_label(int index) const { return label(pieces().kBoxLabel(), index); }
    QWidget& label(ILabelArray& array, int index) const { return widget_of(*array.Element(index)); }
    QWidget& piece(const IVisual& visual) const { return widget_of(visual); }

    // Presses the left button on from and releases it at a point of to, the release going
    // to from as the mouse grab sends it.
    void drag(QWidget& from, QWidget& to, QPoint at) const
    {
        send_mouse(from, QEvent::MouseButtonPress, centre(from));
        const QPoint global = to.mapToGlobal(at);
        send_mouse(from, QEvent::MouseButtonRelease, from.mapFromGlobal(global), Qt::LeftButton,
                   global);
        QApplication::processEvents();
    }
    void drag(QWidget& from, QWidget& to) const { drag(from, to, centre(to)); }
    void drag(const std::string& from, const std::string& to) const { drag(square(from), square(to)); }

    // Presses the right button on square from and releases it over square to with the
    // modifier keys held, as a user draws an arrow or marks a square (from == to).
    void right_drag(const std::string& from, const std::string& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget& pressed = square(from);
        send_mouse(pressed, QEvent::MouseButtonPress, centre(pressed), Qt::RightButton, pressed.mapToGlobal(centre(pressed)),
                   modifiers);
        const QPoint global = square(to).mapToGlobal(centre(square(to)));
        send_mouse(pressed, QEvent::MouseButtonRelease, pressed.mapFromGlobal(global), Qt::RightButton, global, modifiers);
        QApplication::processEvents();
    }

private:
    // The control goes first: it holds the sink and the change report.
    ScopedPromptHook m_hook;
    RecordingSink m_sink;
    std::vector<std::string> m_changes;
    std::unique_ptr<QWidget> m_widget;
};

inline QWidget& ControlHost::square(const std::string& name) const
{
    const int index = (name[0] - 'a') + 8 * (name[1] - '1');
    return square(index);
}

}  // namespace velmora::testing
