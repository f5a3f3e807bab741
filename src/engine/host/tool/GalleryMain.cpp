// The toolkit gallery on its own: `talvorn_gallery` opens the window; `talvorn_gallery --headless
// --script FILE --out DIR` runs a script against it and writes its screenshots.

#include "engine/host/HostedApp.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App cli{"Talvorn toolkit gallery"};
    Talvorn::Engine::HostedAppOptions options;
    std::string assets = TALVORN_ASSETS_DIR;
    cli.add_flag("--headless", options.headless, "Run without a window, driven by --script");
    cli.add_option("--script", options.script, "Input script for the headless run");
    cli.add_option("--out", options.outputDirectory, "Folder for the script's screenshots");
    cli.add_option("--assets", assets, "Assets folder (language tables)");
    cli.add_option("--measure-seconds", options.measureSeconds,
                   "Window: log the frame rate after this long, then quit");
    cli.add_flag("--auto-scroll", options.autoScroll, "Window: sweep the scroll view while measuring");
    CLI11_PARSE(cli, argc, argv);
    return Talvorn::Engine::HostedApp::RunGallery(options, assets);
}
