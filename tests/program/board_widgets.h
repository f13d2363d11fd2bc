#pragma once
// The board control's squares as a user finds them on the screen, for tests that drag men
// without knowing the control's classes: the 64 children of one panel that share one
// size, named by where they stand (White at the bottom).
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

inline std::map<std::string, QWidget*> BoardSquares(QWidget& control)
{
    for (QWidget* panel : control.findChildren<QWidget*>()) {
        std::map<std::pair<int, int>, std::vector<QWidget*>> bySize;
        for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            bySize[{child->width(), child->height()}].push_back(child);
        for (auto& [size, squares] : bySize) {
            if (squares.size() != 64)
                continue;
            std::ranges::sort(squares, [](QWidget* a, QWidget* b) {
                return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
            });
            std::map<std::string, QWidget*> named;
            for (int i = 0; i < 64; ++i)
                named[std::string{static_cast<char>('a' + i % 8), static_cast<char>('8' - i / 8)}] = squares[i];
            return named;
        }
    }
    return {};
}

// Drags the man on square from to square to, as the mouse does it.
inline void DragMan(QWidget& control, const std::string& from, const std::string& to)
{
    auto squares = BoardSquares(control);
    QWidget* source = squares.at(from);
    QWidget* target = squares.at(to);
    QTest::mousePress(source, Qt::LeftButton, {}, source->rect().center());
    QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFromGlobal(target->mapToGlobal(target->rect().center())));
    QApplication::processEvents();
}
