/*
 * Hands the four channels over unchanged and in the same order, so neither direction scales or
 * clamps.
 */
#include "ui/ColorConversion.h"

namespace Talvorn::Ui {

Engine::Color ToEngineColor(const Marrowgate::Data::Color& color) {
    return Engine::Color{color.r, color.g, color.b, color.a};
}

Marrowgate::Data::Color ToDataColor(const Engine::Color& color) {
    return Marrowgate::Data::Color{color.r, color.g, color.b, color.a};
}

} // namespace Talvorn::Ui
