// Appends the integrity stamp (the SHA-256 of every byte before it) to an executable, replacing
// a stamp it already has. The build runs it after linking and again after install, where strip
// may have rewritten the file.
//
//   stamp_executable <file>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/executable_stamp.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: stamp_executable <file>\n";
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot open\n";
        return 1;
    }
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    struct stat status {};
    stat(path.c_str(), &status);
    // Written beside the file and renamed over it, so a failure never leaves half a program.
    const std::string temporary = path + ".stamping";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << quorrel::app::withStamp(content);
    out.close();
    if (!out || chmod(temporary.c_str(), status.st_mode & 07777) != 0 ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::cerr << path << ": cannot write the stamp\n";
        return 1;
    }
    return 0;
}
