/*
 * Runs the command line's diagram work on one DiagramBoard built from the line's look. It draws
 * either a single diagram from --fen and --pgn, or every item of a plan read from a batch list or
 * a database. For each position it sets the board, reports the control's prompts and the game's
 * notes with where they came from, draws the line's marks and writes the picture, or an animation
 * for --animate. Batch writes are handed to PendingWrites and finished at the end, and deferred
 * deletions are run after each item and after the board is gone, since no event loop runs them.
 * The exit status ranks bad arguments above failed writes.
 */
#include "program/diagramjob.h"

#include <QCoreApplication>
#include <filesystem>
#include <optional>

#include "program/batchplan.h"
#include "program/diagramboard.h"
#include "program/gameanimation.h"
#include "program/pendingwrites.h"

namespace merrowin {

namespace {

// A JobOutput that sends messages to one stream and keeps the base class's empty Planned and Done,
// so no progress is shown; the stream must outlive it.
class StreamOutput : public JobOutput {
public:
    explicit StreamOutput(std::ostream& err) : m_err(err) {}
    std::ostream& Messages() override { return m_err; }

private:
    std::ostream& m_err;
};

// The no- flags are turned into show flags; a size of 0 and empty colours leave the settings
// file's own.
DiagramLook look_of(const CommandLine& line)
{
    return DiagramLook{line.size, line.flip, !line.noLabels, !line.noCaptured, line.drawn.colors};
}

// An animation tints each ply's move unless the line names a last move of its own.
DiagramMarks marks_of(const CommandLine& line)
{
    const DiagramOptions& d = line.drawn;
    // Without --animate an empty last move stays empty, so nothing is tinted.
    const std::string lastMove = d.animate && d.lastMove.empty() ? "auto" : d.lastMove;
    return DiagramMarks{d.arrows, d.squares, lastMove, d.check};
}

DiagramSize size_of(const CommandLine& line)
{
    return DiagramSize(line.scale, line.scaled.width);
}

// The whole GIF is built in memory first, and a failed animation returns before anything is
// written, so line.out is left as it was.
velmora::WriteResult write_animation(DiagramBoard& board, const CommandLine& line)
{
    const DiagramOptions& d = line.drawn;
    AnimationPlan plan = PlanWithDelay(d.delay);
    // The board already shows ply --from (see show_game), so --from 4 --to 10 gives plies = 6;
    // with --to left at -1 the plan's own count stands.
    if (d.to >= 0)
        plan.plies = d.to - d.from;
    plan.size = size_of(line);
    QByteArray bytes;
    std::string error;
    if (AnimateGame(board, plan, bytes, error) != AnimationOutcome::Done)
        return {false, error};
    return velmora::WriteFileAtomically(line.out, bytes);
}

// Writes the prompts the control answered since the last report, each after where; their
// number.
std::size_t report_prompts(DiagramBoard& board, std::ostream& err, const std::string& where)
{
    // TakePrompts empties the board's list, so each prompt is reported once; the count lets
    // callers tell whether the input made the control complain.
    const std::vector<std::string> prompts = board.TakePrompts();
    for (const std::string& prompt : prompts)
        err << "merrowin: " << where << "the board control said: " << prompt << "\n";
    return prompts.size();
}

void report_notes(const std::vector<std::string>& notes, std::ostream& err, const std::string& where)
{
    for (const std::string& note : notes)
        err << "merrowin: " << where << note << "\n";
}

// Shows the position of the --pgn game. A game read in part is drawn at a ply before what
// could not be read, with the reason on stderr and exit status 0; the control's prompts
// while it loads say no more than that.
int show_game(DiagramBoard& board, const CommandLine& line, std::ostream& err)
{
    std::string error;
    std::vector<std::string> notes;
    // An animation starts at --from, its first frame; otherwise --ply is used, where a negative
    // ply shows the game's last position.
    const GameShown shown = board.SetGame(line.pgn, line.drawn.animate ? line.drawn.from : line.ply, error, notes);
    // Prompts and notes are reported before the outcome is checked, so they come out even when no
    // position is shown.
    report_prompts(board, err, line.pgn + ": ");
    report_notes(notes, err, line.pgn + ": ");
    if (shown == GameShown::Shown)
        return ExitOk;
    err << "merrowin: " << error << "\n";
    // A control that cannot load games is reported as ExitNoControl first; otherwise an unreadable
    // game counts as a failed write and a missing ply as a bad argument.
    if (!board.CanLoadPositions())
        return ExitNoControl;
    return shown == GameShown::NotRead ? ExitWriteFailed : ExitBadArguments;
}

int run_single(DiagramBoard& board, const CommandLine& line, std::ostream& err)
{
    std::string error;
    // The FEN is set first, and a --pgn game given as well is shown after it.
    if (!line.fen.empty() && !board.SetFen(line.fen, error)) {
        report_prompts(board, err, "");
        err << "merrowin: " << error << "\n";
        // A refused FEN is a bad argument unless the control cannot load positions at all.
        return board.CanLoadPositions() ? ExitBadArguments : ExitNoControl;
    }
    if (!line.pgn.empty()) {
        if (const int status = show_game(board, line, err); status != ExitOk)
            return status;
    }
    // Any other prompt means the input made the control complain: the diagram is still
    // written, and the exit status says the input had errors.
    std::size_t prompts = report_prompts(board, err, "");
    if (!board.Mark(marks_of(line), error)) {
        err << "merrowin: " << error << "\n";
        return ExitBadArguments;
    }
    // A still picture's future is waited on at once, since no further position is to be set up
    // meanwhile.
    const velmora::WriteResult result =
        line.drawn.animate ? write_animation(board, line) : board.Write(line.out, size_of(line)).get();
    // Prompts raised while marking and drawing are added, so the sum decides between ExitOk and
    // ExitBadArguments once the write has succeeded.
    prompts += report_prompts(board, err, "");
    if (!result.ok) {
        err << "merrowin: " << result.error << "\n";
        return ExitWriteFailed;
    }
    return prompts > 0 ? ExitBadArguments : ExitOk;
}

// Makes the folders of a name made from a template, which the user could not make ahead.
bool make_folder_of(const std::string& path, std::string& error)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code failed;
    // A bare file name has an empty parent and needs no folder, and an existing folder is taken as
    // it is.
    if (folder.empty() || std::filesystem::is_directory(folder, failed))
        return true;
    // Makes every missing level, e.g. out/a/b for out/a/b/x.png; failed carries why it could not.
    std::filesystem::create_directories(folder, failed);
    if (failed)
        error = "cannot make the folder " + folder.string() + ": " + failed.message();
    return !failed;
}

int run_plan(DiagramBoard& board, const CommandLine& line, const BatchPlan& plan, JobOutput& output)
{
    std::ostream& err = output.Messages();
    // With --all-games the items are game texts of the --pgn database, otherwise FEN lines of the
    // --batch list; source names whichever it is in messages.
    const bool games = line.scaled.allGames;
    const std::string source = games ? line.pgn : line.batch;
    // A refused plan writes nothing at all.
    if (!plan.refusal.empty()) {
        err << "merrowin: " << plan.refusal << "\n";
        return ExitBadArguments;
    }
    // Problems found while planning are reported but do not stop the items that were read; they
    // still make the final status a bad argument.
    for (const BatchProblem& problem : plan.problems)
        err << "merrowin: " << source << ":" << problem.number << ": " << problem.reason << "\n";
    bool badLine = false, unreadable = false;
    PendingWrites writes(err);
    output.Planned(plan.items.size());
    std::size_t done = 0;
    for (const BatchItem& item : plan.items) {
        // A database item is named as "game N", a list item as source:N.
        const std::string where = games ? source + ": game " + std::to_string(item.number) + ": "
                                        : source + ":" + std::to_string(item.number) + ": ";
        std::string error;
        std::vector<std::string> notes;
        board.ClearMarks();  // each diagram starts from its own line's marks and the options'
        // A game is shown at --ply; a FEN the control refuses counts as NotThere, so it is a bad
        // line like a missing ply.
        const GameShown shown = games ? board.SetGameText(item.position, line.ply, error, notes)
                                : board.SetFen(item.position, error) ? GameShown::Shown : GameShown::NotThere;
        const std::size_t prompts = report_prompts(board, err, where);
        report_notes(notes, err, where);
        if (shown != GameShown::Shown) {
            err << "merrowin: " << where << error << "\n";
            // Without a control that can load positions every item would fail, so the run stops
            // here, after Finish on the writes already started.
            if (!board.CanLoadPositions()) {
                writes.Finish();
                return ExitNoControl;
            }
            (shown == GameShown::NotRead ? unreadable : badLine) = true;
        } else if (prompts > 0 && !games) {
            badLine = true;
        } else if (item.named && !make_folder_of(item.output, error)) {
            err << "merrowin: " << where << error << "\n";
            unreadable = true;
        } else {
            writes.WaitFor(item.output);
            // Mark's result is not looked at: the marks are the line's own, and their text was
            // parsed when the options were read.
            board.Mark(marks_of(line), error);
            writes.Add(where, item.output, board.Write(item.output, size_of(line)));
        }
        // Run after each item so the control's deferred objects do not pile up over a long list.
        DeleteDeferredObjects();
        output.Done(++done);
    }
    const bool written = writes.Finish();
    // Bad arguments outrank failed writes: planning problems or a bad line give ExitBadArguments
    // even when writes failed too.
    if (!plan.problems.empty() || badLine)
        return ExitBadArguments;
    return !written || unreadable ? ExitWriteFailed : ExitOk;
}

}  // namespace

