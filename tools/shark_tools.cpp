// Designers' and developers' commands: one program, one subcommand per job.
// A new command: add a function that registers a CLI11 subcommand and its callback, and call it below.

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "ChunkCommand.h"
#include "EconomyCommands.h"
#include "ExprCommand.h"
#include "LandCommand.h"
#include "MissionsCommand.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace {
void AddVersion(CLI::App& tools) {
    tools.add_subcommand("version", "Print the game's version, identifier and engine version")->callback([] {
        std::cout << shark::Application::Version() << " " << shark::Application::Identifier() << " "
                  << shark::Application::EngineVersion() << "\n";
    });
}
void AddExpr(CLI::App& tools, int& exitCode) {
    auto* cmd = tools.add_subcommand("expr", "Evaluate a mission expression with chosen variable values");
    auto number = std::make_shared<bool>(false);
    auto text = std::make_shared<std::string>();
    auto assignments = std::make_shared<std::vector<std::string>>();
    cmd->add_flag("--number", *number, "Parse at the number level and print the value");
    cmd->add_option("text", *text, "The expression (after -- when it begins with '-')")->required();
    cmd->add_option("assignments", *assignments, "Variables as name=value (true, false or a number)");
    cmd->callback([=, &exitCode] { exitCode = shark::RunExprCommand(*number, *text, *assignments, std::cout, std::cerr); });
}
void AddMissions(CLI::App& tools, int& exitCode) {
    auto* missions = tools.add_subcommand("missions", "Mission catalogue commands");
    missions->require_subcommand(1);
    auto* check = missions->add_subcommand("check", "Check a mission catalogue; one line per problem");
    auto file = std::make_shared<std::string>();
    check->add_option("file", *file, "The catalogue (JSON)")->required();
    check->callback([file, &exitCode] { exitCode = shark::RunMissionsCheck(*file, std::cout); });
}
// CLI11 answers a word that names no subcommand with "A subcommand is required", as if none were given;
// the word and the choices say what went wrong. Nothing when the words name subcommands all the way.
std::optional<std::string> UnknownSubcommand(CLI::App& tools, int argc, char** argv) {
    CLI::App* at = &tools;
    std::string path = "shark-tools";
    for (int i = 1; i < argc && at->get_require_subcommand_min() > 0; ++i) {
        const std::string word = argv[i];
        if (word.empty() || word[0] == '-') return std::nullopt;  // an option: CLI11's own message
        const auto found = at->get_subcommands([&](CLI::App* sub) { return sub->check_name(word); });
        if (found.empty()) {
            std::string names;
            for (const CLI::App* sub : at->get_subcommands({}))
                names += (names.empty() ? "" : ", ") + sub->get_name();
            return path + ": unknown subcommand \"" + word + "\" (one of: " + names + ")";
        }
        at = found.front();
        path += " " + at->get_name();
    }
    return std::nullopt;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App tools{"Shark designers' and developers' tools", "shark-tools"};
    tools.require_subcommand(1);
    AddVersion(tools);
    shark::AddEconomyCommands(tools);
    int exitCode = 0;
    AddExpr(tools, exitCode);
    AddMissions(tools, exitCode);
    shark::AddLandCommand(tools, exitCode);
    shark::AddLandPackCommand(tools, exitCode);
    shark::AddChunkCommand(tools, exitCode);
    if (const auto unknown = UnknownSubcommand(tools, argc, argv)) {
        std::cerr << *unknown << "\n";
        return 2;
    }
    try {
        tools.parse(argc, argv);
    } catch (const CLI::RuntimeError& e) {
        // A command that ran and failed: its message, without the usage text.
        std::cerr << "shark-tools: " << e.what() << "\n";
        return e.get_exit_code();
    } catch (const CLI::CallForHelp&) {
        std::cout << tools.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "shark-tools: " << e.what() << "\n\n" << tools.help();
        return 2;
    }
    return exitCode;
}
