#pragma once
// The program's modal prompts: message boxes, a yes/no question, the file-open and
// file-save dialogs, the colour dialog, the chess font chooser and the chooser of a game
// in a file of several. In the program each is a real Qt window that
// waits for the user. Tests arm the hook: a prompt is then recorded and answered with the
// first queued answer of its kind, or with the answer that only closes it (OK, No, Cancel),
// so no test ever blocks.
//
//   ScopedPrompts prompts;
//   Prompts::Queue(PromptAnswer::SaveAs("/tmp/x/board.png"));
//   window.SaveDiagram();
//   EXPECT_EQ(Prompts::Shown().back().text, "Diagram saved.");
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace merrowin {

enum class PromptKind { Message, Question, SaveFile, Color, Font, OpenFile, ChooseGame };

// What a file dialog is opened with. The filter may hold several, separated by ";;"; the
// first is chosen at first.
struct SaveFileRequest {
    std::string title;
    std::string directory;
    std::string fileName;
    std::string filter;
};

// A file chosen in a file dialog, with the filter chosen with it.
struct ChosenFile {
    std::string path;
    std::string filter;
};

// One line of the game chooser: the game's White, Black, Event and Result.
using GameRow = std::vector<std::string>;

struct PromptAnswer {
    PromptKind kind = PromptKind::Message;
    bool accept = true;       // false: Cancel or No
    std::string text;         // SaveFile, OpenFile: the path; Font: the font's name
    std::string filter;       // SaveFile: the filter chosen; empty takes the first
    std::int32_t color = 0;   // Color: red in the lowest byte
    std::size_t index = 0;    // ChooseGame: the game chosen, from 0

    static PromptAnswer Yes();
    static PromptAnswer No();
    static PromptAnswer SaveAs(const std::string& path, const std::string& filter = "");
    static PromptAnswer OpenAs(const std::string& path);
    static PromptAnswer CancelOpen();
    static PromptAnswer Game(std::size_t index);
    static PromptAnswer CancelGame();
    static PromptAnswer CancelSave();
    static PromptAnswer Color(std::int32_t color);
    static PromptAnswer CancelColor();
    static PromptAnswer Font(const std::string& name);
    static PromptAnswer CancelFont();
};

struct PromptRecord {
    PromptKind kind = PromptKind::Message;
    std::string text;          // the message or question, or the dialog's title
    SaveFileRequest request;   // SaveFile and OpenFile only
    std::int32_t color = 0;    // Color: the colour the dialog starts from
    std::vector<GameRow> games;  // ChooseGame: the lines offered
};

class Prompts {
public:
    static void Arm();
    static void Disarm();
    static bool Armed();
    static void Queue(const PromptAnswer& answer);
    static std::size_t Unused();
    static const std::vector<PromptRecord>& Shown();
    static void ClearShown();

    // A message box with one OK button.
    static void Message(QWidget* parent, const std::string& text);
    // A question with Yes and No; true for Yes.
    static bool Question(QWidget* parent, const std::string& text);
    // The chosen path, or nullopt when the dialog was cancelled.
    static std::optional<std::string> SaveFile(QWidget* parent, const SaveFileRequest& request);
    // The chosen path and filter, or nullopt when the dialog was cancelled.
    static std::optional<ChosenFile> SaveFileAs(QWidget* parent, const SaveFileRequest& request);
    // The chosen existing file, or nullopt when the dialog was cancelled.
    static std::optional<std::string> OpenFile(QWidget* parent, const SaveFileRequest& request);
    // The chosen colour, or nullopt when cancelled. The dialog starts from `current`.
    static std::optional<std::int32_t> Color(QWidget* parent, const std::string& title, std::int32_t current);
    // The game chosen from a file's games, from 0, or nullopt when cancelled.
    static std::optional<std::size_t> ChooseGame(QWidget* parent, const std::vector<GameRow>& games);
    // The chosen chess font's name, or nullopt when cancelled.
    static std::optional<std::string> ChessFont(QWidget* parent, const std::string& current);
};

class ScopedPrompts {
public:
    ScopedPrompts() { Prompts::Arm(); }
    ~ScopedPrompts() { Prompts::Disarm(); }
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;
};

}  // namespace merrowin
