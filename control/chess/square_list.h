#pragma once
// A short list of squares that lives on the stack.
#include <array>
#include <cstdint>
#include <string>

#include "control/chess/types.h"
#include "control/chess/run_time_error.h"

namespace velmora {

// A short list of squares in the order they were found. 32 places hold the longest list
// a man can have (a queen reaches 27 squares).
struct square_list {
    std::array<std::int8_t, 32> squares{};
    int count = 0;

    void add(int square)
    {
        if (count >= static_cast<int>(squares.size()))
            throw run_time_error("square list full");
        squares[count++] = static_cast<std::int8_t>(square);
    }
    bool contains(int square) const
    {
        for (int i = 0; i < count; ++i)
            if (squares[i] == square)
                return true;
        return false;
    }
    const std::int8_t* begin() const { return squares.data(); }
    const std::int8_t* end() const { return squares.data() + count; }
    // The square names run together ("e3e4").
    std::string text() const
    {
        std::string result;
        result.reserve(static_cast<size_t>(count) * 2);
        for (int square : *this)
            append_square_name(result, square);
        return result;
    }
};

}  // namespace velmora
