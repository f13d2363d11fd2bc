// A shared library that is not the board control: it exports a function, but none of the
// control's entry points.
extern "C" int not_a_board_control()
{
    return 42;
}
