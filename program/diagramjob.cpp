#include "program/diagramjob.h"

#include <QCoreApplication>
#include <filesystem>
#include <optional>

#include "program/batchplan.h"
#include "program/diagramboard.h"
#include "program/pendingwrites.h"

namespace merrowin {

namespace {

class StreamOutput : public JobOutput {
public:
    explicit StreamOutput(std::ostream& err) : m_err(err) {}
    std::ostream& Messages() override { return m_err; }

private:
    std::ostream& m_err;
};

DiagramLook look_of(const CommandLine& line)
{
    return DiagramLook{line.size, line.flip, !line.noLabels, !line.noCaptured};
}

DiagramSize size_of(const CommandLine& line)
{
    return DiagramSize(line.scale, line.scaled.width);
}

int run_single(DiagramBoard& board, const CommandLine& line, std::ostream& err)
{
    std::string error;
    if (!line.fen.empty() && !board.SetFen(line.fen, error)) {
        err << "merrowin: " << error << "\n";
        return board.CanLoadPositions() ? ExitBadArguments : ExitNoControl;
    }
    if (!line.pgn.empty() && !board.SetGame(line.pgn, line.ply, error)) {
        err << "merrowin: " << error << "\n";
        return board.CanLoadPositions() ? ExitWriteFailed : ExitNoControl;
    }
    const velmora::WriteResult result = board.Write(line.out, size_of(line)).get();
    if (!result.ok) {
        err << "merrowin: " << result.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

// Makes the folders of a name made from a template, which the user could not make ahead.
bool make_folder_of(const std::string& path, std::string& error)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code failed;
    if (folder.empty() || std::filesystem::is_directory(folder, failed))
        return true;
    std::filesystem::create_directories(folder, failed);
    if (failed)
        error = "cannot make the folder " + folder.string() + ": " + failed.message();
    return !failed;
}

int run_plan(DiagramBoard& board, const CommandLine& line, const BatchPlan& plan, JobOutput& output)
{
    std::ostream& err = output.Messages();
    const bool games = line.scaled.allGames;
    const std::string source = games ? line.pgn : line.batch;
    if (!plan.refusal.empty()) {
        err << "merrowin: " << plan.refusal << "\n";
        return ExitBadArguments;
    }
    for (const BatchProblem& problem : plan.problems)
        err << "merrowin: " << source << ":" << problem.number << ": " << problem.reason << "\n";
    bool badLine = false, unreadable = false;
    PendingWrites writes(err);
    output.Planned(plan.items.size());
    std::size_t done = 0;
    for (const BatchItem& item : plan.items) {
        const std::string where = games ? source + ": game " + std::to_string(item.number) + ": "
                                        : source + ":" + std::to_string(item.number) + ": ";
        std::string error;
        if (!(games ? board.SetGameText(item.position, line.ply, error) : board.SetFen(item.position, error))) {
            err << "merrowin: " << where << error << "\n";
            if (!board.CanLoadPositions()) {
                writes.Finish();
                return ExitNoControl;
            }
            (games ? unreadable : badLine) = true;
        } else if (item.named && !make_folder_of(item.output, error)) {
            err << "merrowin: " << where << error << "\n";
            unreadable = true;
        } else {
            writes.WaitFor(item.output);
            writes.Add(where, item.output, board.Write(item.output, size_of(line)));
        }
        DeleteDeferredObjects();
        output.Done(++done);
    }
    const bool written = writes.Finish();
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int RunDiagramJob(const CommandLine& line, const ControlEntryPoints& entry, JobOutput& output)
{
    int status = ExitOk;
    {
        DiagramBoard board(entry, look_of(line));
        if (line.batch.empty() && !line.scaled.allGames) {
            status = run_single(board, line, output.Messages());
        } else {
            const std::optional<BatchPlan> plan = PlanDiagramJob(line, output.Messages());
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
