#include "ui/Beep.h"

#include <QApplication>

#include <utility>

namespace uc3842 {

namespace {
std::function<void()>& Sound() {
    static std::function<void()> sound;
    return sound;
}
} // namespace

void Beep() {
    if (const auto& sound = Sound())
        sound();
    else
        QApplication::beep();
}

std::function<void()> SetBeepSound(std::function<void()> sound) {
    return std::exchange(Sound(), std::move(sound));
}

} // namespace uc3842
