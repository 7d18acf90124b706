/*
 * Makes TempDir on Windows by trying numbered folder names that carry the process id under the
 * temporary folder.
 */
#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/test_support.h"

TempDir::TempDir() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    const std::string stem = "orvex-test-" + std::to_string(GetCurrentProcessId()) + "-";
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::filesystem::path candidate = base / (stem + std::to_string(attempt));
        // create_directory returns false when the name already exists, so the next number is
        // tried; after 1000 tries the constructor throws.
        if (std::filesystem::create_directory(candidate)) {
            path = candidate.string();
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}
