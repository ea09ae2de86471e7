#pragma once
// A fresh folder for one test, with the application's persistent data path inside it
// (root/persistent) for as long as the object lives; the old path comes back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/device/Application.h"

class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& tag) {
        static int counter = 0;
        root = std::filesystem::path(::testing::TempDir()) / (tag + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        old_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath((root / "persistent").string());
    }
    ~TempDataFolder() {
        engine::Application::SetPersistentDataPath(old_);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::filesystem::path root;

private:
    std::string old_;
};
