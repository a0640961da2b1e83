// Designers' and developers' commands: one program, one subcommand per job.
// A new command: add a function that registers a CLI11 subcommand and its callback, and call it below.

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/Device.h"
#include "platform/Log.h"

namespace {
void AddVersion(CLI::App& tools) {
    tools.add_subcommand("version", "Print the game's version, identifier and engine version")->callback([] {
        std::cout << shark::Application::Version() << " " << shark::Application::Identifier() << " "
                  << shark::Application::EngineVersion() << "\n";
    });
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App tools{"Shark designers' and developers' tools", "shark-tools"};
    tools.require_subcommand(1);
    AddVersion(tools);
    try {
        tools.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << tools.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "shark-tools: " << e.what() << "\n\n" << tools.help();
        return 2;
    }
    return 0;
}
