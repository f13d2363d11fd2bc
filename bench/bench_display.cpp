// Measures the display on real Qt pieces offscreen, through the host the display tests
// use: board pictures per second against PNG encodes per second of that same picture
// (QImage::save into a QBuffer) and their ratio, and layouts of the whole control with
// every switch on per second. Each figure is the median of several runs.
//
//   build/bench_display
#include <QApplication>
#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "control/display/cchessfont.h"
#include "control/display/cdiagram.h"
#include "tests/display/display_host.h"

using namespace velmora;

namespace {

constexpr int kRuns = 5;
constexpr double kRunSeconds = 0.4;

// Calls work over and over for about kRunSeconds; the calls per second.
double rate(const std::function<void()>& work)
{
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    long calls = 0;
    double seconds = 0;
    do {
        work();
        ++calls;
        seconds = std::chrono::duration<double>(clock::now() - start).count();
    } while (seconds < kRunSeconds);
    return calls / seconds;
}

double median_rate(const std::function<void()>& work)
{
    std::vector<double> rates;
    for (int run = 0; run < kRuns; ++run)
        rates.push_back(rate(work));
    std::sort(rates.begin(), rates.end());
    return rates[rates.size() / 2];
}

QImage to_qimage(const Bitmap& bitmap)
{
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height; ++y)
        std::copy_n(&bitmap.pixels[static_cast<size_t>(y) * bitmap.width], bitmap.width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

// A control in set-up mode with the starting position, a few men off the board so both
// captured-men labels have men, and the board in the chess font.
void set_up(test::DisplayHost& host)
{
    host.control->Move(0, 0, 12000, 9000);
    host.control->Visible(true);
    host.tbl.ChessFont().FontName("Chess Cases");
    host.tbl.ChessFont().FontString("kqrbnplwtvmo");
    host.initial_properties();
    host.game.SetStartingPosition();
    for (const char* square : {"a1", "e2", "g8"})  // dragged off the board
        host.game.ManMoved(square, host.game.Man(square), "", "");
    host.tbl.DrawControl();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::DisplayHost host;
    set_up(host);

    const auto picture = [&] {
        cdiagram diagram;
        diagram.Setup(&host.tbl);
        return diagram.GetBoardPicture(true);
    };
    const std::unique_ptr<Picture> sample = picture();
    if (!sample || sample->image.empty()) {
        std::fprintf(stderr, "no board picture\n");
        return 1;
    }
    const QImage image = to_qimage(sample->image);
    const double pictures = median_rate([&] { picture(); });
    const double encodes = median_rate([&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    });
    std::printf("board picture %dx%d pixels with the captured men\n", image.width(), image.height());
    std::printf("board pictures per second:  %10.0f\n", pictures);
    std::printf("PNG encodes per second:     %10.0f\n", encodes);
    std::printf("pictures per PNG encode:    %10.2f\n", pictures / encodes);

    host.game.GameMode(gmPlay);
    host.tbl.CommentFormat(1);
    host.tbl.ShowChessBox(true);  // every switch on: labels, captured men, box, grid
    const double layouts = median_rate([&] { host.tbl.DrawControl(); });
    std::printf("layouts per second:         %10.0f  (%.1f microseconds each)\n", layouts,
                1e6 / layouts);
    return 0;
}
