#pragma once
// The procedure convention: a traced object's procedure writes an entry and an exit line
// when its trace flag is set, and a run-time error (an exception) ends the procedure
// quietly, returning what its result held at that moment. Steps already done stay done.
//
//   std::string cboard::Man(const std::string& square) const {
//       return run<std::string>(m_trace, "cboard", "Get_Man", "",
//                               [&](std::string& result) { ... result = ...; }, square);
//   }
//   void cboard::ClearBoard() {
//       run_void(m_trace, "cboard", "ClearBoard", [&] { ... });
//   }
//
// With tracing off this costs one flag test at entry and one at exit; the arguments are
// turned into text only when the flag is set.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "control/chess/run_time_error.h"

namespace velmora {

// Trace text of plain values: numbers in decimal, Booleans as True/False, text unchanged.
inline std::string trace_text(const std::string& text) { return text; }
inline std::string trace_text(std::string_view text) { return std::string(text); }
inline std::string trace_text(const char* text) { return text ? text : ""; }
inline std::string trace_text(bool value) { return value ? "True" : "False"; }
template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
std::string trace_text(T value) { return std::to_string(value); }
inline std::string trace_text(char value) { return std::string(1, value); }
std::string trace_text(double value);

// The trace values of a procedure's result: objects are not traced.
template <typename T>
std::vector<std::string> result_trace(const T& value) {
    if constexpr (std::is_pointer_v<T> || (std::is_class_v<T> && !std::is_convertible_v<T, std::string_view>))
        return {};
    else
        return {trace_text(value)};
}

void procedure_enter(const char* className, const char* procName, std::vector<std::string> values);
void procedure_exit(const char* className, const char* procName, std::vector<std::string> values);
// Reports the error in flight (inside a catch block) under the debug switch.
void procedure_error(const char* className, const char* procName);

template <typename R, typename Body, typename... Args>
R run(bool traced, const char* className, const char* procName, R start, Body&& body,
      const Args&... args)
{
    if (traced)
        procedure_enter(className, procName, {trace_text(args)...});
    R result = std::move(start);
    try {
        body(result);
    } catch (...) {
        procedure_error(className, procName);
    }
    if (traced)
        procedure_exit(className, procName, result_trace(result));
    return result;
}

template <typename Body, typename... Args>
void run_void(bool traced, const char* className, const char* procName, Body&& body,
              const Args&... args)
{
    if (traced)
        procedure_enter(className, procName, {trace_text(args)...});
    try {
        body();
    } catch (...) {
        procedure_error(className, procName);
    }
    if (traced)
        procedure_exit(className, procName, {});
}

}  // namespace velmora
