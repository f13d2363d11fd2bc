// A drop in play mode as the user makes it: the left button pressed on a square of a
// shown control, released over another, until the board and the move grid have been
// repainted. Prints the milliseconds per drop, median and worst, over a 200-ply game.
//
//   build/bench_drop
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "bench/long_game.h"
#include "control/core/ilabelarray.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovelist.h"
#include "control/shell/cpieces.h"
#include "control/shell/velmora.h"
#include "platform/qt/prompthook.h"
#include "platform/qt/qtpiece.h"

using namespace velmora;

namespace {

constexpr int kPlies = 200;

std::vector<std::string> game_moves()
{
    std::vector<std::string> moves = long_game_moves(kPlies);
    moves.resize(kPlies);
    return moves;
}

QWidget& square_widget(const shell::velmora& control, const std::string& name)
{
    const int index = (name[0] - 'a') + 8 * (name[1] - '1');
    return *QtPiece::widget_of(*control.Pieces().kSquareLabel().Element(index));
}

void send(QWidget& receiver, QEvent::Type type, QPoint local, QPoint global)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&receiver, &event);
}

// The CPU time this thread has used, in milliseconds: unlike the clock, it does not count
// the time other processes on a busy machine took.
double cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Timing {
    double clock_ms;
    double cpu_ms;
};

// One drop from press to the last paint it caused.
Timing drop(const shell::velmora& control, const std::string& move)
{
    QWidget& from = square_widget(control, move.substr(0, 2));
    QWidget& to = square_widget(control, move.substr(2, 2));
    const QPoint target = to.mapToGlobal(to.rect().center());
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = cpu_ms();
    send(from, QEvent::MouseButtonPress, from.rect().center(), from.mapToGlobal(from.rect().center()));
    send(from, QEvent::MouseButtonRelease, from.mapFromGlobal(target), target);
    // Qt paints a window at its next update request, on a timer; the board and the grid
    // are painted now so that their paints are part of the time.
    QApplication::processEvents();
    QtPiece::widget_of(control.Pieces().kBoard())->repaint();
    QtPiece::widget_of(control.Pieces().kMoveGrid())->repaint();
    const auto stop = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(stop - start).count(), cpu_ms() - cpu_start};
}

void report(const char* what, std::vector<double> times)
{
    const std::vector<double> in_order = times;
    std::sort(times.begin(), times.end());
    std::printf("  %-6s median %.3f ms, 90th percentile %.3f ms, worst %.3f ms (ply %ld), mean %.3f ms\n",
                what, times[times.size() / 2], times[times.size() * 9 / 10], times.back(),
                std::max_element(in_order.begin(), in_order.end()) - in_order.begin() + 1,
                std::accumulate(times.begin(), times.end(), 0.0) / times.size());
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedPromptHook hook;  // a refused move's message is recorded, not waited on
    std::unique_ptr<QWidget> widget(velmora_create(nullptr));
    shell::velmora& control = *velmora_of(widget.get());
    control.InitProperties();
    control.CommentFormat(enumCommentFormat::cfWide);
    widget->resize(720, 560);
    widget->show();
    control.SetStartingPosition();
    control.GameMode(enumGameMode::gmPlay);
    QApplication::processEvents();

    std::vector<double> clock, cpu;
    for (const std::string& move : game_moves()) {
        const Timing timing = drop(control, move);
        clock.push_back(timing.clock_ms);
        cpu.push_back(timing.cpu_ms);
    }
    const cmovelist& list = control.Game().CurrentGameLine()->MoveList();
    const int plies = 2 * (list.LastMoveRow() - 1) + list.LastMoveCol();
    if (!PromptHook::Shown().empty() || plies != kPlies) {
        std::fprintf(stderr, "the game was not played through: %d plies recorded\n", plies);
        return 1;
    }
    std::printf("play-mode drop through mouse events, board and grid repainted, %d plies:\n", kPlies);
    report("clock", clock);
    report("CPU", cpu);
    return 0;
}
