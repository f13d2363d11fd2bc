// The memory of a control under seeded random dispatch calls, as a host that never stops
// calling would see it: the resident set size before the calls and after 1,000, 10,000
// and 100,000 of them, beside the heap in use (what is allocated and not freed). Half the
// texts are new ones (font names no font has, up to 10,000 characters), so whatever the
// control keeps per value shows as growth of the heap in use; the resident set also
// keeps the high-water mark of large pictures the allocator has not handed back.
// A second run writes only new chess font names, the calls that once grew the control
// without end. (Qt's own font cache, which keeps a font engine per font and size, is
// trimmed by Qt on a timer: under a stream of new sizes the heap in use climbs for some
// 20 seconds, then falls back.) What the heap in use still gains over a million random
// calls (some 10 MB, slower and slower) is Qt's own: the Fusion style's pixmaps of what
// it draws at each new size, kept in QPixmapCache up to its 10 MB limit, and font engines;
// the control's own containers stay flat.
//
//   build/bench_dispatch_rss [CALLS]
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>

#include "control/shell/velmora.h"
#include "tests/shell/random_calls.h"

using namespace velmora;

namespace {

constexpr std::uint32_t kSeed = 20261213;

double resident_megabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heap_megabytes()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void print_line(long calls, double seconds)
{
    std::printf("%10ld %12.1f %14.1f %10.1f\n", calls, resident_megabytes(), heap_megabytes(), seconds);
    std::fflush(stdout);
}

// Makes calls calls, printing the memory before them and after 1,000, 10,000, 100,000
// and the last.
void run(long calls, const std::function<void()>& call)
{
    const auto start = std::chrono::steady_clock::now();
    std::printf("%10s %12s %14s %10s\n", "calls", "RSS (MB)", "heap used (MB)", "seconds");
    print_line(0, 0.0);
    for (long i = 1; i <= calls; ++i) {
        call();
        if (i % 500 == 0)
            QApplication::processEvents();
        if (i == 1000 || i == 10000 || i == 100000 || i == calls)
            print_line(i, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long calls = argc > 1 ? std::atol(argv[1]) : 100000;

    std::unique_ptr<QWidget> widget(velmora_create(nullptr));
    IControl& control = *velmora_control(widget.get());
    control.InitProperties();
    widget->resize(640, 420);
    widget->show();
    control.Invoke(member::SetStartingPosition, InvokeKind::Method, {});
    QApplication::processEvents();

    testing::RandomCalls random(kSeed, true);
    std::printf("Random calls, half the texts new\n");
    run(calls, [&] {
        const std::int32_t id = random.identifier();
        const InvokeKind kind = random.kind();
        control.Invoke(id, kind, random.arguments());
    });
    std::printf("\nChessFontName writes, each name new\n");
    run(std::min(calls, 10000L), [&] {
        control.Invoke(member::ChessFontName, InvokeKind::PropertyPut, {random.fresh_text()});
    });
    return 0;
}
