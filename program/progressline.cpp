/*
 * Draws the progress line on stderr with "\r" and the erase-to-end control "\033[K", redrawn by
 * Update no more than every 250 ms. Messages routes each line through message, which erases the
 * line, prints the message and redraws, so messages never mix with it.
 */
#include "program/progressline.h"

#include <cstdio>
#include <unistd.h>

namespace merrowin {

namespace {

constexpr auto kRedraw = std::chrono::milliseconds(250);

void put(const std::string& text)
{
    WriteLinesTo(STDERR_FILENO)(text);
}

std::string minutes_and_seconds(double seconds)
{
    // Rounds to whole seconds: 88.6 reads "1:29".
    const long whole = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

ProgressLine::ProgressLine(std::size_t total, bool show)
    : m_total(total), m_show(show), m_messages([this](const std::string& line) { message(line); })
{
}

ProgressLine::~ProgressLine()
{
    Finish();
}

void ProgressLine::Update(std::size_t done)
{
    m_done = done;
    const auto now = std::chrono::steady_clock::now();
    // m_drawn starts at the clock's epoch, so the first Update draws at once.
    if (m_show && now - m_drawn >= kRedraw) {
        m_drawn = now;
        draw();
    }
}

void ProgressLine::Finish()
{
    clear();
    m_show = false;
}

std::string ProgressLine::Text(std::size_t done, std::size_t total, double seconds)
{
    std::string text = "merrowin: " + std::to_string(done) + "/" + std::to_string(total) + " diagrams";
    if (seconds <= 0 || done == 0)
        return text;
    // Example: 1200 done in 3.87 s gives 310/s, and the 8800 left take 28.4 s at that rate, shown
    // as "0:28".
    const double rate = done / seconds;
    char figure[32];
    std::snprintf(figure, sizeof figure, rate < 10 ? "%.1f" : "%.0f", rate);
    text += std::string(", ") + figure + "/s";
    if (done < total)
        text += ", " + minutes_and_seconds((total - done) / rate) + " left";
    return text;
}

void ProgressLine::message(const std::string& line)
{
    clear();
    put(line);
    if (m_show)
        draw();
}

void ProgressLine::draw()
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    put("\r" + Text(m_done, m_total, seconds) + "\033[K");
    m_shown = true;
}

void ProgressLine::clear()
{
    if (m_shown)
        put("\r\033[K");
    m_shown = false;
}

bool StderrIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace merrowin
