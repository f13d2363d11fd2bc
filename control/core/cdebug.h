#pragma once
// The tracer: writes entry and exit lines of traced procedures to rotating trace files.
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

class cdebug {
public:
    // folder: where the trace files go; empty means the folder of the control's module
    // (or the user's state folder when that one is not writable).
    explicit cdebug(std::string folder = {});

    void TraceEnter(const std::string& className, const std::string& procName,
                    const std::vector<std::string>& values = {});
    void TraceExit(const std::string& className, const std::string& procName,
                   const std::vector<std::string>& values = {});
    void ReportError(const std::string& className, const std::string& procName,
                     std::int32_t number, const std::string& description);

    void FileTag(const std::string& tag);
    std::string FileTag() const { return m_tag; }
    void FileCount(std::int16_t count);
    std::int16_t FileCount() const { return m_count; }
    void SizeLimitKB(std::int32_t kilobytes);
    std::int32_t SizeLimitKB() const { return m_limitBytes / 1024; }
    void ApplyTraceLevel();

    std::string Module() const { return "cdebug"; }
    std::string TraceFolder() const { return m_folder; }
    std::string FilePath(int number) const;  // the full path of trace file number n
    int Depth() const { return m_depth; }
    bool OutputOn() const { return m_outputOn; }

private:
    void write_line(const std::string& text);
    void append_to_current_file(const std::string& line);
    void rotate_files();
    void reset();

    std::string m_folder;
    std::string m_tag = "dyv";
    std::int16_t m_count = 0;
    std::int32_t m_limitBytes = 0;
    bool m_outputOn = false;
    bool m_busy = false;
    int m_depth = 0;
};

// Process-wide trace level: tracing is on when it is greater than 0.
std::int32_t TraceLevel();
void TraceLevel(std::int32_t level);
inline bool TracingOn() { return TraceLevel() > 0; }

// Process-wide debug switch: when on, an error raises a debugger break (if a
// debugger is attached) before the procedure ends as usual.
bool DebugSwitch();
void DebugSwitch(bool on);

// The tracer in use (the newest), or nullptr before the first init_debug.
cdebug* Tracer();
// Makes a new tracer the one in use; folder as for cdebug's constructor.
void init_debug(const std::string& folder = {});

}  // namespace velmora
