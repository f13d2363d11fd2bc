// Loads one PGN game with chess.js loadPgn again and again and prints the number of plies
// and how many plies per second that takes by the clock and by the process's CPU time
// (the medians of several runs), for bench_play to compare against.
// Usage: node chessjs_loadpgn.js game.pgn   (chess.js found through NODE_PATH)
'use strict';
const fs = require('fs');
const { Chess } = require('chess.js');

const pgn = fs.readFileSync(process.argv[2], 'utf8');
const chess = new Chess();
chess.loadPgn(pgn);
const plies = chess.history().length;

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const wall = [];
const cpu = [];
for (let run = 0; run < 9; ++run) {
    let loads = 0;
    const start = process.hrtime.bigint();
    const cpuStart = process.cpuUsage();
    let seconds = 0;
    while (seconds < 0.2) {
        chess.loadPgn(pgn);
        ++loads;
        seconds = Number(process.hrtime.bigint() - start) / 1e9;
    }
    const used = process.cpuUsage(cpuStart);
    wall.push((loads * plies) / seconds);
    cpu.push((loads * plies) / ((used.user + used.system) / 1e6));
}
console.log(`${plies} ${Math.round(median(wall))} ${Math.round(median(cpu))}`);
