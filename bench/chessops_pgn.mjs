// Parses PGN files with chessops and replays every move of every line of the first game,
// as a peer for bench_pgn_load. For each file given it prints one line:
//   <games> <plies replayed> <median CPU milliseconds per load>
// Usage: node chessops_pgn.mjs a.pgn b.pgn ...   (chessops found in the node_modules
// folder NODE_PATH names; chessops is an ES module, which NODE_PATH alone does not reach)
import fs from 'fs';
import path from 'path';
import { pathToFileURL } from 'url';

const modules = process.env.NODE_PATH || '/tmp/chessops/node_modules';
const esm = (name) => import(pathToFileURL(path.join(modules, 'chessops', 'dist', 'esm', name)).href);
const { parsePgn, startingPosition } = await esm('pgn.js');
const { parseSan } = await esm('san.js');

// Parses the whole text (every game) and replays the first game's tree, a line at a time
// from an explicit stack; gives the games and the plies replayed.
function load(text) {
    const games = parsePgn(text);
    if (games.length === 0)
        return [0, 0];
    const game = games[0];
    const start = startingPosition(game.headers);
    if (start.isErr)
        return [games.length, 0];
    let plies = 0;
    const stack = [[game.moves, start.value]];
    while (stack.length > 0) {
        const [node, position] = stack.pop();
        for (const child of node.children) {
            const next = position.clone();
            const move = parseSan(next, child.data.san);
            if (!move)
                continue;
            next.play(move);
            ++plies;
            stack.push([child, next]);
        }
    }
    return [games.length, plies];
}

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

for (const file of process.argv.slice(2)) {
    const text = fs.readFileSync(file, 'utf8');
    const [games, plies] = load(text);
    // CPU time of the process (every thread: the collector's too), as the control's side
    // is timed: on a shared machine the wall time counts the other programs' turns.
    const cpuMs = (since) => {
        const used = process.cpuUsage(since);
        return (used.user + used.system) / 1e3;
    };
    const times = [];
    for (let run = 0; run < 7; ++run) {
        let loads = 0;
        const start = process.cpuUsage();
        let ms = 0;
        while (loads < 1 || ms < 200) {
            load(text);
            ++loads;
            ms = cpuMs(start);
        }
        times.push(ms / loads);
    }
    console.log(`${games} ${plies} ${median(times).toFixed(3)}`);
}
