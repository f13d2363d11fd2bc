/*
 * Keeps the process-wide trace settings and the tracer that writes timestamped, depth-indented
 * lines. Each line passes through write_line, which drops reentrant writes, then is appended to
 * file 1, which moves up the numbered files once past the size limit. Changing tag, count or limit
 * deletes files 1 to 9.
 */
#include "control/core/cdebug.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "control/core/bstatic.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::int32_t g_traceLevel = 0;
bool g_debugSwitch = false;
// Owns the tracer in use; init_debug replacing it destroys the previous one.
std::unique_ptr<cdebug> g_tracer;

// Caps indentation so deep nesting cannot lengthen lines without bound.
constexpr int kMaxDepth = 99;
constexpr size_t kMaxEnterValues = 5;
constexpr size_t kMaxExitValues = 4;

// The path of the shared library that holds this code.
fs::path module_path()
{
    Dl_info info{};
    // dladdr on one of this module's own functions names the shared object holding it; failure
    // gives an empty path.
    if (dladdr(reinterpret_cast<void*>(&module_path), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code ec;
    fs::path path = fs::canonical(info.dli_fname, ec);
    return ec ? fs::path(info.dli_fname) : path;
}

std::string user_state_folder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    fs::path base;
    if (state && *state)
        base = state;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "state";
    else
        return {};
    // Without XDG_STATE_HOME or HOME the folder is empty, and FilePath then gives bare names
    // relative to the working directory.
    fs::path folder = base / "velmora";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder.string();
}

// The folder of the control's module when it is writable, else the user's state folder.
std::string default_trace_folder()
{
    const fs::path folder = module_path().parent_path();
    if (!folder.empty() && access(folder.c_str(), W_OK) == 0)
        return folder.string();
    return user_state_folder();
}

std::string time_of_day()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string with_values(std::string text, const std::vector<std::string>& values, size_t most)
{
    for (size_t i = 0; i < values.size() && i < most; ++i)
        text += "[" + values[i] + "]";
    return text;
}

}  // namespace

cdebug::cdebug(std::string folder)
    : m_folder(folder.empty() ? default_trace_folder() : std::move(folder))
{
}

std::string cdebug::FilePath(int number) const
{
    const std::string name = m_tag + "_" + std::to_string(number) + ".trc";
    if (m_folder.empty())
        return name;
    const char last = m_folder.back();
    return m_folder + (last == '\\' || last == '/' ? "" : "/") + name;
}

void cdebug::TraceEnter(const std::string& className, const std::string& procName,
                        const std::vector<std::string>& values)
{
    // The entry line is written before depth grows, so it sits at the caller's indentation and
    // nested lines one step deeper.
    write_line(with_values(className + "." + procName, values, kMaxEnterValues));
    if (m_depth < kMaxDepth)
        ++m_depth;
}

void cdebug::TraceExit(const std::string& className, const std::string& procName,
                       const std::vector<std::string>& values)
{
    // Depth shrinks first so the exit line lines up with its entry line; it never goes below 0.
    if (m_depth > 0)
        --m_depth;
    write_line(with_values(className + "." + procName + " exits", values, kMaxExitValues));
}

void cdebug::ReportError(const std::string&, const std::string&, std::int32_t, const std::string&)
{
    // Errors leave no line in the trace files: a procedure that failed just ends early.
}

void cdebug::FileTag(const std::string& tag)
{
    const std::string trimmed = trim_blanks(tag);
    // Resetting comes after the new tag is stored, so it deletes the new tag's files; the old
    // tag's files stay.
    if (trimmed == m_tag)
        return;
    m_tag = trimmed;
    reset();
}

void cdebug::FileCount(std::int16_t count)
{
    if (count == m_count)
        return;
    m_count = count;
    reset();
}

// A limit whose byte count does not fit the 32-bit field is refused: the setting and
// the trace files stay as they were.
void cdebug::SizeLimitKB(std::int32_t kilobytes)
{
    // Worked in 64 bits: 4096 KB is 4194304 bytes, while 2097152 KB would be 2147483648 and is
    // refused.
    const std::int64_t bytes = std::int64_t{kilobytes} * 1024;
    if (bytes > std::numeric_limits<std::int32_t>::max() || bytes < std::numeric_limits<std::int32_t>::min()
        || bytes == m_limitBytes)
        return;
    m_limitBytes = static_cast<std::int32_t>(bytes);
    reset();
}

// The global level is read only here, so a later TraceLevel change takes effect at the next call.
void cdebug::ApplyTraceLevel() { m_outputOn = velmora::TraceLevel() > 0; }

void cdebug::write_line(const std::string& text)
{
    // A line asked for while another is being written is dropped, so tracing from inside a write
    // cannot recurse.
    if (m_busy)
        return;
    m_busy = true;
    const std::string line = time_of_day() + " " + std::string(m_depth > 0 ? m_depth : 0, ' ') + text;
    if (m_outputOn)
        append_to_current_file(line);
    m_busy = false;
}

// Opens, appends to and closes file 1 for every line, so the files are always complete.
// A file that cannot be written loses the line; the traced procedure never notices.
void cdebug::append_to_current_file(const std::string& line)
{
    const std::string path = FilePath(1);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // Size is checked before appending, so file 1 can pass the limit by one line; a missing file
    // skips rotation, and with a limit of 0 any non-empty file 1 rotates before each line.
    if (!ec && size > static_cast<std::uintmax_t>(m_limitBytes))
        rotate_files();
    if (FILE* file = std::fopen(path.c_str(), "ab")) {
        std::fputs(line.c_str(), file);
        std::fputs("\r\n", file);
        std::fclose(file);
    }
}

void cdebug::rotate_files()
{
    std::error_code ec;
    // With count 4: dyv_4 goes, then 3 to 4, 2 to 3 and 1 to 2, top down so no rename overwrites
    // an unmoved file; fopen then starts a new file 1.
    fs::remove(FilePath(m_count), ec);
    for (int i = m_count; i >= 2; --i)
        fs::rename(FilePath(i - 1), FilePath(i), ec);
}

void cdebug::reset()
{
    std::error_code ec;
    // Files 1 to 9 are removed whatever the count; missing ones are passed over through the error
    // code.
    for (int i = 1; i <= 9; ++i)
        fs::remove(FilePath(i), ec);
    m_depth = 0;
    m_busy = false;
}

std::int32_t TraceLevel() { return g_traceLevel; }
void TraceLevel(std::int32_t level) { g_traceLevel = level; }
bool DebugSwitch() { return g_debugSwitch; }
void DebugSwitch(bool on) { g_debugSwitch = on; }
cdebug* Tracer() { return g_tracer.get(); }

void init_debug(const std::string& folder)
{
    // The switch is on only when the module's file stem, trimmed and upper-cased, matches this
    // name.
    g_debugSwitch = upper_case(trim_blanks(module_path().stem().string())) == "PVASQCTLA";
    g_tracer = std::make_unique<cdebug>(folder);
    // "dyv" equals the default tag and causes no reset, but count 4 and 4096 KB differ from the
    // defaults, so starting wipes this tag's files 1 to 9; output stays off until ApplyTraceLevel.
    g_tracer->FileTag("dyv");
    g_tracer->FileCount(4);
    g_tracer->SizeLimitKB(4096);
}

}  // namespace velmora
