// Loads one PGN game with chess.js loadPgn again and again and prints how many plies per
// second that takes (the median of several runs), for bench_play to compare against.
// Usage: node chessjs_loadpgn.js game.pgn   (chess.js found through NODE_PATH)
'use strict';
const fs = require('fs');
const { Chess } = require('chess.js');

const pgn = fs.readFileSync(process.argv[2], 'utf8');
const chess = new Chess();
chess.loadPgn(pgn);
const plies = chess.history().length;

const runs = [];
for (let run = 0; run < 7; ++run) {
    let loads = 0;
    const start = process.hrtime.bigint();
    let seconds = 0;
    while (seconds < 0.3) {
        chess.loadPgn(pgn);
        ++loads;
        seconds = Number(process.hrtime.bigint() - start) / 1e9;
    }
    runs.push((loads * plies) / seconds);
}
runs.sort((a, b) => a - b);
console.log(`${plies} ${Math.round(runs[Math.floor(runs.length / 2)])}`);
