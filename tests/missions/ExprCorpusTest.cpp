// Replays the inputs the fuzzer found interesting. Each file is one fuzz input: the first byte picks
// the level (odd: number) and the variable values, the rest is the text. Every one must give a tree
// that evaluates, or raise ParseException; anything else fails here as it failed under the fuzzer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "missions/expr/Parser.h"

using namespace shark;

namespace {

std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(SHARK_EXPR_CORPUS, ec)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ExprCorpus, EveryInputParsesOrIsRefused) {
    const std::vector<std::filesystem::path> files = CorpusFiles();
    ASSERT_FALSE(files.empty()) << "no corpus in " << SHARK_EXPR_CORPUS;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (data.empty()) continue;
        const auto mode = static_cast<unsigned char>(data[0]);
        const std::string text = data.substr(1);

        Parser parser;
        auto context = parser.ExpressionContext();
        context->Item("fish")->Set(static_cast<double>(mode >> 1));
        context->Item("sharks")->Set(static_cast<double>(mode & 7));
        context->Item("notshark")->Set((mode & 2) != 0);
        try {
            if (mode & 1) {
                (void)parser.ParseNumber(text).GetNumber();
            } else {
                (void)parser.Parse(text).GetResult();
            }
        } catch (const ParseException&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << file.filename() << ": " << e.what();
        }
    }
}

}  // namespace
