#pragma once
// The control's run-time error: a case where a procedure cannot go on. The procedure
// convention (control/core/procedure.h) ends the procedure quietly when one is thrown.
#include <exception>

namespace velmora {

struct run_time_error : std::exception {
    explicit run_time_error(const char* what) : m_what(what) {}
    const char* what() const noexcept override { return m_what; }

private:
    const char* m_what;
};

}  // namespace velmora
