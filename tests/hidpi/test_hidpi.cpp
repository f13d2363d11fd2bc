// The board's picture on a screen of device pixel ratio 2: it holds the whole board, at
// the screen's device pixels, whether the control gives it to a host or the window saves
// or copies it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImageReader>
#include <QMimeData>
#include <QScreen>

#include "program/diagramwriter.h"
#include "program/fmain.h"
#include "program/prompts.h"
#include "tests/program/process.h"
#include "tests/program/real_control.h"

using namespace merrowin;
namespace member = velmora::member;

namespace {

// The screen is scaled as a HiDPI screen is, before the test's application starts.
const bool kScaled = [] { return qputenv("QT_SCALE_FACTOR", "2"); }();

class HiDpi : public RealControl {
protected:
    void SetUp() override
    {
        RealControl::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(kScaled);
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        m_window = std::make_unique<fMain>(m_entry, Dir());
        m_window->Board().Call(member::SetStartingPosition);
        m_window->show();
        QApplication::processEvents();
    }
    // The control as the screen shows it, in device pixels.
    QImage Shown() { return m_window->Board().Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The size of the same diagram drawn by the command line on a screen of one device
    // pixel to a pixel.
    QSize PlainSize()
    {
        const std::string path = Dir() + "/plain.png";
        qunsetenv("QT_SCALE_FACTOR");
        const ProgramRun run = RunProgram({"--settings", Ini(), "--out", path});
        qputenv("QT_SCALE_FACTOR", "2");
        EXPECT_EQ(run.status, 0) << run.err;
        return QImage(QString::fromStdString(path)).size();
    }
    static void ExpectTwice(const QSize& scaled, const QSize& plain)
    {
        EXPECT_NEAR(scaled.width(), 2 * plain.width(), 1);
        EXPECT_NEAR(scaled.height(), 2 * plain.height(), 1);
    }

    ScopedPrompts m_prompts;
    std::unique_ptr<fMain> m_window;
};

TEST_F(HiDpi, ThePictureIsTheWholeBoardAtDevicePixels)
{
    BoardControl& board = m_window->Board();
    const QImage picture = board.BoardPicture(true).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull()) << board.LastError();
    const auto where = LocatePicture(board.Widget(), picture);
    ASSERT_TRUE(where.has_value()) << "the picture is a piece of what the screen shows";
    EXPECT_EQ(picture, Shown().copy(QRect(where->topLeft() * 2, picture.size())));
    ExpectTwice(picture.size(), PlainSize());
}

TEST_F(HiDpi, SavedAndCopiedDiagramsHoldTheWholeBoard)
{
    BoardControl& board = m_window->Board();
    const QImage picture = board.BoardPicture(true).convertToFormat(QImage::Format_RGB32);
    const std::string path = Dir() + "/d.png";
    Prompts::Queue(PromptAnswer::SaveAs(path));
    m_window->findChild<QAction*>("mnuFS")->trigger();
    ASSERT_EQ(Prompts::Shown().back().text, "Diagram saved.");
    const QImage saved = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, picture);
    ExpectTwice(saved.size(), PlainSize());

    m_window->findChild<QAction*>("mnuEC")->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat("image/png"));
    EXPECT_EQ(QImage::fromData(data->data("image/png")).convertToFormat(QImage::Format_RGB32), picture);
    // The vector drawing is of the same rectangle, in the control's own pixels.
    const QByteArray svg = data->data("image/svg+xml");
    const auto where = LocatePicture(board.Widget(), picture);
    ASSERT_TRUE(where.has_value());
    EXPECT_NE(svg.indexOf(QString("width=\"%1").arg(where->width()).toUtf8()), -1) << svg.left(400).toStdString();
}

}  // namespace
