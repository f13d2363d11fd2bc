#pragma once
// The program's hold on one board control: its widget and its members, reached only by
// member identifier through the dispatch interface. A call that the control answers with
// an error gives the type's empty value here; what went wrong is kept in LastError.
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "control/shell/dispatch.h"
#include "program/controllibrary.h"

class QWidget;

namespace merrowin {

class BoardControl {
public:
    // Makes a new control, a child of parent, through the library's entry points.
    BoardControl(const ControlEntryPoints& entry, QWidget* parent);
    ~BoardControl();
    BoardControl(const BoardControl&) = delete;
    BoardControl& operator=(const BoardControl&) = delete;

    QWidget* Widget() const { return m_widget; }
    velmora::IControl& Control() const { return *m_control; }
    bool CanLoadPgn() const { return m_loadPgn != nullptr; }

    std::int32_t Int(std::int32_t member);
    bool Bool(std::int32_t member);
    std::string Text(std::int32_t member);
    // Writes a property; false with LastError set when the control refuses the value.
    bool Set(std::int32_t member, const velmora::Variant& value);
    void Call(std::int32_t member);
    // Calls a method that answers an integer; fallback when it answers anything else.
    std::int32_t CallInt(std::int32_t member, const std::vector<velmora::Variant>& args, std::int32_t fallback);
    // Hears the name of every property the control reports as changed ("FEN" when the
    // position on show changes); nullptr stops it.
    void OnChange(std::function<void(const std::string&)> report);

    // The board's picture, with or without the captured men; null with LastError set when
    // the control gives none.
    QImage BoardPicture(bool includeTakenMen);
    // Loads a PGN file through the library's loader; false with LastError set when it
    // cannot be read or the library has no loader.
    bool LoadPgn(const std::string& path);

    // What a load read: the loader's answer (0 read, 1 not read, 2 read in part), the
    // plies of the main line (-1 when the library cannot tell) and why a part was not read.
    struct GameLoad {
        std::int32_t answer = 1;
        std::int32_t mainLinePlies = -1;
        std::string errors;
    };
    // Loads a PGN file as LoadPgn does and says what was read.
    GameLoad LoadGame(const std::string& path);

    const std::string& LastError() const { return m_lastError; }

    // With no one to answer the control's prompts (a message box, the promotion chooser, a
    // menu), has the control answer each at once (its Unattended switch) and tell report
    // the prompt's text. False when the control has no such switch.
    using PromptReport = std::function<void(const std::string& prompt)>;
    bool AnswerPromptsAtOnce(PromptReport report);

private:
    velmora::Variant invoke(std::int32_t member, velmora::InvokeKind kind, const std::vector<velmora::Variant>& args);

    QWidget* m_widget = nullptr;
    velmora::IControl* m_control = nullptr;
    velmora_load_pgn_fn m_loadPgn = nullptr;
    velmora_load_report_fn m_loadReport = nullptr;
    std::string m_lastError;
    std::unique_ptr<velmora::IEventSink> m_sink;
};

// A picture from the control as an image (the pixels are 0xAARRGGBB, row by row).
QImage ToImage(const velmora::Picture& picture);

}  // namespace merrowin
