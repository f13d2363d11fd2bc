/*
 * Wraps one control made through the library's entry points and routes every property read,
 * property write and method call through invoke, which records the text of any DispatchError in
 * m_lastError. The typed readers coerce whatever variant the control answers into the wanted type,
 * giving 0, false or "" for anything else. m_lastError is only ever overwritten, never cleared, so
 * it describes the latest failure rather than the latest call. Prompt answering installs an event
 * sink owned by this object, and the sink is detached from the control before it is freed.
 */
#include "program/boardcontrol.h"

#include <QWidget>
#include <stdexcept>

namespace merrowin {

using velmora::InvokeKind;
using velmora::Variant;

namespace {

// The program's handler of the control's events: only the prompts answered for it.
class PromptSink : public velmora::IEventSink {
public:
    explicit PromptSink(BoardControl::PromptReport report) : m_report(std::move(report)) {}
    // Board changes are ignored; of each answered prompt only its text reaches report, and the
    // answer is dropped.
    void BoardChanged(std::string&, std::string&, std::string&, std::string&) override {}
    void PromptAnswered(const std::string& prompt, const std::string&) override { m_report(prompt); }

private:
    BoardControl::PromptReport m_report;
};

}  // namespace

// The widget is made only when the library gives a create entry, and the control only from a
// widget and a control entry. If any of these is missing the constructor throws, so every other
// member may use m_control without a check.
BoardControl::BoardControl(const ControlEntryPoints& entry, QWidget* parent)
    : m_widget(entry.create ? entry.create(parent) : nullptr),
      m_control(m_widget && entry.control ? entry.control(m_widget) : nullptr),
      m_loadPgn(entry.loadPgn),
      m_loadReport(entry.loadReport)
{
    if (!m_control)
        throw std::runtime_error("the board control library made no control");
}

BoardControl::~BoardControl()
{
    // The control is told to forget the sink here because m_sink, and the sink with it, is
    // destroyed only after this body runs.
    if (m_sink)
        m_control->SetEventSink(nullptr);
}

bool BoardControl::AnswerPromptsAtOnce(PromptReport report)
{
    // The new sink is handed to the control before it replaces m_sink, so the old sink is freed
    // only once the control no longer points at it. The sink stays installed even when the
    // Unattended switch is refused.
    auto sink = std::make_unique<PromptSink>(std::move(report));
    m_control->SetEventSink(sink.get());
    m_sink = std::move(sink);
    const Variant result = invoke(velmora::member::Unattended, InvokeKind::PropertyPut, {true});
    return !std::holds_alternative<velmora::DispatchError>(result);
}

Variant BoardControl::invoke(std::int32_t member, InvokeKind kind, const std::vector<Variant>& args)
{
    Variant result = m_control->Invoke(member, kind, args);
    if (const auto* error = std::get_if<velmora::DispatchError>(&result))
        m_lastError = error->text.empty() ? "error " + std::to_string(error->code) : error->text;
    return result;
}

std::int32_t BoardControl::Int(std::int32_t member)
{
    const Variant v = invoke(member, InvokeKind::PropertyGet, {});
    if (const auto* i = std::get_if<std::int32_t>(&v))
        return *i;
    // A double is truncated toward zero (2.9 gives 2); true becomes -1 and false 0, and a string
    // or an error gives 0.
    if (const auto* d = std::get_if<double>(&v))
        return static_cast<std::int32_t>(*d);
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? -1 : 0;
    return 0;
}

bool BoardControl::Bool(std::int32_t member)
{
    const Variant v = invoke(member, InvokeKind::PropertyGet, {});
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    // An integer answer counts as true when it is nonzero; any other type, an error included, is
    // false.
    if (const auto* i = std::get_if<std::int32_t>(&v))
        return *i != 0;
    return false;
}

std::string BoardControl::Text(std::int32_t member)
{
    const Variant v = invoke(member, InvokeKind::PropertyGet, {});
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : "";
}

bool BoardControl::Set(std::int32_t member, const Variant& value)
{
    return !std::holds_alternative<velmora::DispatchError>(invoke(member, InvokeKind::PropertyPut, {value}));
}

void BoardControl::Call(std::int32_t member)
{
    invoke(member, InvokeKind::Method, {});
}

std::int32_t BoardControl::CallInt(std::int32_t member, const std::vector<Variant>& args, std::int32_t fallback)
{
    const Variant v = invoke(member, InvokeKind::Method, args);
    const auto* i = std::get_if<std::int32_t>(&v);
    return i ? *i : fallback;
}

void BoardControl::OnChange(std::function<void(const std::string&)> report)
{
    m_control->SetPropertyChanged(std::move(report));
}

QImage BoardControl::BoardPicture(bool includeTakenMen)
{
    const Variant v = invoke(velmora::member::BoardPicture, InvokeKind::Method, {includeTakenMen});
    const auto* picture = std::get_if<std::shared_ptr<velmora::Picture>>(&v);
    // A null picture, or one with an empty bitmap, counts as no picture. The message is set only
    // when invoke has not already recorded the control's own error.
    if (picture && *picture && !(*picture)->image.empty())
        return ToImage(**picture);
    if (!std::holds_alternative<velmora::DispatchError>(v))
        m_lastError = "the board control gave no picture";
    return QImage();
}

bool BoardControl::LoadPgn(const std::string& path)
{
    // A partial read (answer 2) counts as a failure here, just like a file that was not read at
    // all.
    return LoadGame(path).answer == 0;
}

BoardControl::GameLoad BoardControl::LoadGame(const std::string& path)
{
    // answer starts at 1, so a library without the loader reports the file as not read.
    GameLoad load;
    if (!m_loadPgn) {
        m_lastError = "this libvelmora.so cannot load games or positions (it has no velmora_load_pgn)";
        return load;
    }
    load.answer = m_loadPgn(m_widget, path.c_str());
    // The report is optional: without it mainLinePlies stays -1 and errors stays empty. A null
    // errors text also becomes empty.
    if (m_loadReport) {
        const velmora_load_report_t report = m_loadReport(m_widget);
        load.mainLinePlies = report.mainLinePlies;
        load.errors = report.errors ? report.errors : "";
    }
    if (load.answer == 2)
        m_lastError = "cannot read every move of " + path;
    else if (load.answer != 0)
        m_lastError = "cannot read " + path;
    return load;
}

QImage ToImage(const velmora::Picture& picture)
{
    const velmora::Bitmap& b = picture.image;
    // Each of the height rows copies width 32-bit pixels straight into the image's scan line. So
    // pixels must hold at least width × height values, in the same 0xAARRGGBB order that
    // Format_ARGB32 uses.
    QImage image(b.width, b.height, QImage::Format_ARGB32);
    for (int y = 0; y < b.height; ++y)
        std::copy_n(b.pixels.data() + static_cast<std::size_t>(y) * b.width, b.width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

}  // namespace merrowin
