#include "control/core/procedure.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "control/core/cdebug.h"

namespace velmora {

namespace {

bool debugger_attached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    return false;
}

}  // namespace

std::string trace_text(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

void procedure_enter(const char* className, const char* procName, std::vector<std::string> values)
{
    if (cdebug* tracer = Tracer())
        tracer->TraceEnter(className, procName, values);
}

void procedure_exit(const char* className, const char* procName, std::vector<std::string> values)
{
    if (cdebug* tracer = Tracer())
        tracer->TraceExit(className, procName, values);
}

void procedure_error(const char* className, const char* procName)
{
    std::string description = "unknown error";
    try {
        throw;
    } catch (const std::exception& error) {
        description = error.what();
    } catch (...) {
    }
    // With the debug switch on, stop for the developer when one is watching; either way
    // the procedure then ends as usual, since C++ cannot resume after the failed step.
    if (DebugSwitch() && debugger_attached())
        std::raise(SIGTRAP);
    if (cdebug* tracer = Tracer())
        tracer->ReportError(className, procName, 0, description);
}

}  // namespace velmora
