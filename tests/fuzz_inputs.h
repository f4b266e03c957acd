// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace nalvor::test {

// The seeds of one reader's fuzzer and the inputs that once broke it, fuzz/corpus/KIND and
// fuzz/regressions/KIND, each with its bytes, in the order of their paths.
inline std::vector<std::pair<std::filesystem::path, std::string>> FuzzInputs(const char* kind)
{
    const std::filesystem::path fuzz = NALVOR_SOURCE_DIR "/fuzz";
    std::vector<std::pair<std::filesystem::path, std::string>> inputs;
    for (const char* set : { "corpus", "regressions" }) {
        const std::filesystem::path folder = fuzz / set / kind;
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            inputs.emplace_back(entry.path(),
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

} // namespace nalvor::test
