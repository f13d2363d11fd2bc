#pragma once
// Random legal games for the batch benchmarks, from a seed: the positions along them as
// FEN, and whole games as PGN text with tags, made with the control's own move generator.
#include <random>
#include <string>
#include <vector>

#include "control/chess/movegen.h"
#include "control/notation/fen.h"
#include "control/notation/san.h"

// Plays up to plies random legal moves from the start; stops early at mate or stalemate.
inline std::vector<velmora::Position> random_line(std::mt19937& random, int plies, std::vector<std::string>* sans = nullptr)
{
    std::vector<velmora::Position> line{velmora::Position::starting()};
    for (int i = 0; i < plies; ++i) {
        const velmora::MoveList moves = velmora::legal_moves(line.back());
        if (moves.empty())
            break;
        const velmora::Move move = moves[static_cast<int>(random() % static_cast<unsigned>(moves.size()))];
        if (sans)
            sans->push_back(velmora::make_san(line.back(), move));
        line.push_back(velmora::play(line.back(), move));
    }
    return line;
}

// count positions, each from a random game of 1 to 80 plies.
inline std::vector<std::string> random_fens(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::string> fens;
    while (static_cast<int>(fens.size()) < count)
        fens.push_back(velmora::make_fen(random_line(random, 1 + static_cast<int>(random() % 80)).back()));
    return fens;
}

// A PGN database of count random games of 10 to 120 plies, with players' names.
inline std::string random_database(int count, unsigned seed)
{
    const char* names[] = {"Carlsen, Magnus", "Polgar, Judit", "Tal, Mikhail", "Kasparov, Garry", "Hou, Yifan",
                           "Anand, Viswanathan", "Müller, Karl", "O'Kelly, Alberic", "Botvinnik, Mikhail", "Dzindzi, Maia"};
    std::mt19937 random(seed);
    std::string text;
    for (int game = 1; game <= count; ++game) {
        std::vector<std::string> sans;
        random_line(random, 10 + static_cast<int>(random() % 111), &sans);
        text += "[Event \"Random " + std::to_string(game) + "\"]\n[Site \"?\"]\n[Date \"2024.??.??\"]\n[Round \""
                + std::to_string(game) + "\"]\n[White \"" + names[random() % 10] + "\"]\n[Black \"" + names[random() % 10]
                + "\"]\n[Result \"*\"]\n\n";
        std::string line;
        for (std::size_t i = 0; i < sans.size(); ++i) {
            const std::string word = (i % 2 ? "" : std::to_string(i / 2 + 1) + ". ") + sans[i];
            if (line.size() + word.size() > 78) {
                text += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        text += line + (line.empty() ? "" : " ") + "*\n\n";
    }
    return text;
}
