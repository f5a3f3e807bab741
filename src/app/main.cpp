#include "engine/Log.h"

int main() {
    Talvorn::Engine::Log::Info("Talvorn");
    return 0;
}
