#pragma once
// A throw-away content folder for fixture files: searched before the real content roots, or
// instead of them. The previous roots come back and the folder is removed when it goes.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Resources.h"

namespace testsupport {

class TempContent {
public:
    enum class Roots { BeforeTheRealOnes, Only };

    explicit TempContent(Roots roots = Roots::BeforeTheRealOnes) : _saved(engine::Resources::SearchRoots()) {
        static std::atomic<int> next{0};
        _root = std::filesystem::temp_directory_path() /
                ("ht-content-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        std::vector<std::string> search{_root.string()};
        if (roots == Roots::BeforeTheRealOnes) search.insert(search.end(), _saved.begin(), _saved.end());
        engine::Resources::SetSearchRoots(search);
    }
    ~TempContent() {
        engine::Resources::SetSearchRoots(_saved);
        std::filesystem::remove_all(_root);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        auto p = _root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(_root / relative); }
    const std::filesystem::path& root() const { return _root; }

private:
    std::vector<std::string> _saved;
    std::filesystem::path _root;
};

}  // namespace testsupport
