#include "program/diagramsaver.h"

#include <QApplication>
#include <QGuiApplication>
#include <filesystem>

#include "program/bgenutil.h"
#include "program/diagramwriter.h"
#include "program/prompts.h"

namespace merrowin {

namespace {

// Shows the busy pointer for a scope.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
};

bool is_pattern(const std::string& file)
{
    return file.find_first_of("*?") != std::string::npos;
}

}  // namespace

bool SaveDiagram(BoardControl& board, QWidget* parent, const std::string& firstDirectory)
{
    const SaveFileRequest request{kSaveTitle, ReadIniValue("Paths", "LastSavePath", firstDirectory), kSaveFileName,
                                  kSaveFilter};
    const auto path = Prompts::SaveFile(parent, request);
    if (!path) {
        Prompts::Message(parent, kSaveCancelled);
        return false;
    }
    std::string directory, file, name, extension;
    SplitPath(*path, directory, file);
    SplitFileExtension(file, name, extension);
    WriteIniValue("Paths", "LastSavePath", directory);

    // A pattern such as "*.jpg" is what a dialog filters by, never a file to create.
    if (file.empty() || is_pattern(file)) {
        Prompts::Message(parent, "\"" + file + "\" is not a file name: choose a name such as " + kSaveFileName + ".");
        return false;
    }
    const auto format = DiagramFormatOfExtension(extension);
    if (!format || *format == DiagramFormat::Svg || *format == DiagramFormat::Pdf) {
        Prompts::Message(parent, kBadExtension);
        return false;
    }
    if (std::filesystem::exists(*path)
        && !Prompts::Question(parent, file + " already exists.\nDo you want to replace it?")) {
        Prompts::Message(parent, kSaveCancelled);
        return false;
    }
    velmora::WriteResult result;
    {
        BusyPointer busy;
        // Let the board finish painting before its pixels are copied.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        result = WriteDiagram(board, *path, *format);
    }
    Prompts::Message(parent, result.ok ? kDiagramSaved : "The diagram was not saved: " + result.error);
    return result.ok;
}

}  // namespace merrowin
