#pragma once
// How far a batch has come: "merrowin: 1200/10000 diagrams, 310/s, 0:28 left", rewritten
// in place on stderr while stderr is a terminal, and never written otherwise. A message
// printed while it shows clears it, takes the line and lets it show again below.
#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

#include "program/linestream.h"

namespace merrowin {

class ProgressLine {
public:
    // total diagrams; show: whether the line is drawn (a terminal on stderr).
    ProgressLine(std::size_t total, bool show);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void SetTotal(std::size_t total) { m_total = total; }
    // done diagrams of total so far; the line is redrawn at most a few times a second.
    void Update(std::size_t done);
    // The stream for the batch's messages, line by line.
    std::ostream& Messages() { return m_messages; }
    // Clears the line for good.
    void Finish();

    // The line's text for done of total after seconds (without the terminal's controls).
    static std::string Text(std::size_t done, std::size_t total, double seconds);

private:
    void message(const std::string& line);
    void draw();
    void clear();

    std::size_t m_total;
    std::size_t m_done = 0;
    bool m_show;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_drawn{};
    LineStream m_messages;
};

// Whether stderr is a terminal.
bool StderrIsTerminal();

}  // namespace merrowin
