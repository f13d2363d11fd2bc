#pragma once
// The program's modal prompts: message boxes, a yes/no question, the file-save dialog, the
// colour dialog and the chess font chooser. In the program each is a real Qt window that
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

enum class PromptKind { Message, Question, SaveFile, Color, Font };

// What the file-save dialog is opened with.
struct SaveFileRequest {
    std::string title;
    std::string directory;
    std::string fileName;
    std::string filter;
};

struct PromptAnswer {
    PromptKind kind = PromptKind::Message;
    bool accept = true;       // false: Cancel or No
    std::string text;         // SaveFile: the path; Font: the font's name
    std::int32_t color = 0;   // Color: red in the lowest byte

    static PromptAnswer Yes();
    static PromptAnswer No();
    static PromptAnswer SaveAs(const std::string& path);
    static PromptAnswer CancelSave();
    static PromptAnswer Color(std::int32_t color);
    static PromptAnswer CancelColor();
    static PromptAnswer Font(const std::string& name);
    static PromptAnswer CancelFont();
};

struct PromptRecord {
    PromptKind kind = PromptKind::Message;
    std::string text;          // the message or question, or the dialog's title
    SaveFileRequest request;   // SaveFile only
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
    // The chosen colour, or nullopt when cancelled. The dialog opens without a preset.
    static std::optional<std::int32_t> Color(QWidget* parent, const std::string& title);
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
