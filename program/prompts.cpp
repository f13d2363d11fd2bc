/*
 * Routes each prompt either to a real Qt dialog or, while Arm has set the global flag, to hooked,
 * which records it in g_shown and answers it from the g_answers queue. Queued answers are matched
 * by kind only, so answers of other kinds keep their place. The state is process-wide and shared
 * by every caller. Colour values pack red in the low byte, green next and blue above.
 */
#include "program/prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <deque>

#include "program/fontchooser.h"
#include "program/gamechooser.h"

namespace merrowin {

namespace {

bool g_armed = false;
std::deque<PromptAnswer> g_answers;
std::vector<PromptRecord> g_shown;

// Gives and removes the first queued answer of this kind, skipping others: with Yes, SaveAs and No
// queued, a Question takes Yes and the next Question takes No.
std::optional<PromptAnswer> take(PromptKind kind)
{
    for (auto it = g_answers.begin(); it != g_answers.end(); ++it) {
        if (it->kind == kind) {
            PromptAnswer answer = *it;
            g_answers.erase(it);
            return answer;
        }
    }
    return std::nullopt;
}

// Records a prompt and gives the hook's answer to it (an unaccepted one when none is queued).
PromptAnswer hooked(PromptKind kind, const std::string& text, const SaveFileRequest& request = {},
                    std::int32_t color = 0, const std::vector<GameRow>& games = {})
{
    // The prompt is recorded before it is answered, so Shown lists it even when no answer was
    // queued.
    g_shown.push_back(PromptRecord{kind, text, request, color, games});
    if (auto answer = take(kind))
        return *answer;
    // With no answer queued every prompt is refused: Question reads No, and the file, colour, font
    // and game prompts give nullopt.
    PromptAnswer closing;
    closing.kind = kind;
    closing.accept = false;
    return closing;
}

PromptAnswer make(PromptKind kind, bool accept, const std::string& text = "", std::int32_t color = 0)
{
    PromptAnswer a;
    a.kind = kind;
    a.accept = accept;
    a.text = text;
    a.color = color;
    return a;
}

}  // namespace

PromptAnswer PromptAnswer::Yes() { return make(PromptKind::Question, true); }
PromptAnswer PromptAnswer::No() { return make(PromptKind::Question, false); }
PromptAnswer PromptAnswer::SaveAs(const std::string& path, const std::string& filter)
{
    PromptAnswer answer = make(PromptKind::SaveFile, true, path);
    answer.filter = filter;
    return answer;
}
PromptAnswer PromptAnswer::OpenAs(const std::string& path) { return make(PromptKind::OpenFile, true, path); }
PromptAnswer PromptAnswer::CancelOpen() { return make(PromptKind::OpenFile, false); }
PromptAnswer PromptAnswer::Game(std::size_t index)
{
    PromptAnswer answer = make(PromptKind::ChooseGame, true);
    answer.index = index;
    return answer;
}
PromptAnswer PromptAnswer::CancelGame() { return make(PromptKind::ChooseGame, false); }
PromptAnswer PromptAnswer::CancelSave() { return make(PromptKind::SaveFile, false); }
PromptAnswer PromptAnswer::Color(std::int32_t color) { return make(PromptKind::Color, true, "", color); }
PromptAnswer PromptAnswer::CancelColor() { return make(PromptKind::Color, false); }
PromptAnswer PromptAnswer::Font(const std::string& name) { return make(PromptKind::Font, true, name); }
PromptAnswer PromptAnswer::CancelFont() { return make(PromptKind::Font, false); }

void Prompts::Arm()
{
    g_armed = true;
}

void Prompts::Disarm()
{
    g_armed = false;
    g_answers.clear();
    g_shown.clear();
}

bool Prompts::Armed()
{
    return g_armed;
}

void Prompts::Queue(const PromptAnswer& answer)
{
    g_answers.push_back(answer);
}

std::size_t Prompts::Unused()
{
    return g_answers.size();
}

const std::vector<PromptRecord>& Prompts::Shown()
{
    return g_shown;
}

void Prompts::ClearShown()
{
    g_shown.clear();
}

void Prompts::Message(QWidget* parent, const std::string& text)
{
    if (g_armed) {
        // Armed, a Message still consumes a queued Message answer, though the answer is not used.
        hooked(PromptKind::Message, text);
        return;
    }
    QMessageBox::information(parent, QApplication::applicationDisplayName(), QString::fromStdString(text));
}

bool Prompts::Question(QWidget* parent, const std::string& text)
{
    if (g_armed)
        return hooked(PromptKind::Question, text).accept;
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// SaveFile is SaveFileAs without the chosen filter; armed, both go through the same hook.
std::optional<std::string> Prompts::SaveFile(QWidget* parent, const SaveFileRequest& request)
{
    const auto chosen = SaveFileAs(parent, request);
    return chosen ? std::optional(chosen->path) : std::nullopt;
}

namespace {

// The filters of a request, the first chosen at first.
QStringList filters_of(const SaveFileRequest& request)
{
    // Empty parts are dropped: "PNG (*.png);;SVG (*.svg)" gives two filters, and an empty filter
    // gives none.
    return QString::fromStdString(request.filter).split(";;", Qt::SkipEmptyParts);
}

std::optional<ChosenFile> run_file_dialog(QWidget* parent, const SaveFileRequest& request, bool save)
{
    // Starts in request.directory; save mode accepts a name that does not yet exist, open mode
    // only an existing file.
    QFileDialog dialog(parent, QString::fromStdString(request.title), QString::fromStdString(request.directory));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks about replacing a file itself, after it knows the name is usable.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters_of(request));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    // A rejected dialog or one with no selection counts as cancelled; only the first selected file
    // is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenFile{dialog.selectedFiles().first().toStdString(), dialog.selectedNameFilter().toStdString()};
}

}  // namespace

std::optional<ChosenFile> Prompts::SaveFileAs(QWidget* parent, const SaveFileRequest& request)
{
    if (g_armed) {
        const PromptAnswer answer = hooked(PromptKind::SaveFile, request.title, request);
        if (!answer.accept)
            return std::nullopt;
        const QStringList filters = filters_of(request);
        const std::string first = filters.isEmpty() ? "" : filters.first().toStdString();
        // An answer without a filter takes the request's first one, or an empty one when the
        // request has none.
        return ChosenFile{answer.text, answer.filter.empty() ? first : answer.filter};
    }
    return run_file_dialog(parent, request, true);
}

std::optional<std::string> Prompts::OpenFile(QWidget* parent, const SaveFileRequest& request)
{
    if (g_armed) {
        // Armed, the answer's filter is ignored and only its path is given.
        const PromptAnswer answer = hooked(PromptKind::OpenFile, request.title, request);
        return answer.accept ? std::optional(answer.text) : std::nullopt;
    }
    const auto chosen = run_file_dialog(parent, request, false);
    return chosen ? std::optional(chosen->path) : std::nullopt;
}

std::optional<std::size_t> Prompts::ChooseGame(QWidget* parent, const std::vector<GameRow>& games)
{
    if (g_armed) {
        const PromptAnswer answer = hooked(PromptKind::ChooseGame, "Choose a Game", {}, 0, games);
        // An accepted answer whose index is past the offered games reads as cancelled.
        return answer.accept && answer.index < games.size() ? std::optional(answer.index) : std::nullopt;
    }
    GameChooser chooser(games, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.Chosen();
}

std::optional<std::int32_t> Prompts::Color(QWidget* parent, const std::string& title, std::int32_t current)
{
    if (g_armed) {
        const PromptAnswer answer = hooked(PromptKind::Color, title, {}, current);
        return answer.accept ? std::optional(answer.color) : std::nullopt;
    }
    // Unpacks red, green and blue from the low bytes: 0x0080FF starts at red 255, green 128, blue
    // 0.
    const QColor start(current & 0xFF, (current >> 8) & 0xFF, (current >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, parent, QString::fromStdString(title));
    if (!chosen.isValid())
        return std::nullopt;
    // Packs back the same way: red 255, green 128, blue 0 gives 255 + 32768 = 33023, which is
    // 0x0080FF.
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

std::optional<std::string> Prompts::ChessFont(QWidget* parent, const std::string& current)
{
    if (g_armed) {
        // Armed, the record carries only the title; the current font is not recorded.
        const PromptAnswer answer = hooked(PromptKind::Font, "Chess Font");
        return answer.accept ? std::optional(answer.text) : std::nullopt;
    }
    FontChooser chooser(current, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.Chosen();
}

}  // namespace merrowin