std::optional<BatchPlan> PlanDiagramJob(const CommandLine& line, std::ostream& err)
{
    BatchPlan plan;
    std::string error;
    std::optional<NameTemplate> names;
    // Without --out no template is parsed; the template's fields differ for database games and for
    // list lines.
    if (!line.out.empty())
        names = NameTemplate::Parse(line.out, line.scaled.allGames ? GameNameFields() : ListNameFields(), error);
    const bool read = line.scaled.allGames ? PlanDatabase(line.pgn, *names, line.scaled.shard, plan, error)
                                           : PlanBatchList(line.batch, names ? &*names : nullptr, line.scaled.shard, plan, error);
    if (read)
        return plan;
    err << "merrowin: " << error << "\n";
    return std::nullopt;
}

void DeleteDeferredObjects()
{
    // A null receiver dispatches the DeferredDelete events posted for every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int RunDiagramJob(const CommandLine& line, const ControlEntryPoints& entry, JobOutput& output)
{
    int status = ExitOk;
    {
        DiagramBoard board(entry, look_of(line));
        // The settings file's warnings are given once per job, before any diagram.
        for (const std::string& warning : board.SettingsWarnings())
            output.Messages() << "merrowin: warning: " << warning << "\n";
        if (line.batch.empty() && !line.scaled.allGames) {
            status = run_single(board, line, output.Messages());
        } else {
            const std::optional<BatchPlan> plan = PlanDiagramJob(line, output.Messages());
            // A plan that cannot be read has already been reported by PlanDiagramJob and ends the
            // job as ExitWriteFailed.
            status = plan ? run_plan(board, line, *plan, output) : ExitWriteFailed;
        }
    }
    DeleteDeferredObjects();
    return status;
}

int RunDiagramJob(const CommandLine& line, const ControlEntryPoints& entry, std::ostream& err)
{
    StreamOutput output(err);
    return RunDiagramJob(line, entry, output);
}

}  // namespace merrowin
