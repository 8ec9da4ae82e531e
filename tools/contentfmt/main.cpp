// contentfmt: lays out content JSON files the one way (ContentFormat.h).
//   contentfmt FILE...          rewrite the files that differ
//   contentfmt --check FILE...  list the files that differ; exit 1 if any
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "ContentFormat.h"

int main(int argc, char** argv) {
    bool check = false;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string file = argv[i];
        if (file == "--check") {
            check = true;
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << file << ": cannot be read\n";
            status = 2;
            continue;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto formatted = contentfmt::Format(text);
        if (!formatted) {
            std::cerr << file << ": not valid JSON (" << formatted.error << ")\n";
            status = 2;
            continue;
        }
        if (formatted.value == text) continue;
        if (check) {
            std::cout << file << "\n";
            if (status == 0) status = 1;
            continue;
        }
        // Through a temporary file, so an interrupted run never leaves half a scene.
        const std::string temp = file + ".contentfmt";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << formatted.value;
            if (!out.flush()) {
                std::cerr << file << ": cannot be written\n";
                std::remove(temp.c_str());
                status = 2;
                continue;
            }
        }
        if (std::rename(temp.c_str(), file.c_str()) != 0) {
            std::cerr << file << ": cannot be replaced\n";
            std::remove(temp.c_str());
            status = 2;
        }
    }
    return status;
}
