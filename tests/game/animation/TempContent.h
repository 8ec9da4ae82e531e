/*
 * Makes a folder of its own under the system's temporary directory, puts it ahead of the current
 * search roots, and lets a test fill it through Write until the object is destroyed and the folder
 * goes with it.
 */
#pragma once
// A throw-away content folder searched before the real roots, for fixture templates.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Resources.h"

class TempContent {
public:
    TempContent() {
        // The object's address and the process id keep fixtures that are alive together, even in
        // parallel runs, apart.
        _root = std::filesystem::temp_directory_path() /
                ("ht-anim-fixture-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        std::vector<std::string> roots{_root.string()};
        for (const auto& r : engine::Resources::SearchRoots()) roots.push_back(r);
        engine::Resources::SetSearchRoots(roots);
    }
    ~TempContent() { std::filesystem::remove_all(_root); }
    void Write(const std::string& relative, const std::string& text) const {
        auto p = _root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return _root; }

private:
    std::filesystem::path _root;
};
