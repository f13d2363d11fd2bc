#include "program/prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <deque>

#include "program/fontchooser.h"

namespace merrowin {

namespace {

bool g_armed = false;
std::deque<PromptAnswer> g_answers;
std::vector<PromptRecord> g_shown;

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
PromptAnswer hooked(PromptKind kind, const std::string& text, const SaveFileRequest& request = {})
{
    g_shown.push_back(PromptRecord{kind, text, request});
    if (auto answer = take(kind))
        return *answer;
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
PromptAnswer PromptAnswer::SaveAs(const std::string& path) { return make(PromptKind::SaveFile, true, path); }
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

std::optional<std::string> Prompts::SaveFile(QWidget* parent, const SaveFileRequest& request)
{
    if (g_armed) {
        const PromptAnswer answer = hooked(PromptKind::SaveFile, request.title, request);
        return answer.accept ? std::optional(answer.text) : std::nullopt;
    }
    QFileDialog dialog(parent, QString::fromStdString(request.title), QString::fromStdString(request.directory));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks about replacing a file itself, after it knows the name is usable.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QString::fromStdString(request.filter));
    dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::int32_t> Prompts::Color(QWidget* parent, const std::string& title)
{
    if (g_armed) {
        const PromptAnswer answer = hooked(PromptKind::Color, title);
        return answer.accept ? std::optional(answer.color) : std::nullopt;
    }
    const QColor chosen = QColorDialog::getColor(Qt::white, parent, QString::fromStdString(title));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

std::optional<std::string> Prompts::ChessFont(QWidget* parent, const std::string& current)
{
    if (g_armed) {
        const PromptAnswer answer = hooked(PromptKind::Font, "Chess Font");
        return answer.accept ? std::optional(answer.text) : std::nullopt;
    }
    FontChooser chooser(current, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.Chosen();
}

}  // namespace merrowin
