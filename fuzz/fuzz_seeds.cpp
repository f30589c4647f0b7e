// Writes the first corpus of fuzz_dialect into the folder it is given: each statement of the
// dialect test table once as a batch and once as a typed value (the first byte picks which).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/tsql_statements.h"

namespace {

bool write(const std::filesystem::path& file, char mode, const char* text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << mode << text;
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const auto& c : orbadil::test::kTsqlCases) {
        const std::string index = std::to_string(n++);
        if (!write(folder / ("batch-" + index), '\0', c.batch) ||
            !write(folder / ("value-" + index), '\2', c.batch)) {
            std::fprintf(stderr, "cannot write into %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
