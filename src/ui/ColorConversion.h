#pragma once

// The one bridge between the colours the data layers keep (colour table, system colours, saved
// event colours) and the colours the engine draws with. Both are straight RGBA floats from 0 to 1.

#include "color/Color.h"
#include "engine/render/Color.h"

namespace Talvorn::Ui {

Engine::Color ToEngineColor(const Marrowgate::Data::Color& color);
Marrowgate::Data::Color ToDataColor(const Engine::Color& color);

} // namespace Talvorn::Ui
