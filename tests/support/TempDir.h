#pragma once
#include <filesystem>
#include <random>
#include <string>

// A fresh directory removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("bp-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};
